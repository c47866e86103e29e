// The print preview's window: its controls, menus, texts, and the page settings shown in them.
#include "app/print_preview.h"

#include "app/print_sheet_view.h"
#include "base/translation_table.h"
#include "document/document.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {
namespace {

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The functions menu: tag and message.
constexpr std::pair<int, int> kFunctions[] = {{1, 8030},  {2, 8031},  {11, 8032}, {12, 8033},
                                              {21, 8034}, {22, 8035}, {23, 8036}, {24, 8037},
                                              {31, 8038}};
// Each way of resetting the offset, paired with the message id of its menu text.
constexpr std::pair<TOffsetReset, int> kResets[] = {
    {TOffsetReset::SheetAtPaperEdge, 8040},
    {TOffsetReset::SheetAtPrintable, 8041},
    {TOffsetReset::PrintoutAtPrintable, 8042},
    {TOffsetReset::PrintoutAtPaperEdge, 8043}};

} // namespace

// The order of the steps matters. Controls come first because the menus are attached to
// B_OffsetReset and B_Funktionen. ApplyLanguage needs both the controls and the menus.
// FillPrinters ends in Refresh, which needs P_Seite and the error label. Adding the first tab
// emits currentChanged and loads page 0, and ShowPage then switches to the current page.
TDruckVorschau::TDruckVorschau(TPreviewSources sources, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("TDruckVorschau"));
    setModal(true);
    // A PDF file has no margins of its own: A4 without margins until the setup says otherwise.
    pdfPaper_ = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                            QPageLayout::Millimeter, QMarginsF());
    BuildControls();
    BuildMenus();
    ApplyLanguage();
    FillPrinters();
    for (int i = 0; i < sources_.Document->PageCount(); ++i)
        Tabs->addTab(sources_.PageName ? sources_.PageName(i) : QString::number(i + 1));
    E_Auswahl->setText(sources_.Document->PrintSelection);
    // The current page is the default print range.
    RB_Aktuell->setChecked(true);
    ShowPage(sources_.CurrentPage);
}

TDruckVorschau::~TDruckVorschau() = default;

void TDruckVorschau::BuildControls() {
    Tabs = Named(new QTabBar(this), "Tabs");
    Tabs->setShape(QTabBar::RoundedSouth);
    Tabs->setExpanding(false);
    // Changing the tab loads the controls from that page's stored settings.
    connect(Tabs, &QTabBar::currentChanged, this, [this] { LoadControls(); });
    P_Seite = new TSheetView(*this, *sources_.Document, this);
    P_Seite->Resolver = sources_.Resolver;

    auto* left = new QVBoxLayout;
    left->addWidget(P_Seite, 1);
    left->addWidget(Tabs);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(BuildSideBar());
    resize(900, 700);
}

