// The renumber dialog, the contact mirror and the read-only cross-reference lists.
#include "app/schematic_dialogs.h"
#include "app/schematic_widgets.h"

#include "base/translation_table.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velto {
namespace {

// Builds a row with a stretch first, so the buttons sit at the right in the order given. The
// returned layout has no parent until the caller adds it with addLayout.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Field captions of the contact mirror by code.
constexpr int kFieldMessages[8] = {7427, 7428, 7429, 7430, 7431, 7432, 7433, 7444};
// Object names for the eight field checkboxes, in parallel with kFieldMessages. Index i stands for
// field code i + 1 throughout the contact mirror, which reads Field[code - 1].
constexpr const char* kFieldNames[8] = {"CB_Bez",    "CB_Kontakte", "CB_Wert",        "CB_PageNo",
                                        "CB_PageName", "CB_RowCol", "CB_BlattSpalte", "CB_VDE1"};

} // namespace

// ---- renumbering ----------------------------------------------------------------------------

TAutoNumDlg::TAutoNumDlg(QWidget* parent, bool selection) : QDialog(parent) {
    setObjectName(QStringLiteral("TAutoNumDlg"));
    setWindowTitle(GetText(5700));
    auto* layout = new QVBoxLayout(this);
    auto* order = new QGroupBox(GetText(5701), this);
    auto* orderRow = new QVBoxLayout(order);
    // The three radio buttons share the group box as parent, so Qt makes them mutually exclusive.
    RB_Keine = Named(new QRadioButton(GetText(5703), order), "RB_Keine");
    RB_Hoch = Named(new QRadioButton(GetText(5704), order), "RB_Hoch");
    RB_Links = Named(new QRadioButton(GetText(5705), order), "RB_Links");
    // None is the default, which is why SE_Raster starts disabled a few lines below.
    RB_Keine->setChecked(true);
    for (QRadioButton* rb : {RB_Keine, RB_Hoch, RB_Links}) orderRow->addWidget(rb);
    layout->addWidget(order);
    auto* grid = Named(new QGroupBox(GetText(5706), this), "GB_Raster");
    auto* gridRow = new QHBoxLayout(grid);
    SE_Raster = Named(new QSpinBox(grid), "SE_Raster");
    // The grid spacing may be 2 to 50 mm, starting at 5.
    SE_Raster->setRange(2, 50);
    SE_Raster->setValue(5);
    SE_Raster->setEnabled(false);
    gridRow->addWidget(SE_Raster);
    gridRow->addWidget(new QLabel(QStringLiteral("[mm]"), grid));
    layout->addWidget(grid);
    // toggled fires on both check and uncheck of RB_Keine. Because the three buttons are
    // exclusive, unchecking None means Hoch or Links is now on, and the grid becomes editable.
    connect(RB_Keine, &QRadioButton::toggled, SE_Raster, [this](bool none) {
        SE_Raster->setEnabled(!none);
    });
    CB_NurMarkierte = Named(new QCheckBox(GetText(5708), this), "CB_NurMarkierte");
    // Without a selection the box is both unticked and disabled, and Options also tests isEnabled,
    // so OnlySelected cannot come out true in that case.
    CB_NurMarkierte->setChecked(selection);
    CB_NurMarkierte->setEnabled(selection);
    layout->addWidget(CB_NurMarkierte);
    layout->addWidget(new QLabel(GetText(5709), this));
    E_Bezeichner = Named(new QLineEdit(this), "E_Bezeichner");
    layout->addWidget(E_Bezeichner);
    auto* startRow = new QHBoxLayout;
    SE_Start = Named(new QSpinBox(this), "SE_Start");
    SE_Start->setRange(0, 10000);
    SE_Start->setValue(1);
    startRow->addWidget(new QLabel(GetText(5710), this));
    startRow->addWidget(SE_Start);
    layout->addLayout(startRow);
    OKBtn = Named(new QPushButton(GetText(5700), this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Button(this, "CancelBtn", 5702);
    layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Hoch maps to Columns and Links to Rows. Anything else, which is only RB_Keine, gives None.
// GridMm is filled from the spin box in every case, including None.
TRenumberOptions TAutoNumDlg::Options() const {
    TRenumberOptions o;
    o.Order = RB_Hoch->isChecked()    ? TRenumberOrder::Columns
              : RB_Links->isChecked() ? TRenumberOrder::Rows
                                      : TRenumberOrder::None;
    o.GridMm = SE_Raster->value();
    // For example, a dialog built with selection = false returns OnlySelected = false whatever the
    // box shows.
    o.OnlySelected = CB_NurMarkierte->isEnabled() && CB_NurMarkierte->isChecked();
    o.Prefix = E_Bezeichner->text();
    o.Start = SE_Start->value();
    return o;
}

// ---- contact mirror -------------------------------------------------------------------------

TKontaktspiegelDlg::TKontaktspiegelDlg(
    QWidget* parent, TContactMirrorSettings& settings,
    std::function<std::vector<QStringList>(const TContactMirrorOptions&)> rows)
    : QDialog(parent), settings_(settings), rows_(std::move(rows)) {
    setObjectName(QStringLiteral("TKontaktspiegelDlg"));
    setWindowTitle(GetText(7420));
    auto* layout = new QGridLayout(this);
    auto* data = Named(new QGroupBox(GetText(7441), this), "GroupBox2");
    auto* dataColumn = new QVBoxLayout(data);
    // Field[i] is the checkbox for field code i + 1, captioned from kFieldMessages[i].
    for (int i = 0; i < 8; ++i) {
        Field[i] = Named(new QCheckBox(GetText(kFieldMessages[i]), data), kFieldNames[i]);
        dataColumn->addWidget(Field[i]);
    }
    CB_Slash = Named(new QCheckBox(GetText(7439), data), "CB_Slash");
    // Only Slash is restored here. The field ticks are restored further down, after every widget
    // exists.
    CB_Slash->setChecked(settings.Options.Slash);
    dataColumn->addWidget(CB_Slash);
    layout->addWidget(data, 0, 0);

    auto* orderColumn = new QVBoxLayout;
    orderColumn->addWidget(new QLabel(GetText(7436), this));
    LB1 = Named(new QListWidget(this), "LB1");
    // Dragging reorders the captions inside the list, and Fields() reads that order back as the
    // column order.
    LB1->setDragDropMode(QAbstractItemView::InternalMove);
    orderColumn->addWidget(LB1, 1);
    auto* formats = new QGridLayout;
    CB_Zeile = Named(new QComboBox(this), "CB_Zeile");
    CB_Spalte = Named(new QComboBox(this), "CB_Spalte");
    for (QComboBox* box : {CB_Zeile, CB_Spalte})
        box->addItems({QStringLiteral("NUM (1,2,3,...)"), QStringLiteral("CHAR (A,B,C,...)")});
    // Combo index 1 means Letters and index 0 means Number. Store maps them back the same way.
    CB_Zeile->setCurrentIndex(settings.Options.RowFormat == TZoneFormat::Letters ? 1 : 0);
    CB_Spalte->setCurrentIndex(settings.Options.ColumnFormat == TZoneFormat::Letters ? 1 : 0);
    formats->addWidget(new QLabel(GetText(7437), this), 0, 0);
    formats->addWidget(CB_Zeile, 0, 1);
    formats->addWidget(new QLabel(GetText(7438), this), 1, 0);
    formats->addWidget(CB_Spalte, 1, 1);
    orderColumn->addLayout(formats);
    layout->addLayout(orderColumn, 0, 1);

    auto* font = Named(new QGroupBox(GetText(7421), this), "GroupBox4");
    auto* fontRow = new QHBoxLayout(font);
    CB_Font = Named(new QFontComboBox(font), "CB_Font");
    // An empty stored font name falls back to ARIAL.
    CB_Font->setCurrentFont(QFont(settings.FontName.isEmpty() ? QStringLiteral("ARIAL")
                                                              : settings.FontName));
    SE_FontSize = Named(new QSpinBox(font), "SE_FontSize");
    SE_FontSize->setRange(6, 96);
    // The stored size is clamped to the spin box range of 6 to 96.
    SE_FontSize->setValue(std::clamp(settings.FontSize, 6, 96));
    fontRow->addWidget(CB_Font, 1);
    fontRow->addWidget(SE_FontSize);
    fontRow->addWidget(new QLabel(QStringLiteral("[1/10 mm]"), font));
    layout->addWidget(font, 1, 0);
    auto* options = Named(new QGroupBox(GetText(7422), this), "GroupBox1");
    auto* optionsColumn = new QVBoxLayout(options);
    CB_Rahmen = Named(new QCheckBox(GetText(7423), options), "CB_Rahmen");
    CB_Lines = Named(new QCheckBox(GetText(7424), options), "CB_Lines");
    CB_Alternate = Named(new QCheckBox(GetText(7425), options), "CB_Alternate");
    CB_Schatten = Named(new QCheckBox(GetText(7426), options), "CB_Schatten");
    CB_Rahmen->setChecked(settings.Frame);
    CB_Lines->setChecked(settings.Lines);
    CB_Alternate->setChecked(settings.Alternate);
    CB_Schatten->setChecked(settings.Shadow);
    for (QCheckBox* box : {CB_Rahmen, CB_Lines, CB_Alternate, CB_Schatten})
        optionsColumn->addWidget(box);
    layout->addWidget(options, 1, 1);

    layout->addWidget(new QLabel(GetText(7440), this), 2, 0, 1, 2);
    Memo1 = Named(new QTextEdit(this), "Memo1");
    // The preview is read-only and unwrapped, so each preview row stays on one line.
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(Memo1, 3, 0, 1, 2);
    Button1 = Button(this, "Button1", 7442);
    Button1->setDefault(true);
    Button2 = Button(this, "Button2", 7443);
    layout->addLayout(ButtonRow({Button1, Button2}), 4, 0, 1, 2);

    // The ticked fields in the kept order.
    for (int code : settings.Options.Fields) {
        // Codes are 1-based and must lie in 1..8, because they index Field directly. The list gets
        // the captions in the stored order.
        Field[code - 1]->setChecked(true);
        LB1->addItem(Field[code - 1]->text());
    }
    // These connections are made only after the initial ticks. Otherwise each setChecked above
    // would run FieldToggled and add its caption to LB1 a second time.
    for (int i = 0; i < 8; ++i)
        connect(Field[i], &QCheckBox::toggled, this, [this, i](bool on) { FieldToggled(i + 1, on); });
    // rowsMoved fires after a drag in LB1, so the stored order and the preview follow the new
    // arrangement.
    connect(LB1->model(), &QAbstractItemModel::rowsMoved, this, &TKontaktspiegelDlg::RefreshPreview);
    connect(CB_Slash, &QCheckBox::toggled, this, &TKontaktspiegelDlg::RefreshPreview);
    for (QComboBox* box : {CB_Zeile, CB_Spalte})
        connect(box, &QComboBox::currentIndexChanged, this, &TKontaktspiegelDlg::RefreshPreview);
    connect(Button1, &QPushButton::clicked, this, &TKontaktspiegelDlg::Paste);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // RefreshPreview calls Store, so the caller's settings are written here already and on every
    // later change. This happens even if the dialog is later rejected.
    RefreshPreview();
    resize(720, 560);
}

// Maps each list row back to its code by comparing caption text, with the first matching checkbox
// winning. For example, rows showing the captions of codes 3 and 1 give {3, 1}. A row matching no
// caption is skipped.
std::vector<int> TKontaktspiegelDlg::Fields() const {
    std::vector<int> fields;
    for (int row = 0; row < LB1->count(); ++row)
        for (int i = 0; i < 8; ++i)
            if (LB1->item(row)->text() == Field[i]->text()) {
                fields.push_back(i + 1);
                break;
            }
    return fields;
}

// Ticking appends the caption at the end of the order. Unticking removes the first exact match, if
// any. The preview is refreshed either way.
void TKontaktspiegelDlg::FieldToggled(int code, bool on) {
    const QString caption = Field[code - 1]->text();
    if (on) {
        LB1->addItem(caption);
    } else {
        const QList<QListWidgetItem*> found = LB1->findItems(caption, Qt::MatchExactly);
        // takeItem hands ownership back, so the item is deleted here.
        if (!found.isEmpty()) delete LB1->takeItem(LB1->row(found.first()));
    }
    RefreshPreview();
}

// Copies every widget state into the shared settings. Both RefreshPreview and Paste call it first,
// so rows_ always sees the current options.
void TKontaktspiegelDlg::Store() {
    settings_.Options.Fields = Fields();
    settings_.Options.RowFormat = CB_Zeile->currentIndex() == 1 ? TZoneFormat::Letters
                                                                : TZoneFormat::Number;
    settings_.Options.ColumnFormat = CB_Spalte->currentIndex() == 1 ? TZoneFormat::Letters
                                                                    : TZoneFormat::Number;
    settings_.Options.Slash = CB_Slash->isChecked();
    settings_.FontName = CB_Font->currentFont().family();
    settings_.FontSize = SE_FontSize->value();
    settings_.Frame = CB_Rahmen->isChecked();
    settings_.Lines = CB_Lines->isChecked();
    settings_.Alternate = CB_Alternate->isChecked();
    settings_.Shadow = CB_Schatten->isChecked();
}

// Store must run first so rows_ receives the options the user now sees. The rows come from the
// caller's callback and are rendered as text by ContactMirrorPreview.
void TKontaktspiegelDlg::RefreshPreview() {
    Store();
    Memo1->setPlainText(ContactMirrorPreview(rows_(settings_.Options)));
    // A table needs at least one column.
    Button1->setEnabled(!settings_.Options.Fields.empty());
}

// Builds the final table from freshly stored options and keeps it in table_ for the caller before
// accepting. With no field ticked it returns without closing.
void TKontaktspiegelDlg::Paste() {
    Store();
    if (settings_.Options.Fields.empty()) return;
    const std::vector<QStringList> rows = rows_(settings_.Options);
    TTableStyle style;
    style.FontName = settings_.FontName;
    style.TextHeight = settings_.FontSize;
    style.Header = false;
    style.Frame = settings_.Frame;
    // Shadow needs the frame: a ticked shadow box without a frame gives no shadow.
    style.Shadow = settings_.Frame && settings_.Shadow;
    style.Lines = settings_.Lines;
    style.Alternate = settings_.Alternate;
    // The table has no header row because the style sets Header to false.
    table_ = BuildTable(rows, style);
    accept();
}

// ---- parent-child list ----------------------------------------------------------------------

TChildlisteDlg::TChildlisteDlg(QWidget* parent,
                               std::function<std::vector<TPageNode>(bool, bool)> tree,
                               std::function<void(const QString&)> inform)
    : QDialog(parent), build_(std::move(tree)), inform_(std::move(inform)) {
    setObjectName(QStringLiteral("TChildlisteDlg"));
    setWindowTitle(GetText(6400));
    auto* layout = new QVBoxLayout(this);
    CB_NurAktuelleSeite = Named(new QCheckBox(GetText(6401), this), "CB_NurAktuelleSeite");
    CB_Kontakte = Named(new QCheckBox(GetText(6402), this), "CB_Kontakte");
    CB_FullExpand = Named(new QCheckBox(GetText(6403), this), "CB_FullExpand");
    for (QCheckBox* box : {CB_NurAktuelleSeite, CB_Kontakte, CB_FullExpand}) layout->addWidget(box);
    TV_Childs = Named(new QTreeWidget(this), "TV_Childs");
    TV_Childs->setHeaderHidden(true);
    layout->addWidget(TV_Childs, 1);
    B_Clipboard = Button(this, "B_Clipboard", 6404);
    Button1 = Button(this, "Button1", 6405);
    layout->addLayout(ButtonRow({B_Clipboard, Button1}));
    // Both filters change what build_ returns, so each toggle rebuilds the whole tree.
    connect(CB_NurAktuelleSeite, &QCheckBox::toggled, this, &TChildlisteDlg::Rebuild);
    connect(CB_Kontakte, &QCheckBox::toggled, this, &TChildlisteDlg::Rebuild);
    // Expanding acts on the current items only, without a rebuild. Collapsing also drops any
    // selection.
    connect(CB_FullExpand, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            TV_Childs->expandAll();
        } else {
            TV_Childs->collapseAll();
            TV_Childs->clearSelection();
        }
        TV_Childs->setFocus();
    });
    connect(B_Clipboard, &QPushButton::clicked, this, [this] {
        // With an empty tree nothing is copied and no message is shown. The message callback is
        // optional.
        if (tree_.empty()) return;
        QGuiApplication::clipboard()->setText(ClipboardText());
        if (inform_) inform_(GetText(6406));
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Rebuild();
    resize(480, 520);
}

// Fetches a fresh tree with the current-page and contacts filters, and keeps it in tree_, which
// the clipboard handler checks. It then rebuilds four levels: page, parent, child, contact.
void TChildlisteDlg::Rebuild() {
    // clear() deletes the old items before the new tree is added.
    tree_ = build_(CB_NurAktuelleSeite->isChecked(), CB_Kontakte->isChecked());
    TV_Childs->clear();
    // Each QTreeWidgetItem constructed with a parent attaches itself, so the tree widget owns it.
    for (const TPageNode& page : tree_) {
        auto* pageItem = new QTreeWidgetItem(TV_Childs, {page.Caption});
        for (const TParentNode& parent : page.Parents) {
            auto* parentItem = new QTreeWidgetItem(pageItem, {parent.Caption});
            for (const TChildNode& child : parent.Children) {
                auto* childItem = new QTreeWidgetItem(parentItem, {child.Caption});
                for (const QString& contact : child.Contacts)
                    new QTreeWidgetItem(childItem, {contact});
            }
        }
    }
    // New items start collapsed, so the expand state chosen by the checkbox is applied again after
    // each rebuild.
    if (CB_FullExpand->isChecked())
        TV_Childs->expandAll();
    else
        TV_Childs->collapseAll();
    // Scrolls back to the first page after a rebuild, when there is one.
    if (TV_Childs->topLevelItemCount() > 0) TV_Childs->scrollToItem(TV_Childs->topLevelItem(0));
}

// ---- contact list and link list -------------------------------------------------------------

TRowsListDlg::TRowsListDlg(QWidget* parent, const QString& name, int caption,
                           const QStringList& header, std::vector<QStringList> rows,
                           int clipboardCaption, int closeCaption, int copiedMessage,
                           std::function<void(const QString&)> inform)
    : QDialog(parent), rows_(std::move(rows)) {
    // The object name and all captions come from the caller, so one class serves several lists.
    setObjectName(name);
    setWindowTitle(GetText(caption));
    auto* layout = new QVBoxLayout(this);
    SG1 = Named(new QTableWidget(this), "SG1");
    SG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG1->setColumnCount(int(header.size()));
    SG1->setHorizontalHeaderLabels(header);
    SG1->horizontalHeader()->setStretchLastSection(true);
    // One empty row when there is nothing to list.
    SG1->setRowCount(std::max(1, int(rows_.size())));
    // Each row fills cells from the left, so a row shorter than the header leaves its last cells
    // empty.
    for (int r = 0; r < int(rows_.size()); ++r)
        for (int c = 0; c < rows_[size_t(r)].size(); ++c)
            SG1->setItem(r, c, new QTableWidgetItem(rows_[size_t(r)][c]));
    layout->addWidget(SG1, 1);
    // The clipboard button's object name is "Button2", not its member name.
    B_Clipboard = Button(this, "Button2", clipboardCaption);
    B_Close = Button(this, "B_Close", closeCaption);
    layout->addLayout(ButtonRow({B_Clipboard, B_Close}));
    // inform and the message code are captured by value, because the constructor arguments are
    // gone when the button is clicked.
    connect(B_Clipboard, &QPushButton::clicked, this, [this, copiedMessage, inform] {
        QGuiApplication::clipboard()->setText(ClipboardText());
        if (inform) inform(GetText(copiedMessage));
    });
    connect(B_Close, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 480);
}

// Joins each row's cells with tabs and ends every row with CRLF. The header is not included. For
// example, {"A","1"},{"B","2"} gives "A\t1\r\nB\t2\r\n", and no rows give an empty string.
QString TRowsListDlg::ClipboardText() const {
    QString text;
    // The join uses the stored rows, not the table cells, so the padding row shown for an empty
    // list is never copied.
    for (const QStringList& row : rows_) text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return text;
}

} // namespace velto
