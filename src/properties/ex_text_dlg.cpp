/*
 * A dialog for editing one text, with helpers that insert fixed text variables, user variables,
 * text constants or a chosen character at the caret. Callers fill it with SetText and read the
 * result with Text. It reaches outside only through optional hooks, and a missing hook disables
 * its button or skips its step. The fixed variable menu is built once in the constructor, while
 * the two user menus are rebuilt on every show and after the defining dialogs close. Each menu
 * entry carries its text to insert as the action's data.
 */
#include "properties/ex_text_dlg.h"

#include "base/translation_table.h"
#include "ui/dialog_parts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {
namespace {

// An entry that inserts value; an "&" in it is shown, not taken as an access key.
void AddInsertEntry(QMenu* menu, const QString& value) {
    // Copies value so the caption can double each '&' ("A&B" shows as A&B, with no underlined
    // access key), while the action's data keeps the original text to insert.
    QString caption = value;
    menu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")))->setData(value);
}

} // namespace

// Six groups of names, shown with separators between them; only the identifier and value names
// depend on the language: 0 gives "<BEZ>" and "<WERT>", 2 gives "<ID>" and "<VALEUR>", and any
// other value gives "<ID>" and "<VALUE>".
std::vector<QStringList> FixedTextVariables(int language) {
    const bool german = language == 0;
    const QString id = german ? QStringLiteral("<BEZ>") : QStringLiteral("<ID>");
    const QString value = german ? QStringLiteral("<WERT>")
                          : language == 2 ? QStringLiteral("<VALEUR>")
                                          : QStringLiteral("<VALUE>");
    return {
        {"<PAGENO>", "<PAGECOUNT>", "<PAGENAME>", "<PREVIOUS_PAGENO>", "<NEXT_PAGENO>"},
        {"<FILENAME>", "<FILEPATH>", "<FILEDATE>", "<FILETIME>"},
        {"<VERSION>", "<DATE>", "<TIME>"},
        {"<PARENT_ID>", "<PARENT_VALUE>", "<PARENT_PAGENO>", "<PARENT_Z1>", "<PARENT_Z2>",
         "<PARENT_Z3>", "<PARENT_Z4>", "<PARENT_CONTACT_1>", "<CHILDNO>", "<CHILDCHAR>",
         "<CHILD_PAGENO>"},
        {id, value, "<Z1>", "<Z2>", "<Z3>", "<Z4>", "<COLNUM>", "<COLCHAR>", "<ROWNUM>",
         "<ROWCHAR>"},
        {"<LINK_PAGENO>", "<LINK_PAGENAME>", "<LINK_TEXT>", "<LINKFROM_PAGENO>",
         "<LINKFROM_PAGENAME>", "<LINKFROM_TEXT>"},
    };
}

