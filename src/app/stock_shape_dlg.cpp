/*
 * Builds the special-shape dialog as four tab pages and moves a TSpecialShapeParams in and out of
 * its controls. The constructor makes the pages in tab order (polygon, star, grid, wave), so tab
 * index, the page argument of SetParams and PageIndex all use the same 0..3 numbering. SetParams
 * clamps a copy and fills every control; Params reads every control back, whichever page is shown,
 * and the caller picks the shape from PageIndex.
 */
#include "app/stock_shape_dlg.h"

#include "base/translation_table.h"
#include "ui/dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velto {
namespace {

const QString kDegrees = QStringLiteral(" \u00B0");

// The pair "as line" / "as polygon" under a form.
void AddKindChoice(QFormLayout* form, QRadioButton* line, QRadioButton* polygon) {
    // The group is parented to the page widget, so it is freed with the page; QButtonGroup is
    // exclusive by default, so checking one button of the pair unchecks the other.
    auto* group = new QButtonGroup(form->parentWidget());
    group->addButton(line);
    group->addButton(polygon);
    form->addRow(line);
    form->addRow(polygon);
}

} // namespace

TVieleckDlg::TVieleckDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVieleckDlg"));
    setWindowTitle(GetText(7500));
    // The tab order set here is the page numbering that SetParams and PageIndex rely on.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(PolygonPage(), GetText(7502));
    PageControl1->addTab(StarPage(), GetText(7507));
    PageControl1->addTab(GridPage(), GetText(7513));
    PageControl1->addTab(WavePage(), GetText(7520));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(OkCancelButtons(this, 7501));
    // The pages must exist before this call, since SetParams writes to every control; default
    // params, after clamping, give the controls their start values and show the polygon page.
    SetParams({}, 0);
}

QWidget* TVieleckDlg::PolygonPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    using P = TSpecialShapeParams;
    // The spin ranges come from the limits of TSpecialShapeParams, so the controls cannot hand
    // back a corner count outside them.
    SE_Ecken = NamedSpin(page, "SE_Ecken", P::kMinCorners, P::kMaxCorners);
    SE_WinkelOffset = NamedSpin(page, "SE_WinkelOffset", 0, 360, kDegrees);
    form->addRow(GetText(7503), SE_Ecken);
    form->addRow(GetText(7504), SE_WinkelOffset);
    RB_VieleckLinie = NamedRadio(page, "RB_VieleckLinie", GetText(7505));
    RB_VieleckPolygon = NamedRadio(page, "RB_VieleckPolygon", GetText(7506));
    AddKindChoice(form, RB_VieleckLinie, RB_VieleckPolygon);
    return page;
}

QWidget* TVieleckDlg::StarPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    using P = TSpecialShapeParams;
    SE_SternZacken = NamedSpin(page, "SE_SternZacken", P::kMinCorners, P::kMaxCorners);
    SE_SternZackenTiefe = NamedSpin(page, "SE_SternZackenTiefe", 0, 100, QStringLiteral(" %"));
    SE_SternWinkelOffset = NamedSpin(page, "SE_SternWinkelOffset", 0, 360, kDegrees);
    form->addRow(GetText(7508), SE_SternZacken);
    form->addRow(GetText(7509), SE_SternZackenTiefe);
    form->addRow(GetText(7510), SE_SternWinkelOffset);
    RB_SternLinie = NamedRadio(page, "RB_SternLinie", GetText(7511));
    RB_SternPolygon = NamedRadio(page, "RB_SternPolygon", GetText(7512));
    AddKindChoice(form, RB_SternLinie, RB_SternPolygon);
    return page;
}

