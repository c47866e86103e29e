#pragma once
// TDruckVorschau: the print preview. One sheet tab per page; for the page shown the printer,
// scale, orientation, banner printing over several sheets, the skip switch and the offset
// (dragged in the preview or reset from a menu) are chosen, every change going straight into
// the page's print settings; the functions menu fits, centres and copies settings to all
// pages. Printing goes to a printer or to a PDF file with bookmarks and links.
#include "app/file_hooks.h"
#include "model/view_context.h"
#include "output/print_layout.h"

#include <QDialog>
#include <QPageLayout>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabBar;
class QToolButton;

namespace velto {

class TDocument;
class TSheetView;

// What the preview takes from the main window.
struct TPreviewSources {
    TDocument* Document = nullptr;
    int CurrentPage = 0;
    std::function<QString(int page)> PageName;                  // tabs and bookmarks
    std::function<TTextVariableResolver(int page)> Resolver;    // texts with variables
    TFileHooks* Hooks = nullptr;                                // file names, page choice
    std::function<void()> AllPagesChanged;                      // settings of every page changed
    std::function<int(QDialog&)> RunDialog;                     // the printer setup dialog
    // Stops (true) and resumes (false) the painting of the page editors: while a PDF file is
    // written its pages are drawn on other threads.
    std::function<void(bool pause)> PausePagePainting;
};

class TDruckVorschau : public QDialog {
    Q_OBJECT
public:
    explicit TDruckVorschau(TPreviewSources sources, QWidget* parent = nullptr);
    ~TDruckVorschau() override;

    void ApplyLanguage();
    // The page shown (its tab is selected).
    int ShownPage() const;
    void ShowPage(int index);
    // The print layout of a page as the preview holds it, and its paper (turned for the page).
    TPagePrint PrintOf(int page) const;
    QPageLayout PaperOf(int page) const;
    TPaperMetrics MetricsOf(int page, double dpi) const;
    // The number of pages whose drawing the paper cuts off.
    int CutOffCount() const;
    // Prints as the range controls say; false when refused, cancelled or failed (with a message).
    bool PrintNow();
    // The functions menu by tag (1, 2, 11, 12, 21 to 24, 31) and the reset menu.
    void ApplyFunction(int tag);
    void ApplyReset(TOffsetReset reset);
    // Moves the shown page's drawing by a distance in millimetres on the paper.
    void MoveOffset(double dxMm, double dyMm);

    // Controls, named as everywhere else.
    QComboBox* CB_Printer = nullptr;
    QPushButton* B_Setup = nullptr;
    QSlider* TB_Prozent = nullptr;
    QSpinBox* SE_Prozent = nullptr;
    QRadioButton* RB_1zu1 = nullptr;
    QRadioButton* RB_Frei = nullptr;
    QPushButton* B_OffsetReset = nullptr;
    QMenu* Popup_Reset = nullptr;
    QRadioButton* RB_Hoch = nullptr;
    QRadioButton* RB_Quer = nullptr;
    QRadioButton* RB_Auto = nullptr;
    QSpinBox* SE_PageX = nullptr;
    QSpinBox* SE_PageY = nullptr;
    QSpinBox* SE_Ueberlappung = nullptr;
    QCheckBox* CB_Skip = nullptr;
    QPushButton* B_Funktionen = nullptr;
    QMenu* Popup_Funktionen = nullptr;
    QRadioButton* RB_Aktuell = nullptr;
    QRadioButton* RB_All = nullptr;
    QRadioButton* RB_Auswahl = nullptr;
    QLineEdit* E_Auswahl = nullptr;
    QToolButton* B_Auswahl = nullptr;
    QPushButton* B_Print = nullptr;
    QPushButton* B_Close = nullptr;
    TSheetView* P_Seite = nullptr;
    QTabBar* Tabs = nullptr;
    QWidget* P_PageErrors = nullptr;
    QLabel* P_PageErrorsCount = nullptr;

private:
    void BuildControls();
    QWidget* BuildSideBar();
    void BuildMenus();
    void FillPrinters();
    void PrinterChanged();
    void SetupClick();
    // The shown page's settings into the controls, and the controls' values into the page.
    void LoadControls();
    void StoreControls();
    void StorePrint(int page, const TPagePrint& print);
    void Refresh();
    void ChoosePagesClick();
    std::vector<int> PagesToPrint(bool& refused);
    bool PrintToPdf(const std::vector<int>& pages);
    bool PrintToPrinter(const std::vector<int>& pages);
    QString JobTitle() const;
    // The banner overlap of the page leaves nothing for its next sheet.
    void ShowRefusedPage(int page);
    bool PdfChosen() const;

    TPreviewSources sources_;
    QPageLayout pdfPaper_;
    std::unique_ptr<QPrinter> printer_;
    bool loading_ = false; // controls are being filled: their signals change nothing
    QGroupBox* GB_Printer = nullptr;
    QGroupBox* GB_Scale = nullptr;
    QGroupBox* GB_Offset = nullptr;
    QGroupBox* GB_Orientation = nullptr;
    QGroupBox* GB_Banner = nullptr;
    QGroupBox* GB_Range = nullptr;
    QLabel* L_Columns = nullptr;
    QLabel* L_Rows = nullptr;
    QLabel* L_Overlap = nullptr;
    QLabel* L_PageErrors = nullptr;
};

} // namespace velto
