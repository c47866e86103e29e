/*
 * Builds and runs the options dialog: a tree of page titles on the left switches a stack of pages,
 * each built by one page method that creates its named widgets and wires their signals. SetValues
 * copies a TOptionsValues into the widgets and keeps it in values_, and Values reads the widgets
 * back over a copy of it, so fields without a widget pass through unchanged. The updating_ flag is
 * set while the code itself moves widgets, so the handlers that inform, ask or re-fit sizes stay
 * quiet then. Outside work such as choosing folders, asking questions or opening a folder goes
 * through the hooks in hooks_, and each call is skipped when its hook is empty.
 */
#include "app/options_dlg.h"

#include "base/paper_formats.h"
#include "base/translation_table.h"
#include "ui/dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// Title message of each page, in the same order as the pages array in the constructor; index i
// names stack page i.
constexpr int kPageMessages[TOptionsDlg::kPageCount] = {5300, 5410, 5327, 5330,
                                                        5370, 5430, 5390, 5400};
// The grid menu of new pages: tenths of a millimetre; 0 asks for a value.
constexpr int kGridTenths[] = {1, 2, 5, 10, 20, 25, 50, 100, 0};
// Limits in millimetres for the width and height spin boxes of new pages.
constexpr int kMinPageSide = 50;
constexpr int kMaxPageSide = 1200;
// The autosave interval is edited in minutes but stored in milliseconds, hence the factor below.
constexpr int kMaxAutosaveMinutes = 60;
constexpr int kMsPerMinute = 60000;
// Caption shown for a hot key slot that has no key, and the first entry of the key menu.
const QString kNoKey = QStringLiteral("---");

// Tenths of a millimetre as a caption, e.g. 25 gives "2.5 mm" and 100 gives "10 mm".
QString GridCaption(int tenths) {
    return QString::number(tenths / 10.0) + QStringLiteral(" mm");
}

// A key counts as none when it is empty or begins with "-", which is how AssignHotkey stores a
// cleared slot.
bool IsNoKey(const QString& key) {
    return key.isEmpty() || key.startsWith(QLatin1Char('-'));
}

// Appends a slash so folder fields always end in one, e.g. "C:/Data" becomes "C:/Data/"; an empty
// folder stays empty.
QString WithSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

// Makes a page widget with a vertical layout and hands the layout back through the reference, so
// page methods can add to it.
QWidget* Column(QWidget* parent, QVBoxLayout*& layout) {
    auto* page = new QWidget(parent);
    layout = new QVBoxLayout(page);
    return page;
}

} // namespace

// The page methods run inside the pages initializer, so every widget pointer exists before the
// signal below and SetValues use them.
TOptionsDlg::TOptionsDlg(const TOptionsEnvironment& environment, TOptionsHooks hooks,
                         QWidget* parent)
    : QDialog(parent), environment_(environment), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("TOptionsDlg"));
    setWindowTitle(GetText(1501).remove(QStringLiteral("...")));
    TV_Tabs = new QTreeWidget(this);
    TV_Tabs->setObjectName(QStringLiteral("TV_Tabs"));
    TV_Tabs->setHeaderHidden(true);
    TV_Tabs->setRootIsDecorated(false);
    TV_Tabs->setMaximumWidth(200);
    Panel1 = NamedLabel(this, "Panel1");
    Panel1->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tree item i and stack page i are added together, so the tree index picked by the user is
    // also the stack index.
    QWidget* pages[] = {GeneralPage(),  DisplayPage(),  DirectoriesPage(), LibraryPage(),
                        GridPage(),     AutosavePage(), NewPagePage(),     HotkeysPage()};
    for (int i = 0; i < kPageCount; ++i) {
        PageControl1->addWidget(pages[i]);
        new QTreeWidgetItem(TV_Tabs, {GetText(kPageMessages[i])});
    }
    // Switches the stack and the bold title above it; an index below zero means no item is current
    // and nothing changes.
    connect(TV_Tabs, &QTreeWidget::currentItemChanged, this, [this] {
        const int page = TV_Tabs->indexOfTopLevelItem(TV_Tabs->currentItem());
        if (page < 0) return;
        PageControl1->setCurrentIndex(page);
        Panel1->setText(QLatin1Char(' ') + TV_Tabs->currentItem()->text(0));
    });

    auto* right = new QVBoxLayout;
    right->addWidget(Panel1);
    right->addWidget(PageControl1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(TV_Tabs);
    row->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(OkCancelButtons(this, 5041));
    // Filling the widgets with default values gives them a defined state before the caller passes
    // real ones.
    SetValues({});
    // Selecting the first tree item emits currentItemChanged, which shows page 0 and sets the
    // title.
    ShowPage(0);
}

