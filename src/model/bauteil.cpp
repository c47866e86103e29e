/*
 * Implements a library component that owns a symbol group plus an identifier label and a value
 * label, and passes drawing, hit tests, transforms, selection, colour and snapping on to those
 * parts. Parent and children are linked by raw pointers held on both sides. SetParent registers
 * this component in the parent's children_, LeaveParent and ReleaseChildren undo both sides, and
 * the destructor calls both. Whenever the link changes, SetOwningReferences points the labels and
 * each contact text of the symbol at the parent, or at null. Identifier changes run through
 * RefreshIdentifierText, which refits this label and the labels of the direct children.
 */
#include "model/bauteil.h"

#include "model/kontakt.h"
#include "base/colour.h"
#include "model/view_context.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velto {

namespace {

// Identities are drawn below this bound.
constexpr quint32 kComponentIdBound = 0x7FFFFFF8;

// True when both a '<' and a '>' occur anywhere, in any order, so "R<n>" and also "a>b<" pass;
// this is a cheap test before paying for variable resolution.
bool HasVariables(const QString& text) {
    return text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>'));
}

// Exactly one role flag is set before ApplyDefaults, so the presets that are applied match the
// label's role; the text is then cleared, laid out and placed at the drawing origin.
void MakeLabel(TText& label, bool identifier) {
    label.IsIdentifierText = identifier;
    label.IsValueText = !identifier;
    label.ApplyDefaults(); // the identifier or value presets
    label.SetText(QString());
    label.Layout();
    label.PlaceAt({0, 0});
}

// Contacts of a member list, descending into groups but not into nested components.
void CollectContacts(const TElementList& list, std::vector<TKontakt*>& contacts) {
    for (const TElementPtr& element : list) {
        if (element->Kind == kindKontakt) {
            // The Kind check alone does not fix the type: an element marked as a contact whose
            // object is not a TKontakt is skipped by the dynamic_cast. Results follow member
            // order, depth first.
            if (auto* contact = dynamic_cast<TKontakt*>(element.get())) contacts.push_back(contact);
        } else if (element->Kind == kindGruppe) {
            // A group without a member list adds nothing.
            if (const TElementList* members = element->Members())
                CollectContacts(*members, contacts);
        }
    }
}

// Linear search keeps first-seen order; null is dropped and a pointer already present is not added
// again.
void AddOnce(std::vector<TBauteil*>& list, TBauteil* component) {
    if (component && std::find(list.begin(), list.end(), component) == list.end())
        list.push_back(component);
}

} // namespace

// Init runs before Kind is set, so the Kind assigned here is the one that stands; the component
// then draws a fresh random identity.
TBauteil::TBauteil() {
    Init();
    Kind = kindBauteil;
    MakeLabel(IdentifierText, true);
    MakeLabel(ValueText, false);
    NewComponentId();
}

// For each label the role flags come from comparing addresses, so the first label becomes the
// identifier and the second the value. ApplyDefaultLook is used instead of the full ApplyDefaults
// of the other constructor, and LayoutDirty is cleared so no layout is requested here.
TBauteil::TBauteil(TForReading reading) : IdentifierText(reading), ValueText(reading) {
    Init();
    Kind = kindBauteil;
    for (TText* label : {&IdentifierText, &ValueText}) {
        label->IsIdentifierText = label == &IdentifierText;
        label->IsValueText = label == &ValueText;
        label->ApplyDefaultLook(); // the identifier or value presets
        label->LayoutDirty = false;
    }
    NewComponentId();
}

// All data members are copied except parent_ and children_, which start empty. ComponentId and
// ParentId are copied unchanged, so the copy carries the original's identity.
TBauteil::TBauteil(const TBauteil& other, TCloneTag)
    : TElement(other), Number(other.Number), Symbol(other.Symbol),
      IdentifierText(other.IdentifierText), ValueText(other.ValueText),
      AutoNumber(other.AutoNumber), AskOnInsert(other.AskOnInsert),
      ValueVisible(other.ValueVisible), IdentifierVisible(other.IdentifierVisible),
      LibraryName(other.LibraryName), Identifier(other.Identifier),
      PartsListTexts(other.PartsListTexts), AnchorOffset(other.AnchorOffset),
      EditorGrid(other.EditorGrid), InPartsList(other.InPartsList), FreeSnap(other.FreeSnap),
      IsParent(other.IsParent), ComponentId(other.ComponentId), ParentId(other.ParentId) {
    // The copy belongs to no family yet: its texts must not name the original's parent.
    SetOwningReferences(nullptr);
}

