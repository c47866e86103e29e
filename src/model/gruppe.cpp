/*
 * Applies every element operation of a group to its members in list order; the group reports no
 * geometry of its own beyond what its members give. Drawing wraps the members in a scoped switch
 * that suppresses circle centre marks and puts back the earlier setting when Draw returns. Hit
 * tests and snapping stop at the first member that answers yes, while bounds and screen rectangles
 * are unions over all members. Copies are deep, through each member's own Clone.
 */
#include "model/gruppe.h"

#include "model/view_context.h"

#include <cmath>

namespace velto {

// Saves the switch as found, so the destructor restores it; nested groups each restore only their
// own saved value, and the outermost brings back the caller's setting.
TCentreMarksOff::TCentreMarksOff(TDrawContext& ctx)
    : ctx_(ctx), was_(ctx.Switches.CentreMarksSuppressed) {
    ctx.Switches.CentreMarksSuppressed = true;
}

TCentreMarksOff::~TCentreMarksOff() {
    ctx_.Switches.CentreMarksSuppressed = was_;
}

TGruppe::TGruppe() {
    Init();
    Kind = kindGruppe;
}

// Each member is cloned, so the copy holds its own elements instead of sharing the other group's.
TGruppe::TGruppe(const TGruppe& other) : TElement(other) {
    members_.reserve(other.members_.size());
    for (const TElementPtr& member : other.members_)
        members_.push_back(member->Clone());
}

TGruppe& TGruppe::operator=(const TGruppe& other) {
    if (this == &other) return *this;
    TGruppe copy(other); // clone first, so a failing clone leaves this group untouched
    // Base fields change only after the cloning above has succeeded; the clones are then moved in
    // rather than cloned a second time.
    TElement::operator=(other);
    members_ = std::move(copy.members_);
    return *this;
}

void TGruppe::Add(TElementPtr element) {
    if (element) members_.push_back(std::move(element));
}

bool TGruppe::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    // One member hit is enough; later members are not asked once one reports a hit.
    for (const TElementPtr& member : members_)
        if (member->HitPoint(ctx, pixel)) return true;
    return false;
}

void TGruppe::Draw(TDrawContext& ctx) const {
    // A hidden group skips all of its members, whatever their own Visible flags say.
    if (!Visible) return;
    // Stays in force for every member drawn below, nested groups included, until Draw returns.
    TCentreMarksOff off(ctx);
    for (const TElementPtr& member : members_)
        member->Draw(ctx);
}

void TGruppe::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    for (const TElementPtr& member : members_)
        member->AddOutlinePath(ctx, path);
}

void TGruppe::Move(TRPoint offset) {
    for (const TElementPtr& member : members_)
        member->Move(offset);
}

TRRect TGruppe::GetBounds(const TViewContext& ctx) const {
    if (members_.empty()) return {};
    // Starting from the first member's bounds keeps the default TRRect out of the union.
    TRRect bounds = members_.front()->GetBounds(ctx);
    for (size_t i = 1; i < members_.size(); ++i)
        bounds = UniteRects(bounds, members_[i]->GetBounds(ctx));
    return bounds;
}

QRect TGruppe::GetScreenRect(const TViewContext& ctx) const {
    // A default QRect is null, and QRect::united returns the other rectangle when one is null, so
    // the first member's rectangle becomes the start.
    QRect rect;
    for (const TElementPtr& member : members_)
        rect = rect.united(member->GetScreenRect(ctx));
    return rect;
}

void TGruppe::AddNodeHandles(TNodeList& nodes) {
    for (const TElementPtr& member : members_)
        member->AddNodeHandles(nodes);
}

// All members share the same reference point, so the group scales as one figure about ref.
void TGruppe::Scale(TRPoint ref, double fx, double fy) {
    for (const TElementPtr& member : members_)
        member->Scale(ref, fx, fy);
}

void TGruppe::Shear(TRPoint ref, double sx, double sy) {
    for (const TElementPtr& member : members_)
        member->Shear(ref, sx, sy);
}

void TGruppe::Recalculate() {
    for (const TElementPtr& member : members_)
        member->Recalculate();
}

void TGruppe::Rotate(TRPoint centre, double radians) {
    // Every member turns about the same centre, which keeps their relative placement.
    for (const TElementPtr& member : members_)
        member->Rotate(centre, radians);
}

void TGruppe::MirrorH(TRPoint axis) {
    for (const TElementPtr& member : members_)
        member->MirrorH(axis);
}

void TGruppe::MirrorV(TRPoint axis) {
    for (const TElementPtr& member : members_)
        member->MirrorV(axis);
}

void TGruppe::SetSelected(bool on) {
    // The group's own flag is set along with each member's, so both stay in step.
    Selected = on;
    for (const TElementPtr& member : members_)
        member->SetSelected(on);
}

void TGruppe::SetVisible(bool on) {
    Visible = on;
    for (const TElementPtr& member : members_)
        member->SetVisible(on);
}

// The top-left-most member in whole drawing units, so that tiny float differences after a
// transform do not pick another member. Contacts are texts inside the symbol and never decide.
TRPoint TGruppe::GetOrigin() const {
    bool any = false;
    TRPoint origin;
    for (const TElementPtr& member : members_) {
        if (member->Kind == kindKontakt) continue;
        const TRPoint p = member->GetOrigin();
        // The first counted member seeds the result. For example, with a seed of (10.4, 20), a
        // later (10.2, 15) replaces it, because both X values round to 10 and 15 < 20; a later (5,
        // 25) does not, because its Y is larger.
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
    for (const TElementPtr& member : members_)
        member->SetFormSheet(on);
}

void TGruppe::SetColor(TColor colour) {
    // The base class records the colour for the group itself before each member is given the same
    // colour.
    TElement::SetColor(colour);
    for (const TElementPtr& member : members_)
        member->SetColor(colour);
}

bool TGruppe::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    for (const TElementPtr& member : members_)
        if (member->SnapToElement(ctx, point)) return true;
    return false;
}

void TGruppe::CollectSnapPoints(std::vector<TRPoint>& points) const {
    // Each member appends its points to the caller's list; nothing is cleared first.
    for (const TElementPtr& member : members_)
        member->CollectSnapPoints(points);
}

void TGruppe::ExportSVG(TSvgWriter& svg) const {
    for (const TElementPtr& member : members_)
        member->ExportSVG(svg);
}

bool TGruppe::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    // Each member decides on its own under enclosedOnly; one member that passes makes the whole
    // group count as hit.
    for (const TElementPtr& member : members_)
        if (member->HitRect(ctx, pixels, enclosedOnly)) return true;
    return false;
}

std::unique_ptr<TElement> TGruppe::Clone() const {
    // Goes through the deep copy constructor, so the clone owns clones of all members.
    return std::make_unique<TGruppe>(*this);
}

} // namespace velto
