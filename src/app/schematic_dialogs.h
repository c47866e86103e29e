#pragma once
// The dialogs of the schematic tools: the parts-list window with its export and table dialogs,
// the renumber dialog, the contact mirror and the three cross-reference lists. Each shows what
// the core of src/tools computes; the main window's TSchematicTools opens them.
#include "model/element.h"
#include "tools/contact_mirror.h"
#include "tools/cross_reference_lists.h"
#include "tools/parts_list.h"
#include "tools/renumber.h"
#include "tools/table_builder.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace velto {

struct TSListSettings;

// Runs a dialog modally (the main window's RunDialog; tests drive it).
using TRunDialog = std::function<int(QDialog&)>;

// ---- the table dialog (parts list and table of contents) ---------------------------------------

class TSListGenerateDlg : public QDialog {
    Q_OBJECT
public:
    // contents: the table-of-contents form (its captions and the "ARIAL" default).
    TSListGenerateDlg(QWidget* parent, TSListSettings& settings, bool contents, int rows,
                      int pageHeightMm);
    // The table style and the rows per table as chosen.
    TTableStyle Style() const;
    int RowsPerTable() const;
    void UpdateBreaks();

    QFontComboBox* CB_Font;
    QSpinBox* SE_FontSize;
    QCheckBox* CB_Rahmen;
    QCheckBox* CB_Schatten;
    QCheckBox* CB_Lines;
    QCheckBox* CB_Alternate;
    QGroupBox* GB_Hoehe;
    QRadioButton* RB_Umbruch_Auto;
    QRadioButton* RB_Umbruch_Manuell;
    QSpinBox* SE_Umbruch_Zeilen;
    QLabel* L_Maximum;
    QLabel* L_Umbruch;
    QPushButton* Button1;

private:
    void Store();
    TSListSettings& settings_;
    int rows_;
    int pageHeightMm_;
};

// ---- the export dialog ----------------------------------------------------------------------

class TSListExportDlg : public QDialog {
    Q_OBJECT
public:
    // save: asks for the file name ("" cancels) and writes; false when the write failed.
    TSListExportDlg(QWidget* parent, const TPartsList& list, TSListSettings& settings,
                    std::function<bool(const QByteArray&)> save);
    std::vector<QStringList> Rows() const;
    QByteArray Bytes() const;

    QRadioButton* RB_Semikolon;
    QRadioButton* RB_Tab;
    QCheckBox* CB_Feldnamen;
    QCheckBox* CB_Leerzeilen;
    QTableWidget* StringGrid1;
    QPushButton* OKBtn;

private:
    void Refresh();
    const TPartsList& list_;
    TSListSettings& settings_;
    std::function<bool(const QByteArray&)> save_;
};

// ---- the parts-list window ------------------------------------------------------------------

struct TPartsListSource {
    std::vector<TPartsListEntry> Entries;
    QString FilePath;
    QStringList PageNames; // of the chosen pages
    int PageHeightMm = 210;
};

class TSListForm : public QDialog {
    Q_OBJECT
public:
    TSListForm(QWidget* parent, TPartsListSource source, TSListSettings& settings,
               TRunDialog run);
    // Built every time an option changes.
    const TPartsList& List() const { return list_; }
    void Rebuild();
    // A table built by "Paste" that the page is to place (null: none).
    TElementPtr TakeTable() { return std::move(table_); }

    // Dialog actions that need the outside world; tests replace them.
    std::function<QString(const QString& filter, const QString& proposed)> SaveFileName;
    std::function<QString(const QString& filter)> OpenFileName;
    std::function<void(const QString& text)> Inform;
    std::function<void(const QString& text)> Fail; // a file that cannot be read or written

    QCheckBox* CB_Werte;
    QCheckBox* CB_Dateidaten;
    QCheckBox* CB_Zusatz[4];
    QCheckBox* CB_Vert;
    QCheckBox* CB_Horz;
    QRadioButton* RB_Anzahl;
    QRadioButton* RB_Alphabet;
    QFontComboBox* CB_Font;
    QSpinBox* SE_FontSize;
    QSlider* TrackBar1; // width of the identifier column while summarising
    QSpinBox* SE_Oben;
    QSpinBox* SE_Links;
    QRadioButton* RB_Hoch;
    QRadioButton* RB_Quer;
    QTextEdit* RichEdit1;
    QLabel* L_Status;
    QPushButton* B_Print;
    QPushButton* B_Kopieren;
    QPushButton* B_Save;
    QPushButton* B_Open;
    QPushButton* B_Exportieren;
    QPushButton* B_AufBlatt;
    QPushButton* B_Close;

private:
    void Print();
    void Copy();
    void SaveRtf();
    void OpenRtf();
    void Export();
    void MakeTable();
    void Store();
    TPartsListSource source_;
    TSListSettings& settings_;
    TRunDialog run_;
    TPartsList list_;
    TElementPtr table_;
    bool building_ = false;
    double lowerWidth_ = 0; // widest single identifier, in pixels
    double widthRatio_ = 1; // identifier column width / lowerWidth_, kept when the font changes
};

