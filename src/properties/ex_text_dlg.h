#pragma once
// TExTextDlg: "Extended text edit": one line of text with menus that insert the built-in text
// variables, the user variables of the drawing, the text constants and special characters at
// the caret. Inserting never touches the system clipboard.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QMenu;
class QPushButton;

namespace velto {

// What the dialog asks of the main window.
struct TExTextHooks {
    std::function<QStringList()> UserVariableNames; // names of the drawing's user variables
    std::function<QStringList()> TextConstants;
    std::function<bool()> DefineUserVariables; // the user-variable dialog; true when confirmed
    std::function<bool()> DefineTextConstants; // the text-constants dialog
    // The special-character dialog with the font; false when cancelled.
    std::function<bool(const QString& fontName, QString& character)> ChooseCharacter;
    std::function<void(const QString& text)> Inform;
};

// The built-in variables offered, in groups; the identifier and value names follow the language.
std::vector<QStringList> FixedTextVariables(int language);

class TExTextDlg : public QDialog {
    Q_OBJECT
public:
    TExTextDlg(TExTextHooks hooks, int language, QWidget* parent = nullptr);

    // The text with the caret at caret and selectionLength characters after it selected; the
    // font of the special-character dialog ("ARIAL" when empty).
    void SetText(const QString& text, int caret, int selectionLength, const QString& fontName);
    QString Text() const;
    // Puts text in place of the selection at the caret; the field takes the focus.
    void InsertAtCaret(const QString& text);
    // The user-variable and text-constant menus, made anew from the hooks.
    void RebuildUserMenus();

    QLineEdit* Edit1;
    QPushButton* B_Variable;
    QPushButton* LMDButton2; // user variables
    QPushButton* LMDButton1; // text constants
    QPushButton* Button2;    // defines user variables
    QPushButton* Button1;    // defines text constants
    QPushButton* B_Unicode;
    QMenu* Popup_Variable;
    QMenu* Popup_UserVar;
    QMenu* Popup_UserText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens menu under button, or tells with message that it is empty.
    void OpenMenu(QMenu* menu, QPushButton* button, int emptyMessage);

    TExTextHooks hooks_;
    QString fontName_;
};

} // namespace velto
