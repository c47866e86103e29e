#pragma once
// TOptionsDlg: the general settings ("Settings" > "General settings..."): a tree of eight pages
// (general, display, directories, library, grid, autosave, new page, hot keys). It edits a copy
// of the values; the main window applies the copy on OK and drops it on Cancel.
#include "base/settings.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace velto {

// Everything the dialog edits.
struct TOptionsValues {
    TGeneralSettings General; // display, folders, grid, autosave, scaling
    TBlattDefault NewPage;
    QString BiboDir;
    THotkeys Hotkeys;
    // Settings of the drawing.
    bool PageNumbers = true;
    bool ComponentPageNumbers = false;
    QString ComponentPrefix;
};

// One row of the hot-key list: a tool button's hint and its index in the hot keys (-1: the
// select tool, whose key is fixed).
struct THotkeyRow {
    QString Hint;
    int Hotkey = -1;
};

// What the dialog asks of its surroundings; tests put their own.
struct TOptionsHooks {
    std::function<QString(const QString& title, const QString& start)> ChooseFolder;
    std::function<QString(const QString& folder)> ChooseFormSheet;
    std::function<void(const QString& folder)> OpenFolder;
    std::function<QMessageBox::StandardButton(const QString& text,
                                              QMessageBox::StandardButtons buttons)>
        Ask;
    std::function<void(const QString& text)> Inform;
    // The grid of new pages, in tenths of a millimetre, for the "..." entry; false: cancelled.
    std::function<bool(int& tenths)> AskGrid;
};

// What the dialog needs to know of the running program.
struct TOptionsEnvironment {
    QString SettingsFolder; // ends with a separator
    int ScreenPPI = 96;     // the screen's own scaling
    bool RunningDirect2D = true;
    bool RunningBitmapScaling = true;
    std::vector<THotkeyRow> HotkeyRows;
};

// No Q_OBJECT: the dialog needs no signals or slots of its own.
class TOptionsDlg : public QDialog {
public:
    static constexpr int kPageCount = 8;
    static constexpr int kGridPage = 4;
    // The screen scalings the list offers after "Automatic", in pixels per inch.
    static constexpr int kScalings[] = {96, 120, 144, 168, 192};

    TOptionsDlg(const TOptionsEnvironment& environment, TOptionsHooks hooks,
                QWidget* parent = nullptr);

    void SetValues(const TOptionsValues& values);
    TOptionsValues Values() const;
    void ShowPage(int page);
    int CurrentPage() const;
    void SelectHotkeyRow(int row);
    int SelectedHotkeyRow() const;
    // Gives the selected row the key ("-" or empty: none); refused (false) when another row has
    // it already or the row is the select tool's.
    bool AssignHotkey(const QString& key);

    QTreeWidget* TV_Tabs;
    QLabel* Panel1; // header: the chosen page's name
    QStackedWidget* PageControl1;
    // General.
    QCheckBox* CB_Blatt_Seitennummer;
    QCheckBox* CB_Bauteil_Seitennummer;
    QLineEdit* E_Bauteil_Seitennummer_Prefix;
    QCheckBox* CB_BMPZLib;
    QCheckBox* CB_AlteDialoge;
    QCheckBox* CB_MoveBezWertmitALT;
    QCheckBox* CB_Dateiinfo;
    // Display.
    QRadioButton* RB_D2D;
    QRadioButton* RB_GDI;
    QCheckBox* CB_GDIPoints;
    QCheckBox* CB_TextGlaetten;
    QComboBox* CB_UserScaling;
    QCheckBox* CB_BitmapScaling;
    QCheckBox* CB_BKWhite;
    // Directories.
    QLineEdit* E_VerzSPL;
    QLineEdit* E_VerzExport;
    QLineEdit* E_VerzVorlagen;
    QLineEdit* E_VerzSBK;
    QPushButton* Button7;
    // Library.
    QLabel* L_BiboDir;
    QPushButton* B_BiboChange;
    QPushButton* B_BiboReset;
    QPushButton* B_BiboExplorer;
    // Grid.
    QComboBox* CB_Kontrast;
    QComboBox* CB_RasterMarkierung;
    QRadioButton* RB_LinienRaster;
    QRadioButton* RB_PunktRaster;
    QCheckBox* CB_GridOverBK;
    // Autosave.
    QCheckBox* RB_AutoSave;
    QSpinBox* SE_Zyklus;
    QCheckBox* CB_DateiBackup;
    // New page.
    QComboBox* CB_BlattFormat;
    QRadioButton* RB_BlattQuer;
    QRadioButton* RB_BlattHoch;
    QSpinBox* SE_BlattWidth;
    QSpinBox* SE_BlattHeight;
    QToolButton* B_Raster;
    QLineEdit* E_Formblatt;
    // Hot keys.
    QTreeWidget* LB_Hotkeys;
    QToolButton* SB_Hotkey;
    QMenu* Popup_AZ;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* GeneralPage();
    QWidget* DisplayPage();
    QWidget* DirectoriesPage();
    QWidget* LibraryPage();
    QWidget* GridPage();
    QWidget* AutosavePage();
    QWidget* NewPagePage();
    QWidget* HotkeysPage();
    // A folder field with its "..." button.
    QLineEdit* FolderField(QWidget* page, const char* name, const char* buttonName);
    void EngineChanged();
    void BitmapScalingChanged();
    void ScalingChosen(int index);
    void FormatChosen(int index);
    void OrientationChosen();
    void SizeEdited();
    void SetGridButton(int tenths);
    void GridChosen(int tag);
    void HotkeyRowChanged();
    void FillHotkeyMenu();
    void SetDefaultFolders();
    void ShowKey(int row);

    TOptionsEnvironment environment_;
    TOptionsHooks hooks_;
    TOptionsValues values_; // what the controls do not show (kept as given)
    bool updating_ = false;
};

} // namespace velto
