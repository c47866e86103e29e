#pragma once
// The select tool (mode 0): selection by click, Shift and rubber band, moving the selection,
// the selection and node handles, segments of lines, magnet lines, the anchor point of a
// component being edited, panning after a double click on empty area, and the popups of a right
// click. The page-level rules live in hit_search, selection, hover, move_drag, handle_drags,
// node_drag and magnet_lines; this class only drives them from the mouse.
#include "editor/editor_tool.h"
#include "editor/handle_drags.h"
#include "editor/magnet_lines.h"
#include "editor/move_drag.h"
#include "editor/node_drag.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

namespace velto {

class TText;

class TSelectTool : public TEditorTool {
public:
    explicit TSelectTool(TEditor& editor) : TEditorTool(editor) {}
    TToolMode Mode() const override { return TToolMode::Select; }
    void Enter() override;
    void Leave() override;
    void Press(const TPointerInput& in) override;
    void Move(const TPointerInput& in) override;
    void Release(const TPointerInput& in) override;
    void DoubleClick(const TPointerInput& in) override;
    void PaintPreview(TDrawContext& ctx) override;

private:
    void LeftPress(const TPointerInput& in);
    void RightPress(const TPointerInput& in);
    void SelectPress(const TPointerInput& in);
    bool AnchorHit(QPoint pixel) const;

    // The first move of a drag sets it up; later moves advance it.
    void StartDrag(const TPointerInput& in);
    void AdvanceDrag(const TPointerInput& in);
    void FinishDrag(const TPointerInput& in);
    void CancelDrags();
    void ResetDrag();

    void StartMove();
    void StartHandleDrag();
    void StartNodeDrag();
    void StartSegmentDrag();
    void AdvanceMove(const TPointerInput& in);
    void AdvanceHandleDrag(const TPointerInput& in);
    void AdvanceNodeDrag(const TPointerInput& in);
    void AdvanceSegmentDrag(const TPointerInput& in);
    void AdvanceMagnetDrag(const TPointerInput& in);
    void Pan(const TPointerInput& in);
    void Hover(const TPointerInput& in);

    TEditTarget Target(Qt::KeyboardModifiers keys) const;
    TRecordUndo RecordUndo() const;
    // Status event: pointer coordinates and the drag values.
    void EmitDragStatus(const TPointerInput& in, const QString& dx, const QString& dy);
    void NodeKeyHints(const TElement* element);
    TDragKind Kind() const;
    void SetKind(TDragKind kind);

    bool started_ = false;   // the drag was set up by its first move
    int handle_ = -1;        // selection handle or node handle pressed
    bool nodePress_ = false; // TDragKind::Handle stands for a node handle press
    int segment_ = -1;
    TElement* segmentElement_ = nullptr;
    TText* pickedText_ = nullptr; // a component label moved instead of its component
    QPoint framePixel_;           // widget pixel of the pointer while a frame is drawn
    TRPoint anchorStart_;

    std::unique_ptr<TMoveDrag> move_;
    std::unique_ptr<TNodeDrag> node_;
    std::unique_ptr<TSegmentDrag> segmentDrag_;
    std::unique_ptr<TResizeDrag> resize_;
    std::unique_ptr<TShearDrag> shear_;
    std::unique_ptr<TRotateDrag> rotate_;
    std::optional<TMagnetLineDrag> magnet_;
    bool magnetMoved_ = false;
    QString hoverCaption_, hoverText_; // the hint last raised by hovering
};

} // namespace velto
