#pragma once
// TEditor: the page editor, the widget that shows one page of the document inside the scroll box
// of the main window. It keeps the view of its page (zoom, scroll position), paints the page
// through the page painter, zooms by wheel, keys and commands, reports the pointer position and
// scrolling to the main window, and keeps the snapshot behind drag previews.
#include "editor/edit_options.h"
#include "editor/editor_tool.h"
#include "editor/magnet_lines.h"
#include "editor/hover.h"
#include "editor/text_link_hover.h"
#include "editor/tool_mode.h"
#include "base/geometry.h"
#include "render/page_painter.h"
#include "model/view_context.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;

namespace velto {

class TEditorTool;
class TPage;
class TScrollBoxEx;
class TUndoHistory;
class TUndoRecorder;

// What the status event carries: the four status texts ("nc" leaves a label as it is), the
// pointer in page-editor pixels and the zoom.
struct TEditorStatus {
    QString X, Y, DX, DY;
    QPoint Pixel;
    float Zoom = 0;
};

// The snapshot of the visible area taken before a drag preview starts. One for all page
// editors: only the visible page editor previews.
struct TOverlayBuffers {
    QPixmap Background; // scroll-box client pixels
};

class TEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr float kMaxZoom = 30.0f;
    static constexpr float kMinZoom = 0.05f;
    static constexpr float kWheelStep = 1.2f; // wheel, + and - keys, scroll-bar zoom buttons
    static constexpr float kMinZoomOutKey = 0.051f;

    // page is shown in scrollBox, painted with the shared settings; overlay is shared by all
    // page editors of the window.
    TEditor(TPage& page, TScrollBoxEx& scrollBox, const TSurfaceSettings& settings,
            std::shared_ptr<TOverlayBuffers> overlay, QWidget* parent = nullptr);
    ~TEditor() override;

    TPage& Page() const { return page_; }
    TScrollBoxEx& ScrollBox() const { return scrollBox_; }

    // ---- view ----
    float GetZoom() const;
    // Stores the zoom, sizes the control to the page at that zoom, sets the scroll ranges and
    // raises the status event with "nc", pixel (-100, -100) and the zoom.
    void SetZoom(float zoom);
    // Zoom (limited to 0.05 .. 30) keeping drawing point p in the middle of the view; nothing
    // when the zoom rounds to the same hundredth. moveCursor puts the mouse pointer onto p.
    void ZoomAt(TRPoint p, bool moveCursor, float zoom);
    void CenterOn(TRPoint p);
    // Zooms so that r (drawing units) fills the view, and centres it.
    void ZoomToRect(const TRRect& r);
    void ZoomPage();      // F5
    void ZoomElements();  // F6: nothing on a page without elements
    void ZoomSelection(); // F7: nothing without a selection
    void ZoomInAtMouse();
    void ZoomOutAtMouse();

    // Pixel of the page-editor control <-> drawing units (no offset: the control starts at the
    // page's top-left corner).
    TRPoint PixelToDrawing(QPointF pixel) const;
    QPoint DrawingToPixel(TRPoint p) const;
    // The transform and context of hit tests and painting: scroll-box client pixels, offset =
    // the control's position in the scroll box.
    TViewTransform View() const;
    TViewContext ViewContext() const;

    // ---- editing states that change the painting ----
    bool FormSheetEditing() const { return state_.FormSheetEditing; }
    void SetFormSheetEditing(bool on);
    bool ComponentEditing() const { return state_.ComponentEditing; }
    void SetComponentEditing(bool on);
    TRPoint ComponentAnchor; // anchor point of the component being edited
    // Flags of the paint the tools set (element under construction, preview, magnet lines).
    TPagePaintState& PaintState() { return state_; }
    TPaintHooks Hooks;
    TTextVariableResolver ResolveTextVariables;

    // Elements were changed in place: their bounds are taken anew and the page is repainted.
    void ElementsChanged();
    // Repaints the whole visible area (page and filler).
    void FullRepaint();

    // ---- drag previews ----
    // Takes a snapshot of the visible area and marks the overlay active.
    void SaveOverlayBackground();
    // Schedules a preview frame: the snapshot is painted back, then DrawOverlayPreview draws
    // the moving things over it; the page itself is not painted.
    void RestoreOverlayBackground();
    // Ends the preview: the next paint paints the page again.
    void EndOverlay();
    bool OverlayActive() const { return overlayActive_; }
    std::function<void(TDrawContext& ctx)> DrawOverlayPreview;
    // How often the page itself was painted (snapshots included), for tests and measurements.
    int PagePaintCount() const { return pagePaints_; }

