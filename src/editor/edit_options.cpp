/*
 * Copies the general settings into a fresh TEditOptions field by field; DimensionKind is not among
 * them, so it keeps its default of 0 and new dimensions start as standard.
 */
#include "editor/edit_options.h"

#include "base/settings.h"

namespace velto {

TEditOptions TEditOptions::FromSettings(const TGeneralSettings& general) {
    TEditOptions o;
    o.RasterFang = general.RasterFang;
    o.AnschlussFang = general.AnschlussFang;
    o.WinkelFang = general.WinkelFang;
    o.Gummiband = general.Gummiband;
    o.DrehWinkelFang = general.DrehWinkelFang;
    o.TexteDrehen = general.TexteDrehen;
    o.TexteSpiegeln = general.TexteSpiegeln;
    o.MoveBezWertmitALT = general.MoveBezWertmitALT;
    // creating tools
    o.CircleZentriert = general.CircleZentriert;
    o.RectZentriert = general.RectZentriert;
    return o;
}

} // namespace velto