// ---- pages --------------------------------------------------------------------------------------

QWidget* TOptionsDlg::GeneralPage() {
    // General page: page-number options with the component prefix indented below them, then the
    // other check boxes.
    QVBoxLayout* layout = nullptr;
    QWidget* page = Column(this, layout);
    CB_Blatt_Seitennummer = NamedCheck(page, "CB_Blatt_Seitennummer", GetText(5302));
    CB_Bauteil_Seitennummer = NamedCheck(page, "CB_Bauteil_Seitennummer", GetText(5303));
    E_Bauteil_Seitennummer_Prefix = NamedEdit(page, "E_Bauteil_Seitennummer_Prefix");
    CB_BMPZLib = NamedCheck(page, "CB_BMPZLib", GetText(5308));
    CB_AlteDialoge = NamedCheck(page, "CB_AlteDialoge", GetText(5310));
    CB_MoveBezWertmitALT = NamedCheck(page, "CB_MoveBezWertmitALT", GetText(5316));
    CB_Dateiinfo = NamedCheck(page, "CB_Dateiinfo", GetText(5309));
    // The box stays in the layout and is still read and written by SetValues and Values, only not
    // shown.
    CB_Dateiinfo->hide(); // the file's creation data is always kept on this platform
    auto* prefix = new QHBoxLayout;
    prefix->addSpacing(20);
    prefix->addWidget(new QLabel(GetText(5305), page));
    prefix->addWidget(E_Bauteil_Seitennummer_Prefix);
    for (QWidget* w : std::initializer_list<QWidget*>{CB_Blatt_Seitennummer, CB_Bauteil_Seitennummer})
        layout->addWidget(w);
    layout->addLayout(prefix);
    for (QWidget* w : std::initializer_list<QWidget*>{CB_BMPZLib, CB_AlteDialoge,
                                                      CB_MoveBezWertmitALT, CB_Dateiinfo})
        layout->addWidget(w);
    layout->addStretch(1);
    // The prefix belongs to page numbers of components.
    connect(CB_Bauteil_Seitennummer, &QCheckBox::toggled, E_Bauteil_Seitennummer_Prefix,
            &QWidget::setEnabled);
    return page;
}

// Display page: the drawing engine, its dependent options, the screen scaling and background
// colour.
QWidget* TOptionsDlg::DisplayPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = Column(this, layout);
    RB_D2D = NamedRadio(page, "RB_D2D", GetText(5311));
    RB_GDI = NamedRadio(page, "RB_GDI", GetText(5312));
    // The button group makes the two engine buttons exclusive.
    auto* engines = new QButtonGroup(page);
    engines->addButton(RB_D2D);
    engines->addButton(RB_GDI);
    CB_GDIPoints = NamedCheck(page, "CB_GDIPoints", GetText(5319));
    CB_TextGlaetten = NamedCheck(page, "CB_TextGlaetten", GetText(5304));
    CB_UserScaling = NamedCombo(page, "CB_UserScaling");
    CB_UserScaling->addItems({GetText(5314), GetText(5317), QStringLiteral("125%"),
                              QStringLiteral("150%"), QStringLiteral("175%"),
                              QStringLiteral("200%")});
    CB_BitmapScaling = NamedCheck(page, "CB_BitmapScaling", GetText(5412));
    CB_BKWhite = NamedCheck(page, "CB_BKWhite", GetText(5318));
    layout->addWidget(RB_D2D);
    layout->addWidget(CB_GDIPoints);
    layout->addWidget(RB_GDI);
    layout->addWidget(CB_TextGlaetten);
    auto* scaling = new QHBoxLayout;
    scaling->addWidget(new QLabel(GetText(5313), page));
    scaling->addWidget(CB_UserScaling, 1);
    layout->addLayout(scaling);
    layout->addWidget(CB_BitmapScaling);
    layout->addWidget(CB_BKWhite);
    layout->addStretch(1);
    // Only RB_D2D is connected: picking RB_GDI unchecks RB_D2D, so its toggled signal covers both
    // choices.
    connect(RB_D2D, &QRadioButton::toggled, this, &TOptionsDlg::EngineChanged);
    connect(CB_BitmapScaling, &QCheckBox::toggled, this, &TOptionsDlg::BitmapScalingChanged);
    connect(CB_UserScaling, &QComboBox::activated, this, &TOptionsDlg::ScalingChosen);
    return page;
}