// LeaveParent takes this out of the parent's children_, and ReleaseChildren clears parent_ in each
// child, so neither side keeps a pointer to the destroyed component.
TBauteil::~TBauteil() {
    LeaveParent();
    ReleaseChildren();
}

int32_t TBauteil::RandomComponentId() {
    // One generator per thread, seeded from the system once: reading a drawing draws an
    // identity for every component.
    thread_local QRandomGenerator random(QRandomGenerator::system()->generate());
    // bounded yields a value in [0, bound), and the bound fits in int32_t, so the cast keeps the
    // identity non-negative.
    return int32_t(random.bounded(kComponentIdBound));
}

// ---- Identifier ----

QString TBauteil::DisplayedIdentifier() const {
    // No text variables are expanded here; the raw prefix, flag and number go to
    // ComposeIdentifier.
    return ComposeIdentifier(Identifier, AutoNumber, Number);
}

// Not const because resolving updates ValueText's display text as a side effect.
TIdentifierParts TBauteil::IdentifierParts(const TTextVariableResolver& resolve) {
    QString base = Identifier;
    if (HasVariables(base) && resolve) {
        ValueText.ResolveDisplayText(resolve);
        base = resolve(IdentifierText, base);
    }
    if (AutoNumber) return {base, Number};
    return SplitIdentifier(base);
}

void TBauteil::SetIdentifier(const QString& identifier, const TTextVariableResolver& resolve) {
    // Each setter stores its field first, because RefreshIdentifierText reads it back through
    // DisplayedIdentifier.
    Identifier = identifier;
    RefreshIdentifierText(resolve);
}

void TBauteil::SetAutoNumber(bool on, const TTextVariableResolver& resolve) {
    AutoNumber = on;
    RefreshIdentifierText(resolve);
}

void TBauteil::SetNumber(int32_t number, const TTextVariableResolver& resolve) {
    Number = number;
    // Without AutoNumber the number is not part of the label, so no refresh is needed.
    if (AutoNumber) RefreshIdentifierText(resolve);
}

void TBauteil::RefreshIdentifierText(const TTextVariableResolver& resolve) {
    // The old display text is remembered so that the refit, and the refits of the children, are
    // skipped when nothing visible changed; a dirty layout still forces the refit even when the
    // text is equal.
    const QString before = IdentifierText.DisplayText;
    IdentifierText.SetText(DisplayedIdentifier(), resolve);
    if (IdentifierText.DisplayText == before && !IdentifierText.LayoutDirty) return;
    IdentifierText.Refit(resolve);
    // One level only: children show their parent's texts, not their grandparent's.
    for (TBauteil* child : children_) {
        // Children's labels name this component as their owner, so they may show its identifier or
        // value and must be refitted too.
        child->IdentifierText.Refit(resolve);
        child->ValueText.Refit(resolve);
    }
}

// ---- Anchor ----

TRPoint TBauteil::Anchor() const {
    // The anchor is stored relative to the symbol origin, so Move, which shifts the symbol,
    // carries the anchor along without touching AnchorOffset. For example, origin (100, 50) and
    // offset (5, -5) give anchor (105, 45).
    const TRPoint origin = GetOrigin();
    return {origin.X + AnchorOffset.X, origin.Y + AnchorOffset.Y};
}

void TBauteil::SetAnchor(TRPoint anchor) {
    const TRPoint origin = GetOrigin();
    // Inverse of Anchor: with origin (100, 50), setting the anchor to (110, 40) stores offset (10,
    // -10).
    AnchorOffset = {anchor.X - origin.X, anchor.Y - origin.Y};
}

// ---- Parent and children ----

void TBauteil::LeaveParent() {
    // Without a parent nothing is touched, including the owning references.
    if (!parent_) return;
    // The entry in the parent's list is removed before parent_ is cleared, so both sides change
    // together.
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    SetOwningReferences(nullptr);
}

void TBauteil::SetParent(TBauteil* parent) {
    LeaveParent();
    // ParentId is cleared before the null and self checks, so SetParent(nullptr) and
    // SetParent(this) both leave the component with no parent and ParentId 0.
    ParentId = 0;
    if (!parent || parent == this) return;
    parent_ = parent;
    ParentId = parent->ComponentId;
    // AddOnce keeps the parent's list free of duplicates even if this pointer is somehow still
    // listed.
    AddOnce(parent->children_, this);
    SetOwningReferences(parent);
}

