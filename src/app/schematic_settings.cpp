// The settings the schematic tools keep: the parts-list section, the search panel's options and
// whether the panel is shown.
#include "app/main_window.h"
#include "app/schematic_tools.h"
#include "app/search_panel.h"
#include "base/settings.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

namespace velto {

// Returns a reference into the form's settings, so the parts-list dialogs read and change the kept
// section in place.
TSListSettings& SListSettingsOf(TForm1& form) {
    return form.Settings().SList;
}

// Both flags are overwritten on every call; the show and hide methods pass (true, false), (false,
// true) or (false, false).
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

// Floating takes precedence: with both flags set, only the floating window is shown. A kept size
// is raised to at least 150 by 200, so a stored width of 0 opens 150 wide. With neither flag set,
// nothing is shown or changed.
void TSchematicTools::ApplySearchPanelSettings() {
    const TPanelSettings& p = form_.Settings().Panels;
    if (p.Suchen_FreeDlg_Visible) {
        ShowSearchFloating();
        floating_->setGeometry(p.Suchen_X, p.Suchen_Y, std::max(150, p.Suchen_W),
                               std::max(200, p.Suchen_H));
    } else if (p.Suchen_Visible) {
        ShowSearchDocked();
    }
}

// In full-screen mode the docked flag comes from the TB_Suche button's check state instead of the
// panel's visibility, and a missing button counts as hidden.
void TSchematicTools::CollectSearchPanelSettings() {
    TPanelSettings& p = form_.Settings().Panels;
    const QAction* button = form_.Command(QStringLiteral("TB_Suche"));
    p.Suchen_Visible = form_.fullScreen_ ? button && button->isChecked()
                                         : form_.P_Suchen->isVisible();
    p.Suchen_FreeDlg_Visible = floating_ && floating_->isVisible();
    // The width is kept only while the panel is visible with a positive width, so a hidden panel
    // does not overwrite the last width with 0.
    if (form_.P_Suchen->isVisible() && form_.P_Suchen->width() > 0)
        p.Suche_Width = form_.P_Suchen->width();
    if (p.Suchen_FreeDlg_Visible) {
        const QRect g = floating_->geometry();
        p.Suchen_X = g.x();
        p.Suchen_Y = g.y();
        p.Suchen_W = g.width();
        p.Suchen_H = g.height();
    }
}

} // namespace velto