// Adds a folder edit with a "..." button as one row of the page's layout, which must already be a
// QFormLayout or the cast below is invalid.
QLineEdit* TOptionsDlg::FolderField(QWidget* page, const char* name, const char* buttonName) {
    QLineEdit* field = NamedEdit(page, name);
    QPushButton* button = NamedButton(page, buttonName, QStringLiteral("..."));
    button->setMaximumWidth(32);
    connect(button, &QPushButton::clicked, this, [this, field] {
        if (!hooks_.ChooseFolder) return;
        // The chosen folder is written with a trailing slash; an empty answer (cancel) leaves the
        // field as it was.
        const QString folder = hooks_.ChooseFolder(GetText(5325), field->text());
        if (!folder.isEmpty()) field->setText(WithSeparator(folder));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    static_cast<QFormLayout*>(page->layout())->addRow(row);
    return field;
}

// Directories page; rows appear in the order of the addRow calls, with FolderField adding its own
// row between the labels.
QWidget* TOptionsDlg::DirectoriesPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(new QLabel(GetText(5320), page));
    form->addRow(new QLabel(GetText(5321), page));
    E_VerzSPL = FolderField(page, "E_VerzSPL", "B_VerzSPL");
    form->addRow(new QLabel(GetText(5323), page));
    E_VerzExport = FolderField(page, "E_VerzExport", "B_VerzExport");
    auto* note = new QLabel(GetText(5324), page);
    note->setWordWrap(true);
    form->addRow(note);
    form->addRow(new QLabel(GetText(5328), page));
    form->addRow(new QLabel(GetText(5326), page));
    E_VerzVorlagen = FolderField(page, "E_VerzVorlagen", "B_VerzVorlagen");
    form->addRow(new QLabel(GetText(5322), page));
    E_VerzSBK = FolderField(page, "E_VerzSBK", "B_VerzSBK");
    Button7 = NamedButton(page, "Button7", GetText(5329));
    form->addRow(Button7);
    connect(Button7, &QPushButton::clicked, this, &TOptionsDlg::SetDefaultFolders);
    return page;
}

// Library page: the folder is shown in a selectable label and changed only through the three
// buttons.
QWidget* TOptionsDlg::LibraryPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = Column(this, layout);
    layout->addWidget(new QLabel(GetText(5335), page));
    L_BiboDir = NamedLabel(page, "L_BiboDir");
    L_BiboDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_BiboDir->setWordWrap(true);
    layout->addWidget(L_BiboDir);
    B_BiboChange = NamedButton(page, "B_BiboChange", GetText(5334));
    B_BiboReset = NamedButton(page, "B_BiboReset", GetText(5336));
    B_BiboExplorer = NamedButton(page, "B_BiboExplorer", GetText(5337));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B_BiboChange, B_BiboReset, B_BiboExplorer})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(B_BiboChange, &QPushButton::clicked, this, [this] {
        if (!hooks_.ChooseFolder) return;
        const QString folder = hooks_.ChooseFolder(GetText(5325), L_BiboDir->text());
        if (!folder.isEmpty()) L_BiboDir->setText(WithSeparator(folder));
    });
    // Reset puts back the BIBO folder under the settings folder, e.g. "<settings>/BIBO/".
    connect(B_BiboReset, &QPushButton::clicked, this, [this] {
        L_BiboDir->setText(environment_.SettingsFolder + QStringLiteral("BIBO/"));
    });
    connect(B_BiboExplorer, &QPushButton::clicked, this, [this] {
        if (hooks_.OpenFolder) hooks_.OpenFolder(L_BiboDir->text());
    });
    return page;
}

// Grid page: contrast and marking choices hold their index, which SetValues and Values map
// straight to the settings.
QWidget* TOptionsDlg::GridPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    CB_Kontrast = NamedCombo(page, "CB_Kontrast");
    CB_Kontrast->addItems({GetText(5373), GetText(5374), GetText(5375), GetText(5376)});
    CB_RasterMarkierung = NamedCombo(page, "CB_RasterMarkierung");
    CB_RasterMarkierung->addItems(
        {GetText(5378), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("10")});
    RB_LinienRaster = NamedRadio(page, "RB_LinienRaster", GetText(5379));
    RB_PunktRaster = NamedRadio(page, "RB_PunktRaster", GetText(5380));
    auto* kinds = new QButtonGroup(page);
    kinds->addButton(RB_LinienRaster);
    kinds->addButton(RB_PunktRaster);
    CB_GridOverBK = NamedCheck(page, "CB_GridOverBK", GetText(5338));
    form->addRow(new QLabel(GetText(5371), page));
    form->addRow(GetText(5372), CB_Kontrast);
    form->addRow(GetText(5377), CB_RasterMarkierung);
    form->addRow(RB_LinienRaster);
    form->addRow(RB_PunktRaster);
    form->addRow(CB_GridOverBK);
    return page;
}

