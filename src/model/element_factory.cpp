// CreateElement: the element kind code of a file or the clipboard turned into an object with
// its defaults.
#include "model/Bemassung.h"
#include "model/Bezier.h"
#include "model/Gruppe.h"
#include "model/Kontakt.h"
#include "model/Kreis.h"
#include "model/Linie.h"
#include "model/PixelBitmap.h"
#include "model/Polyline.h"
#include "model/Rechteck.h"
#include "model/TextRect.h"
#include "model/bauteil.h"
#include "model/element.h"
#include "model/lpunkt.h"
#include "model/polygon.h"

namespace velto {

TElementPtr CreateElement(int kind) {
    if (kind < 0 || kind > 0xFF) return nullptr;
    switch (kind & 0x7F) { // the top bit of the code is ignored
    case kindLinie:
        return std::make_unique<TLinie>();
    case kindPolyLine:
        return std::make_unique<TPolyLine>();
    case kindPolygon:
        return std::make_unique<TPolygon>();
    case kindBezier:
        return std::make_unique<TBezier>();
    case kindKreis:
        return std::make_unique<TKreis>();
    case kindRechteck:
        return std::make_unique<TRechteck>();
    case kindText:
        return std::make_unique<TText>();
    case kindTextRect:
        return std::make_unique<TTextRect>();
    case kindKontakt:
        return std::make_unique<TKontakt>();
    case kindGruppe:
        return std::make_unique<TGruppe>();
    case kindBauteil:
        return std::make_unique<TBauteil>();
    case kindLoetpunkt:
        return std::make_unique<TLoetpunkt>();
    case kindPixelBitmap:
        return std::make_unique<TPixelBitmap>();
    case kindBemassung:
        return std::make_unique<TBemassung>();
    default:
        return nullptr; // 13 is unused, and nothing lies above 14
    }
}

} // namespace velto
