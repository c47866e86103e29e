// The window's text variables: the resolver every page editor shows its texts with, the text
// constants and user variables of the Settings menu, and showing texts anew after the variables,
// the pages or the links changed.
#include "app/main_window.h"

#include "app/sheet_tabs.h"
#include "document/document.h"
#include "editor/editor.h"
#include "tools/text_variables.h"
#include "ui/text_constants_dlg.h"
#include "ui/user_variables_dlg.h"

#include <QAction>
#include <QMenu>

namespace velto {

// The file of the text constants in the settings folder.
static const QString kTextConstantsFileName = QStringLiteral("USERTEXT.DAT");

void TForm1::CreateTextVariables() {
    variables_ = std::make_shared<TTextVariables>();
    // Page names and comments show the user variables; page changes show texts anew.
    ResolveVariablesHook = [this](const QString& text) {
        return ReplaceUserVariables(text, document_->UserVariables);
    };
    RecomputeCrossReferencesHook = [this] { RefreshResolvedTexts(); };
}

void TForm1::FileNameChangedForTexts() {
    variables_->SetFileName(currentFileName_);
}

void TForm1::BuildVariablesMenu() {
    AddCommand(Einstellungen1, QStringLiteral("Textkonstanten1"), 1504, {},
               [this] { Textkonstanten1Click(); });
    AddCommand(Einstellungen1, QStringLiteral("AnwenderVariablen1"), 1505, {},
               [this] { AnwenderVariablen1Click(); });
}

TTextVariableResolver TForm1::EditorResolver(TEditor* editor) {
    // A page editor shows the texts of its own page: texts on no page (a tool's preview) take
    // that page's number, and the component editor expands identifiers only.
    return variables_->Resolver([this, editor] {
        return TResolveScope{document_->IndexOfPage(&editor->Page()), editor->ComponentEditing()};
    });
}

void TForm1::Textkonstanten1Click() {
    TTextkonstantenDlg dialog(settingsFolder_ + kTextConstantsFileName,
                              LastUsedCharacters(), this);
    dialog.exec();
}

void TForm1::AnwenderVariablen1Click() {
    TAnwenderVariablenDlg dialog(LastUsedCharacters(), this);
    dialog.SetRows(document_->UserVariables);
    if (dialog.exec() != QDialog::Accepted) return;
    const TUserVariables rows = dialog.Rows();
    // The changed flag is set even when the rows came back as they were, as OK always did.
    document_->UserVariables = rows;
    document_->Modified = true;
    RefreshResolvedTexts();
}

void TForm1::RefreshResolvedTexts() {
    variables_->Invalidate();
    variables_->RefitAll();
    RefreshTabCaptions();
    RefreshPageList();
    RefreshTabMarks();
    for (TEditor* editor : editors_)
        editor->ElementsChanged();
    if (TEditor* editor = CurrentEditor()) editor->FullRepaint();
}

} // namespace velto
