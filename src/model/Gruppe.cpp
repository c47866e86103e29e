/*
 * Implements a group element that owns clones of its members and forwards nearly every operation
 * to them in member order. Transforms, selection, visibility, form-sheet and colour changes reach
 * each member. Hit and snap queries stop at the first member that answers true, and bounds unite
 * the members' bounds. Drawing suppresses centre marks for the members through TCentreMarksOff,
 * which restores the earlier switch when it goes out of scope.
 */
#include "model/Gruppe.h"

#include "render/view_context.h"

#include <cmath>

namespace velto {

TCentreMarksOff::TCentreMarksOff(TDrawContext& ctx)
    : FCtx(ctx), FWas(ctx.Switches.CentreMarksSuppressed) {
    ctx.Switches.CentreMarksSuppressed = true;
}

TCentreMarksOff::~TCentreMarksOff() {
    FCtx.Switches.CentreMarksSuppressed = FWas;
}

TGruppe::TGruppe() {
    Init();
    Kind = kindGruppe;
}

TGruppe::TGruppe(const TGruppe& other) : TElement(other) {
    // Each member is cloned, so the copy holds its own member elements.
    FMembers.reserve(other.FMembers.size());
    for (const TElementPtr& member : other.FMembers)
        FMembers.push_back(member->Clone());
}

TGruppe& TGruppe::operator=(const TGruppe& other) {
    if (this == &other) return *this;
    TGruppe copy(other); // clone first, so a failing clone leaves this group untouched
    TElement::operator=(other);
    FMembers = std::move(copy.FMembers);
    return *this;
}

void TGruppe::Add(TElementPtr element) {
    // Null elements are dropped here, so the forwarding loops dereference members without a check.
    if (element) FMembers.push_back(std::move(element));
}

bool TGruppe::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    for (const TElementPtr& member : FMembers)
        if (member->HitPoint(ctx, pixel)) return true;
    return false;
}

void TGruppe::Draw(TDrawContext& ctx) const {
    // An invisible group draws nothing, whatever its members' own visibility.
    if (!Visible) return;
    TCentreMarksOff off(ctx);
    for (const TElementPtr& member : FMembers)
        member->Draw(ctx);
}

void TGruppe::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    for (const TElementPtr& member : FMembers)
        member->AddOutlinePath(ctx, path);
}

void TGruppe::Move(TRPoint offset) {
    for (const TElementPtr& member : FMembers)
        member->Move(offset);
}

TRRect TGruppe::GetBounds(const TViewContext& ctx) const {
    // Starting from the first member's bounds keeps a default rect out of the union; an empty
    // group returns a default TRRect.
    if (FMembers.empty()) return {};
    TRRect bounds = FMembers.front()->GetBounds(ctx);
    for (size_t i = 1; i < FMembers.size(); ++i)
        bounds = UniteRects(bounds, FMembers[i]->GetBounds(ctx));
    return bounds;
}

QRect TGruppe::GetScreenRect(const TViewContext& ctx) const {
    QRect rect;
    // A default QRect is null, and QRect::united returns the other rectangle when one is null, so
    // no first-member case is needed.
    for (const TElementPtr& member : FMembers)
        rect = rect.united(member->GetScreenRect(ctx));
    return rect;
}

void TGruppe::AddNodeHandles(TNodeList& nodes) {
    for (const TElementPtr& member : FMembers)
        member->AddNodeHandles(nodes);
}

void TGruppe::Scale(TRPoint ref, double fx, double fy) {
    for (const TElementPtr& member : FMembers)
        member->Scale(ref, fx, fy);
}

void TGruppe::Shear(TRPoint ref, double sx, double sy) {
    for (const TElementPtr& member : FMembers)
        member->Shear(ref, sx, sy);
}

void TGruppe::Recalculate() {
    for (const TElementPtr& member : FMembers)
        member->Recalculate();
}

void TGruppe::Rotate(TRPoint centre, double radians) {
    for (const TElementPtr& member : FMembers)
        member->Rotate(centre, radians);
}

void TGruppe::MirrorH(TRPoint axis) {
    for (const TElementPtr& member : FMembers)
        member->MirrorH(axis);
}

void TGruppe::MirrorV(TRPoint axis) {
    for (const TElementPtr& member : FMembers)
        member->MirrorV(axis);
}

void TGruppe::SetSelected(bool on) {
    Selected = on;
    for (const TElementPtr& member : FMembers)
        member->SetSelected(on);
}

void TGruppe::SetVisible(bool on) {
    Visible = on;
    for (const TElementPtr& member : FMembers)
        member->SetVisible(on);
}

// The top-left-most member in whole drawing units, so that tiny float differences after a
// transform do not pick another member. Contacts are texts inside the symbol and never decide.
TRPoint TGruppe::GetOrigin() const {
    bool any = false;
    TRPoint origin;
    for (const TElementPtr& member : FMembers) {
        if (member->Kind == kindKontakt) continue;
        const TRPoint p = member->GetOrigin();
        if (!any) {
            origin = p;
            any = true;
        } else if (std::nearbyint(p.X) <= std::nearbyint(origin.X) &&
                   std::nearbyint(p.Y) < std::nearbyint(origin.Y)) {
            origin = p;
        }
    }
    return origin;
}

void TGruppe::SetFormSheet(bool on) {
    FormSheet = on;
    for (const TElementPtr& member : FMembers)
        member->SetFormSheet(on);
}

void TGruppe::SetColor(TColor colour) {
    // The base class records the colour on the group itself before each member gets it.
    TElement::SetColor(colour);
    for (const TElementPtr& member : FMembers)
        member->SetColor(colour);
}

bool TGruppe::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    for (const TElementPtr& member : FMembers)
        if (member->SnapToElement(ctx, point)) return true;
    return false;
}

void TGruppe::CollectSnapPoints(std::vector<TRPoint>& points) const {
    for (const TElementPtr& member : FMembers)
        member->CollectSnapPoints(points);
}

void TGruppe::ExportSVG(TSvgWriter& svg) const {
    for (const TElementPtr& member : FMembers)
        member->ExportSVG(svg);
}

bool TGruppe::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    for (const TElementPtr& member : FMembers)
        if (member->HitRect(ctx, pixels, enclosedOnly)) return true;
    return false;
}

std::unique_ptr<TElement> TGruppe::Clone() const {
    // Uses the copy constructor, so the clone's members are clones as well.
    return std::make_unique<TGruppe>(*this);
}

} // namespace velto
