/*
 * Lists every picture of the drawing in a table, one row per picture, and lets the user show or
 * change the chosen one. All data comes through the hooks given to SetHooks. Refresh walks
 * PageCount and Pictures to rebuild the rows and the parallel rows_ vector, whose index matches
 * the row index, so Chosen maps the current row back to a page and ordinal. Choosing a row calls
 * ShowPicture, and each operation button calls Apply and then Refresh.
 */
#include "app/bitmap_explorer.h"

#include "base/translation_table.h"
#include "model/pixel_bitmap.h"
#include "ui/dialog_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velto {

// Units step by 1024, with one decimal above bytes: 1023 gives "1023 Byte", 1536 gives "1.5 kB"
// and 3145728 gives "3.0 MB".
QString PictureMemoryText(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" Byte");
    if (bytes < 1024 * 1024) return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" kB");
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

TBitmapExplorer::TBitmapExplorer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBitmapExplorer"));
    setWindowTitle(GetText(7450));
    LV_Bitmaps = new QTreeWidget(this);
    LV_Bitmaps->setObjectName(QStringLiteral("LV_Bitmaps"));
    LV_Bitmaps->setRootIsDecorated(false);
    // Any colon is removed from the third text and the blanks are trimmed before it becomes a
    // column header.
    LV_Bitmaps->setHeaderLabels(
        {GetText(7451), GetText(7452), GetText(8852).remove(QLatin1Char(':')).trimmed(), GetText(7454)});
    LV_Bitmaps->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LV_Bitmaps->setMinimumSize(460, 240);
    L_Total = NamedLabel(this, "L_Total");
    B_Show = NamedButton(this, "B_Show", GetText(7455));
    B_Reduce = NamedButton(this, "B_Reduce", GetText(8856));
    B_Normalize = NamedButton(this, "B_Normalize", GetText(8857));
    B_Rotate = NamedButton(this, "B_Rotate", GetText(8858));
    B_Brighten = NamedButton(this, "B_Brighten", GetText(8859));
    B_Close = NamedButton(this, "B_Close", GetText(7458));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B_Show, B_Reduce, B_Normalize, B_Rotate, B_Brighten})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(B_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LV_Bitmaps, 1);
    layout->addWidget(L_Total);
    layout->addLayout(buttons);

    // This also fires when Choose sets the current item. A change to no item yields Page -1, which
    // skips ShowPicture.
    connect(LV_Bitmaps, &QTreeWidget::currentItemChanged, this, [this] {
        UpdateButtons();
        const TPictureRef chosen = Chosen();
        if (chosen.Page >= 0 && hooks_.ShowPicture) hooks_.ShowPicture(chosen);
    });
    connect(B_Show, &QPushButton::clicked, this, [this] {
        if (Chosen().Page >= 0 && hooks_.ShowPicture) hooks_.ShowPicture(Chosen());
    });
    const std::pair<QPushButton*, TPictureOperation> operations[] = {
        {B_Reduce, TPictureOperation::Reduce},
        {B_Normalize, TPictureOperation::Normalize},
        {B_Rotate, TPictureOperation::Rotate},
        {B_Brighten, TPictureOperation::Brighten}};
    // Each lambda holds its own copy of the operation, so all four buttons share ApplyToChosen.
    for (auto [button, operation] : operations)
        connect(button, &QPushButton::clicked, this,
                [this, operation = operation] { ApplyToChosen(operation); });
    connect(B_Close, &QPushButton::clicked, this, &QDialog::close);
    UpdateButtons();
}

void TBitmapExplorer::SetHooks(TBitmapExplorerHooks hooks) {
    hooks_ = std::move(hooks);
    Refresh();
}

void TBitmapExplorer::Refresh() {
    // The chosen picture is read before the list is cleared, so the same page and ordinal can be
    // chosen again afterwards.
    const TPictureRef chosen = Chosen();
    // Blocks currentItemChanged while the list is cleared, refilled and its choice restored, so
    // rebuilding never shows a picture. Because the handler does not run, UpdateButtons is called
    // by hand at the end.
    const QSignalBlocker quiet(LV_Bitmaps);
    LV_Bitmaps->clear();
    rows_.clear();
    qint64 total = 0;
    int chosenRow = -1;
    // Without a PageCount or Pictures hook the list stays empty.
    const int pages = hooks_.PageCount ? hooks_.PageCount() : 0;
    for (int page = 0; page < pages && hooks_.Pictures; ++page) {
        const std::vector<TPixelBitmap*> pictures = hooks_.Pictures(page);
        for (int i = 0; i < int(pictures.size()); ++i) {
            const QImage& image = pictures[size_t(i)]->Bitmap;
            const qint64 bytes = image.sizeInBytes();
            total += bytes;
            // Without a PageName hook the page column shows the page index plus one, so page 0
            // reads "1".
            new QTreeWidgetItem(
                LV_Bitmaps,
                {hooks_.PageName ? hooks_.PageName(page) : QString::number(page + 1),
                 QString::number(image.width()) + QStringLiteral(" x ") + QString::number(image.height()),
                 QString::number(image.depth()) + QStringLiteral(" bit"), PictureMemoryText(bytes)});
            // The test runs before the push, so rows_.size() is the index the new row gets.
            if (TPictureRef{page, i} == chosen) chosenRow = int(rows_.size());
            rows_.push_back({page, i});
        }
    }
    L_Total->setText(rows_.empty() ? GetText(7459)
                                   : GetText(7463) + QLatin1Char(' ') + PictureMemoryText(total));
    // When the chosen picture no longer exists, no row is current and the buttons become disabled.
    if (chosenRow >= 0) LV_Bitmaps->setCurrentItem(LV_Bitmaps->topLevelItem(chosenRow));
    UpdateButtons();
}

int TBitmapExplorer::RowCount() const {
    return int(rows_.size());
}

TPictureRef TBitmapExplorer::Chosen() const {
    const int row = LV_Bitmaps->indexOfTopLevelItem(LV_Bitmaps->currentItem());
    // A null current item gives index -1, which returns the default reference with Page -1,
    // meaning nothing is chosen.
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)] : TPictureRef{};
}

void TBitmapExplorer::Choose(int row) {
    if (QTreeWidgetItem* item = LV_Bitmaps->topLevelItem(row)) LV_Bitmaps->setCurrentItem(item);
}

void TBitmapExplorer::ApplyToChosen(TPictureOperation operation) {
    const TPictureRef chosen = Chosen();
    if (chosen.Page < 0 || !hooks_.Apply) return;
    hooks_.Apply(chosen, operation);
    // The list is rebuilt whatever Apply returns, so changed sizes and memory show at once.
    Refresh();
}

bool TBitmapExplorer::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Refresh();
    return QDialog::event(event);
}

void TBitmapExplorer::UpdateButtons() {
    // B_Close is left out, so the window can still be closed with nothing chosen.
    const bool chosen = Chosen().Page >= 0;
    for (QPushButton* b : {B_Show, B_Reduce, B_Normalize, B_Rotate, B_Brighten})
        b->setEnabled(chosen);
}

} // namespace velto
