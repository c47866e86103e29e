// The status bar's switches (grid, angle and connection snap, rubber band, rotation snap, text
// behaviour) and the hint labels; every change reaches every page editor's options.
#include "app/snap_buttons.h"

#include "app/main_window.h"

#include "app/hint_label.h"
#include "base/presets.h"
#include "base/settings.h"
#include "base/translation_table.h"
#include "editor/editor.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace velto {

// Rotation snap steps in tenths of a degree, in menu order: 50 is 5 degrees, 900 is 90, and 0 is
// off, placed last.
QList<int> RotationSnapTags() {
    return {50, 100, 150, 300, 450, 900, 0};
}

QString RotationSnapCaption(int tenths) {
    // Zero or negative shows the off text; otherwise degrees in the user's locale with a degree
    // sign and no trailing zeros: 450 gives 45° and 75 gives 7.5° or 7,5° depending on the locale.
    if (tenths <= 0) return GetText(2300);
    return QLocale().toString(tenths / 10.0, 'g', 6) + QChar(0x00B0);
}

int RotationSnapTenths(double degrees) {
    // Degrees become tenths, clamped to 0..90 and rounded: 12.34 gives 123 and 120 gives 900. NaN
    // and infinities give 0, which is off.
    if (!std::isfinite(degrees)) return 0;
    return int(std::lround(std::clamp(degrees, 0.0, 90.0) * 10.0));
}

namespace {

// A status bar panel with a tight horizontal row; the stretch shares spare width, and among the
// panels made here only the hint panel gets 1.
QWidget* StatusPanel(const char* name, QStatusBar* bar, int stretch = 0) {
    auto* panel = new QWidget(bar);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);
    bar->addWidget(panel, stretch);
    return panel;
}

QToolButton* SwitchButton(const char* name, QWidget* panel) {
    auto* button = new QToolButton(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    // The panel needs a layout, as StatusPanel gives it.
    panel->layout()->addWidget(button);
    return button;
}

} // namespace

void TForm1::BuildSnapButtons() {
    // Needs LMDStatusBar, the key labels and L_Raster made beforehand; the panels appear in the
    // status bar in the order made.
    SCP_5 = StatusPanel("SCP_5", LMDStatusBar);
    SB_Rasterfang = SwitchButton("SB_Rasterfang", SCP_5);
    SB_Winkelfang = SwitchButton("SB_Winkelfang", SCP_5);
    SB_AnschlussFang = SwitchButton("SB_AnschlussFang", SCP_5);
    SB_Gummiband = SwitchButton("SB_Gummiband", SCP_5);
    SB_Drehwinkelfang = SwitchButton("SB_Drehwinkelfang", SCP_5);
    // The rotation button only opens its menu, and shows its angle as text.
    SB_Drehwinkelfang->setPopupMode(QToolButton::InstantPopup);
    SB_Drehwinkelfang->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SCP_6 = StatusPanel("SCP_6", LMDStatusBar);
    SB_TexteDrehen = SwitchButton("SB_TexteDrehen", SCP_6);
    SB_TexteSpiegeln = SwitchButton("SB_TexteSpiegeln", SCP_6);
    SCP_8 = StatusPanel("SCP_8", LMDStatusBar, 1);
    // The caption and the key hints take the width of their texts; the help text takes the
    // rest, showing as many whole words as fit (THintLabel).
    L_Hint1 = new QLabel(SCP_8);
    L_Hint1->setObjectName(QStringLiteral("L_Hint1"));
    L_Hint2 = new THintLabel(SCP_8);
    L_Hint2->setObjectName(QStringLiteral("L_Hint2"));
    // StatusPanel always sets a QHBoxLayout, which this cast relies on.
    auto* hints = static_cast<QHBoxLayout*>(SCP_8->layout());
    hints->addWidget(L_Hint1, 0);
    hints->addWidget(L_Hint2, 1);
    // The key hints follow the help text in the same panel, so that it has all the room left.
    for (QLabel* key : {L_Key_STRG, L_Key_SHIFT, L_Key_ALT}) {
        // Each key label leaves the status bar and is appended to the hint row; all start hidden.
        LMDStatusBar->removeWidget(key);
        key->setContentsMargins(8, 0, 0, 0);
        hints->addWidget(key, 0);
    }
    L_Hint1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    for (QLabel* label : {L_Key_STRG, L_Key_SHIFT, L_Key_ALT})
        label->hide();
    // A click on the grid label opens the grid menu.
    L_Raster->installEventFilter(this);

    // Each switch button is paired with a member pointer to its setting, and a click inverts that
    // setting. The lambda copies setting because a structured binding cannot be captured before
    // C++20.
    const std::pair<QToolButton*, bool TGeneralSettings::*> switches[] = {
        {SB_Rasterfang, &TGeneralSettings::RasterFang},
        {SB_Winkelfang, &TGeneralSettings::WinkelFang},
        {SB_AnschlussFang, &TGeneralSettings::AnschlussFang},
        {SB_Gummiband, &TGeneralSettings::Gummiband},
        {SB_TexteDrehen, &TGeneralSettings::TexteDrehen},
        {SB_TexteSpiegeln, &TGeneralSettings::TexteSpiegeln},
    };
    for (auto [button, setting] : switches)
        connect(button, &QToolButton::clicked, this,
                [this, setting = setting] { InvertSnapSetting(settings_->General.*setting); });

    Popup_Winkel = new QMenu(SB_Drehwinkelfang);
    Popup_Winkel->setObjectName(QStringLiteral("Popup_Winkel"));
    auto* group = new QActionGroup(Popup_Winkel);
    const QList<int> tags = RotationSnapTags();
    for (int tag : tags) {
        if (tag == 0) {
            // "..." asks for any angle; it stands before "Off".
            QAction* other = Popup_Winkel->addAction(QStringLiteral("..."));
            other->setObjectName(QStringLiteral("Popup_Winkel_Other"));
            // The dialog entry carries -1 so that Popup_WinkelClick can tell it from the angles.
            other->setData(-1);
            other->setCheckable(true);
            group->addAction(other);
        }
        QAction* a = Popup_Winkel->addAction(RotationSnapCaption(tag));
        a->setData(tag);
        a->setCheckable(true);
        // All entries share one exclusive group, so only one is checked at a time.
        group->addAction(a);
    }
    // The entry's data is passed: an angle in tenths, 0 for off, -1 for the dialog.
    connect(Popup_Winkel, &QMenu::triggered, this,
            [this](QAction* a) { Popup_WinkelClick(a->data().toInt()); });
    connect(Popup_Winkel, &QMenu::aboutToShow, this, &TForm1::Popup_WinkelPopup);
    SB_Drehwinkelfang->setMenu(Popup_Winkel);
}