    // ---- tools ----
    TToolMode Mode() const { return mode_; }
    // Ends the current tool (drags, previews) and makes the tool of mode current; the
    // interaction state is reset. The tool's Enter does what entering its mode does.
    void SetMode(TToolMode mode);
    TEditorTool& Tool() const { return *tool_; }
    // Ends or cancels the element under construction, or ends placing (Esc, right click).
    void FinishCreation();
    TInteraction Interaction; // reset by SetMode
    TSnapCursor SnapCursorState;
    // The settings the editing operations read; the main window keeps them up to date.
    TEditOptions Options;
    // What a command of this page works on now (page, view, layer, settings, keys held).
    TEditTarget EditTarget(Qt::KeyboardModifiers keys = {}) const;

    // Scrolls by 16 pixels when pixel is within 10 pixels of an edge of the visible area and the
    // view can scroll that way; the pointer is moved back by the scrolled distance. True when
    // the view scrolled.
    bool AutoScroll(QPointF pixel);
    // Recomputes the snapped cursor for the pointer at pixel and redraws it when it changed and
    // the tool shows it.
    void UpdateSnapCursor(QPointF pixel, Qt::KeyboardModifiers keys);
    void PaintSnapCursor(TDrawContext& ctx);

    // Moves the mouse pointer to global (zoom at the pointer, autoscroll, end of the Space zoom);
    // the move event this causes is not taken as a move of the user.
    void MovePointer(QPoint global);

    // ---- undo of this page ----
    TUndoHistory& UndoHistory() const { return *undoHistory_; }
    // The one call commands and tools make before they change the page.
    TUndoRecorder& Undo() const { return *undoRecorder_; }

    // ---- interaction state the tools drive ----
    bool LeftDown = false;       // left button held
    bool Creating = false;       // an element is under construction
    bool MoveDragActive = false; // a move or placement drag: zooming scales DownPixel
    QPoint DownPixel;
    // Forgets the last drawn snap cursor (zooming and scrolling invalidate it).
    std::function<void()> ForgetSnapCursor;
    // The snap cursor is shown whatever the tool (dragging the origin button).
    bool SnapCursorForced = false;

    // ---- creating tools ----
    // Repeat placing: pastes the placed content again as the paste command does (with the
    // fix-ups of pasted components and texts); true when new content was appended and selected.
    // Null: placing ends after the click.
    std::function<bool()> PasteAgain;
    // Asks for the picture file the picture tool inserts (empty: cancelled). Null: a file dialog.
    std::function<QString()> ChoosePictureFile;
    // Shows a message of the creating tools (a picture that cannot be read). Null: a message box.
    std::function<void(const QString&)> ShowToolMessage;
    // Elements changed in place inside area (scroll-box client pixels): their bounds are taken
    // anew and only that area is painted again.
    void ElementsChangedIn(const QRect& area);
    // The connection points the snap cursor catches are collected again at its next update.
    void InvalidateSnapIndex();
    // ---- end creating tools ----

    // ---- text links (editor_links.cpp) ----
    // What a zone of a linked text leads to; the main window fills it in (no marks without it).
    TDescribeLink DescribeLink;
    const THoveredLink& HoveredLink() const { return hoveredLink_; }
    // The pointer at pixel (widget pixels, nothing dragged): marks the link zone under it and
    // shows its hint next to the mark, or clears the mark; true while a mark is active.
    bool HoverLink(QPoint pixel);
    void ClearLinkMark();
    // The hint box next to the active mark (hidden while there is none).
    QLabel* LinkHintBox() const { return linkHint_; }

