#pragma once
// TVieleckDlg: the parameters of the special shapes with a dialog page each: polygon, star, grid
// and wave. It shows the values it is given and hands back the values of OK; the page shown at
// OK says which of the four shapes is chosen.
#include "editor/stock_shapes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace velto {

class TVieleckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVieleckDlg(QWidget* parent = nullptr);

    // The controls take the values; page 0..3 (polygon, star, grid, wave) is shown.
    void SetParams(const TSpecialShapeParams& params, int page);
    TSpecialShapeParams Params() const;
    // The page shown now (0..3).
    int PageIndex() const;

    QTabWidget* PageControl1;
    QSpinBox* SE_Ecken;
    QSpinBox* SE_WinkelOffset;
    QRadioButton* RB_VieleckLinie;
    QRadioButton* RB_VieleckPolygon;
    QSpinBox* SE_SternZacken;
    QSpinBox* SE_SternZackenTiefe;
    QSpinBox* SE_SternWinkelOffset;
    QRadioButton* RB_SternLinie;
    QRadioButton* RB_SternPolygon;
    QSpinBox* SE_TabSpalten;
    QSpinBox* SE_TabZeilen;
    QCheckBox* CB_TabRahmen;
    QCheckBox* CB_TabText;
    QSpinBox* SE_TabTextHoehe;
    QComboBox* CB_SchwingungTyp;
    QSpinBox* SE_SchwingungAnz;

private:
    QWidget* PolygonPage();
    QWidget* StarPage();
    QWidget* GridPage();
    QWidget* WavePage();
};

} // namespace velto
