#pragma once
// TUnicodeDlg: the special-character dialog. A grid of every character the font has, 20 to a
// row, and a row of the last used characters (newest first, at most 20, kept in the settings);
// a double click chooses a character. Ctrl+Insert opens it from the cells of the text tables
// and from edit fields, and the chosen character goes in at the cursor.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velto {

class TUnicodeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 20;
    static constexpr int kMaxRecent = 20;

    // fontName: the font whose characters are offered ("ARIAL" when empty); recent: the last used
    // characters, updated when one is chosen.
    TUnicodeDlg(const QString& fontName, QList<int>& recent, QWidget* parent = nullptr);

    // The character chosen (valid after the dialog closed with OK).
    char32_t Chosen() const { return chosen_; }
    // Chooses the character as a double click on it does: false (with message 8505) when the
    // font lacks it.
    bool Choose(char32_t code);
    // Makes the row holding code the top row of the grid, when the font has it.
    void ScrollToCharacter(char32_t code);
    // The characters the grid offers, in grid order.
    const QList<char32_t>& Characters() const { return characters_; }

    QTableWidget* SG1 = nullptr;
    QTableWidget* SG2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr; // Greek
    QPushButton* Button2 = nullptr; // Mathematical
    QPushButton* Button3 = nullptr; // Indices

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillCharacters();
    void FillRecent();
    void MakeCellsSquare();
    void SG1DblClick(int row, int column);
    void SG2DblClick(int column);
    void SG2Select(int column);

    QString fontName_;
    QList<int>& recent_;
    QList<char32_t> characters_;
    char32_t chosen_ = 0;
};

// Shows the dialog; true and the chosen character when one was chosen.
bool OpenSpecialCharacterDialog(QWidget* parent, const QString& fontName, QList<int>& recent,
                                char32_t& chosen);

// Ctrl+Insert in any edit field inside container (line edits, also the cell editors of tables)
// opens the dialog and inserts the chosen character at the cursor. recent must outlive container.
void AddSpecialCharacterKey(QWidget* container, QList<int>& recent,
                            const QString& fontName = QString());

} // namespace velto
