/*
 * Builds the "Copy as picture" options dialog in code. It has a resolution group with three dpi
 * radio buttons and an output group with two radio buttons, above an OK/Cancel button box wired to
 * accept and reject. Texts come from the translation table through ApplyLanguage, which the
 * constructor calls last and which can run again later. Callers run Prepare before each exec and
 * read Resolution and SelectionOnly afterwards. The buttons keep their checked state between
 * showings, so the resolution chosen last stays.
 */
#include "editor/clipboard_dlg.h"

#include "base/translation_table.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velto {
namespace {

// Message numbers that ApplyLanguage looks up with GetText; the dpi captions are built from
// numbers and are not looked up.
constexpr int kMsgCaption = 6500;
constexpr int kMsgResolution = 6501;
constexpr int kMsgOutput = 6502;
constexpr int kMsgAll = 6503;
constexpr int kMsgSelection = 6504;
constexpr int kMsgCancel = 6505;

// Sets the Qt object name and hands the same widget back, so creating, naming and assigning fit
// into one expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QRadioButton* resolutionButton(const char* name, int dpi, QLayout* layout) {
    // The caption is the number followed by " dpi", for example "150 dpi"; adding the button to
    // the layout puts it into the group box that owns that layout.
    auto* button = named(new QRadioButton(QStringLiteral("%1 dpi").arg(dpi)), name);
    layout->addWidget(button);
    return button;
}

} // namespace

TClipboardDlg::TClipboardDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ClipboardDlg"));
    auto* layout = new QVBoxLayout(this);

    GB_Resolution = named(new QGroupBox(this), "GB_Resolution");
    auto* resolutionLayout = new QVBoxLayout(GB_Resolution);
    RB_75 = resolutionButton("RB_75", 75, resolutionLayout);
    RB_150 = resolutionButton("RB_150", 150, resolutionLayout);
    RB_300 = resolutionButton("RB_300", 300, resolutionLayout);
    // 300 dpi is checked on first showing; Resolution also returns 300 whenever neither of the
    // other two buttons is checked.
    RB_300->setChecked(true);
    layout->addWidget(GB_Resolution);

    GB_Output = named(new QGroupBox(this), "GB_Output");
    auto* outputLayout = new QVBoxLayout(GB_Output);
    RB_Alles = named(new QRadioButton(GB_Output), "RB_Alles");
    RB_Markierung = named(new QRadioButton(GB_Output), "RB_Markierung");
    outputLayout->addWidget(RB_Alles);
    outputLayout->addWidget(RB_Markierung);
    RB_Alles->setChecked(true);
    layout->addWidget(GB_Output);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK keeps the text the button box gives it; ApplyLanguage relabels only Cancel.
    B_OK = named(Buttons->button(QDialogButtonBox::Ok), "B_OK");
    B_Cancel = named(Buttons->button(QDialogButtonBox::Cancel), "B_Cancel");
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(Buttons);
    ApplyLanguage();
}

void TClipboardDlg::ApplyLanguage() {
    setWindowTitle(GetText(kMsgCaption));
    GB_Resolution->setTitle(GetText(kMsgResolution));
    GB_Output->setTitle(GetText(kMsgOutput));
    RB_Alles->setText(GetText(kMsgAll));
    RB_Markierung->setText(GetText(kMsgSelection));
    B_Cancel->setText(GetText(kMsgCancel));
}

void TClipboardDlg::Prepare(bool hasSelection) {
    // A disabled button can still be checked, so the enabled state alone does not decide the
    // output; the next statement always checks one of the two exclusive buttons, which unchecks
    // the other.
    RB_Markierung->setEnabled(hasSelection);
    (hasSelection ? RB_Markierung : RB_Alles)->setChecked(true);
}

int TClipboardDlg::Resolution() const {
    if (RB_75->isChecked()) return 75;
    if (RB_150->isChecked()) return 150;
    return 300;
}

bool TClipboardDlg::SelectionOnly() const {
    // Both conditions are needed: a selection button that is checked but disabled never yields
    // selection-only output.
    return RB_Markierung->isEnabled() && RB_Markierung->isChecked();
}

} // namespace velto
