/*
 * Collects, for a form-sheet frame, the label kind of each side and the label font and height,
 * then draws that frame on a page. The dialog starts from a process-wide copy of the last accepted
 * choices. done() overwrites that copy with Options() only when the dialog is accepted.
 * GenerateFormSheet builds the frame from the page's zone grid and asks before an existing
 * form-sheet block is replaced. It records one undo step, appends the frame and then refreshes the
 * editor's snap index and view.
 */
#include "properties/form_sheet_dlg.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velto {
namespace {

// The choices of the last run (the dialog keeps them while the program runs).
TFormSheetOptions& LastOptions() {
    // A function-local static, created on the first call and kept for the rest of the run; it
    // starts with the TFormSheetOptions defaults (numbers on top, letters on the left, ARIAL, 40).
    static TFormSheetOptions options;
    return options;
}

QComboBox* SideBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The item order must match TZoneLabels (0 None, 1 Numbers, 2 Letters), because the
    // constructor and Options() convert directly between item index and enum value.
    box->addItems({QStringLiteral("---"), QStringLiteral("NUM (1,2,3,...)"),
                   QStringLiteral("CHAR (A,B,C,...)")});
    return box;
}

} // namespace

TFormblattCreateDlg::TFormblattCreateDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormblattCreateDlg"));
    setWindowTitle(GetText(7370));
    auto* column = new QVBoxLayout(this);
    auto* frame = new QGroupBox(GetText(7371), this);
    auto* sides = new QFormLayout(frame);
    CB_Oben = SideBox("CB_Oben", frame);
    CB_Unten = SideBox("CB_Unten", frame);
    CB_Links = SideBox("CB_Links", frame);
    CB_Rechts = SideBox("CB_Rechts", frame);
    sides->addRow(GetText(7372), CB_Oben);
    sides->addRow(GetText(7373), CB_Unten);
    sides->addRow(GetText(7374), CB_Links);
    sides->addRow(GetText(7375), CB_Rechts);
    column->addWidget(frame);
    auto* fontGroup = new QGroupBox(GetText(7376), this);
    auto* fontRow = new QHBoxLayout(fontGroup);
    CB_Font = new QComboBox(fontGroup);
    CB_Font->setObjectName(QStringLiteral("CB_Font"));
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(QLatin1Char('@'))) CB_Font->addItem(family);
    SE_FontSize = new QSpinBox(fontGroup);
    SE_FontSize->setObjectName(QStringLiteral("SE_FontSize"));
    // This is the same range that MakeFormSheetFrame clamps to, so the spin box cannot offer a
    // height that the generator would change.
    SE_FontSize->setRange(TFormSheetOptions::kMinFontSize, TFormSheetOptions::kMaxFontSize);
    fontRow->addWidget(CB_Font, 1);
    fontRow->addWidget(SE_FontSize);
    fontRow->addWidget(new QLabel(QStringLiteral("[1/10 mm]"), fontGroup));
    column->addWidget(fontGroup);
    auto* buttons = new QHBoxLayout;
    B_Erstellen = new QPushButton(GetText(7377), this);
    B_Erstellen->setObjectName(QStringLiteral("B_Erstellen"));
    B_Erstellen->setDefault(true);
    B_Cancel = new QPushButton(GetText(7378), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(B_Erstellen);
    buttons->addWidget(B_Cancel);
    column->addLayout(buttons);
    connect(B_Erstellen, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    const TFormSheetOptions& last = LastOptions();
    CB_Oben->setCurrentIndex(int(last.Top));
    CB_Unten->setCurrentIndex(int(last.Bottom));
    CB_Links->setCurrentIndex(int(last.Left));
    CB_Rechts->setCurrentIndex(int(last.Right));
    // A font the system lacks by that name (ARIAL is an alias of another family) is offered too.
    if (CB_Font->findText(last.FontName, Qt::MatchFixedString) < 0) CB_Font->insertItem(0, last.FontName);
    // MatchFixedString compares case-insensitively, so a remembered "ARIAL" selects an installed
    // "Arial" without inserting anything; otherwise the name was inserted just above and is found
    // at index 0.
    CB_Font->setCurrentIndex(CB_Font->findText(last.FontName, Qt::MatchFixedString));
    SE_FontSize->setValue(last.FontSize);
}

TFormSheetOptions TFormblattCreateDlg::Options() const {
    TFormSheetOptions o;
    o.Top = TZoneLabels(CB_Oben->currentIndex());
    o.Bottom = TZoneLabels(CB_Unten->currentIndex());
    o.Left = TZoneLabels(CB_Links->currentIndex());
    o.Right = TZoneLabels(CB_Rechts->currentIndex());
    // "ARIAL" when no font is chosen.
    o.FontName = CB_Font->currentIndex() >= 0 ? CB_Font->currentText() : QStringLiteral("ARIAL");
    o.FontSize = SE_FontSize->value();
    return o;
}

void TFormblattCreateDlg::done(int result) {
    // Cancel or closing the window leaves the previous run's choices in place for the next dialog.
    if (result == QDialog::Accepted) LastOptions() = Options();
    QDialog::done(result);
}

TFormSheetRun GenerateFormSheet(TEditor& editor, const TFormSheetOptions& options,
                                const std::function<QMessageBox::StandardButton()>& ask) {
    TPage& page = editor.Page();
    TElementList frame = MakeFormSheetFrame(page.ZoneGrid, options);
    // The generator returns no elements when a zone has no finite positive size; in that case
    // nothing is asked and no undo step is recorded.
    if (frame.empty()) return TFormSheetRun::Nothing;
    // A positive block end means the page already starts with form-sheet elements.
    const int existing = page.FormSheetBlockEnd();
    if (existing > 0) {
        // Without an ask callback the answer counts as No, so the new frame is added next to the
        // old one without a question.
        const QMessageBox::StandardButton answer = ask ? ask() : QMessageBox::No;
        // Any other answer, such as Cancel, stops here before the undo step, leaving the page
        // untouched.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return TFormSheetRun::Cancelled;
        // One undo step taken before both the removal and the append, so a single undo reverses
        // both.
        editor.Undo().RecordUndo();
        if (answer == QMessageBox::Yes) {
            // The old frame goes (no handle may keep one of its elements): the form-sheet block
            // is the start of the list.
            editor.ClearSelectionAndHandles();
            // The block end is queried again after each removal because removing element 0 shifts
            // the list; the loop ends once no form-sheet element is left at the start.
            while (page.FormSheetBlockEnd() > 0)
                page.Remove(page.ElementAt(0));
        }
    } else {
        editor.Undo().RecordUndo();
    }
    // Ownership of each element moves to the page; the frame list keeps only moved-from pointers
    // afterwards.
    for (TElementPtr& element : frame)
        page.Append(std::move(element));
    // The element set has changed, so the cached snap targets would otherwise point at stale or
    // missing geometry.
    editor.InvalidateSnapIndex();
    editor.ElementsChanged();
    editor.FullRepaint();
    return TFormSheetRun::Generated;
}

} // namespace velto
