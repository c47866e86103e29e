/*
 * Decides, from the kinds of the applicable elements and the editing mode, whether a category is
 * shown, with one rule per category id in a single switch.
 */
#include "properties/category_visibility.h"

#include "model/element.h"

namespace velto {
namespace {

constexpr TKindMask Bit(int kind) {
    return KindBit(kind);
}

// Only X: the mask holds the bits of X and no other.
bool Only(TKindMask mask, TKindMask kinds) {
    return OnlyKinds(mask, kinds);
}

// The line ends category needs every applicable element to be a polyline or Bezier curve, and the
// outline category reuses this test.
bool LineEndsShown(TKindMask m) {
    return Only(m, Bit(kindPolyLine) | Bit(kindBezier));
}

} // namespace

bool CategoryShown(TCategoryId id, const TVisibilityInput& in) {
    const TKindMask m = in.Mask;
    // An empty mask means there is no applicable element, which is when the page, scale and form
    // sheet categories take over.
    const bool any = m != 0;
    switch (id) {
    case TCategoryId::Position:
        return any && !in.Presets && !in.Library;
    case TCategoryId::Umriss:
        return Only(m, kFillKinds) || LineEndsShown(m);
    case TCategoryId::LineStyle:
        return LineEndsShown(m);
    case TCategoryId::Fill:
        return Only(m, kFillKinds);
    case TCategoryId::Rect:
        return Only(m, Bit(kindRechteck));
    case TCategoryId::Kreis:
        return Only(m, Bit(kindKreis));
    case TCategoryId::Schriftart:
        return Only(m, Bit(kindText) | Bit(kindTextRect) | Bit(kindKontakt) | Bit(kindBemassung));
    case TCategoryId::Text:
        return Only(m, Bit(kindText)) && !in.Presets;
    case TCategoryId::Link:
        return Only(m, Bit(kindText)) && !in.Presets && !in.ComponentPage;
    case TCategoryId::Mengentext:
        return Only(m, Bit(kindTextRect)) && !in.Presets;
    case TCategoryId::Loetpunkt:
        return Only(m, Bit(kindLoetpunkt));
    case TCategoryId::Bemassung:
        return Only(m, Bit(kindBemassung));
    case TCategoryId::Bitmap:
        return Only(m, Bit(kindPixelBitmap));
    case TCategoryId::Kontakt:
        return Only(m, Bit(kindKontakt)) && !in.Presets;
    case TCategoryId::Bauteil:
        // Component fields show only when at least one covered component remains after clips are
        // left out.
        return Only(m, Bit(kindBauteil)) && in.ComponentCounter >= 1;
    case TCategoryId::BiboName:
        return Only(m, Bit(kindBauteil));
    case TCategoryId::Kontaktliste:
        return Only(m, Bit(kindBauteil)) && in.OneComponentWithContacts;
    case TCategoryId::ParentChild:
        return Only(m, Bit(kindBauteil)) && !in.Library && !in.ComponentPage;
    case TCategoryId::Blatt:
        return !any && !in.ComponentPage;
    case TCategoryId::Massstab:
        // Unlike page and form sheet, scale is shown on the component page too.
        return !any;
    case TCategoryId::Formblatt:
        return !any && !in.ComponentPage;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

} // namespace velto
