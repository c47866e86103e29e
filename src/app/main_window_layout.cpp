// The main window's layout: tool bars, library panel, tool column, drawing area with rulers,
// side panels, sheet tabs and status bar, with the names every control carries.
#include "app/main_window.h"

#include "app/sheet_tabs.h"
#include "base/translation_table.h"
#include "editor/origin_button.h"
#include "editor/ruler.h"
#include "editor/scroll_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {
namespace {

// Makes a bare QWidget owned by parent through Qt parenting and gives it an object name read as
// Latin-1, so only plain Latin-1 names keep their spelling.
QWidget* namedWidget(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Unlike namedWidget, this also places the label in layout; the layout hands it to the widget the
// layout belongs to.
QLabel* namedLabel(const char* name, QWidget* parent, QLayout* layout) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

} // namespace

// ---- layout ---------------------------------------------------------------------------------

void TForm1::BuildLayout() {
    // The central widget holds a column with no margins or gaps: tool bar row, then the splitter,
    // then the sheet tabs, top to bottom in the order they are added.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    // BuildToolBars creates Panel4, so it has to run before Panel4 is put into the column.
    BuildToolBars();
    column->addWidget(Panel4);

    // Splitter1 must exist before BuildLibraryPanel, which uses it as the library panel's parent;
    // its pane 0 is the library and pane 1 the work area.
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    BuildLibraryPanel(); // Bibo_panel with ScrollBox_Bibo and P_BiboChildren
    Splitter1->addWidget(Bibo_panel);

    // The work area is a row with the tool column fixed at the left and the side-panel splitter
    // taking the rest.
    auto* work = new QWidget(Splitter1);
    auto* workRow = new QHBoxLayout(work);
    workRow->setContentsMargins(0, 0, 0, 0);
    workRow->setSpacing(0);
    P_Modus = namedWidget("P_Modus", work);
    auto* modusLayout = new QVBoxLayout(P_Modus);
    modusLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch below the vertical tool bar keeps its buttons at the top of the column.
    TB_Modus = new QToolBar(P_Modus);
    TB_Modus->setObjectName(QStringLiteral("TB_Modus"));
    TB_Modus->setOrientation(Qt::Vertical);
    modusLayout->addWidget(TB_Modus);
    modusLayout->addStretch(1);
    workRow->addWidget(P_Modus);

    // Splitter_Panels has to exist before BuildDrawingArea, which gives Panel1 this splitter as
    // its parent.
    Splitter_Panels = new QSplitter(Qt::Horizontal, work);
    Splitter_Panels->setObjectName(QStringLiteral("Splitter_Panels"));
    BuildDrawingArea();
    Splitter_Panels->addWidget(Panel1);
    // The three side panels become splitter panes 1 to 3 behind Panel1 and start hidden; writing
    // through the member pointer stores each new widget in its field.
    for (auto [panel, name] : {std::pair{&P_Suchen, "P_Suchen"},
                               {&P_Eigenschaften, "P_Eigenschaften"},
                               {&P_Pages, "P_Pages"}}) {
        *panel = namedWidget(name, Splitter_Panels);
        (*panel)->hide();
        Splitter_Panels->addWidget(*panel);
    }
    // Pane 0 is Panel1, so extra width goes to the drawing area while the side panels keep their
    // width.
    Splitter_Panels->setStretchFactor(0, 1);
    workRow->addWidget(Splitter_Panels, 1);
    Splitter1->addWidget(work);
    // Pane 1 is the work area, so resizing the window leaves the library panel's width as it is.
    Splitter1->setStretchFactor(1, 1);
    column->addWidget(Splitter1, 1);

    // BuildSheetTabs takes centralWidget() as parent, which exists only because setCentralWidget
    // ran above.
    BuildSheetTabs();
    column->addWidget(Panel_Tabs);
    BuildStatusBar();
    // The menus come first: the tool bars and the tool column show their commands.
    BuildMainMenu();
    BuildToolBarButtons();
    BuildToolColumn();
}

// ToolBar1 with 32×32 icons sits at the left and the stretch pushes ToolBar2 to the right edge;
// Panel4 moves from the window to the central widget when BuildLayout adds it to the column.
void TForm1::BuildToolBars() {
    Panel4 = namedWidget("Panel4", this);
    auto* row = new QHBoxLayout(Panel4);
    row->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(Panel4);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar2 = new QToolBar(Panel4);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    row->addWidget(ToolBar1);
    row->addStretch(1);
    row->addWidget(ToolBar2);
}

// Panel1 stacks the two banners above Panel8, which gets all remaining height; StrongFocus lets it
// take keyboard focus by both Tab and click.
void TForm1::BuildDrawingArea() {
    Panel1 = namedWidget("Panel1", Splitter_Panels);
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both banners are white on black and start hidden.
    for (auto [bar, name] :
         {std::pair{&Panel_Formblatt, "Panel_Formblatt"}, {&Panel_BTEditor, "Panel_BTEditor"}}) {
        *bar = namedWidget(name, Panel1);
        (*bar)->setStyleSheet(QStringLiteral("background: black; color: white;"));
        (*bar)->hide();
        column->addWidget(*bar);
    }
    // The 2×2 grid puts the origin button in the corner, the rulers along the top and left, and
    // the scroll box in the remaining cell; because the button is fixed at the ruler thickness
    // both ways, the rulers line up with the scroll box edges.
    Panel8 = namedWidget("Panel8", Panel1);
    auto* grid = new QGridLayout(Panel8);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    SB_Nullpunkt = new TOriginButton(Panel8);
    SB_Nullpunkt->setFixedSize(TRuler::kThickness, TRuler::kThickness);
    PB_Horz = new TRuler(Qt::Horizontal, Panel8);
    PB_Horz->setObjectName(QStringLiteral("PB_Horz"));
    PB_Vert = new TRuler(Qt::Vertical, Panel8);
    PB_Vert->setObjectName(QStringLiteral("PB_Vert"));
    ScrollBox_Editor = new TScrollBoxEx(Panel8);
    ScrollBox_Editor->setObjectName(QStringLiteral("ScrollBox_Editor"));
    ScrollBox_Editor->setFrameShape(QFrame::NoFrame);
    grid->addWidget(SB_Nullpunkt, 0, 0);
    grid->addWidget(PB_Horz, 0, 1);
    grid->addWidget(PB_Vert, 1, 0);
    grid->addWidget(ScrollBox_Editor, 1, 1);
    column->addWidget(Panel8, 1);
    // BuildOriginMenu gives the menu SB_Nullpunkt as parent, so it must come after the button is
    // created.
    BuildOriginMenu();
    ConnectDrawingArea();
}

// Each of the four entries stores its new QAction in the named member through the pointer, takes
// its object name from the table and its caption from GetText with the message number.
void TForm1::BuildOriginMenu() {
    Popup_KoordinatenUrsprung = new QMenu(SB_Nullpunkt);
    Popup_KoordinatenUrsprung->setObjectName(QStringLiteral("Popup_KoordinatenUrsprung"));
    const struct {
        QAction** action;
        const char* name;
        int message;
    } entries[] = {{&Obenlinks1, "Obenlinks1", 2700},
                   {&Untenlinks1, "Untenlinks1", 2701},
                   {&Obenrechts1, "Obenrechts1", 2702},
                   {&Untenrechts1, "Untenrechts1", 2703}};
    for (const auto& entry : entries) {
        *entry.action = Popup_KoordinatenUrsprung->addAction(GetText(entry.message));
        (*entry.action)->setObjectName(QString::fromLatin1(entry.name));
    }
}

// Two buttons come first, and the tab bar takes the rest of the row.
void TForm1::BuildSheetTabs() {
    Panel_Tabs = namedWidget("Panel_Tabs", centralWidget());
    auto* row = new QHBoxLayout(Panel_Tabs);
    row->setContentsMargins(0, 0, 0, 0);
    SB_GotoPage = new QToolButton(Panel_Tabs);
    SB_GotoPage->setObjectName(QStringLiteral("SB_GotoPage"));
    SB_NeuesBlatt = new QToolButton(Panel_Tabs);
    SB_NeuesBlatt->setObjectName(QStringLiteral("SB_NeuesBlatt"));
    Blatt_Tabs = new TSheetTabs(Panel_Tabs);
    Blatt_Tabs->setObjectName(QStringLiteral("Blatt_Tabs"));
    // RoundedSouth draws the tabs for a bar along the bottom edge; without expanding, each tab
    // keeps its text width.
    Blatt_Tabs->setShape(QTabBar::RoundedSouth);
    Blatt_Tabs->setExpanding(false);
    connect(Blatt_Tabs, &QTabBar::currentChanged, this, &TForm1::Blatt_TabsChange);
    row->addWidget(SB_GotoPage);
    row->addWidget(SB_NeuesBlatt);
    row->addWidget(Blatt_Tabs, 1);
}

// Builds four status sections, each with a minimum width and a padded row of labels, then three
// key labels at the right end.
void TForm1::BuildStatusBar() {
    LMDStatusBar = new QStatusBar(this);
    LMDStatusBar->setObjectName(QStringLiteral("LMDStatusBar"));
    setStatusBar(LMDStatusBar);
    // Stores the new section in the member passed by reference and returns its row so the caller
    // can add labels to it.
    auto panel = [this](QWidget*& p, const char* name, int minimumWidth) {
        p = namedWidget(name, LMDStatusBar);
        p->setMinimumWidth(minimumWidth);
        auto* row = new QHBoxLayout(p);
        row->setContentsMargins(4, 0, 4, 0);
        LMDStatusBar->addWidget(p);
        return row;
    };
    QHBoxLayout* row = panel(SCP_1, "SCP_1", 180);
    Label1 = namedLabel("Label1", SCP_1, row);
    Label1->setText(QStringLiteral("X:"));
    L_KX = namedLabel("L_KX", SCP_1, row);
    Label2 = namedLabel("Label2", SCP_1, row);
    Label2->setText(QStringLiteral("Y:"));
    L_KY = namedLabel("L_KY", SCP_1, row);
    row = panel(SCP_2, "SCP_2", 180);
    Label3 = namedLabel("Label3", SCP_2, row);
    Label3->setText(QStringLiteral("dX:"));
    L_DX = namedLabel("L_DX", SCP_2, row);
    Label4 = namedLabel("Label4", SCP_2, row);
    Label4->setText(QStringLiteral("dY:"));
    L_DY = namedLabel("L_DY", SCP_2, row);
    // Only the dX and dY captions are hidden; L_DX and L_DY stay in the layout.
    Label3->hide();
    Label4->hide();
    row = panel(SCP_3, "SCP_3", 90);
    L_Massstab = namedLabel("L_Massstab", SCP_3, row);
    L_Einheit = namedLabel("L_Einheit", SCP_3, row);
    row = panel(SCP_4, "SCP_4", 200);
    L_Raster = namedLabel("L_Raster", SCP_4, row);
    L_Zoomfaktor = namedLabel("L_Zoomfaktor", SCP_4, row);
    // Each coordinate value keeps at least 60 pixels, so a change of digits within that width does
    // not resize its section.
    for (QLabel* label : {L_KX, L_KY, L_DX, L_DY})
        label->setMinimumWidth(60);
    // The scale, unit, grid and zoom labels answer clicks: they turn red under the mouse.
    for (QLabel* label : {L_Massstab, L_Einheit, L_Raster, L_Zoomfaktor})
        label->setStyleSheet(QStringLiteral("QLabel:hover { color: red; }"));
    // Events of the zoom label also pass through this window's eventFilter.
    L_Zoomfaktor->installEventFilter(this);
    // Permanent widgets sit at the right end of the status bar and are not covered by temporary
    // messages.
    for (auto [label, name] : {std::pair{&L_Key_STRG, "L_Key_STRG"},
                               {&L_Key_SHIFT, "L_Key_SHIFT"},
                               {&L_Key_ALT, "L_Key_ALT"}}) {
        *label = new QLabel(LMDStatusBar);
        (*label)->setObjectName(QString::fromLatin1(name));
        LMDStatusBar->addPermanentWidget(*label);
    }
}

} // namespace velto