void TBauteil::ReleaseChildren() {
    // Children are unhooked directly instead of through LeaveParent, which would erase from
    // children_ while this loop iterates over it.
    for (TBauteil* child : children_) {
        child->parent_ = nullptr;
        child->SetOwningReferences(nullptr);
    }
    children_.clear();
}

std::vector<TBauteil*> TBauteil::RelatedComponents() const {
    // The order is children first, then the parent, then siblings; AddOnce removes repeats and
    // this component is left out of the siblings.
    std::vector<TBauteil*> related;
    for (TBauteil* child : children_)
        AddOnce(related, child);
    if (parent_) {
        AddOnce(related, parent_);
        for (TBauteil* sibling : parent_->children_)
            if (sibling != this) AddOnce(related, sibling);
    }
    return related;
}

void TBauteil::UpdateOwningReferences() {
    SetOwningReferences(parent_);
}

void TBauteil::SetOwningReferences(TElement* owner) {
    IdentifierText.OwningComponent = owner;
    ValueText.OwningComponent = owner;
    // Contacts are collected from the symbol at call time, so contacts added later pick up the
    // owner only on a later call such as UpdateOwningReferences.
    for (TKontakt* contact : Contacts())
        contact->OwningComponent = owner;
}

// ---- Labels and contacts ----

std::vector<TKontakt*> TBauteil::Contacts() const {
    std::vector<TKontakt*> contacts;
    // A symbol without a member list yields an empty vector.
    if (const TElementList* members = Symbol.Members()) CollectContacts(*members, contacts);
    return contacts;
}

TText* TBauteil::TextAt(const TViewContext& ctx, QPoint pixel) {
    // The order of the tests decides which text wins where texts overlap. Hidden labels are
    // skipped, but contact texts are tested without any visibility check.
    if (IdentifierVisible && IdentifierText.HitPoint(ctx, pixel)) return &IdentifierText;
    if (ValueVisible && ValueText.HitPoint(ctx, pixel)) return &ValueText;
    for (TKontakt* contact : Contacts())
        if (contact->HitPoint(ctx, pixel)) return contact;
    return nullptr;
}

void TBauteil::SetSelected(bool on) {
    Selected = on;
    Symbol.SetSelected(on);
    IdentifierText.SetSelected(on);
    ValueText.SetSelected(on);
}

void TBauteil::SetSelected(bool on, bool parentChildDisplay) {
    SetSelected(on);
    // The highlight is only written while the display is on, so a call with the display off leaves
    // the last highlight value in place.
    if (parentChildDisplay) ParentChildHighlight = on;
}

// ---- Drawing ----

double TBauteil::AnchorCrossHalfSize(const TViewTransform& view) {
    // For example, mean scale 2 gives 12 pixels, 0.25 gives 1.5 clamped to 3, and 10 gives 60
    // clamped to 30.
    return std::clamp(6.0 * view.MeanScale(), 3.0, 30.0);
}

void TBauteil::Draw(TDrawContext& ctx) const {
    if (!Visible) return;
    // The symbol is painted first so the labels lie on top; the braces limit TCentreMarksOff to
    // the two labels, and the cross is drawn after that scope.
    Symbol.Draw(ctx);
    {
        TCentreMarksOff off(ctx);
        if (IdentifierVisible) IdentifierText.Draw(ctx);
        if (ValueVisible) ValueText.Draw(ctx);
    }
    if (ctx.Switches.PreviewMode && !FreeSnap) DrawAnchorCross(ctx);
}

// The anchor is where the component sits on the grid; the cross shows it while dragging.
void TBauteil::DrawAnchorCross(TDrawContext& ctx) const {
    // Without a painter the cross is skipped.
    if (!ctx.Painter) return;
    QPainter& p = *ctx.Painter;
    // Saving and restoring keep the render hint and pen from leaking into elements drawn later.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, ctx.Mode == TRenderMode::Antialiased);
    // The node-line colour, as the centre marks of circles use it.
    p.setPen(QPen(ToQColor(ctx.SelectionColours.Colour1), 2, Qt::SolidLine, Qt::FlatCap));
    const QPointF c = ctx.View.ToPixelF(Anchor());
    const double h = AnchorCrossHalfSize(ctx.View);
    // Two diagonals cross at the anchor; with h = 6 each runs from 6 pixels up-left to 6 pixels
    // down-right, and the second mirrors it.
    p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
    p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
    p.restore();
}

