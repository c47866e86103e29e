// The Forms menu: editing the form-sheet layer of a page, loading a form sheet into pages,
// saving and removing form sheets.
#include "app/main_window.h"

#include "ui/message_box.h"
#include "base/translation_table.h"
#include "document/damaged_file_text.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "document/formsheet_file.h"
#include "editor/editor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <cmath>

namespace velto {
namespace {

// Caption for pages without a form sheet in the removal list. Their rows are also marked not
// selectable.
constexpr char16_t kNoFormSheet[] = u"- - - -";

QString FolderOf(const QString& fileName) {
    return QFileInfo(fileName).absolutePath() + QLatin1Char('/');
}

QString WithFormSheetExtension(const QString& fileName) {
    // ".sbk" is added only when there is no suffix: "bg" becomes "bg.sbk", while "bg.old" is kept.
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".sbk") : fileName;
}

} // namespace

// ---- editing the form-sheet layer ----

void TForm1::ShowFormSheetBar(bool on) {
    // The bar's widgets are built on the first call only; later calls just toggle visibility and
    // the check mark.
    if (!L_Formblatt) {
        auto* layout = new QHBoxLayout(Panel_Formblatt);
        layout->setContentsMargins(4, 2, 4, 2);
        L_Formblatt = new QLabel(QStringLiteral("   ") + GetText(1301), Panel_Formblatt);
        L_Formblatt->setObjectName(QStringLiteral("L_Formblatt"));
        QFont font = L_Formblatt->font();
        font.setBold(true);
        L_Formblatt->setFont(font);
        layout->addWidget(L_Formblatt, 1);
        B_Formblatt_Beenden = new QToolButton(Panel_Formblatt);
        B_Formblatt_Beenden->setObjectName(QStringLiteral("B_Formblatt_Beenden"));
        B_Formblatt_Beenden->setText(QStringLiteral("X"));
        B_Formblatt_Beenden->setToolTip(GetText(1301));
        // The bar's close button toggles editing through the same handler as the menu entry.
        connect(B_Formblatt_Beenden, &QToolButton::clicked, this, &TForm1::TB_FormblattClick);
        layout->addWidget(B_Formblatt_Beenden);
    }
    Panel_Formblatt->setVisible(on);
    // The menu check mark follows the bar's visibility.
    if (QAction* edit = Command(QStringLiteral("Hintergrundbearbeiten"))) edit->setChecked(on);
}

void TForm1::TB_FormblattClick() {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    editor->SetFormSheetEditing(!editor->FormSheetEditing());
    // The state is read back from the editor after the toggle, so the bar shows what the editor
    // actually holds.
    ShowFormSheetBar(editor->FormSheetEditing());
}

// ---- loading, saving and removing ----

void TForm1::ShowFormSheetLoadError(const QString& file, TLoadStatus status, int version) {
    // For a newer file, the version is divided by 10 and rounded, then shown with ".0": version 47
    // shows "5.0". Every other status gets the general load error text.
    if (status == TLoadStatus::Newer)
        ShowError(this, JoinMessage(JoinMessage(QLatin1Char('"') + QFileInfo(file).fileName() +
                                                    QLatin1Char('"'),
                                                GetText(5006) + QStringLiteral(" (") +
                                                    QString::number(std::lround(version / 10.0)) +
                                                    QStringLiteral(".0)")),
                                    GetText(5007)));
    else
        ShowError(this, LoadErrorText(languageIndex_, QDir::toNativeSeparators(file)).trimmed());
}

void TForm1::ClearFormSheetLayer(int pageIndex) {
    TPage& page = document_->Page(pageIndex);
    // The form-sheet elements form a block at the front of the page, so element 0 is removed until
    // the block end reaches 0.
    while (page.FormSheetBlockEnd() > 0)
        page.Remove(page.ElementAt(0));
    // Only a page with an editor is told about the change. The selection signal lets listeners
    // drop removed elements.
    if (TEditor* editor = Editor(pageIndex)) {
        editor->ElementsChanged();
        emit editor->SelectionChanged();
    }
}

