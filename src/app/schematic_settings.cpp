// The settings the schematic tools keep: the parts-list section, the search panel's options and
// whether the panel is shown.
#include "app/main_window.h"
#include "app/schematic_tools.h"
#include "app/search_panel.h"
#include "base/settings.h"

namespace velto {

TSListSettings& SListSettingsOf(TForm1& form) {
    return form.Settings().SList;
}

void KeepSearchPanelShown(TForm1& form, bool docked, bool floating) {
    form.Settings().Panels.Suchen_Visible = docked;
    form.Settings().Panels.Suchen_FreeDlg_Visible = floating;
}

int SearchPanelWidth(TForm1& form) {
    return form.Settings().Panels.Suche_Width;
}

TSearchPanelState LoadSearchPanelState(TForm1& form) {
    const TSearchSettings& s = form.Settings().Search;
    return {s.PageIndex, s.CaseSensitive, s.Variable, s.AllPages, s.ComplistOnly};
}

void StoreSearchPanelState(TForm1& form, const TSearchPanelState& state) {
    TSearchSettings& s = form.Settings().Search;
    s.PageIndex = state.PageIndex;
    s.CaseSensitive = state.CaseSensitive;
    s.Variable = state.Variable;
    s.AllPages = state.AllPages;
    s.ComplistOnly = state.ComplistOnly;
}

} // namespace velto