QRect TBauteil::AnchorCrossRect(const TViewTransform& view) const {
    const QPoint c = view.ToPixel(Anchor());
    // Two extra pixels cover the 2-pixel flat-capped pen; a half-size of 6.0 gives h = 8 and a 16
    // by 16 rectangle around the anchor pixel.
    const int h = int(std::ceil(AnchorCrossHalfSize(view))) + 2; // the pen reaches beyond
    return QRect(c.x() - h, c.y() - h, 2 * h, 2 * h);
}

void TBauteil::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    // Only the symbol contributes; the labels stay out of the outline.
    Symbol.AddOutlinePath(ctx, path);
}

void TBauteil::ExportSVG(TSvgWriter& svg) const {
    Symbol.ExportSVG(svg);
    if (IdentifierVisible) IdentifierText.ExportSVG(svg);
    if (ValueVisible) ValueText.ExportSVG(svg);
}

// ---- Bounds and hit tests ----

TRRect TBauteil::GetBounds(const TViewContext& ctx) const {
    // The optional tells "no part yet" apart from a real rectangle, so the first part is taken as
    // is instead of being united with an empty default. With no part at all the result is a
    // default TRRect.
    std::optional<TRRect> bounds;
    auto unite = [&](const TRRect& r) { bounds = bounds ? UniteRects(*bounds, r) : r; };
    if (!Symbol.IsEmpty()) unite(Symbol.GetBounds(ctx));
    if (IdentifierVisible && !IdentifierText.DisplayText.isEmpty())
        unite(IdentifierText.GetBounds(ctx));
    if (ValueVisible && !ValueText.DisplayText.isEmpty()) unite(ValueText.GetBounds(ctx));
    return bounds.value_or(TRRect{});
}

QRect TBauteil::ScreenRect(const TViewContext& ctx, bool parentChildDisplay) const {
    // united ignores a null QRect, so the first part that is present sets the rectangle.
    QRect rect;
    if (!Symbol.IsEmpty()) rect = Symbol.GetScreenRect(ctx);
    if (IdentifierVisible && !IdentifierText.DisplayText.isEmpty())
        rect = rect.united(IdentifierText.GetScreenRect(ctx));
    if (ValueVisible && !ValueText.DisplayText.isEmpty())
        rect = rect.united(ValueText.GetScreenRect(ctx));
    if (parentChildDisplay && (IsParent || parent_)) {
        // The margin is 5 drawing units in pixels, rounded up; mean scale 2 gives 10 pixels on
        // every side.
        const int m = int(std::ceil(5 * ctx.View.MeanScale()));
        rect.adjust(-m, -m, m, m);
    }
    // While selected, the area of the anchor cross is added as well, after the margin and
    // regardless of FreeSnap.
    if (Selected) rect = rect.united(AnchorCrossRect(ctx.View));
    return rect;
}

// The view switches carry no parent/child display switch yet; until they do, the repaint
// area leaves its margin out.
QRect TBauteil::GetScreenRect(const TViewContext& ctx) const {
    return ScreenRect(ctx, false);
}

bool TBauteil::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    // The symbol is tested first and hidden labels are never hit.
    return Symbol.HitPoint(ctx, pixel) ||
           (IdentifierVisible && IdentifierText.HitPoint(ctx, pixel)) ||
           (ValueVisible && ValueText.HitPoint(ctx, pixel));
}

bool TBauteil::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    return Symbol.HitRect(ctx, pixels, enclosedOnly) ||
           (IdentifierVisible && IdentifierText.HitRect(ctx, pixels, enclosedOnly)) ||
           (ValueVisible && ValueText.HitRect(ctx, pixels, enclosedOnly));
}

// ---- Transforms ----

template <class ApplyToElement, class ApplyToPoint>
void TBauteil::TransformKeepingAnchor(ApplyToElement&& apply, ApplyToPoint&& point) {
    // The anchor is transformed as a point before the parts move, because Anchor reads the symbol
    // origin, which changes under apply. SetAnchor then rederives the offset from the new origin.
    const TRPoint anchor = point(Anchor());
    apply(Symbol);
    apply(IdentifierText);
    apply(ValueText);
    SetAnchor(anchor);
}

