#pragma once
// Small pages for the editing tests: lines, polygons and junction points placed by hand, a view
// of one pixel per drawing unit, and a stand-in element whose hit test always answers yes so
// that the widening of bounds can be measured on its own.
#include "document/page.h"
#include "document/undo_snapshot.h"
#include "editor/edit_options.h"
#include "model/polyline.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <QPainterPath>
#include <initializer_list>
#include <memory>

namespace velto::test {

// One pixel per drawing unit, no offset.
inline TViewContext UnitView() {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1.0f;
    return ctx;
}

inline std::unique_ptr<TPolyLine> MakeLine(std::initializer_list<TRPoint> points, int width = 2) {
    auto line = std::make_unique<TPolyLine>();
    line->Points = points;
    line->LineWidth = width;
    line->StartStyle = line->EndStyle = 0;
    return line;
}

inline std::unique_ptr<TPolygon> MakePolygon(std::initializer_list<TRPoint> points) {
    auto polygon = std::make_unique<TPolygon>();
    polygon->Points = points;
    polygon->LineWidth = 2;
    polygon->NoFill = true;
    return polygon;
}

// A page of 297 x 210 mm with a 10-unit grid at the origin.
inline std::unique_ptr<TPage> MakePage() {
    auto page = std::make_unique<TPage>();
    page->GridStep = 10;
    page->Zoom = 1.0f;
    return page;
}

inline TEditTarget TargetOf(TPage& page, TEditOptions options = {}, TKeyModifiers keys = {}) {
    TEditTarget t;
    t.Page = &page;
    t.View = UnitView();
    t.Options = options;
    t.Keys = keys;
    return t;
}

// The page's elements and magnet lines as an undo step keeps them: equal bytes, equal pages.
inline QByteArray PageContent(const TPage& page) {
    TByteWriter out;
    WritePageContent(out, page);
    return out.TakeData();
}

// Options without any snapping, so a test sees one snap at a time.
inline TEditOptions NoSnaps() {
    TEditOptions o;
    o.RasterFang = false;
    o.AnschlussFang = false;
    o.WinkelFang = false;
    return o;
}

// An element with fixed pixel bounds (at the unit view) whose own hit test accepts everything.
class TBoxElement : public TElement {
public:
    explicit TBoxElement(TRRect box, int kind = kindPolyLine) : box_(box) { Kind = uint8_t(kind); }
    bool HitPoint(const TViewContext&, QPoint) const override { return true; }
    void Draw(TDrawContext&) const override {}
    void AddOutlinePath(const TViewContext&, QPainterPath&) const override {}
    void Move(TRPoint d) override {
        box_ = {box_.Left + d.X, box_.Top + d.Y, box_.Right + d.X, box_.Bottom + d.Y};
    }
    TRRect GetBounds(const TViewContext&) const override { return box_; }
    // Exactly the bounds, without the usual two pixels.
    QRect GetScreenRect(const TViewContext& ctx) const override {
        return ctx.View.ToPixelRect(box_);
    }
    void Scale(TRPoint, double, double) override {}
    void Shear(TRPoint, double, double) override {}
    void Rotate(TRPoint, double) override {}
    void MirrorH(TRPoint) override {}
    void MirrorV(TRPoint) override {}
    TRPoint GetOrigin() const override { return {box_.Left, box_.Top}; }
    bool HitRect(const TViewContext&, QRect, bool) const override { return true; }
    std::unique_ptr<TElement> Clone() const override {
        return std::make_unique<TBoxElement>(*this);
    }

private:
    TRRect box_;
};

} // namespace velto::test
