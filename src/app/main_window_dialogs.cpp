// The restyling dialogs of the main menu (pen width, inscription) and the extended text dialog
// the text fields open.
#include "app/main_window.h"

#include "base/presets.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/restyle_commands.h"
#include "editor/undo_recorder.h"
#include "properties/ex_text_dlg.h"
#include "properties/inscription_dlg.h"
#include "properties/pen_width_dlg.h"
#include "ui/message_box.h"

#include <QAction>
#include <QMenu>
#include <optional>

namespace velto {
namespace {

TLabelFont PresetFont(const TTextPreset& preset) {
    // Copies only name, bold, italic, colour and height from the preset. Every other field of the
    // label font keeps its default.
    TLabelFont font;
    font.Font.Name = preset.Name;
    font.Font.Bold = preset.Bold;
    font.Font.Italic = preset.Italic;
    font.Font.Color = preset.Color;
    font.Height = preset.Height;
    return font;
}

// The dialogs keep their last values while the program runs.
TPenWidthChange& LastPenWidth() {
    // Function-local static: it starts default-constructed and keeps the last accepted change for
    // the next time the dialog opens.
    static TPenWidthChange change;
    return change;
}

std::optional<TLabelFonts>& LastLabelFonts() {
    // Stays empty until Beschriftung1Click first runs, which fills it from the current presets.
    static std::optional<TLabelFonts> fonts;
    return fonts;
}

} // namespace

void TForm1::BuildFunctionsCommands() {
    QAction* penWidth = AddCommand(nullptr, QStringLiteral("Strichstaerkeveraendern1"), 1420, {},
                                   [this] { Strichstaerkeveraendern1Click(); });
    // The command goes before the Magnetlinien1 submenu, or at the end of the menu when that
    // submenu is absent, since Qt appends on a null position.
    Funktionen1->insertAction(Magnetlinien1 ? Magnetlinien1->menuAction() : nullptr, penWidth);
    Funktionen1->addSeparator();
    QAction* explorer = AddCommand(nullptr, QStringLiteral("BitmapExplorer1"), 1422, {},
                                   [this] { BitmapExplorer1Click(); });
    Funktionen1->addAction(explorer);
}

void TForm1::Strichstaerkeveraendern1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    TStrichstaerkeDlg dialog(this);
    dialog.SetChange(LastPenWidth());
    // On cancel, the remembered change stays as it was.
    if (RunDialog(dialog) != QDialog::Accepted) return;
    LastPenWidth() = dialog.Change();
    ChangeSelectedPenWidths(editor->Page(), LastPenWidth(), RecordUndoFunction(editor->Undo()));
    EditCommandDone(editor, false);
}

void TForm1::Beschriftung1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // The first use seeds the fonts from the three text presets, in the order TLabelFonts takes
    // them.
    if (!LastLabelFonts()) {
        const TPresets& presets = CurrentPresets();
        LastLabelFonts() = TLabelFonts{PresetFont(presets.TextBez), PresetFont(presets.TextWert),
                                       PresetFont(presets.TextKontakt)};
    }
    TLabelFonts fonts = *LastLabelFonts();
    // The selected components show their fonts; the last of them decides.
    const std::vector<TBauteil*> selected = PageComponents(editor->Page(), true);
    for (const TBauteil* component : selected)
        ReadLabelFonts(*component, fonts);

    TBTFontDlg dialog(this);
    dialog.ChooseColour = AskColourHook;
    dialog.SetFonts(fonts);
    // The choice of a selection scope is offered only when at least one component is selected.
    dialog.SetScopes(!selected.empty(), false);
    if (RunDialog(dialog) != QDialog::Accepted) return;
    fonts = dialog.Fonts();
    LastLabelFonts() = fonts;

    const TInscriptionScope scope = dialog.Scope();
    std::vector<TEditor*> pages;
    // Project covers every open page, Library no page at all, and any other scope only the current
    // page. Selected then limits each of those pages to its selected components.
    if (scope == TInscriptionScope::Project)
        pages = editors_;
    else if (scope != TInscriptionScope::Library)
        pages = {editor};
    for (TEditor* page : pages) {
        // Each page records its own undo step before its components change, so undoing one page
        // leaves the others as they are.
        page->Undo().RecordUndo();
        ApplyLabelFonts(PageComponents(page->Page(), scope == TInscriptionScope::Selected), fonts);
        page->ElementsChanged();
        page->FullRepaint();
    }
    EditCommandDone(editor, false);
}

bool TForm1::EditExtendedText(QString& text, int caret, int selectionLength,
                              const QString& fontName) {
    TExTextHooks hooks;
    // The names are read each time the dialog calls this, so variables defined from inside the
    // dialog are already listed.
    hooks.UserVariableNames = [this] {
        QStringList names;
        for (const TUserVariable& variable : document_->UserVariables)
            names << variable.Name;
        return names;
    };
    hooks.TextConstants = TextConstantsHook;
    hooks.DefineUserVariables = EditUserVariablesHook;
    hooks.DefineTextConstants = EditTextConstantsHook;
    hooks.Inform = [this](const QString& message) { ShowInformation(this, message); };
    TExTextDlg dialog(std::move(hooks), languageIndex_, this);
    dialog.SetText(text, caret, selectionLength, fontName);
    if (RunDialog(dialog) != QDialog::Accepted) return false;
    text = dialog.Text();
    return true;
}

} // namespace velto