// Autosave page: the interval spin box is enabled only while autosave is checked.
QWidget* TOptionsDlg::AutosavePage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = Column(this, layout);
    RB_AutoSave = NamedCheck(page, "RB_AutoSave", GetText(5431));
    SE_Zyklus = NamedSpin(page, "SE_Zyklus", 1, kMaxAutosaveMinutes, QStringLiteral(" min"));
    CB_DateiBackup = NamedCheck(page, "CB_DateiBackup", GetText(5433));
    auto* interval = new QHBoxLayout;
    interval->addSpacing(20);
    interval->addWidget(new QLabel(GetText(5432), page));
    interval->addWidget(SE_Zyklus);
    interval->addStretch(1);
    auto* note = new QLabel(GetText(5434), page);
    note->setWordWrap(true);
    layout->addWidget(RB_AutoSave);
    layout->addLayout(interval);
    layout->addSpacing(12);
    layout->addWidget(CB_DateiBackup);
    layout->addWidget(note);
    layout->addStretch(1);
    connect(RB_AutoSave, &QCheckBox::toggled, SE_Zyklus, &QWidget::setEnabled);
    return page;
}

// New page page: paper format, orientation, size, grid and form sheet, all kept consistent by the
// handlers below.
QWidget* TOptionsDlg::NewPagePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    CB_BlattFormat = NamedCombo(page, "CB_BlattFormat");
    // The combo index equals the index into kPaperFormats, which FormatChosen relies on.
    for (const TPaperFormat& format : kPaperFormats)
        CB_BlattFormat->addItem(format.NameMessage ? GetText(format.NameMessage)
                                                   : QString::fromLatin1(format.Name));
    RB_BlattQuer = NamedRadio(page, "RB_BlattQuer", GetText(5394));
    RB_BlattHoch = NamedRadio(page, "RB_BlattHoch", GetText(5395));
    auto* orientations = new QButtonGroup(page);
    orientations->addButton(RB_BlattQuer);
    orientations->addButton(RB_BlattHoch);
    SE_BlattWidth = NamedSpin(page, "SE_BlattWidth", kMinPageSide, kMaxPageSide, QStringLiteral(" mm"));
    SE_BlattHeight = NamedSpin(page, "SE_BlattHeight", kMinPageSide, kMaxPageSide, QStringLiteral(" mm"));
    B_Raster = new QToolButton(page);
    B_Raster->setObjectName(QStringLiteral("B_Raster"));
    B_Raster->setPopupMode(QToolButton::InstantPopup);
    auto* gridMenu = new QMenu(B_Raster);
    gridMenu->setObjectName(QStringLiteral("Popup_Raster"));
    // One menu entry per table value; the 0 entry shows "..." and makes GridChosen ask for a
    // value.
    for (int tenths : kGridTenths) {
        QAction* a = gridMenu->addAction(tenths > 0 ? GridCaption(tenths) : QStringLiteral("..."));
        connect(a, &QAction::triggered, this, [this, tenths] { GridChosen(tenths); });
    }
    B_Raster->setMenu(gridMenu);
    E_Formblatt = NamedEdit(page, "E_Formblatt");
    QPushButton* formButton = NamedButton(page, "B_Formblatt", QStringLiteral("..."));
    formButton->setMaximumWidth(32);
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(E_Formblatt, 1);
    formRow->addWidget(formButton);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(RB_BlattQuer);
    orientationRow->addWidget(RB_BlattHoch);
    form->addRow(new QLabel(GetText(5391), page));
    form->addRow(CB_BlattFormat);
    form->addRow(orientationRow);
    form->addRow(GetText(5392), SE_BlattWidth);
    form->addRow(GetText(5393), SE_BlattHeight);
    form->addRow(GetText(5396), B_Raster);
    form->addRow(GetText(5397), formRow);
    connect(CB_BlattFormat, &QComboBox::activated, this, &TOptionsDlg::FormatChosen);
    connect(RB_BlattQuer, &QRadioButton::toggled, this, &TOptionsDlg::OrientationChosen);
    connect(SE_BlattWidth, &QSpinBox::valueChanged, this, &TOptionsDlg::SizeEdited);
    connect(SE_BlattHeight, &QSpinBox::valueChanged, this, &TOptionsDlg::SizeEdited);
    connect(formButton, &QPushButton::clicked, this, [this] {
        // The file dialog starts in the default form folder, or in the form folder when no default
        // is set.
        if (!hooks_.ChooseFormSheet) return;
        const TGeneralSettings& g = values_.General;
        const QString folder =
            g.Formblatt_Verz_Vorgabe.isEmpty() ? g.Formblatt_Verz : g.Formblatt_Verz_Vorgabe;
        const QString file = hooks_.ChooseFormSheet(folder);
        if (!file.isEmpty()) E_Formblatt->setText(file);
    });
    return page;
}