QWidget* TVieleckDlg::GridPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    using P = TSpecialShapeParams;
    SE_TabSpalten = NamedSpin(page, "SE_TabSpalten", 1, P::kMaxGridCells);
    SE_TabZeilen = NamedSpin(page, "SE_TabZeilen", 1, P::kMaxGridCells);
    CB_TabRahmen = NamedCheck(page, "CB_TabRahmen", GetText(7516));
    CB_TabText = NamedCheck(page, "CB_TabText", GetText(7517));
    // The lower bound is kMinTextPercent rather than 0 or 1.
    SE_TabTextHoehe = NamedSpin(page, "SE_TabTextHoehe", P::kMinTextPercent, 100);
    form->addRow(GetText(7514), SE_TabSpalten);
    form->addRow(GetText(7515), SE_TabZeilen);
    form->addRow(CB_TabRahmen);
    form->addRow(CB_TabText);
    auto* height = new QHBoxLayout;
    height->addWidget(SE_TabTextHoehe);
    height->addWidget(new QLabel(GetText(7519), page));
    form->addRow(GetText(7518), height);
    // The text height counts only while texts are added.
    connect(CB_TabText, &QCheckBox::toggled, SE_TabTextHoehe, &QWidget::setEnabled);
    return page;
}

QWidget* TVieleckDlg::WavePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    CB_SchwingungTyp = NamedCombo(page, "CB_SchwingungTyp");
    // The five entries are added in message order, so an entry's index is the WaveKind value that
    // SetParams and Params exchange.
    for (int message = 7522; message <= 7526; ++message)
        CB_SchwingungTyp->addItem(GetText(message));
    SE_SchwingungAnz = NamedSpin(page, "SE_SchwingungAnz", 1, TSpecialShapeParams::kMaxWaves);
    form->addRow(CB_SchwingungTyp);
    form->addRow(GetText(7521), SE_SchwingungAnz);
    return page;
}

// Clamp runs on a copy, so the params the caller passed stay as they were.
void TVieleckDlg::SetParams(const TSpecialShapeParams& params, int page) {
    TSpecialShapeParams p = params;
    p.Clamp();
    SE_Ecken->setValue(p.Corners);
    SE_WinkelOffset->setValue(p.PolygonAngle);
    (p.PolygonAsLine ? RB_VieleckLinie : RB_VieleckPolygon)->setChecked(true);
    SE_SternZacken->setValue(p.Points);
    SE_SternZackenTiefe->setValue(p.Depth);
    SE_SternWinkelOffset->setValue(p.StarAngle);
    (p.StarAsLine ? RB_SternLinie : RB_SternPolygon)->setChecked(true);
    SE_TabSpalten->setValue(p.Columns);
    SE_TabZeilen->setValue(p.Rows);
    CB_TabRahmen->setChecked(p.Frame);
    CB_TabText->setChecked(p.Labels);
    SE_TabTextHoehe->setValue(p.TextPercent);
    // setChecked emits toggled only when the state changes, so the connection in GridPage would
    // not enable the field when the box already had this state; enabling is therefore set
    // directly.
    SE_TabTextHoehe->setEnabled(p.Labels);
    CB_SchwingungTyp->setCurrentIndex(p.WaveKind);
    SE_SchwingungAnz->setValue(p.Waves);
    // The page is limited to the four tabs: 7 shows the wave page (3) and -1 the polygon page (0).
    PageControl1->setCurrentIndex(qBound(0, page, 3));
}

// Every page's values are read, not only the shown one's, so the caller gets a complete set
// whichever shape it picks through PageIndex.
TSpecialShapeParams TVieleckDlg::Params() const {
    TSpecialShapeParams p;
    p.Corners = SE_Ecken->value();
    p.PolygonAngle = SE_WinkelOffset->value();
    // PolygonAsLine is true only when the line button is checked; otherwise the polygon button is.
    p.PolygonAsLine = RB_VieleckLinie->isChecked();
    p.Points = SE_SternZacken->value();
    p.Depth = SE_SternZackenTiefe->value();
    p.StarAngle = SE_SternWinkelOffset->value();
    p.StarAsLine = RB_SternLinie->isChecked();
    p.Columns = SE_TabSpalten->value();
    p.Rows = SE_TabZeilen->value();
    p.Frame = CB_TabRahmen->isChecked();
    p.Labels = CB_TabText->isChecked();
    p.TextPercent = SE_TabTextHoehe->value();
    p.WaveKind = CB_SchwingungTyp->currentIndex();
    p.Waves = SE_SchwingungAnz->value();
    return p;
}

int TVieleckDlg::PageIndex() const {
    return PageControl1->currentIndex();
}

} // namespace velto