// Pictures and captions of the switches, from the settings.
void TForm1::UpdateSnapButtons() {
    // Does nothing before the settings are loaded or before BuildSnapButtons made the buttons.
    if (!settings_ || !SB_Rasterfang) return;
    const auto& g = settings_->General;
    const auto show = [this](QToolButton* b, bool on, TSwitchPictures pictures) {
        b->setIcon(IL_Tools.value(on ? pictures.On : pictures.Off));
        // The on state is also kept as a widget property.
        b->setProperty("switchOn", on);
    };
    show(SB_Rasterfang, g.RasterFang, kGridSnapPictures);
    show(SB_Winkelfang, g.WinkelFang, kAngleSnapPictures);
    show(SB_AnschlussFang, g.AnschlussFang, kConnectionSnapPictures);
    show(SB_Gummiband, g.Gummiband, kRubberBandPictures);
    show(SB_TexteDrehen, g.TexteDrehen, kTextRotatePictures);
    show(SB_TexteSpiegeln, g.TexteSpiegeln, kTextMirrorPictures);
    SB_Drehwinkelfang->setText(RotationSnapCaption(g.DrehWinkelFang));
    // The hints and the off entry's caption are read from the translation table again on every
    // call.
    const std::pair<QToolButton*, int> hints[] = {{SB_Rasterfang, 4200},     {SB_Winkelfang, 4213},
                                                  {SB_AnschlussFang, 4202},  {SB_Gummiband, 4201},
                                                  {SB_Drehwinkelfang, 4203}, {SB_TexteDrehen, 4211},
                                                  {SB_TexteSpiegeln, 4212}};
    for (auto [button, message] : hints)
        button->setToolTip(GetText(message));
    const QList<QAction*> entries = Popup_Winkel->actions();
    for (QAction* a : entries)
        if (a->data().toInt() == 0) a->setText(GetText(2300));
}

void TForm1::InvertSnapSetting(bool& setting) {
    // Each switch change refreshes the pictures, copies the options to every editor and updates
    // the key hints, in that order.
    setting = !setting;
    UpdateSnapButtons();
    ApplyEditOptions();
    RefreshKeyHints();
}

void TForm1::Popup_WinkelPopup() {
    // A negative stored value shows as off; a value not in the menu, such as 125, checks the "..."
    // entry instead.
    const int value = std::max(settings_->General.DrehWinkelFang, 0);
    QAction* other = nullptr;
    bool found = false;
    for (QAction* a : Popup_Winkel->actions()) {
        const int tag = a->data().toInt();
        if (tag < 0) other = a;
        a->setChecked(tag == value);
        found = found || tag == value;
    }
    if (!found && other) other->setChecked(true);
}

void TForm1::Popup_WinkelClick(int tag) {
    int& value = settings_->General.DrehWinkelFang;
    // A menu angle is stored as is. The dialog asks for degrees from 0 to 90 with one decimal,
    // starting at the current angle, and 12.5 is stored as 125; cancelling changes nothing and
    // skips the refresh.
    if (tag >= 0) {
        value = tag;
    } else {
        bool ok = false;
        const double degrees =
            QInputDialog::getDouble(this, QStringLiteral("Velto"), GetText(5022),
                                    std::max(value, 0) / 10.0, 0.0, 90.0, 1, &ok);
        if (!ok) return;
        value = RotationSnapTenths(degrees);
    }
    UpdateSnapButtons();
    ApplyEditOptions();
    RefreshKeyHints();
}

void TForm1::ApplyEditOptions() {
    if (!settings_) return;
    // One option set is built from the settings and copied into every page editor, together with
    // the screen resolution worked out from the settings and this window's logical DPI.
    TEditOptions options = TEditOptions::FromSettings(settings_->General);
    options.DimensionKind = CurrentPresets().DimKind; // chosen in the dimension tool's menu
    const int ppi = EffectiveScreenPPI(settings_->General, logicalDpiX());
    for (TEditor* editor : editors_) {
        editor->Options = options;
        editor->ScreenPpi = ppi;
    }
}

} // namespace velto