// Hot keys page: a list with one row per environment row, and a menu button that sets the key of
// the selected row.
QWidget* TOptionsDlg::HotkeysPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = Column(this, layout);
    LB_Hotkeys = new QTreeWidget(page);
    LB_Hotkeys->setObjectName(QStringLiteral("LB_Hotkeys"));
    LB_Hotkeys->setRootIsDecorated(false);
    LB_Hotkeys->setHeaderLabels({GetText(5402), GetText(5401)});
    LB_Hotkeys->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Key presses on the list are caught by eventFilter to assign keys directly.
    LB_Hotkeys->installEventFilter(this);
    // Only the hint is filled here; ShowKey writes the key column from values_ in SetValues.
    for (const THotkeyRow& row : environment_.HotkeyRows)
        new QTreeWidgetItem(LB_Hotkeys, {row.Hint, QString()});
    auto* box = new QGroupBox(GetText(5401), page);
    auto* boxLayout = new QHBoxLayout(box);
    SB_Hotkey = new QToolButton(box);
    SB_Hotkey->setObjectName(QStringLiteral("SB_Hotkey"));
    SB_Hotkey->setPopupMode(QToolButton::InstantPopup);
    SB_Hotkey->setMinimumWidth(60);
    Popup_AZ = new QMenu(SB_Hotkey);
    Popup_AZ->setObjectName(QStringLiteral("Popup_AZ"));
    SB_Hotkey->setMenu(Popup_AZ);
    boxLayout->addWidget(SB_Hotkey);
    boxLayout->addStretch(1);
    layout->addWidget(LB_Hotkeys, 1);
    layout->addWidget(box);
    connect(LB_Hotkeys, &QTreeWidget::currentItemChanged, this, &TOptionsDlg::HotkeyRowChanged);
    connect(Popup_AZ, &QMenu::aboutToShow, this, &TOptionsDlg::FillHotkeyMenu);
    return page;
}

// ---- values -------------------------------------------------------------------------------------

void TOptionsDlg::SetValues(const TOptionsValues& values) {
    // updating_ stays true until the widgets are filled, so the toggled and valueChanged handlers
    // neither inform nor re-fit sizes.
    updating_ = true;
    // Kept so Values can return fields that have no widget, and so the hot key editors work on
    // this copy.
    values_ = values;
    const TGeneralSettings& g = values.General;
    CB_Blatt_Seitennummer->setChecked(values.PageNumbers);
    CB_Bauteil_Seitennummer->setChecked(values.ComponentPageNumbers);
    E_Bauteil_Seitennummer_Prefix->setText(values.ComponentPrefix);
    E_Bauteil_Seitennummer_Prefix->setEnabled(values.ComponentPageNumbers);
    CB_BMPZLib->setChecked(g.BMPZLib);
    CB_AlteDialoge->setChecked(g.AlteDialoge);
    CB_MoveBezWertmitALT->setChecked(g.MoveBezWertmitALT);
    CB_Dateiinfo->setChecked(g.Dateiinfo);

    (g.UseD2D ? RB_D2D : RB_GDI)->setChecked(true);
    CB_GDIPoints->setChecked(g.GDIPoints);
    CB_TextGlaetten->setChecked(g.TextAntiAliasing);
    CB_GDIPoints->setEnabled(g.UseD2D);
    CB_TextGlaetten->setEnabled(!g.UseD2D);
    // Combo index 0 means automatic scaling; index i + 1 stands for kScalings[i].
    int scaling = 0;
    // A stored value below the first table entry also falls back to index 0.
    if (!g.UserScalingAuto && g.UserScalingPPI >= kScalings[0]) {
        // The listed scaling nearest to the stored one.
        scaling = 1;
        // Keeps the index of the nearest table entry; on a tie the earlier entry stays, as only a
        // strictly smaller distance replaces it.
        for (int i = 0; i < int(std::size(kScalings)); ++i)
            if (std::abs(kScalings[i] - g.UserScalingPPI) <
                std::abs(kScalings[scaling - 1] - g.UserScalingPPI))
                scaling = i + 1;
    }
    CB_UserScaling->setCurrentIndex(scaling);
    CB_BitmapScaling->setChecked(g.BitmapScaling);
    CB_BKWhite->setChecked(g.BKWhite);

    E_VerzSPL->setText(g.SPL_Verz_Vorgabe);
    E_VerzExport->setText(g.Export_Verz_Vorgabe);
    E_VerzVorlagen->setText(g.Vorlagen_Verz);
    E_VerzSBK->setText(g.Formblatt_Verz_Vorgabe);
    L_BiboDir->setText(values.BiboDir);

    // Stored indices outside 0 to 3 are clamped, so the combos never end up with no selection.
    CB_Kontrast->setCurrentIndex(std::clamp(g.Kontrast, 0, 3));
    CB_RasterMarkierung->setCurrentIndex(std::clamp(g.Markierung, 0, 3));
    (g.Punktraster ? RB_PunktRaster : RB_LinienRaster)->setChecked(true);
    CB_GridOverBK->setChecked(g.GridOverBK);

    RB_AutoSave->setChecked(g.Autospeichern);
    // Milliseconds to minutes, e.g. 300000 gives 5; 0 is clamped to 1 and anything over an hour to
    // 60.
    SE_Zyklus->setValue(std::clamp(g.AutospeichernMin / kMsPerMinute, 1, kMaxAutosaveMinutes));
    SE_Zyklus->setEnabled(g.Autospeichern);
    CB_DateiBackup->setChecked(g.DateiBackup);

    const TBlattDefault& p = values.NewPage;
    SE_BlattWidth->setValue(p.Breite);
    SE_BlattHeight->setValue(p.Hoehe);
    // The format is looked up from the spin box values, which may already be clamped to the
    // page-side limits.
    CB_BlattFormat->setCurrentIndex(FindPaperFormat(SE_BlattWidth->value(), SE_BlattHeight->value()));
    (SE_BlattWidth->value() < SE_BlattHeight->value() ? RB_BlattHoch : RB_BlattQuer)->setChecked(true);
    // Values below one tenth are raised to 1 by SetGridButton.
    SetGridButton(p.Raster);
    E_Formblatt->setText(p.Formblatt);

    for (int row = 0; row < LB_Hotkeys->topLevelItemCount(); ++row)
        ShowKey(row);
    updating_ = false;
    // Called after updating_ is cleared so the hot key button shows the selected row's key.
    HotkeyRowChanged();
}

