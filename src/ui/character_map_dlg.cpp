/*
 * A dialog that lists, in a grid, each character the named font draws, with a one-row grid below
 * it of recently chosen characters. Double-clicking a cell calls Choose, which moves that code to
 * the front of the caller's recent list, trims the list and accepts the dialog.
 * OpenSpecialCharacterDialog runs the dialog modally and returns the chosen code.
 * AddSpecialCharacterKey attaches an application-wide key filter: Ctrl+Insert in a writable line
 * edit inside the container opens the dialog and inserts the chosen character there.
 */
#include "ui/character_map_dlg.h"

#include "base/translation_table.h"
#include "ui/message_box.h"

#include <QHBoxLayout>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {
namespace {

QString CharacterText(char32_t code) {
    return QString::fromUcs4(&code, 1);
}

// Horizontal scrolling is off because MakeCellsSquare sizes the columns to fill the viewport
// width.
QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows, const QFont& font) {
    auto* grid = new QTableWidget(rows, TUnicodeDlg::kColumns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFont(font);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

} // namespace

// recent is held by reference, so Choose edits the caller's list directly. An empty font name
// falls back to "ARIAL".
TUnicodeDlg::TUnicodeDlg(const QString& fontName, QList<int>& recent, QWidget* parent)
    : QDialog(parent), fontName_(fontName.isEmpty() ? QStringLiteral("ARIAL") : fontName),
      recent_(recent) {
    setObjectName(QStringLiteral("TUnicodeDlg"));
    setWindowTitle(GetText(8500));
    QFont font(fontName_);
    font.setPointSize(14);
    // This must run before SG1 is made, because the row count comes from characters_.size().
    FillCharacters();
    // Example: 96 characters over 16 columns give 7 rows, the last one empty. Any count leaves at
    // least one spare row.
    SG1 = MakeGrid(this, "SG1", int(characters_.size()) / kColumns + 1, font);
    SG2 = MakeGrid(this, "SG2", 1, font);
    SG2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < characters_.size(); ++i) {
        auto* item = new QTableWidgetItem(CharacterText(characters_[i]));
        item->setTextAlignment(Qt::AlignCenter);
        // The code is stored in UserRole, and the click handlers read it from there, not from the
        // item text.
        item->setData(Qt::UserRole, uint(characters_[i]));
        SG1->setItem(i / kColumns, i % kColumns, item);
    }
    Label1 = new QLabel(GetText(8504), this);
    Button3 = new QPushButton(GetText(8501), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(GetText(8502), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(GetText(8503), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Each button scrolls the grid to a fixed code. When the font lacks that code,
    // ScrollToCharacter does nothing.
    for (auto [button, code] : {std::pair{Button3, 0x2080u}, {Button1, 0x0391u}, {Button2, 0x2202u}}) {
        // With auto-default off, Enter does not trigger a scroll button when it has the focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, code = code] { ScrollToCharacter(code); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(SG1, 1);
    layout->addWidget(Label1);
    layout->addWidget(SG2);
    resize(640, 520);

    FillRecent();
    connect(SG1, &QTableWidget::cellDoubleClicked, this, &TUnicodeDlg::SG1DblClick);
    connect(SG2, &QTableWidget::cellDoubleClicked, this,
            [this](int, int column) { SG2DblClick(column); });
    connect(SG2, &QTableWidget::cellClicked, this, [this](int, int column) { SG2Select(column); });
}

// Every character the font draws, in code order (the ranges the font covers, in order);
// controls and the surrogate halves are left out.
void TUnicodeDlg::FillCharacters() {
    const QRawFont raw = QRawFont::fromFont(QFont(fontName_));
    // Only codes from the space to 0xFFFD are scanned. When the raw font is invalid, nothing is
    // added and the grid stays empty.
    for (char32_t code = 0x20; code <= 0xFFFD; ++code) {
        if ((code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code <= 0xDFFF)) continue;
        if (raw.isValid() && raw.supportsCharacter(uint(code))) characters_.append(code);
    }
}

void TUnicodeDlg::FillRecent() {
    for (int column = 0; column < kColumns; ++column) {
        // Slots past the end of the list, or holding codes of 0 or less, become empty cells with
        // code 0, which Choose rejects.
        const bool used = column < recent_.size() && recent_[column] > 0;
        auto* item = new QTableWidgetItem(used ? CharacterText(char32_t(recent_[column])) : QString());
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::UserRole, used ? uint(recent_[column]) : 0u);
        SG2->setItem(0, column, item);
    }
}

void TUnicodeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The viewport width is only known once the dialog is laid out, so the cells are sized here
    // and again on each resize.
    MakeCellsSquare();
}

void TUnicodeDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    MakeCellsSquare();
}

void TUnicodeDlg::MakeCellsSquare() {
    // Example: a 600 px viewport over 16 columns gives cells of 36 px. The size never goes below
    // 8.
    const int size = std::max(8, SG1->viewport()->width() / kColumns - 1);
    for (QTableWidget* grid : {SG1, SG2}) {
        grid->horizontalHeader()->setDefaultSectionSize(size);
        grid->verticalHeader()->setDefaultSectionSize(size);
        grid->horizontalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setMinimumSectionSize(1);
    }
    // SG2 is exactly one cell tall, plus its frame at the top and bottom.
    SG2->setFixedHeight(size + 2 * SG2->frameWidth());
}

bool TUnicodeDlg::Choose(char32_t code) {
    // Code 0 comes from the empty recent cells.
    if (code == 0) return false;
    // A recent entry can name a character the current font lacks. The user is told, and the dialog
    // stays open.
    if (!characters_.contains(code)) {
        ShowInformation(this, GetText(8505));
        return false;
    }
    chosen_ = code;
    // Removing the code first keeps it in the list only once, at the front, before the list is cut
    // to kMaxRecent.
    recent_.removeAll(int(code));
    recent_.prepend(int(code));
    while (recent_.size() > kMaxRecent)
        recent_.removeLast();
    accept();
    return true;
}

void TUnicodeDlg::ScrollToCharacter(char32_t code) {
    const qsizetype index = characters_.indexOf(code);
    if (index < 0) return;
    const int row = int(index / kColumns);
    SG1->setCurrentCell(row, int(index % kColumns));
    // Scrolling to the row's first item puts the whole row at the top of the view.
    SG1->scrollToItem(SG1->item(row, 0), QAbstractItemView::PositionAtTop);
}

void TUnicodeDlg::SG1DblClick(int row, int column) {
    if (const QTableWidgetItem* item = SG1->item(row, column))
        Choose(char32_t(item->data(Qt::UserRole).toUInt()));
}

void TUnicodeDlg::SG2DblClick(int column) {
    if (const QTableWidgetItem* item = SG2->item(0, column))
        Choose(char32_t(item->data(Qt::UserRole).toUInt()));
}

void TUnicodeDlg::SG2Select(int column) {
    if (const QTableWidgetItem* item = SG2->item(0, column))
        ScrollToCharacter(char32_t(item->data(Qt::UserRole).toUInt()));
}

bool OpenSpecialCharacterDialog(QWidget* parent, const QString& fontName, QList<int>& recent,
                                char32_t& chosen) {
    // The dialog is accepted only through Choose, so Chosen is set whenever this returns true.
    TUnicodeDlg dialog(fontName, recent, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.Chosen();
    return true;
}

namespace {

// Watches the key presses of the application for Ctrl+Insert in an edit field inside its
// container: the field's own handling (Ctrl+Insert copies in line edits) does not get it.
class TSpecialCharacterKey : public QObject {
public:
    TSpecialCharacterKey(QWidget* container, QList<int>& recent, QString fontName)
        : QObject(container), container_(container), recent_(recent),
          fontName_(std::move(fontName)) {
        // The filter watches the whole application because the edit field would otherwise handle
        // the key itself first. The container owns the filter, so it lasts as long as the
        // container.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl alone counts: Ctrl+Shift+Insert passes through.
        if (key->key() != Qt::Key_Insert || key->modifiers() != Qt::ControlModifier) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || edit->isReadOnly() || !container_->isAncestorOf(edit)) return false;
        Insert(edit);
        // Returning true consumes the key, so the field never sees it.
        return true;
    }

private:
    void Insert(QLineEdit* field) {
        // QPointer turns null if the edit is deleted while the dialog runs.
        QPointer<QLineEdit> edit = field;
        // The cell editor of a table may close while the dialog has the focus: the cell then
        // takes the character at the place the cursor had.
        QAbstractItemView* view = nullptr;
        for (QWidget* w = edit->parentWidget(); w && !view; w = w->parentWidget())
            view = qobject_cast<QAbstractItemView*>(w);
        // A persistent index stays valid if the model changes while the dialog is open.
        const QPersistentModelIndex cell = view ? view->currentIndex() : QModelIndex();
        // The text and cursor position are read before the dialog opens, because a closed cell
        // editor no longer holds them afterwards.
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        char32_t chosen = 0;
        if (!OpenSpecialCharacterDialog(container_, fontName_, recent_, chosen)) return;
        const QString character = QString::fromUcs4(&chosen, 1);
        // The dialog took the focus: a cell editor has closed then (it may live on hidden until
        // it is deleted), and the cell has what it held before.
        const bool cellClosed = view && cell.isValid() && view->indexWidget(cell) != edit;
        if (edit && !cellClosed) {
            edit->setFocus();
            edit->insert(character);
        } else if (cell.isValid()) {
            QString changed = text;
            // Example: text "ab", cursor at 1 and chosen "x" give "axb", which is written straight
            // to the model.
            changed.insert(cursor, character);
            view->model()->setData(cell, changed);
        }
    }

    QWidget* container_;
    QList<int>& recent_;
    QString fontName_;
};

} // namespace

void AddSpecialCharacterKey(QWidget* container, QList<int>& recent, const QString& fontName) {
    new TSpecialCharacterKey(container, recent, fontName);
}

} // namespace velto
