/*
 * Keeps a list of text constants in a file and edits it in a one-column table. The constructor
 * reads the file once into constants_. Each showing refills the table from constants_, so edits
 * left by Cancel are lost. OK cleans the table's entries, writes them and only then takes them as
 * the new constants_. CleanTextConstants drops blank entries and sorts, both on reading and on
 * writing, and Ctrl+Insert in a cell editor inserts a special character.
 */
#include "ui/text_constants_dlg.h"

#include "base/text_file.h"
#include "base/translation_table.h"
#include "ui/message_box.h"
#include "ui/character_map_dlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

// Entries that are blank after trimming are dropped, but kept entries keep their own leading and
// trailing blanks. The stable sort leaves entries that are equal ignoring case in their input
// order: "b", "B", "a" becomes "a", "b", "B".
QStringList CleanTextConstants(const QStringList& entries) {
    QStringList clean;
    for (const QString& entry : entries)
        if (!entry.trimmed().isEmpty()) clean << entry;
    std::stable_sort(clean.begin(), clean.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return clean;
}

QStringList ReadTextConstants(const QString& path) {
    // A file that cannot be read gives an empty list, not an error.
    return CleanTextConstants(ReadTextLines(path).value_or(QStringList()));
}

bool WriteTextConstants(const QString& path, const QStringList& entries) {
    return WriteUtf16Lines(path, CleanTextConstants(entries));
}

TTextkonstantenDlg::TTextkonstantenDlg(const QString& path, QList<int>& recent, QWidget* parent)
    : QDialog(parent), path_(path), constants_(ReadTextConstants(path)) {
    setObjectName(QStringLiteral("TTextkonstantenDlg"));
    setWindowTitle(GetText(5350));
    Label1 = new QLabel(GetText(5354), this);
    SG_Texte = new QTableWidget(0, 1, this);
    SG_Texte->setObjectName(QStringLiteral("SG_Texte"));
    SG_Texte->horizontalHeader()->hide();
    SG_Texte->horizontalHeader()->setStretchLastSection(true);
    SG_Texte->verticalHeader()->hide();
    // Any key, click or double click opens the cell editor, so typing starts editing at once.
    SG_Texte->setEditTriggers(QAbstractItemView::AllEditTriggers);
    B_Add = new QPushButton(GetText(5352), this);
    B_Add->setObjectName(QStringLiteral("B_Add"));
    B_Delete = new QPushButton(GetText(5351), this);
    B_Delete->setObjectName(QStringLiteral("B_Delete"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->button(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Neither button becomes the default button when it gets focus, so Enter still triggers OK.
    for (QPushButton* b : {B_Add, B_Delete})
        b->setAutoDefault(false);
    connect(B_Add, &QPushButton::clicked, this, &TTextkonstantenDlg::B_AddClick);
    connect(B_Delete, &QPushButton::clicked, this, &TTextkonstantenDlg::B_DeleteClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &TTextkonstantenDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(B_Add);
    side->addWidget(B_Delete);
    side->addStretch();
    side->addWidget(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(SG_Texte, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    resize(520, 380);
    // Ctrl+Insert works in the table's cell editors as well; recent is held by reference and must
    // outlive the dialog.
    AddSpecialCharacterKey(this, recent);
    Fill(constants_);
}

void TTextkonstantenDlg::Fill(const QStringList& entries) {
    // Clearing the rows first makes Fill a full replacement; each new item belongs to the table.
    SG_Texte->setRowCount(0);
    for (const QString& entry : entries) {
        const int row = SG_Texte->rowCount();
        SG_Texte->insertRow(row);
        SG_Texte->setItem(row, 0, new QTableWidgetItem(entry));
    }
}

QStringList TTextkonstantenDlg::Entries() const {
    QStringList entries;
    for (int row = 0; row < SG_Texte->rowCount(); ++row) {
        const QTableWidgetItem* item = SG_Texte->item(row, 0);
        // A row without an item counts as an empty entry, which cleaning drops.
        entries << (item ? item->text() : QString());
    }
    return entries;
}

void TTextkonstantenDlg::showEvent(QShowEvent* event) {
    // Cancel puts back what the file holds: the table starts from the kept list every time.
    Fill(CleanTextConstants(constants_));
    // The row height comes from the font: a 9-point font gives 2*9+12 = 30 pixels.
    SG_Texte->verticalHeader()->setDefaultSectionSize(2 * font().pointSize() + 4 + 8);
    QDialog::showEvent(event);
}

void TTextkonstantenDlg::B_AddClick() {
    const int row = SG_Texte->rowCount();
    SG_Texte->insertRow(row);
    SG_Texte->setItem(row, 0, new QTableWidgetItem(QString()));
    SG_Texte->setCurrentCell(row, 0);
    // The new row opens in edit mode at once; if it is left empty, OK drops it.
    SG_Texte->editItem(SG_Texte->item(row, 0));
}

void TTextkonstantenDlg::B_DeleteClick() {
    const int row = SG_Texte->currentRow();
    // Without a current row nothing is removed.
    if (row >= 0) SG_Texte->removeRow(row);
}

void TTextkonstantenDlg::OKBtnClick() {
    // An open cell editor hands its text to the table first.
    SG_Texte->setCurrentItem(nullptr);
    const QStringList entries = CleanTextConstants(Entries());
    if (!WriteTextConstants(path_, entries)) {
        // On a failed write the message names the file, the dialog stays open and constants_ keeps
        // its old list.
        ShowInformation(this, JoinMessage(GetText(5004), QLatin1Char('"') +
                                                             QDir::toNativeSeparators(path_) +
                                                             QLatin1Char('"')));
        return;
    }
    // Kept so that Constants() and the next showing use the saved list.
    constants_ = entries;
    accept();
}

} // namespace velto