TOptionsValues TOptionsDlg::Values() const {
    // Starting from values_ carries over the hot keys edited there and every setting without a
    // widget.
    TOptionsValues v = values_;
    TGeneralSettings& g = v.General;
    v.PageNumbers = CB_Blatt_Seitennummer->isChecked();
    v.ComponentPageNumbers = CB_Bauteil_Seitennummer->isChecked();
    v.ComponentPrefix = E_Bauteil_Seitennummer_Prefix->text();
    g.BMPZLib = CB_BMPZLib->isChecked();
    g.AlteDialoge = CB_AlteDialoge->isChecked();
    g.MoveBezWertmitALT = CB_MoveBezWertmitALT->isChecked();
    g.Dateiinfo = CB_Dateiinfo->isChecked();
    g.UseD2D = RB_D2D->isChecked();
    g.GDIPoints = CB_GDIPoints->isChecked();
    g.TextAntiAliasing = CB_TextGlaetten->isChecked();
    const int scaling = CB_UserScaling->currentIndex();
    // Index 0 (or none) means automatic; then the stored PPI keeps its old value.
    g.UserScalingAuto = scaling <= 0;
    if (scaling > 0) g.UserScalingPPI = kScalings[scaling - 1];
    g.BitmapScaling = CB_BitmapScaling->isChecked();
    g.BKWhite = CB_BKWhite->isChecked();
    g.SPL_Verz_Vorgabe = E_VerzSPL->text();
    g.Export_Verz_Vorgabe = E_VerzExport->text();
    g.Vorlagen_Verz = E_VerzVorlagen->text();
    g.Formblatt_Verz_Vorgabe = E_VerzSBK->text();
    v.BiboDir = L_BiboDir->text();
    g.Kontrast = CB_Kontrast->currentIndex();
    g.Markierung = CB_RasterMarkierung->currentIndex();
    g.Punktraster = RB_PunktRaster->isChecked();
    g.GridOverBK = CB_GridOverBK->isChecked();
    g.Autospeichern = RB_AutoSave->isChecked();
    // Minutes back to milliseconds, e.g. 5 gives 300000.
    g.AutospeichernMin = SE_Zyklus->value() * kMsPerMinute;
    g.DateiBackup = CB_DateiBackup->isChecked();
    v.NewPage.Breite = SE_BlattWidth->value();
    v.NewPage.Hoehe = SE_BlattHeight->value();
    // The grid is read from the button's "tenths" property set by SetGridButton, not from its
    // caption.
    v.NewPage.Raster = B_Raster->property("tenths").toInt();
    v.NewPage.Formblatt = E_Formblatt->text();
    return v;
}

