#pragma once
// The drag of a library cell, as one controller that the panel's mouse and the tests drive alike.
// The panel keeps the pointer while the button is held (the drag never leaves the program): over
// the page editor the entry is pasted from its element stream and placed by the editor's
// placing tool as pasted content is (the clipboard is not used); over the panel itself the
// target cell is marked for reordering. Releasing over the page puts the entry down (one undo
// step); releasing anywhere else removes the placed copy, leaving no undo step.
#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

namespace velto {

class TBibo;
class TEditor;

class TLibraryDrag : public QObject {
    Q_OBJECT
public:
    static constexpr int kStartDistance = 3;   // pixels the pointer moves before the drag starts
    static constexpr int kScrollZone = 20;     // pixels at the panel's top and bottom edges ...
    static constexpr int kScrollDistance = 16; // ... that scroll the panel by this much

    explicit TLibraryDrag(TBibo& panel);
    ~TLibraryDrag() override;

    // The main window's part (set once).
    // The page editor whose page is under the global pointer, or null.
    std::function<TEditor*(QPoint global)> PageEditorAt;
    // Pastes the stream into the editor's page and starts placing it; false when nothing came.
    std::function<bool(TEditor& editor, const QByteArray& stream)> BeginPlacing;
    // The placed copy was put down on the editor's page.
    std::function<void(TEditor& editor)> PlacingDone;

    // A left press on a cell: its entry (with children) becomes the drag's stream.
    void Press(int cell, QPoint global);
    void Move(QPoint global, Qt::KeyboardModifiers keys = {});
    void Release(QPoint global, Qt::KeyboardModifiers keys = {});
    // Ends the drag; a placed copy is removed.
    void Cancel();

    bool Pressed() const { return state_ != TState::Idle; }
    bool Dragging() const { return state_ == TState::Dragging; }
    // The editor that is placing the dragged entry, or null.
    TEditor* PlacingEditor() const;
    int SourceCell() const { return source_; }

private:
    enum class TState { Idle, Pressed, Dragging };
    void MoveOverPanel(QPoint global);
    void ForwardToEditor(TEditor* editor, QPoint global, Qt::KeyboardModifiers keys);
    // Ends the placement: puts it down when drop, else removes the copy. True when put down.
    bool EndPlacing(bool drop, QPoint global, Qt::KeyboardModifiers keys);
    void Reset();

    TBibo& panel_;
    TState state_ = TState::Idle;
    QByteArray stream_;
    int source_ = -1;
    QPoint pressGlobal_;
    QPointer<TEditor> placing_;
};

} // namespace velto