QWidget* TDruckVorschau::BuildSideBar() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);

    GB_Printer = Named(new QGroupBox(side), "GB_Printer");
    auto* printer = new QVBoxLayout(GB_Printer);
    CB_Printer = Named(new QComboBox(GB_Printer), "CB_Printer");
    B_Setup = Named(new QPushButton(GB_Printer), "B_Setup");
    printer->addWidget(CB_Printer);
    printer->addWidget(B_Setup);
    connect(CB_Printer, &QComboBox::currentIndexChanged, this, [this] { PrinterChanged(); });
    connect(B_Setup, &QPushButton::clicked, this, [this] { SetupClick(); });

    GB_Scale = Named(new QGroupBox(side), "GB_Scale");
    auto* scale = new QGridLayout(GB_Scale);
    TB_Prozent = Named(new QSlider(Qt::Horizontal, GB_Scale), "TB_Prozent");
    SE_Prozent = Named(new QSpinBox(GB_Scale), "SE_Prozent");
    // The slider and the spin box get the same range, so neither clamps a value the other shows.
    TB_Prozent->setRange(TPagePrint::kMinScale, TPagePrint::kMaxScale);
    SE_Prozent->setRange(TPagePrint::kMinScale, TPagePrint::kMaxScale);
    SE_Prozent->setSuffix(QStringLiteral(" %"));
    RB_1zu1 = Named(new QRadioButton(GB_Scale), "RB_1zu1");
    RB_Frei = Named(new QRadioButton(GB_Scale), "RB_Frei");
    auto* scaleMode = new QButtonGroup(GB_Scale);
    scaleMode->addButton(RB_1zu1);
    scaleMode->addButton(RB_Frei);
    scale->addWidget(RB_1zu1, 0, 0);
    scale->addWidget(RB_Frei, 0, 1);
    scale->addWidget(TB_Prozent, 1, 0);
    scale->addWidget(SE_Prozent, 1, 1);
    // The slider and the spin edit show the same value.
    connect(TB_Prozent, &QSlider::valueChanged, SE_Prozent, &QSpinBox::setValue);
    // setValue with an unchanged value emits nothing, so the two connections stop after one round
    // trip.
    connect(SE_Prozent, &QSpinBox::valueChanged, TB_Prozent, &QSlider::setValue);
    // Only the spin box stores: a slider move reaches it through the spin box, so each change is
    // stored once.
    connect(SE_Prozent, &QSpinBox::valueChanged, this, [this] { StoreControls(); });
    // In the exclusive group, checking either button toggles RB_1zu1, so this one connection
    // covers both.
    connect(RB_1zu1, &QRadioButton::toggled, this, [this] { StoreControls(); });

    GB_Offset = Named(new QGroupBox(side), "GB_Offset");
    auto* offset = new QVBoxLayout(GB_Offset);
    B_OffsetReset = Named(new QPushButton(GB_Offset), "B_OffsetReset");
    offset->addWidget(B_OffsetReset);

    GB_Orientation = Named(new QGroupBox(side), "GB_Orientation");
    auto* orientation = new QVBoxLayout(GB_Orientation);
    RB_Hoch = Named(new QRadioButton(GB_Orientation), "RB_Hoch");
    RB_Quer = Named(new QRadioButton(GB_Orientation), "RB_Quer");
    RB_Auto = Named(new QRadioButton(GB_Orientation), "RB_Auto");
    for (QRadioButton* b : {RB_Hoch, RB_Quer, RB_Auto}) {
        orientation->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A switch of orientation toggles two buttons; only the one that turns on stores, so
            // the settings are written once.
            if (on) StoreControls();
        });
    }

    GB_Banner = Named(new QGroupBox(side), "GB_Banner");
    auto* banner = new QGridLayout(GB_Banner);
    L_Columns = new QLabel(GB_Banner);
    L_Rows = new QLabel(GB_Banner);
    L_Overlap = new QLabel(GB_Banner);
    SE_PageX = Named(new QSpinBox(GB_Banner), "SE_PageX");
    SE_PageY = Named(new QSpinBox(GB_Banner), "SE_PageY");
    SE_Ueberlappung = Named(new QSpinBox(GB_Banner), "SE_Ueberlappung");
    // At least one column and one row of sheets, with an overlap from 0 up to kMaxOverlap.
    SE_PageX->setRange(1, TPagePrint::kMaxBanner);
    SE_PageY->setRange(1, TPagePrint::kMaxBanner);
    SE_Ueberlappung->setRange(0, TPagePrint::kMaxOverlap);
    banner->addWidget(L_Columns, 0, 0);
    banner->addWidget(SE_PageX, 0, 1);
    banner->addWidget(L_Rows, 1, 0);
    banner->addWidget(SE_PageY, 1, 1);
    banner->addWidget(L_Overlap, 2, 0);
    banner->addWidget(SE_Ueberlappung, 2, 1);
    for (QSpinBox* box : {SE_PageX, SE_PageY, SE_Ueberlappung})
        connect(box, &QSpinBox::valueChanged, this, [this] { StoreControls(); });

    CB_Skip = Named(new QCheckBox(side), "CB_Skip");
    connect(CB_Skip, &QCheckBox::toggled, this, [this] { StoreControls(); });
    B_Funktionen = Named(new QPushButton(side), "B_Funktionen");

    GB_Range = Named(new QGroupBox(side), "GB_Range");
    auto* range = new QGridLayout(GB_Range);
    RB_Aktuell = Named(new QRadioButton(GB_Range), "RB_Aktuell");
    RB_All = Named(new QRadioButton(GB_Range), "RB_All");
    RB_Auswahl = Named(new QRadioButton(GB_Range), "RB_Auswahl");
    E_Auswahl = Named(new QLineEdit(GB_Range), "E_Auswahl");
    B_Auswahl = Named(new QToolButton(GB_Range), "B_Auswahl");
    B_Auswahl->setText(QStringLiteral("..."));
    range->addWidget(RB_Aktuell, 0, 0, 1, 3);
    range->addWidget(RB_All, 1, 0, 1, 3);
    range->addWidget(RB_Auswahl, 2, 0);
    range->addWidget(E_Auswahl, 2, 1);
    range->addWidget(B_Auswahl, 2, 2);
    connect(B_Auswahl, &QToolButton::clicked, this, [this] { ChoosePagesClick(); });
    // textEdited fires only for user input, so the setText in the constructor does not change the
    // range choice.
    connect(E_Auswahl, &QLineEdit::textEdited, this, [this] { RB_Auswahl->setChecked(true); });

    P_PageErrors = Named(new QWidget(side), "P_PageErrors");
    auto* errors = new QHBoxLayout(P_PageErrors);
    errors->setContentsMargins(0, 0, 0, 0);
    L_PageErrors = new QLabel(P_PageErrors);
    P_PageErrorsCount = Named(new QLabel(P_PageErrors), "P_PageErrorsCount");
    errors->addWidget(L_PageErrors);
    errors->addWidget(P_PageErrorsCount);
    errors->addStretch();

    B_Print = Named(new QPushButton(side), "B_Print");
    B_Close = Named(new QPushButton(side), "B_Close");
    connect(B_Print, &QPushButton::clicked, this, [this] { PrintNow(); });
    connect(B_Close, &QPushButton::clicked, this, &QDialog::accept);

    for (QWidget* w : std::initializer_list<QWidget*>{GB_Printer, GB_Scale, GB_Offset,
                                                      GB_Orientation, GB_Banner, CB_Skip,
                                                      B_Funktionen, GB_Range, P_PageErrors})
        column->addWidget(w);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Close);
    column->addLayout(buttons);
    return side;
}