void TOptionsDlg::ShowPage(int page) {
    // Out-of-range pages are clamped to the first or last page; selecting the item shows it
    // through the tree's signal.
    if (QTreeWidgetItem* item = TV_Tabs->topLevelItem(std::clamp(page, 0, kPageCount - 1)))
        TV_Tabs->setCurrentItem(item);
}

int TOptionsDlg::CurrentPage() const {
    return PageControl1->currentIndex();
}

// ---- display ------------------------------------------------------------------------------------

void TOptionsDlg::EngineChanged() {
    // Points apply only to the first engine and text smoothing only to the second, so each box is
    // enabled with its engine.
    const bool d2d = RB_D2D->isChecked();
    CB_GDIPoints->setEnabled(d2d);
    CB_TextGlaetten->setEnabled(!d2d);
    // Tells the user once the chosen engine differs from the running one; not while SetValues
    // fills the widgets.
    if (!updating_ && d2d != environment_.RunningDirect2D && hooks_.Inform)
        hooks_.Inform(GetText(5315));
}

void TOptionsDlg::BitmapScalingChanged() {
    if (!updating_ && CB_BitmapScaling->isChecked() != environment_.RunningBitmapScaling &&
        hooks_.Inform)
        hooks_.Inform(GetText(5315));
}

void TOptionsDlg::ScalingChosen(int index) {
    // Automatic scaling, or a screen whose PPI is at or below the first table entry, asks nothing.
    if (index <= 0 || environment_.ScreenPPI <= kScalings[0]) return;
    if (kScalings[index - 1] == environment_.ScreenPPI) return;
    const QString question = GetText(5068) + QStringLiteral("\n\n") + GetText(5070);
    // Any answer but Yes returns the combo to automatic; without an Ask hook the choice stays.
    if (hooks_.Ask && hooks_.Ask(question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        CB_UserScaling->setCurrentIndex(0);
}

// ---- new page -----------------------------------------------------------------------------------

void TOptionsDlg::FormatChosen(int index) {
    // Entries up to kUserPaperFormat and indices past the table keep the current size.
    if (index <= kUserPaperFormat || index >= int(kPaperFormats.size())) return;
    const TPaperFormat& format = kPaperFormats[size_t(index)];
    const bool landscape = RB_BlattQuer->isChecked();
    // The flag stops SizeEdited from re-choosing format and orientation while the two sides change
    // one after the other.
    updating_ = true;
    // In landscape the sides are swapped, so a format stored as width 210, height 297 gives width
    // 297, height 210.
    SE_BlattWidth->setValue(landscape ? format.Height : format.Width);
    SE_BlattHeight->setValue(landscape ? format.Width : format.Height);
    updating_ = false;
}

void TOptionsDlg::OrientationChosen() {
    if (updating_) return;
    const int w = SE_BlattWidth->value(), h = SE_BlattHeight->value();
    const bool landscape = RB_BlattQuer->isChecked();
    // Landscape means width at least height, so a square page already counts as landscape and is
    // not swapped.
    if ((landscape && w >= h) || (!landscape && w < h)) return;
    // Swapping sides, e.g. 297 × 210 turned portrait gives 210 × 297; the flag keeps SizeEdited
    // from running between the two setValue calls.
    updating_ = true;
    SE_BlattWidth->setValue(h);
    SE_BlattHeight->setValue(w);
    updating_ = false;
}

void TOptionsDlg::SizeEdited() {
    // Each edited side re-picks the format and orientation; the flag stops OrientationChosen from
    // swapping the sides back.
    if (updating_) return;
    updating_ = true;
    const int w = SE_BlattWidth->value(), h = SE_BlattHeight->value();
    CB_BlattFormat->setCurrentIndex(FindPaperFormat(w, h));
    (w < h ? RB_BlattHoch : RB_BlattQuer)->setChecked(true);
    updating_ = false;
}

void TOptionsDlg::SetGridButton(int tenths) {
    // Values below one tenth become 1, e.g. 0 shows "0.1 mm".
    tenths = std::max(tenths, 1);
    B_Raster->setText(GridCaption(tenths));
    B_Raster->setProperty("tenths", tenths);
}

void TOptionsDlg::GridChosen(int tenths) {
    // The "..." entry passes the current grid to the AskGrid hook; a missing hook or a false
    // answer keeps the button as it is.
    if (tenths <= 0) {
        tenths = B_Raster->property("tenths").toInt();
        if (!hooks_.AskGrid || !hooks_.AskGrid(tenths)) return;
    }
    SetGridButton(tenths);
}

// ---- directories --------------------------------------------------------------------------------

void TOptionsDlg::SetDefaultFolders() {
    // Points the template and form folders at subfolders of the settings folder, creating them
    // first if they do not exist.
    const QString templates = environment_.SettingsFolder + QStringLiteral("Templates/");
    const QString forms = environment_.SettingsFolder + QStringLiteral("Forms/");
    QDir().mkpath(templates);
    QDir().mkpath(forms);
    E_VerzVorlagen->setText(templates);
    E_VerzSBK->setText(forms);
}

// ---- hot keys -----------------------------------------------------------------------------------

void TOptionsDlg::ShowKey(int row) {
    QTreeWidgetItem* item = LB_Hotkeys->topLevelItem(row);
    // Rows past the environment's list have no key slot and are left as they are.
    if (!item || row >= int(environment_.HotkeyRows.size())) return;
    const int index = environment_.HotkeyRows[size_t(row)].Hotkey;
    // A negative slot marks the fixed select row, which always shows "ESC".
    if (index < 0) {
        item->setText(1, QStringLiteral("ESC"));
        return;
    }
    const QString& key = values_.Hotkeys[size_t(index)];
    item->setText(1, IsNoKey(key) ? kNoKey : key);
}

void TOptionsDlg::SelectHotkeyRow(int row) {
    if (QTreeWidgetItem* item = LB_Hotkeys->topLevelItem(row)) LB_Hotkeys->setCurrentItem(item);
}

int TOptionsDlg::SelectedHotkeyRow() const {
    return LB_Hotkeys->indexOfTopLevelItem(LB_Hotkeys->currentItem());
}

void TOptionsDlg::HotkeyRowChanged() {
    // The key button works only for rows with a key slot, so it is disabled for the select row and
    // when no row is selected.
    const int row = SelectedHotkeyRow();
    const bool editable = row >= 0 && row < int(environment_.HotkeyRows.size()) &&
                          environment_.HotkeyRows[size_t(row)].Hotkey >= 0;
    SB_Hotkey->setEnabled(editable);
    const QTreeWidgetItem* item = LB_Hotkeys->currentItem();
    SB_Hotkey->setText(item ? item->text(1) : QString());
}

bool TOptionsDlg::AssignHotkey(const QString& key) {
    const int row = SelectedHotkeyRow();
    if (row < 0 || row >= int(environment_.HotkeyRows.size())) return false;
    const int index = environment_.HotkeyRows[size_t(row)].Hotkey;
    if (index < 0) return false;
    // No key is stored as "-"; other keys are upper-cased, e.g. "b" becomes "B".
    const QString wanted = IsNoKey(key) ? QStringLiteral("-") : key.toUpper();
    if (wanted != QLatin1String("-")) {
        // A key already held by another slot, compared without case, is refused and nothing
        // changes.
        for (int i = 0; i < kHotkeyCount; ++i)
            if (i != index && values_.Hotkeys[size_t(i)].compare(wanted, Qt::CaseInsensitive) == 0)
                return false;
    }
    // Only values_ changes here; the result reaches the caller through Values.
    values_.Hotkeys[size_t(index)] = wanted;
    ShowKey(row);
    HotkeyRowChanged();
    return true;
}

// Rebuilt on each opening so the enabled entries match the keys assigned at that moment.
void TOptionsDlg::FillHotkeyMenu() {
    Popup_AZ->clear();
    QStringList keys{kNoKey};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QLatin1Char(c));
    for (char c = '0'; c <= '9'; ++c)
        keys << QString(QLatin1Char(c));
    const int row = SelectedHotkeyRow();
    // The selected row's own slot; -1 when no row with a slot is selected, so every used key is
    // disabled.
    const int own = row >= 0 && row < int(environment_.HotkeyRows.size())
                        ? environment_.HotkeyRows[size_t(row)].Hotkey
                        : -1;
    for (const QString& key : keys) {
        QAction* a = Popup_AZ->addAction(key);
        bool used = false;
        // An entry is disabled when another slot holds exactly that key; the "---" entry is never
        // disabled.
        for (int i = 0; i < kHotkeyCount && key != kNoKey; ++i)
            used = used || (i != own && values_.Hotkeys[size_t(i)] == key);
        a->setEnabled(!used);
        connect(a, &QAction::triggered, this, [this, key] { AssignHotkey(key); });
    }
}

bool TOptionsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LB_Hotkeys && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete clears the selected row's key; the event is consumed so the list does not handle
        // it.
        if (key->key() == Qt::Key_Delete) {
            AssignHotkey(QStringLiteral("-"));
            return true;
        }
        const QString text = key->text().toUpper();
        // A single letter or digit is assigned to the selected row and consumed, so the list does
        // not use it for searching; all other keys pass on.
        if (text.size() == 1 && ((text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z')) ||
                                 (text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')))) {
            AssignHotkey(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velto
