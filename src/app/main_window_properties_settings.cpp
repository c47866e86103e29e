// The properties panel's place in the settings: docked width and visibility, the floating
// window's place, and the collapsed categories.
#include "app/main_window.h"

#include "base/settings.h"
#include "properties/properties_panel.h"

#include <QSplitter>
#include <QToolButton>
#include <algorithm>

namespace velto {
namespace {

constexpr int kMinPanelWidth = 20;
constexpr int kMaxPanelWidth = 800;

} // namespace

void TForm1::ApplyPropertiesPanelSettings() {
    const TPanelSettings& p = settings_->Panels;
    eigenschaften_->SetCollapsedStates(settings_->PropPanelCollapsed);
    // The docked width first (within 20 .. 800 pixels; the drawing area takes the rest): the
    // splitter keeps it for a panel that is hidden or floats now and is docked later.
    ShowPropertiesDocked();
    const int width = std::clamp(p.Eigenschaften_Width, kMinPanelWidth, kMaxPanelWidth);
    const int index = Splitter_Panels->indexOf(P_Eigenschaften);
    QList<int> sizes = Splitter_Panels->sizes();
    if (index > 0 && index < sizes.size()) {
        sizes[0] = std::max(0, sizes[0] + sizes[index] - width);
        sizes[index] = width;
        Splitter_Panels->setSizes(sizes);
    }
    const QRect floating(p.Eigenschaften_X, p.Eigenschaften_Y, p.Eigenschaften_W,
                         p.Eigenschaften_H);
    if (p.Eigenschaften_FreeDlg_Visible) {
        SB_EigenschaftenFreeClick();
        PropertiesWindow()->setGeometry(floating);
    } else {
        PropertiesWindow()->setGeometry(floating);
        if (!p.Eigenschaften_Visible) SB_EigenschaftenXClick();
    }
}

void TForm1::RememberPropertiesWidth() {
    if (settings_ && P_Eigenschaften && P_Eigenschaften->isVisible() && P_Eigenschaften->width() > 0)
        settings_->Panels.Eigenschaften_Width = P_Eigenschaften->width();
}

void TForm1::CollectPropertiesPanelSettings() {
    if (!eigenschaften_ || !PropertiesWindow()) return;
    TPanelSettings& p = settings_->Panels;
    p.Eigenschaften_Visible = fullScreen_ ? TB_Eigenschaften && TB_Eigenschaften->isChecked()
                                          : PropertiesDocked();
    p.Eigenschaften_FreeDlg_Visible = PropertiesFloating();
    // The width the docked panel had last (a hidden or floating panel keeps it for later).
    RememberPropertiesWidth();
    if (PropertiesFloating()) {
        const QRect g = PropertiesWindow()->geometry();
        p.Eigenschaften_X = g.x();
        p.Eigenschaften_Y = g.y();
        p.Eigenschaften_W = g.width();
        p.Eigenschaften_H = g.height();
    }
    settings_->PropPanelCollapsed = eigenschaften_->CollapsedStates();
}

} // namespace velto
