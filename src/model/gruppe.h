#pragma once
// TGruppe (kind 6): a group owns an ordered list of elements (any kind, groups included) that
// are selected and transformed together. It keeps no geometry of its own: every operation is
// applied to the members in list order.
#include "model/element.h"

namespace velto {

class TGruppe : public TElement {
public:
    TGruppe();
    // A deep copy: every member is cloned.
    TGruppe(const TGruppe& other);
    TGruppe& operator=(const TGruppe& other);

    // Appends an element; the group owns it from now on. Null is ignored.
    void Add(TElementPtr element);
    bool IsEmpty() const { return members_.empty(); }

    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    // Members in list order, with the centre marks of circles suppressed.
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    // The union of the members' bounds; the null rectangle when there are none.
    TRRect GetBounds(const TViewContext& ctx) const override;
    // The union of the members' pixel rectangles; an empty rectangle when there are none.
    QRect GetScreenRect(const TViewContext& ctx) const override;
    void AddNodeHandles(TNodeList& nodes) override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Recalculate() override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    void SetSelected(bool on) override;
    void SetVisible(bool on) override;
    // Contacts are skipped. The first member's origin is the start value; a later one replaces
    // it when its rounded X is not greater and its rounded Y is smaller. (0, 0) when no member
    // counts.
    TRPoint GetOrigin() const override;
    void SetFormSheet(bool on) override;
    void SetColor(TColor colour) override;
    // The first member that snaps decides.
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;
    TElementList* Members() override { return &members_; }
    using TElement::Members; // the const form

private:
    TElementList members_;
};

// Suppresses the centre marks of circles while it lives; the previous state comes back after.
class TCentreMarksOff {
public:
    explicit TCentreMarksOff(TDrawContext& ctx);
    ~TCentreMarksOff();
    TCentreMarksOff(const TCentreMarksOff&) = delete;
    TCentreMarksOff& operator=(const TCentreMarksOff&) = delete;

private:
    TDrawContext& ctx_;
    bool was_;
};

} // namespace velto
