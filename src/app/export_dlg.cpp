/*
 * Builds the export dialog and keeps its labels in step with its choices. The format buttons drive
 * FormatChanged, which enables only the options that format uses. Other changes go through
 * UpdateLabels, which shows the chosen area in millimetres and the output size from ChosenSize.
 * SetAreas supplies the three areas and disables the absent ones. Choice reads the final state
 * back as a TExportChoice.
 */
#include "app/export_dlg.h"

#include "base/translation_table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace velto {
namespace {

// 150 dpi lies in the slider's range of kMinDpi 20 to kMaxDpi 300.
constexpr int kDefaultDpi = 150;
// Ticks fall every 20 dpi; arrow keys move half a tick (10 dpi) and page keys a whole tick.
constexpr int kDpiTick = 20;

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TExportDlg::TExportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TExportDlg"));
    setModal(true);

    GB_Format = Named(new QGroupBox(this), "GB_Format");
    auto* formats = new QVBoxLayout(GB_Format);
    auto* formatGroup = new QButtonGroup(this);
    // Each tuple holds the member pointer to fill, the object name and the caption; the button
    // group makes the five formats exclusive.
    for (auto [button, name, caption] :
         {std::tuple{&RB_JPG, "RB_JPG", "JPG"}, {&RB_PNG, "RB_PNG", "PNG"},
          {&RB_BMP, "RB_BMP", "BMP"}, {&RB_EMF, "RB_EMF", "EMF"}, {&RB_SVG, "RB_SVG", "SVG"}}) {
        *button = Named(new QRadioButton(QString::fromLatin1(caption), GB_Format), name);
        formatGroup->addButton(*button);
        formats->addWidget(*button);
        // Only the button turned on calls FormatChanged, so a format change runs it once and not
        // again for the button turned off.
        connect(*button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) FormatChanged();
        });
    }

    GB_Aufloesung = Named(new QGroupBox(this), "GB_Aufloesung");
    auto* resolution = new QVBoxLayout(GB_Aufloesung);
    TrackBar = Named(new QSlider(Qt::Horizontal, GB_Aufloesung), "TrackBar");
    TrackBar->setRange(kMinDpi, kMaxDpi);
    TrackBar->setTickInterval(kDpiTick);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setSingleStep(kDpiTick / 2);
    TrackBar->setPageStep(kDpiTick);
    // The value is set before the valueChanged connection, so no label update runs yet.
    TrackBar->setValue(kDefaultDpi);
    L_dpi = Named(new QLabel(GB_Aufloesung), "L_dpi");
    resolution->addWidget(TrackBar);
    resolution->addWidget(L_dpi);
    connect(TrackBar, &QSlider::valueChanged, this, &TExportDlg::UpdateLabels);

    GB_Optionen = Named(new QGroupBox(this), "GB_Optionen");
    auto* options = new QVBoxLayout(GB_Optionen);
    RB_SW = Named(new QRadioButton(GB_Optionen), "RB_SW");
    RB_Farbe = Named(new QRadioButton(GB_Optionen), "RB_Farbe");
    CB_Transparent = Named(new QCheckBox(GB_Optionen), "CB_Transparent");
    options->addWidget(RB_SW);
    options->addWidget(RB_Farbe);
    options->addWidget(CB_Transparent);
    // RB_SW is checked before its toggled handler is connected, so blackAndWhite_ keeps its
    // default here.
    RB_SW->setChecked(true);
    connect(RB_SW, &QRadioButton::toggled, this, [this](bool on) {
        // The choice is stored only while BMP is the format. FormatChanged forces colour for every
        // other format, and that must not overwrite the choice BMP returns to.
        if (RB_BMP->isChecked()) blackAndWhite_ = on;
        UpdateLabels();
    });

    GB_Bereich = Named(new QGroupBox(this), "GB_Bereich");
    auto* area = new QVBoxLayout(GB_Bereich);
    RB_Seite = Named(new QRadioButton(GB_Bereich), "RB_Seite");
    RB_Elemente = Named(new QRadioButton(GB_Bereich), "RB_Elemente");
    RB_Markierung = Named(new QRadioButton(GB_Bereich), "RB_Markierung");
    for (QRadioButton* b : {RB_Seite, RB_Elemente, RB_Markierung}) {
        area->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) UpdateLabels();
        });
    }
    // This toggles RB_Seite, whose handler reaches UpdateLabels while L_Pixel is still null.
    RB_Seite->setChecked(true);

    auto* sizes = new QGridLayout;
    L_OriginalCaption = Named(new QLabel(this), "L_OriginalCaption");
    L_Original = Named(new QLabel(this), "L_Original");
    L_PixelCaption = Named(new QLabel(this), "L_PixelCaption");
    L_Pixel = Named(new QLabel(this), "L_Pixel");
    sizes->addWidget(L_OriginalCaption, 0, 0);
    sizes->addWidget(L_Original, 0, 1);
    sizes->addWidget(L_PixelCaption, 1, 0);
    sizes->addWidget(L_Pixel, 1, 1);

    B_OK = Named(new QPushButton(this), "B_OK");
    B_Cancel = Named(new QPushButton(this), "B_Cancel");
    B_OK->setDefault(true);
    connect(B_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancel);

    auto* grid = new QGridLayout;
    grid->addWidget(GB_Format, 0, 0, 2, 1);
    grid->addWidget(GB_Aufloesung, 0, 1);
    grid->addWidget(GB_Optionen, 1, 1);
    grid->addWidget(GB_Bereich, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(sizes);
    layout->addLayout(buttons);

    ApplyLanguage();
    // Checking JPG runs FormatChanged, which sets the enabled state of every option for the first
    // time, now that all widgets exist.
    RB_JPG->setChecked(true);
    // Until the caller sets real areas, the page is a default TExportArea and the other two areas
    // are absent, so only the whole page can be chosen.
    SetAreas(TExportArea{}, std::nullopt, std::nullopt);
}

