#pragma once
// The form-sheet generator window (TFormblattCreateDlg) and the generator run on a page editor:
// the question before an existing form sheet is replaced, the one undo step, the new frame.
#include "properties/form_sheet_generator.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace velto {

class TEditor;

class TFormblattCreateDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormblattCreateDlg(QWidget* parent = nullptr);
    // The choices, kept while the program runs.
    TFormSheetOptions Options() const;

    QComboBox* CB_Oben;
    QComboBox* CB_Unten;
    QComboBox* CB_Links;
    QComboBox* CB_Rechts;
    QComboBox* CB_Font;
    QSpinBox* SE_FontSize;
    QPushButton* B_Erstellen;
    QPushButton* B_Cancel;

protected:
    void done(int result) override;
};

// What running the generator did.
enum class TFormSheetRun {
    Generated,
    Cancelled, // the question was cancelled
    Nothing,   // the zone grid has no zones: nothing was drawn, no undo step
};

// B_ErstellenClick on a page editor: asks (question 5060) before an existing form-sheet layer
// is replaced (ask answers Yes, No or Cancel), records one undo step and appends the frame.
TFormSheetRun GenerateFormSheet(TEditor& editor, const TFormSheetOptions& options,
                                const std::function<QMessageBox::StandardButton()>& ask);

} // namespace velto