void TDruckVorschau::BuildMenus() {
    Popup_Reset = Named(new QMenu(this), "Popup_Reset");
    // The texts stay empty here; ApplyLanguage fills them from the message id stored in each
    // action.
    for (auto [reset, message] : kResets) {
        QAction* a = Popup_Reset->addAction(QString());
        a->setData(message);
        // The init-capture copies the value into the lambda.
        connect(a, &QAction::triggered, this, [this, reset = reset] { ApplyReset(reset); });
    }
    B_OffsetReset->setMenu(Popup_Reset);
    Popup_Funktionen = Named(new QMenu(this), "Popup_Funktionen");
    for (auto [tag, message] : kFunctions) {
        // Puts separators before tags 11, 21 and 31, which gives the groups 1–2, 11–12, 21–24 and
        // 31.
        if (tag == 11 || tag == 21 || tag == 31) Popup_Funktionen->addSeparator();
        QAction* a = Popup_Funktionen->addAction(QString());
        a->setData(message);
        // The object names are Funktion plus the tag, for example Funktion21.
        a->setObjectName(QStringLiteral("Funktion") + QString::number(tag));
        connect(a, &QAction::triggered, this, [this, tag = tag] { ApplyFunction(tag); });
    }
    B_Funktionen->setMenu(Popup_Funktionen);
}

void TDruckVorschau::ApplyLanguage() {
    setWindowTitle(GetText(8000));
    GB_Printer->setTitle(GetText(8001));
    B_Setup->setText(GetText(8002));
    GB_Scale->setTitle(GetText(8003));
    RB_1zu1->setText(GetText(8004));
    RB_Frei->setText(GetText(8005));
    GB_Offset->setTitle(GetText(8006));
    B_OffsetReset->setText(GetText(8007));
    GB_Orientation->setTitle(GetText(8008));
    RB_Hoch->setText(GetText(8009));
    RB_Quer->setText(GetText(8010));
    RB_Auto->setText(GetText(8011));
    GB_Banner->setTitle(GetText(8012));
    L_Columns->setText(GetText(8013));
    L_Rows->setText(GetText(8014));
    L_Overlap->setText(GetText(8015));
    B_Funktionen->setText(GetText(8016));
    GB_Range->setTitle(GetText(8017));
    RB_Aktuell->setText(GetText(8018));
    RB_All->setText(GetText(8019));
    RB_Auswahl->setText(GetText(8020));
    B_Print->setText(GetText(8021));
    B_Close->setText(GetText(8022));
    L_PageErrors->setText(GetText(8023));
    CB_Skip->setText(GetText(8053));
    for (QMenu* menu : {Popup_Reset, Popup_Funktionen})
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) a->setText(GetText(a->data().toInt()));
    // Entry 0 is the PDF entry that FillPrinters adds before the system printers.
    if (CB_Printer->count() > 0) CB_Printer->setItemText(0, GetText(8024));
}

void TDruckVorschau::FillPrinters() {
    // The blocker suppresses currentIndexChanged during clear and fill, so PrinterChanged runs
    // exactly once, at the end.
    const QSignalBlocker block(CB_Printer);
    CB_Printer->clear();
    // A PDF file first, then the system's printers; the default printer is chosen.
    CB_Printer->addItem(GetText(8024));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    CB_Printer->addItems(printers);
    const int preferred = printers.indexOf(QPrinterInfo::defaultPrinterName());
    // The index is shifted by one for the PDF entry. For example, with printers [A, B] and B as
    // default, indexOf gives 1 and the combo box selects 2; with no matching default, indexOf
    // gives -1 and PDF is chosen.
    CB_Printer->setCurrentIndex(preferred >= 0 ? preferred + 1 : 0);
    PrinterChanged();
}

bool TDruckVorschau::PdfChosen() const {
    // Also true for -1, when the combo box is empty.
    return CB_Printer->currentIndex() <= 0;
}

