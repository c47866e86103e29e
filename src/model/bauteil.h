#pragma once
// TBauteil (kind 7): a component from the library. It owns its drawing (a group), an identifier
// label and a value label, carries parts-list data and an anchor point, numbers itself
// automatically when asked, and may be tied to a parent component (a relay coil and its
// contacts drawn elsewhere).
//
// Parent and children are plain pointers kept consistent in both directions: setting a parent
// registers the child with it, and freeing either side unhooks the other, so no component ever
// points at a freed one. They are transient; ComponentId and ParentId are what files keep.
#include "model/gruppe.h"
#include "model/identifier.h"
#include "model/text.h"

#include <QString>
#include <array>
#include <vector>

namespace velto {

class TKontakt;

class TBauteil : public TElement {
public:
    int32_t Number = 0;       // number of an automatically numbered component
    TGruppe Symbol;           // the drawing
    TText IdentifierText;     // shows the displayed identifier
    TText ValueText;          // shows the value
    bool AutoNumber = false;  // the identifier is Identifier followed by Number
    bool AskOnInsert = false; // ask for the value when placed
    bool ValueVisible = true;
    bool IdentifierVisible = true;
    QString LibraryName; // up to three language variants separated by carriage returns
    QString Identifier;  // the identifier, or its prefix while AutoNumber is set
    std::array<QString, 4> PartsListTexts;
    TRPoint AnchorOffset{};  // anchor relative to GetOrigin
    int32_t EditorGrid = 10; // grid of the component editor in drawing units
    bool InPartsList = true;
    bool FreeSnap = false; // clear: the symbol snaps at line ends only, anchor cross shown
    bool IsParent = false;
    int32_t ComponentId = 0; // random in [0, 0x7FFFFFF8) when created
    int32_t ParentId = 0;    // ComponentId of the parent; 0 = none
    bool ParentChildHighlight = false;

    // An empty symbol, empty labels with the identifier and value presets, a new random
    // ComponentId.
    TBauteil();
    // The same for the file reader: the labels are laid out when first needed.
    explicit TBauteil(TForReading);
    // Unhooks the component from its parent and its children from it.
    ~TBauteil() override;
    TBauteil(const TBauteil&) = delete;
    TBauteil& operator=(const TBauteil&) = delete;

    // A random identity in [0, 0x7FFFFFF8).
    static int32_t RandomComponentId();
    void NewComponentId() { ComponentId = RandomComponentId(); }

    // ---- Identifier ----

    // Identifier followed by the decimal Number while AutoNumber is set, else Identifier.
    QString DisplayedIdentifier() const;
    // Prefix and number: Identifier and Number while AutoNumber is set, else the trailing digits
    // of Identifier. An identifier with variables is expanded first (the value label before it,
    // since the identifier may show the value).
    TIdentifierParts IdentifierParts(const TTextVariableResolver& resolve = {});
    void SetIdentifier(const QString& identifier, const TTextVariableResolver& resolve = {});
    void SetAutoNumber(bool on, const TTextVariableResolver& resolve = {});
    // Sets Number; while AutoNumber is set the identifier label shows the new number.
    void SetNumber(int32_t number, const TTextVariableResolver& resolve = {});
    // The identifier label takes DisplayedIdentifier (keeping font, alignment and height); when
    // its displayed text changed it is refitted, and so are the labels of the children, which
    // may show this identifier.
    void RefreshIdentifierText(const TTextVariableResolver& resolve = {});

    // ---- Anchor ----

    // GetOrigin + AnchorOffset.
    TRPoint Anchor() const;
    // Makes the anchor lie at the given point.
    void SetAnchor(TRPoint anchor);

    // ---- Parent and children ----

    TBauteil* Parent() const { return parent_; }
    const std::vector<TBauteil*>& Children() const { return children_; }
    // Leaves the current parent (ParentId 0); then, unless parent is null or this component,
    // joins parent: Parent, ParentId = its ComponentId, listed once in its Children, and the
    // identifier, value and contact texts refer to it as their owning component.
    void SetParent(TBauteil* parent);
    // Every child loses this parent (keeping its ParentId); Children becomes empty.
    void ReleaseChildren();
    // The components whose parent/child look depends on this one: children, parent and the
    // parent's other children, each once.
    std::vector<TBauteil*> RelatedComponents() const;
    // The identifier, value and contact texts name Parent as their owning component (after
    // contacts were added to the symbol).
    void UpdateOwningReferences();

    // ---- Labels and contacts ----

    // The contact texts of the symbol, found recursively through groups (not inside nested
    // components), in drawing order.
    std::vector<TKontakt*> Contacts() const;
    // The text a press on the component would pick: the identifier label (if shown), then the
    // value label (if shown), then each contact text; null when none is under the pixel.
    TText* TextAt(const TViewContext& ctx, QPoint pixel);
    // Sets Selected on the component, its symbol and its labels; while the parent/child display
    // is on also the highlight. The caller repaints RelatedComponents.
    void SetSelected(bool on, bool parentChildDisplay);
    // The pixel rectangle, enlarged for the parent/child display when it is on and the
    // component is a parent or has one.
    QRect ScreenRect(const TViewContext& ctx, bool parentChildDisplay) const;
    // Half-size of the anchor cross in pixels: 6 per zoom unit, 3 to 30.
    static double AnchorCrossHalfSize(const TViewTransform& view);

    // ---- Element operations ----

    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    // The symbol united with each visible label whose displayed text is not empty.
    TRRect GetBounds(const TViewContext& ctx) const override;
    QRect GetScreenRect(const TViewContext& ctx) const override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Recalculate() override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    void SetSelected(bool on) override;
    void SetVisible(bool on) override;
    TRPoint GetOrigin() const override { return Symbol.GetOrigin(); }
    void SetFormSheet(bool on) override;
    void SetColor(TColor colour) override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    // A deep copy without parent or children (they are rebuilt from ParentId when the copy
    // joins a document); ComponentId and ParentId are kept.
    std::unique_ptr<TElement> Clone() const override;
    TElementList* Members() override { return Symbol.Members(); }
    using TElement::Members; // the const form

private:
    // The copy behind Clone: everything but the links.
    struct TCloneTag {};
    TBauteil(const TBauteil& other, TCloneTag);

    void LeaveParent();
    void SetOwningReferences(TElement* owner);
    // Applies a transform to symbol and labels and carries the anchor along with it.
    template <class ApplyToElement, class ApplyToPoint>
    void TransformKeepingAnchor(ApplyToElement&& apply, ApplyToPoint&& point);
    void DrawAnchorCross(TDrawContext& ctx) const;
    QRect AnchorCrossRect(const TViewTransform& view) const;

    TBauteil* parent_ = nullptr;      // not owned
    std::vector<TBauteil*> children_; // not owned; each has this as its parent
};

} // namespace velto