    // ---- select tool: handles, magnet line marks, cursors, page-editor commands ----
    // (editor_selection.cpp, editor_commands.cpp, node_popup.cpp)
    TSelectionHandles SelectionHandles;
    TNodeHandles NodeHandles;
    // The highlighted magnet lines of this page: the select tool marks them, Delete and Cut
    // remove them, the command states count them.
    TMagnetLineMarks MagnetMarks;
    // The program-wide switches "Magnetlinien ausblenden" / "fixieren"; the main window keeps
    // them up to date like Options.
    TMagnetSwitches MagnetSwitches;
    int ScreenPpi = 96; // handle sizes scale with it
    // Widget pixel -> scroll-box client pixel (what View() and the hit tests count in).
    QPoint ClientPixel(QPointF pixel) const;
    // The view context with the widget's own pixels (offset 0): drags keep working in it while
    // the view scrolls under them.
    TViewContext WidgetContext() const;
    // Shows the selection handles and the node handles around the current selection (hides
    // them when it is empty) and repaints; HideSelectionHandles hides both.
    void ShowSelectionHandles();
    void HideSelectionHandles();
    // Clears the selection and the magnet line highlights, hides the handles.
    void ClearSelectionAndHandles();
    // The paint state follows the magnet line marks and switches.
    void SyncMagnetLineLook();
    // Screen cursors 1..16 are made by the main window (they live with its pictures): it sets
    // this hook; without it numbered cursors fall back to Qt shapes.
    std::function<QCursor(int number)> ScreenCursorHook;
    // Sets cursor number 1..16 (0: the default arrow).
    void SetScreenCursor(int number);
    void SetEditCursor(TEditCursor cursor);
    // A drag of the left button is in progress (commands are refused then).
    bool DragActive() const { return LeftDown; }
    // Delete key: removes the selection and highlighted magnet lines (one undo step).
    bool DeleteSelectionCommand();
    // Arrow keys: nudges the selection (or the highlighted magnet lines) one step.
    bool NudgeCommand(int dx, int dy, Qt::KeyboardModifiers keys = {});
    // Knoten_Popup for node `node` of the single selected polyline or polygon, at globalPos.
    // Returns the menu (shown without blocking; deleted when it closes).
    QMenu* ShowNodePopup(QPoint globalPos, TElement& element, int node);
    // Stores the key hints of the current drag or mode and raises KeyHintsChanged; Shift, Ctrl
    // and Alt raise them again.
    void SetKeyHints(int ctrl, int shift, int alt);
    // Draws the selection handles and node handles (the page painter's handle step).
    void PaintHandles(TDrawContext& ctx);

signals:
    void Scrolled(bool horizontal, bool vertical);
    void StatusChanged(const velto::TEditorStatus& status);
    // Raised for the main window as the tools act.
    void SelectionChanged();
    void CreationStarted(bool active); // an element built by several clicks started (or ended)
    void ToolFinished();               // a creation or a placement ended: back to the select tool
    void ModeChanged(velto::TToolMode mode);
    // Caption and text for the status hint labels; both empty restore the mode's own texts.
    void HintChanged(const QString& caption, const QString& text);
    // Which key hints show (0 hides; else the number of the text for that key).
    void KeyHintsChanged(int ctrl, int shift, int alt);
    void PropertiesRequested();                 // double click on an element, Alt+Enter
    void PagePopupRequested(QPoint globalPos);  // right click in the select tool
    void NodePopupRequested(QPoint globalPos);  // right click on a node of a line or polygon
    void NextPageRequested(bool backwards);     // Ctrl+Tab (Shift: backwards), Ctrl+arrows
    void FollowLinkRequested();                 // F8, double click on a linked text
    void TextInputRequested();                  // a new text: the text field takes the focus
    void TextFrameInputRequested();             // a new text frame: its memo takes the focus
    void PictureFileRequested();                // the picture tool wants a file chosen
    void ElementsInserted();                    // paste, duplicate, library drop placed content

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Tab and Shift+Tab step the selection instead of moving the focus.
    bool focusNextPrevChild(bool next) override;

private:
    void PaintPage(QPainter& painter, const QRect& area);
    // Paints area through the offscreen image (in bands on several threads) onto painter.
    void PaintPageBuffered(QPainter& painter, const QRect& area);
    void PaintOverlay(QPainter& painter);
    void PaintToolPreview(QPainter& painter);
    void ZoomToRectIn(const TRRect& r, QSize client);
    // Scrolls the box when this page is shown, else remembers the position in the page.
    void ScrollTo(QPoint position);
    void ZoomAtMouse(float factor);
    bool MouseOverPageInView(TRPoint* at) const;
    QSize ClientSize() const;
    void EmitPointerStatus(QPointF pixel, Qt::KeyboardModifiers keys);
    void OnScrollBoxScrolled();

    TPointerInput PointerInput(const QMouseEvent& event) const;

    // ---- page-editor keys (editor_input.cpp) ----
    bool HandlePageKey(QKeyEvent* event);
    void StartSpaceZoom();
    void EndSpaceZoom();
    int keyHints_[3] = {0, 0, 0};
    bool spaceZoom_ = false; // Space holds the zoom mode
    TToolMode spaceZoomFrom_ = TToolMode::Select;
    QPoint spaceZoomPointer_; // global pointer when Space went down

    TPage& page_;
    TScrollBoxEx& scrollBox_;
    const TSurfaceSettings& settings_;
    std::shared_ptr<TOverlayBuffers> overlay_;
    TPagePainter painter_;
    QImage canvas_; // the offscreen page pixels (device pixels), kept between paints
    TPagePaintState state_;
    bool overlayActive_ = false;
    int pagePaints_ = 0;
    int wheelRemainder_ = 0;
    QElapsedTimer lastWheelZoom_;
    TToolMode mode_ = TToolMode::Select;
    std::unique_ptr<TEditorTool> tool_;
    std::optional<QPoint> programmaticMove_; // where MovePointer put the pointer
    std::unique_ptr<TUndoHistory> undoHistory_;
    std::unique_ptr<TUndoRecorder> undoRecorder_;

    THoveredLink hoveredLink_;
    QLabel* linkHint_ = nullptr;

    // ---- creating tools ----
    struct TSnapCursorCache;
    std::shared_ptr<TSnapCursorCache> snapCache_;
    QRect SnapCursorArea(const TSnapCursor& cursor) const;
    // ---- end creating tools ----
};

} // namespace velto

Q_DECLARE_METATYPE(velto::TEditorStatus)
