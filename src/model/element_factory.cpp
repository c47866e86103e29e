// CreateElement: the element kind code of a file or the clipboard turned into an object with
// its defaults, ready for its record to be read (texts are measured when first needed).
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/linie.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/bauteil.h"
#include "model/element.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/text.h"

namespace velto {

TElementPtr CreateElement(int kind) {
    if (kind < 0 || kind > 0xFF) return nullptr;
    switch (kind & 0x7F) {  // the top bit of the code is ignored
    case kindLinie: return std::make_unique<TLinie>();
    case kindKreis: return std::make_unique<TKreis>();
    case kindRechteck: return std::make_unique<TRechteck>();
    case kindText: return std::make_unique<TText>(TForReading{});
    case kindPolyLine: return std::make_unique<TPolyLine>();
    case kindPolygon: return std::make_unique<TPolygon>();
    case kindLoetpunkt: return std::make_unique<TLoetpunkt>();
    case kindPixelBitmap: return std::make_unique<TPixelBitmap>();
    case kindTextRect: return std::make_unique<TTextRect>();
    case kindKontakt: return std::make_unique<TKontakt>(TForReading{});
    case kindBezier: return std::make_unique<TBezier>();
    case kindBemassung: return std::make_unique<TBemassung>();
    case kindGruppe: return std::make_unique<TGruppe>();
    case kindBauteil: return std::make_unique<TBauteil>(TForReading{});
    default: return nullptr;  // 13 is unused, and nothing lies above 14
    }
}

} // namespace velto