void TDruckVorschau::PrinterChanged() {
    // The old printer is always released; for PDF printer_ stays null, and pdfPaper_ supplies the
    // paper.
    printer_.reset();
    if (!PdfChosen()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(CB_Printer->currentText());
        // The printer is looked up by the name shown in the combo box.
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    Refresh();
}

void TDruckVorschau::SetupClick() {
    // Used only when PDF is chosen; it starts from pdfPaper_ so the dialog shows the current PDF
    // paper.
    QPrinter pdf(QPrinter::HighResolution);
    QPrinter* printer = printer_.get();
    if (!printer) {
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageLayout(pdfPaper_);
        printer = &pdf;
    }
    QPageSetupDialog dialog(printer, this);
    // RunDialog, when given, runs the dialog in place of exec.
    const int result = sources_.RunDialog ? sources_.RunDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    // A real printer is changed by the dialog in place; the PDF layout must be copied back because
    // the local printer ends with this call.
    if (!printer_) pdfPaper_ = pdf.pageLayout();
    Refresh();
}

int TDruckVorschau::ShownPage() const {
    return Tabs->currentIndex();
}

void TDruckVorschau::ShowPage(int index) {
    // An invalid index falls back to the first page.
    if (index < 0 || index >= Tabs->count()) index = 0;
    // setCurrentIndex with the same index emits no currentChanged, so the controls are loaded
    // directly.
    if (Tabs->currentIndex() == index)
        LoadControls();
    else
        Tabs->setCurrentIndex(index);
}

TPagePrint TDruckVorschau::PrintOf(int page) const {
    return TPagePrint::Read(sources_.Document->Page(page).PrintSettings);
}

QPageLayout TDruckVorschau::PaperOf(int page) const {
    // Paper size and margins come from the printer or the PDF layout, and each page's own setting
    // then decides the orientation.
    QPageLayout paper = printer_ ? printer_->pageLayout() : pdfPaper_;
    const bool landscape = PrintOf(page).LandscapeFor(sources_.Document->Page(page));
    paper.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return paper;
}

TPaperMetrics TDruckVorschau::MetricsOf(int page, double dpi) const {
    return TPaperMetrics::FromLayout(PaperOf(page), dpi);
}

void TDruckVorschau::LoadControls() {
    const int page = ShownPage();
    if (page < 0) return;
    // While this is set, StoreControls ignores the change signals that each setValue and
    // setChecked below emits; otherwise the first one would store a mix of new and old values into
    // the page.
    loading_ = true;
    const TPagePrint p = PrintOf(page);
    SE_Prozent->setValue(p.Scale);
    TB_Prozent->setValue(p.Scale);
    (p.OneToOne ? RB_1zu1 : RB_Frei)->setChecked(true);
    TB_Prozent->setEnabled(!p.OneToOne);
    SE_Prozent->setEnabled(!p.OneToOne);
    (p.Orientation == TPrintOrientation::Portrait    ? RB_Hoch
     : p.Orientation == TPrintOrientation::Automatic ? RB_Auto
                                                     : RB_Quer)
        ->setChecked(true);
    SE_PageX->setValue(p.BannerColumns);
    SE_PageY->setValue(p.BannerRows);
    SE_Ueberlappung->setValue(p.Overlap);
    CB_Skip->setChecked(p.Skip);
    loading_ = false;
    // One refresh after all controls are set.
    Refresh();
}

void TDruckVorschau::StoreControls() {
    if (loading_) return;
    const int page = ShownPage();
    if (page < 0) return;
    // Starts from the stored settings, so fields that no control shows keep their values.
    TPagePrint p = PrintOf(page);
    p.Scale = SE_Prozent->value();
    p.OneToOne = RB_1zu1->isChecked();
    p.Orientation = RB_Hoch->isChecked()   ? TPrintOrientation::Portrait
                    : RB_Auto->isChecked() ? TPrintOrientation::Automatic
                                           : TPrintOrientation::Landscape;
    p.BannerColumns = SE_PageX->value();
    p.BannerRows = SE_PageY->value();
    p.Overlap = SE_Ueberlappung->value();
    p.Skip = CB_Skip->isChecked();
    TB_Prozent->setEnabled(!p.OneToOne);
    SE_Prozent->setEnabled(!p.OneToOne);
    StorePrint(page, p);
    Refresh();
}

void TDruckVorschau::StorePrint(int page, const TPagePrint& print) {
    TPrintSettings& stored = sources_.Document->Page(page).PrintSettings;
    const TPrintSettings record = print.Write();
    // An unchanged record leaves Modified untouched, for example when a signal repeats values
    // already stored.
    if (stored == record) return;
    stored = record;
    sources_.Document->Modified = true;
}

void TDruckVorschau::Refresh() {
    // Updates the count next to the error label and repaints the page view.
    P_PageErrorsCount->setText(QString::number(CutOffCount()));
    P_Seite->update();
}

} // namespace velto