void TBauteil::Move(TRPoint offset) {
    // A plain shift moves origin and anchor alike, so the offset needs no update here.
    Symbol.Move(offset);
    IdentifierText.Move(offset);
    ValueText.Move(offset);
}

void TBauteil::Scale(TRPoint ref, double fx, double fy) {
    TransformKeepingAnchor([&](TElement& e) { e.Scale(ref, fx, fy); },
                           [&](TRPoint p) { return ScalePoint(p, ref, fx, fy); });
}

void TBauteil::Shear(TRPoint ref, double sx, double sy) {
    TransformKeepingAnchor([&](TElement& e) { e.Shear(ref, sx, sy); },
                           [&](TRPoint p) { return ShearPoint(p, ref, sx, sy); });
}

void TBauteil::Rotate(TRPoint centre, double radians) {
    // The elements take radians but RotatePoint takes degrees, so the angle is converted once;
    // pi/2 gives 90.
    const double degrees = radians * 180 / std::numbers::pi;
    TransformKeepingAnchor([&](TElement& e) { e.Rotate(centre, radians); },
                           [&](TRPoint p) { return RotatePoint(p, centre, degrees); });
}

void TBauteil::MirrorH(TRPoint axis) {
    TransformKeepingAnchor([&](TElement& e) { e.MirrorH(axis); },
                           [&](TRPoint p) { return MirrorPointH(p, axis); });
}

void TBauteil::MirrorV(TRPoint axis) {
    TransformKeepingAnchor([&](TElement& e) { e.MirrorV(axis); },
                           [&](TRPoint p) { return MirrorPointV(p, axis); });
}

void TBauteil::Recalculate() {
    // Only the symbol is recalculated; the labels are left as they are.
    Symbol.Recalculate();
}

// ---- Flags, colours, snapping, copies ----

void TBauteil::SetVisible(bool on) {
    Visible = on;
    // The labels are not touched; Draw tests the component's own Visible before any part is drawn.
    Symbol.SetVisible(on);
}

void TBauteil::SetFormSheet(bool on) {
    FormSheet = on;
    Symbol.SetFormSheet(on);
    IdentifierText.SetFormSheet(on);
    ValueText.SetFormSheet(on);
}

void TBauteil::SetColor(TColor colour) {
    // The base call stores the component's own colour before it is handed to the symbol and the
    // labels.
    TElement::SetColor(colour);
    Symbol.SetColor(colour);
    IdentifierText.SetColor(colour);
    ValueText.SetColor(colour);
}

bool TBauteil::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    // Without free snapping, the symbol is probed through a copy of the context restricted to end
    // points, so it catches only at line ends and the caller's context stays unchanged. With free
    // snapping, or when end points are already the rule, the context is used as given. The labels
    // are tried only if the symbol did not snap.
    if (!FreeSnap && !ctx.Switches.EndPointsOnly) {
        TViewContext endPointsOnly = ctx;
        endPointsOnly.Switches.EndPointsOnly = true;
        if (Symbol.SnapToElement(endPointsOnly, point)) return true;
    } else if (Symbol.SnapToElement(ctx, point)) {
        return true;
    }
    return (IdentifierVisible && IdentifierText.SnapToElement(ctx, point)) ||
           (ValueVisible && ValueText.SnapToElement(ctx, point));
}

// Only the points the component itself snaps to: without free snapping that leaves out the
// inner nodes of lines and the corners of texts.
void TBauteil::CollectSnapPoints(std::vector<TRPoint>& points) const {
    std::vector<TRPoint> candidates;
    Symbol.CollectSnapPoints(candidates);
    // At this zoom the catch radius shrinks to nothing: a point is kept only when the component
    // snaps exactly onto it, never when it merely lies near another catch point.
    TViewContext probe;
    // Both scales are set, so MeanScale is 1e6 as well.
    probe.View.ScaleX = probe.View.ScaleY = 1e6f;
    for (const TRPoint& p : candidates) {
        TRPoint snapped = p;
        // ExactlyEqual rejects a candidate that snapped to some other point, such as an inner line
        // node pulled to a line end.
        if (SnapToElement(probe, snapped) && ExactlyEqual(snapped, p)) points.push_back(p);
    }
}

std::unique_ptr<TElement> TBauteil::Clone() const {
    // new is used because the tag constructor is private, and make_unique could not reach it.
    return std::unique_ptr<TElement>(new TBauteil(*this, TCloneTag{}));
}

} // namespace velto