TExTextDlg::TExTextDlg(TExTextHooks hooks, int language, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("TExTextDlg"));
    setWindowTitle(GetText(6700));
    auto* box = new QGroupBox(GetText(6701), this);
    Edit1 = NamedEdit(box, "Edit1");
    Edit1->setMinimumWidth(420);
    B_Variable = NamedButton(box, "B_Variable", GetText(6702));
    LMDButton2 = NamedButton(box, "LMDButton2", GetText(6703));
    LMDButton1 = NamedButton(box, "LMDButton1", GetText(6704));
    Button2 = NamedButton(box, "Button2", GetText(6705));
    Button1 = NamedButton(box, "Button1", GetText(6705));
    B_Unicode = NamedButton(box, "B_Unicode", QString(QChar(0x03A9)));
    Popup_Variable = new QMenu(this);
    Popup_Variable->setObjectName(QStringLiteral("Popup_Variable"));
    Popup_UserVar = new QMenu(this);
    Popup_UserVar->setObjectName(QStringLiteral("Popup_UserVar"));
    Popup_UserText = new QMenu(this);
    Popup_UserText->setObjectName(QStringLiteral("Popup_UserText"));
    // Adds a separator before every group except the first.
    bool first = true;
    for (const QStringList& group : FixedTextVariables(language)) {
        if (!first) Popup_Variable->addSeparator();
        first = false;
        for (const QString& variable : group)
            AddInsertEntry(Popup_Variable, variable);
    }
    // Every menu inserts its entry's caption.
    for (QMenu* menu : {Popup_Variable, Popup_UserVar, Popup_UserText})
        connect(menu, &QMenu::triggered, this, [this](QAction* a) { InsertAtCaret(a->data().toString()); });

    auto* grid = new QGridLayout(box);
    grid->addWidget(Edit1, 0, 0, 1, 3);
    grid->addWidget(B_Unicode, 0, 3);
    grid->addWidget(B_Variable, 1, 0);
    grid->addWidget(LMDButton2, 1, 1);
    grid->addWidget(LMDButton1, 1, 2);
    grid->addWidget(Button2, 2, 1);
    grid->addWidget(Button1, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(OkCancelButtons(this, 6706));

    connect(B_Variable, &QPushButton::clicked, this,
            [this] { OpenMenu(Popup_Variable, B_Variable, 0); });
    connect(LMDButton2, &QPushButton::clicked, this,
            [this] { OpenMenu(Popup_UserVar, LMDButton2, 6708); });
    connect(LMDButton1, &QPushButton::clicked, this,
            [this] { OpenMenu(Popup_UserText, LMDButton1, 6707); });
    // After defining user variables the menus are rebuilt whatever the hook did; after defining
    // text constants they are rebuilt only when that hook returns true.
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (hooks_.DefineUserVariables) hooks_.DefineUserVariables();
        RebuildUserMenus();
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (hooks_.DefineTextConstants && hooks_.DefineTextConstants()) RebuildUserMenus();
    });
    connect(B_Unicode, &QPushButton::clicked, this, [this] {
        QString character;
        if (hooks_.ChooseCharacter && hooks_.ChooseCharacter(fontName_, character))
            InsertAtCaret(character);
    });
    // Each button whose hook is missing is disabled.
    Button2->setEnabled(bool(hooks_.DefineUserVariables));
    Button1->setEnabled(bool(hooks_.DefineTextConstants));
    B_Unicode->setEnabled(bool(hooks_.ChooseCharacter));
}

void TExTextDlg::SetText(const QString& text, int caret, int selectionLength,
                         const QString& fontName) {
    Edit1->setText(text);
    // Clamps caret and selection into the text: for "abc", caret 5 becomes 3 and any selection
    // length becomes 0, so only the cursor is placed; caret -1 with length 10 becomes 0 and 3,
    // which selects the whole text.
    caret = qBound(0, caret, int(text.size()));
    selectionLength = qBound(0, selectionLength, int(text.size()) - caret);
    if (selectionLength > 0)
        Edit1->setSelection(caret, selectionLength);
    else
        Edit1->setCursorPosition(caret);
    // An empty font name falls back to ARIAL, which is then passed to the character chooser.
    fontName_ = fontName.isEmpty() ? QStringLiteral("ARIAL") : fontName;
}

QString TExTextDlg::Text() const {
    return Edit1->text();
}

void TExTextDlg::InsertAtCaret(const QString& text) {
    // Replaces any selection with text and puts focus back in the edit, so typing can go on there.
    Edit1->insert(text);
    Edit1->setFocus();
}

// Both user menus are cleared first, so a missing hook leaves its menu empty; blank entries are
// skipped, variable names are wrapped in angle brackets ("Part" becomes "<Part>"), and constants
// are added as they are.
void TExTextDlg::RebuildUserMenus() {
    Popup_UserVar->clear();
    if (hooks_.UserVariableNames)
        for (const QString& name : hooks_.UserVariableNames())
            if (!name.trimmed().isEmpty())
                AddInsertEntry(Popup_UserVar, QLatin1Char('<') + name + QLatin1Char('>'));
    Popup_UserText->clear();
    if (hooks_.TextConstants)
        for (const QString& constant : hooks_.TextConstants())
            if (!constant.trimmed().isEmpty()) AddInsertEntry(Popup_UserText, constant);
}

void TExTextDlg::showEvent(QShowEvent* event) {
    // Rebuilds before showing, so the user menus match the current definitions each time the
    // dialog opens.
    RebuildUserMenus();
    QDialog::showEvent(event);
}

void TExTextDlg::OpenMenu(QMenu* menu, QPushButton* button, int emptyMessage) {
    // An empty menu is not opened; instead a non-zero message id is shown through Inform (the
    // fixed variable menu passes 0).
    if (menu->isEmpty()) {
        if (emptyMessage && hooks_.Inform) hooks_.Inform(GetText(emptyMessage));
        return;
    }
    // Pops up just below the button's lower-left corner, in screen coordinates.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace velto
