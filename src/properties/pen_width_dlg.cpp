/*
 * Dialog that asks for a pen width change, either as a fixed width in tenths of a millimetre or as
 * a percentage, and returns it as a TPenWidthChange. SetChange loads a change into the radio
 * buttons and spin boxes, Change reads the choice back, and a toggle handler keeps only the chosen
 * spin box enabled.
 */
#include "properties/pen_width_dlg.h"

#include "base/translation_table.h"
#include "ui/dialog_parts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velto {
namespace {

constexpr int kMaxWidth = 1000;
constexpr int kMinPercent = 5;
constexpr int kMaxPercent = 1000;

} // namespace

TStrichstaerkeDlg::TStrichstaerkeDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TStrichstaerkeDlg"));
    setWindowTitle(GetText(7600));
    auto* box = new QGroupBox(GetText(7601), this);
    RB_Fest = NamedRadio(box, "RB_Fest", GetText(7602));
    SE_Breite = NamedSpin(box, "SE_Breite", 0, kMaxWidth);
    RB_Prozent = NamedRadio(box, "RB_Prozent", GetText(7603));
    SE_Prozent = NamedSpin(box, "SE_Prozent", kMinPercent, kMaxPercent);
    // The button group makes the two radio buttons exclusive, so after SetChange exactly one of
    // them is checked.
    auto* choice = new QButtonGroup(box);
    choice->addButton(RB_Fest);
    choice->addButton(RB_Prozent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(RB_Fest, 0, 0);
    grid->addWidget(SE_Breite, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("[1/10 mm]"), box), 0, 2);
    grid->addWidget(RB_Prozent, 1, 0);
    grid->addWidget(SE_Prozent, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), box), 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(OkCancelButtons(this, 7604));
    // Only the field of the chosen way is open.
    connect(RB_Fest, &QRadioButton::toggled, this, [this](bool fixed) {
        SE_Breite->setEnabled(fixed);
        SE_Prozent->setEnabled(!fixed);
    });
    // Loads a default-constructed change, so the checked radio button and the enabled field agree
    // from the start.
    SetChange({});
}

void TStrichstaerkeDlg::SetChange(const TPenWidthChange& change) {
    // The unused field gets a placeholder: in percent mode the width field shows 2, and in fixed
    // mode the percent field shows 100.
    SE_Breite->setValue(change.Percent ? 2 : change.Value);
    SE_Prozent->setValue(change.Percent ? change.Value : 100);
    (change.Percent ? RB_Prozent : RB_Fest)->setChecked(true);
    // Enabling is also set directly, because setChecked emits toggled only when RB_Fest's state
    // really changes, for example when percent is chosen while RB_Fest was already unchecked.
    SE_Breite->setEnabled(!change.Percent);
    SE_Prozent->setEnabled(change.Percent);
}

TPenWidthChange TStrichstaerkeDlg::Change() const {
    TPenWidthChange change;
    change.Percent = RB_Prozent->isChecked();
    change.Value = change.Percent ? SE_Prozent->value() : SE_Breite->value();
    return change;
}

} // namespace velto