void TForm1::Hintergrundladen1Click() {
    const int original = document_->CurrentPageIndex();
    // A drawing with one page loads into the current page without asking. With more pages, the
    // user picks them, all offered as selectable.
    std::vector<int> pages{original};
    if (PageCount() > 1) {
        std::vector<TPageChoice> choices;
        for (int i = 0; i < PageCount(); ++i)
            choices.push_back({TabCaption(i).trimmed(), true});
        const auto chosen = FileHooks.ChoosePages(GetText(5050), choices, original);
        // Cancelling, or choosing no page, stops before the file dialog opens.
        if (!chosen || chosen->empty()) return;
        pages = *chosen;
    }
    const QString file = FileHooks.OpenFileName(FormSheetFolderSetting(), FormSheetFilter());
    if (file.isEmpty()) return;

    const auto bytes = ReadFileBytes(file);
    // Read once on the side first: a file that cannot be read leaves every page as it was.
    TDocument probe(GetText(5077));
    // The probe read uses a throwaway document and no variable question, so a bad file fails
    // before any page is cleared.
    const TLoadResult check =
        bytes ? ReadFormSheetFile(*bytes, probe, probe.Page(0)) : TLoadResult{};
    if (!bytes || !check.Succeeded()) {
        ShowFormSheetLoadError(file, bytes ? check.Status : TLoadStatus::Damaged, check.Version);
        return;
    }

    // A variable of the file that the drawing defines with another value: the user decides.
    const TReplaceVariableQuestion replaceVariable = [this](const QString& name, const QString&,
                                                            const QString& newValue) {
        // The text names the variable, then asks whether to take the file's value, which is shown
        // in quotes.
        const QString text = QLatin1Char('"') + name + QStringLiteral("\" : ") + GetText(5008) +
                             QStringLiteral("\n\n") + GetText(5009) + QStringLiteral(" (\"") +
                             newValue + QStringLiteral("\")");
        return FileHooks.Ask(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int index : pages) {
        // Indices outside the page range are skipped.
        if (index < 0 || index >= PageCount()) continue;
        // Each page is shown before its layer is replaced, and the original page is shown again
        // after the loop.
        ShowPage(index);
        ClearFormSheetLayer(index);
        // The bytes read once are reused for every page, and the drawing's variables are checked
        // against the file's on each read.
        ReadFormSheetFile(*bytes, *document_, document_->Page(index), replaceVariable);
        Editor(index)->ElementsChanged();
    }
    ShowPage(original);
    QApplication::restoreOverrideCursor();
    // The folder is remembered only after the file has been read successfully.
    FormSheetFolderSetting() = FolderOf(file);
}

void TForm1::Hintergrundspeichern1Click() {
    const QString file =
        FileHooks.SaveFileName(FormSheetFolderSetting(), QString(), FormSheetFilter());
    if (file.isEmpty()) return;
    // The absolute path is used, with ".sbk" added when the name has no suffix.
    SaveDocument(WithFormSheetExtension(QFileInfo(file).absoluteFilePath()), TSaveKind::FormSheet);
}

void TForm1::Formblattentfernen1Click() {
    std::vector<TPageChoice> choices;
    bool anyFormSheet = false;
    for (int i = 0; i < PageCount(); ++i) {
        const bool hasFormSheet = document_->Page(i).FormSheetBlockEnd() > 0;
        anyFormSheet = anyFormSheet || hasFormSheet;
        // Every page keeps its place in the list, so list positions are page positions.
        choices.push_back(
            {hasFormSheet ? TabCaption(i).trimmed() : QString::fromUtf16(kNoFormSheet),
             hasFormSheet});
    }
    // When no page has a form sheet, the user is told so and no list is shown.
    if (!anyFormSheet) {
        ShowInformation(this, GetText(5045));
        return;
    }
    const auto chosen =
        FileHooks.ChoosePages(GetText(5051), choices, document_->CurrentPageIndex());
    if (!chosen || chosen->empty()) return;
    // Nothing is removed unless the user confirms with Yes.
    if (FileHooks.Ask(GetText(5028), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    for (int index : *chosen)
        if (index >= 0 && index < PageCount() && choices[size_t(index)].Selectable)
            ClearFormSheetLayer(index);
    // The current editor is repainted once after all the layers are cleared.
    if (TEditor* editor = CurrentEditor()) editor->FullRepaint();
}

} // namespace velto

namespace velto {

void TForm1::Formblatt1Click() {
    const TEditor* editor = CurrentEditor();
    // Runs each time the Forms menu opens. The check mark follows the current editor's editing
    // state.
    Command(QStringLiteral("Hintergrundbearbeiten"))
        ->setChecked(editor && editor->FormSheetEditing());
    // Saving a form sheet needs one.
    Command(QStringLiteral("Hintergrundspeichern1"))
        ->setEnabled(editor && editor->Page().FormSheetBlockEnd() > 0);
}

} // namespace velto
