#pragma once
// TExportDlg: the choices of File > Export: the format (JPG, PNG, BMP, EMF, SVG), the
// resolution of pictures, black and white or colour (BMP), transparency (PNG) and the area
// (whole page, all elements, selected elements), with the size the picture will have.
#include "output/render_bitmap.h"

#include <QDialog>
#include <optional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSlider;

namespace velto {

enum class TExportFormat { Jpg, Png, Bmp, Emf, Svg };
enum class TExportAreaChoice { Page, Elements, Selection };

struct TExportChoice {
    TExportFormat Format = TExportFormat::Jpg;
    int Dpi = 150;
    bool BlackAndWhite = true; // used for BMP only
    bool Transparent = false;  // used for PNG only
    TExportAreaChoice Area = TExportAreaChoice::Page;
};

class TExportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinDpi = 20;
    static constexpr int kMaxDpi = 300;

    explicit TExportDlg(QWidget* parent = nullptr);

    // The areas the choices stand for: the page, and the elements and the selection when there
    // are any (without a selection "Selected elements only" cannot be chosen).
    void SetAreas(const TExportArea& page, std::optional<TExportArea> elements,
                  std::optional<TExportArea> selection);
    TExportChoice Choice() const;
    // The area of the current choice.
    TExportArea ChosenArea() const;
    // Size in pixels (or drawing units for EMF and SVG) of the current choice.
    QSize ChosenSize() const;
    void ApplyLanguage();

    // Controls, named as everywhere else.
    QGroupBox* GB_Format = nullptr;
    QRadioButton* RB_JPG = nullptr;
    QRadioButton* RB_PNG = nullptr;
    QRadioButton* RB_BMP = nullptr;
    QRadioButton* RB_EMF = nullptr;
    QRadioButton* RB_SVG = nullptr;
    QGroupBox* GB_Aufloesung = nullptr;
    QSlider* TrackBar = nullptr;
    QLabel* L_dpi = nullptr;
    QGroupBox* GB_Optionen = nullptr;
    QRadioButton* RB_SW = nullptr;
    QRadioButton* RB_Farbe = nullptr;
    QCheckBox* CB_Transparent = nullptr;
    QGroupBox* GB_Bereich = nullptr;
    QRadioButton* RB_Seite = nullptr;
    QRadioButton* RB_Elemente = nullptr;
    QRadioButton* RB_Markierung = nullptr;
    QLabel* L_OriginalCaption = nullptr;
    QLabel* L_Original = nullptr;
    QLabel* L_PixelCaption = nullptr;
    QLabel* L_Pixel = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancel = nullptr;

private:
    void FormatChanged();
    void UpdateLabels();
    bool IsVector() const;

    TExportArea page_;
    std::optional<TExportArea> elements_;
    std::optional<TExportArea> selection_;
    bool blackAndWhite_ = true; // the colour choice of BMP pictures
};

} // namespace velto