// Breaks a list of identifiers joined by ", " after the last ", " that fits width (measured by
// measure): each part but the last ends with ",". A part that cannot break stays whole.
QStringList BreakIdentifierList(const QString& list, double width,
                                const std::function<double(const QString&)>& measure);

// ---- renumbering ----------------------------------------------------------------------------

class TAutoNumDlg : public QDialog {
    Q_OBJECT
public:
    TAutoNumDlg(QWidget* parent, bool selection);
    TRenumberOptions Options() const;

    QRadioButton* RB_Keine;
    QRadioButton* RB_Hoch;
    QRadioButton* RB_Links;
    QSpinBox* SE_Raster;
    QCheckBox* CB_NurMarkierte;
    QLineEdit* E_Bezeichner;
    QSpinBox* SE_Start;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// ---- contact mirror -------------------------------------------------------------------------

class TKontaktspiegelDlg : public QDialog {
    Q_OBJECT
public:
    // rows: the preview rows for the current options.
    TKontaktspiegelDlg(QWidget* parent, TContactMirrorSettings& settings,
                       std::function<std::vector<QStringList>(const TContactMirrorOptions&)> rows);
    TElementPtr TakeTable() { return std::move(table_); }
    void RefreshPreview();
    // The fields in the order of the list.
    std::vector<int> Fields() const;

    QCheckBox* Field[8]; // CB_Bez, CB_Kontakte, CB_Wert, CB_PageNo, CB_PageName, CB_RowCol,
                         // CB_BlattSpalte, CB_VDE1 (codes 1 to 8)
    QCheckBox* CB_Slash;
    QListWidget* LB1;
    QComboBox* CB_Zeile;
    QComboBox* CB_Spalte;
    QFontComboBox* CB_Font;
    QSpinBox* SE_FontSize;
    QCheckBox* CB_Rahmen;
    QCheckBox* CB_Lines;
    QCheckBox* CB_Alternate;
    QCheckBox* CB_Schatten;
    QTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void FieldToggled(int code, bool on);
    void Paste();
    void Store();
    TContactMirrorSettings& settings_;
    std::function<std::vector<QStringList>(const TContactMirrorOptions&)> rows_;
    TElementPtr table_;
};

// ---- the read-only lists --------------------------------------------------------------------

class TChildlisteDlg : public QDialog {
    Q_OBJECT
public:
    // tree: the tree for (current page only, show contacts).
    TChildlisteDlg(QWidget* parent, std::function<std::vector<TPageNode>(bool, bool)> tree,
                   std::function<void(const QString&)> inform);
    void Rebuild();
    QString ClipboardText() const { return ParentChildClipboardText(tree_); }

    QCheckBox* CB_NurAktuelleSeite;
    QCheckBox* CB_Kontakte;
    QCheckBox* CB_FullExpand;
    QTreeWidget* TV_Childs;
    QPushButton* B_Clipboard;
    QPushButton* Button1;

private:
    std::function<std::vector<TPageNode>(bool, bool)> build_;
    std::function<void(const QString&)> inform_;
    std::vector<TPageNode> tree_;
};

// The contact list (4 columns) and the link list (5 columns): a grid and a clipboard button.
class TRowsListDlg : public QDialog {
    Q_OBJECT
public:
    TRowsListDlg(QWidget* parent, const QString& name, int caption, const QStringList& header,
                 std::vector<QStringList> rows, int clipboardCaption, int closeCaption,
                 int copiedMessage, std::function<void(const QString&)> inform);
    QString ClipboardText() const;

    QTableWidget* SG1;
    QPushButton* B_Clipboard; // Button2
    QPushButton* B_Close;

private:
    std::vector<QStringList> rows_;
};

} // namespace velto