void TExportDlg::ApplyLanguage() {
    setWindowTitle(GetText(7400));
    GB_Format->setTitle(GetText(7401));
    GB_Aufloesung->setTitle(GetText(7402));
    GB_Optionen->setTitle(GetText(7403));
    RB_SW->setText(GetText(7404));
    RB_Farbe->setText(GetText(7405));
    GB_Bereich->setTitle(GetText(7406));
    RB_Seite->setText(GetText(7407));
    RB_Elemente->setText(GetText(7408));
    RB_Markierung->setText(GetText(7409));
    L_OriginalCaption->setText(GetText(7410));
    L_PixelCaption->setText(GetText(7411));
    B_OK->setText(GetText(7412));
    B_Cancel->setText(GetText(7413));
    CB_Transparent->setText(GetText(7414));
}

void TExportDlg::SetAreas(const TExportArea& page, std::optional<TExportArea> elements,
                          std::optional<TExportArea> selection) {
    page_ = page;
    elements_ = elements;
    selection_ = selection;
    RB_Elemente->setEnabled(elements.has_value());
    RB_Markierung->setEnabled(selection.has_value());
    // A choice that is not possible now falls back to the whole page.
    if ((RB_Markierung->isChecked() && !selection) || (RB_Elemente->isChecked() && !elements))
        RB_Seite->setChecked(true);
    // The labels are redrawn even when the choice stayed the same, since the areas behind it may
    // have new sizes.
    UpdateLabels();
}

bool TExportDlg::IsVector() const {
    return RB_EMF->isChecked() || RB_SVG->isChecked();
}

void TExportDlg::FormatChanged() {
    const bool bmp = RB_BMP->isChecked();
    const bool png = RB_PNG->isChecked();
    const bool vector = IsVector();
    // PNG enables the group only for the transparency box, and BMP only for the colour buttons.
    GB_Optionen->setEnabled(bmp || png);
    RB_SW->setEnabled(bmp);
    RB_Farbe->setEnabled(bmp);
    CB_Transparent->setEnabled(png);
    // Every format but BMP is in colour; BMP shows the choice made for it.
    if (bmp)
        (blackAndWhite_ ? RB_SW : RB_Farbe)->setChecked(true);
    else
        RB_Farbe->setChecked(true);
    // EMF and SVG have no resolution, so the slider is disabled and the dpi and pixel values are
    // hidden.
    GB_Aufloesung->setEnabled(!vector);
    TrackBar->setEnabled(!vector);
    L_PixelCaption->setEnabled(!vector);
    L_Pixel->setEnabled(!vector);
    L_dpi->setVisible(!vector);
    L_Pixel->setVisible(!vector);
    UpdateLabels();
}

TExportArea TExportDlg::ChosenArea() const {
    // A checked choice whose area is absent falls back to the page.
    if (RB_Markierung->isChecked() && selection_) return *selection_;
    if (RB_Elemente->isChecked() && elements_) return *elements_;
    return page_;
}

QSize TExportDlg::ChosenSize() const {
    const TExportArea area = ChosenArea();
    // Vector sizes are tenths of a millimetre: 210.0 × 297.0 mm gives 2100 × 2970.
    if (IsVector())
        return {int(std::lround(area.WidthMm * 10)), int(std::lround(area.HeightMm * 10))};
    return ExportPixelSize(area, TrackBar->value());
}

void TExportDlg::UpdateLabels() {
    if (!L_Pixel) return; // still being built
    const TExportArea area = ChosenArea();
    // For example, an area of 210 × 297 mm reads "210.0 mm x 297.0 mm".
    L_Original->setText(QString::number(area.WidthMm, 'f', 1) + QStringLiteral(" mm x ") +
                        QString::number(area.HeightMm, 'f', 1) + QStringLiteral(" mm"));
    L_dpi->setText(QString::number(TrackBar->value()) + QStringLiteral(" dpi"));
    const QSize size = ChosenSize();
    L_Pixel->setText(QString::number(size.width()) + QStringLiteral(" x ") +
                     QString::number(size.height()));
}

TExportChoice TExportDlg::Choice() const {
    TExportChoice c;
    // With no format button checked, JPG is reported.
    c.Format = RB_PNG->isChecked()   ? TExportFormat::Png
               : RB_BMP->isChecked() ? TExportFormat::Bmp
               : RB_EMF->isChecked() ? TExportFormat::Emf
               : RB_SVG->isChecked() ? TExportFormat::Svg
                                     : TExportFormat::Jpg;
    // The slider value is reported for EMF and SVG too, though ChosenSize does not use it there.
    c.Dpi = TrackBar->value();
    // Each flag is true only for its own format, whatever its control shows.
    c.BlackAndWhite = c.Format == TExportFormat::Bmp && RB_SW->isChecked();
    c.Transparent = c.Format == TExportFormat::Png && CB_Transparent->isChecked();
    c.Area = RB_Markierung->isChecked() && selection_ ? TExportAreaChoice::Selection
             : RB_Elemente->isChecked() && elements_  ? TExportAreaChoice::Elements
                                                      : TExportAreaChoice::Page;
    return c;
}

} // namespace velto
