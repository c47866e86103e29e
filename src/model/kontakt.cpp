/*
 * Implements the contact text. Both constructors take the contact-text presets: the reading one
 * applies only their look, without laying out or placing. SetShowContactName swaps the shown text
 * between ContactName and the own text kept in SavedText, and Draw adds a corner outline while the
 * name shows.
 */
#include "model/kontakt.h"

#include "base/presets.h"

#include <QColor>

namespace velto {

TKontakt::TKontakt(int language) : TText(language) {
    Kind = kindKontakt;
    ApplyPreset(CurrentPresets().TextKontakt);
    Layout();
    PlaceAt({0, 0});
}

TKontakt::TKontakt(TForReading reading) : TText(reading) {
    Kind = kindKontakt;
    ApplyPresetLook(CurrentPresets().TextKontakt);
    LayoutDirty = false;
}

void TKontakt::SetShowContactName(bool on, const TTextVariableResolver& resolve) {
    // Without this check, switching on twice would overwrite SavedText with ContactName and lose
    // the own text.
    if (on == ShowContactName) return;
    if (on) {
        SavedText = SourceText;
        SetText(ContactName, resolve);
    } else {
        SetText(SavedText, resolve);
    }
    ShowContactName = on;
}

void TKontakt::Draw(TDrawContext& ctx) const {
    if (!Visible || !ctx.Painter) return;
    FitForDrawing(ctx);
    DrawLaidOut(ctx);
    if (ShowContactName) DrawCornerOutline(ctx, GlyphColour(ctx), Qt::SolidLine);
}

std::unique_ptr<TElement> TKontakt::Clone() const {
    return std::make_unique<TKontakt>(*this);
}

const TTextPreset& TKontakt::Preset() const {
    return CurrentPresets().TextKontakt;
}

const TTextPreset& TKontakt::BuiltInPreset() const {
    // Built once on first use, so it ignores any changes to the current presets.
    static const TPresets builtIn;
    return builtIn.TextKontakt;
}

} // namespace velto
