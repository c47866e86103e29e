/*
 * Builds the library panel's widgets and keeps its caption, path line and small buttons in step
 * with the TBibo that draws the cells. BuildControls must run first in the constructor, because it
 * creates bibo_ and every button that ApplyLanguage and UpdateButtons read. The setters pass
 * language, column and description changes on to bibo_ and then refresh the captions or the
 * buttons. Resizing recomputes both captions, because each one is cut to its button's width.
 */
#include "library/library_panel.h"
#include "library/library_panel_actions.h"

#include "base/translation_table.h"
#include "document/multi_language.h"
#include "library/bibo.h"
#include "library/bibo_children.h"
#include "library/bibo_search.h"
#include "library/cell_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the resource registration sits in this
// global function, which LibraryIcon calls before every resource read.
static void InitLibraryResources() {
    Q_INIT_RESOURCE(velto);
}

namespace velto {
namespace {

constexpr int kMaxCaptionSegments = 13;
constexpr int kCaptionSpare = 6;   // pixels kept free on SB_Bibo
constexpr int kPathLineSpare = 8;  // pixels kept free on the path line
constexpr int kIconSize = 20;

// A picture of the resources (":/library/NAME.svg" for a bare name), drawn at the button size.
QIcon LibraryIcon(const QString& name) {
    InitLibraryResources();
    // A name starting with ':' is taken as a full resource path, which is how the search icon
    // comes from ':/tools/' rather than the library folder.
    const QString path = name.startsWith(QLatin1Char(':'))
                             ? name
                             : QStringLiteral(":/library/") + name + QStringLiteral(".svg");
    QSvgRenderer renderer(path);
    QIcon icon;
    // The SVG is scaled into transparent pixmaps of 20 and 40 pixels, so QIcon has both the button
    // size and double size to choose from.
    for (int size : {kIconSize, 2 * kIconSize}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QToolButton* SmallButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(kIconSize, kIconSize));
    return button;
}

} // namespace

TLibraryPanel::TLibraryPanel(QWidget* host, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Bibo_panel"));
    BuildControls(host);
    BuildPopup();
    ApplyLanguage();
    UpdateButtons();
}

// Top to bottom: SB_Bibo with the tree button, the cell scroll area taking all spare height, the
// path line, then five small buttons with the search button pushed to the right by a stretch.
void TLibraryPanel::BuildControls(QWidget* host) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    auto* header = new QHBoxLayout;
    header->setSpacing(1);
    SB_Bibo = new QToolButton(this);
    SB_Bibo->setObjectName(QStringLiteral("SB_Bibo"));
    SB_Bibo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SB_Bibo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SB_Bibo->setPopupMode(QToolButton::DelayedPopup);
    SB_Bibo->setArrowType(Qt::NoArrow);
    SB_Bibo->setText(QStringLiteral("---"));
    SB_BiboTree = SmallButton(this, "SB_BiboTree");
    SB_BiboTree->setIcon(LibraryIcon(QStringLiteral("BIBOTREE")));
    header->addWidget(SB_Bibo, 1);
    header->addWidget(SB_BiboTree);
    column->addLayout(header);

    ScrollBox_Bibo = new QScrollArea(this);
    ScrollBox_Bibo->setObjectName(QStringLiteral("ScrollBox_Bibo"));
    ScrollBox_Bibo->setFrameShape(QFrame::StyledPanel);
    column->addWidget(ScrollBox_Bibo, 1);

    SB_Bibo_Name = new QToolButton(this);
    SB_Bibo_Name->setObjectName(QStringLiteral("SB_Bibo_Name"));
    SB_Bibo_Name->setAutoRaise(true);
    SB_Bibo_Name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SB_Bibo_Name->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(SB_Bibo_Name);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    SB_BiboSpaltenMinus = SmallButton(this, "SB_BiboSpaltenMinus");
    SB_BiboSpaltenMinus->setIcon(LibraryIcon(QStringLiteral("SPALTEMINUS")));
    SB_BiboSpaltenPlus = SmallButton(this, "SB_BiboSpaltenPlus");
    SB_BiboSpaltenPlus->setIcon(LibraryIcon(QStringLiteral("SPALTEPLUS")));
    SB_Hint = SmallButton(this, "SB_Hint");
    SB_BiboSeiteUp = SmallButton(this, "SB_BiboSeiteUp");
    SB_BiboSeiteUp->setIcon(LibraryIcon(QStringLiteral("SEITEUP")));
    SB_BiboSeiteDown = SmallButton(this, "SB_BiboSeiteDown");
    SB_BiboSeiteDown->setIcon(LibraryIcon(QStringLiteral("SEITEDOWN")));
    SB_BiboSuchen = SmallButton(this, "SB_BiboSuchen");
    SB_BiboSuchen->setIcon(LibraryIcon(QStringLiteral(":/tools/SUCHEN.svg")));
    for (QToolButton* b : {SB_BiboSpaltenMinus, SB_BiboSpaltenPlus, SB_Hint, SB_BiboSeiteUp,
                           SB_BiboSeiteDown})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(SB_BiboSuchen);
    column->addLayout(buttons);

    // Parented to host when one is given, so the children view can extend past the panel's edges;
    // without a host it lives inside the panel.
    auto* children = new TBiboChildrenView(host ? host : this);
    P_BiboChildren = children;
    bibo_ = new TBibo(*ScrollBox_Bibo, *children);
    bibo_->SetLanguage(language_, multiLanguage_);
    // Every change is written to the file at once; SaveLibraryPage returns early when no file is
    // loaded.
    bibo_->OnChange = [this] { SaveLibraryPage(); };
    bibo_->Confirm = [this](const QString& text) { return Hooks.Confirm(text); };
    bibo_->Inform = [this](const QString& text) { Hooks.Tell(text); };
    // The std::function is tested before the call, because calling an empty one throws; an unset
    // hook counts as no active editor.
    bibo_->ComponentEditorActive = [this] {
        return ComponentEditorActive && ComponentEditorActive();
    };
    // No context menu appears while the component editor is active; otherwise its entries are
    // enabled for the current state before it opens at the given screen point.
    bibo_->OnPopup = [this](QPoint globalPos) {
        if (ComponentEditorActive && ComponentEditorActive()) return;
        UpdatePopupStates();
        Bibo_Popup->popup(globalPos);
    };

    // pressed fires on mouse-down, before clicked, so a cell edit in progress ends before the
    // level menu is built.
    connect(SB_Bibo, &QToolButton::pressed, this, [this] { bibo_->LeaveEdit(); });
    connect(SB_Bibo, &QToolButton::clicked, this, [this] {
        // An empty folder argument makes FillLevelMenu show the loaded page's level; the menu
        // opens just below the button.
        FillLevelMenu();
        Popup_Bibo->popup(SB_Bibo->mapToGlobal(QPoint(0, SB_Bibo->height())));
    });
    connect(SB_BiboTree, &QToolButton::clicked, this, [this] { ShowTreeWindow(); });
    connect(SB_BiboSuchen, &QToolButton::clicked, this, [this] { ShowSearchWindow(); });
    connect(SB_Bibo_Name, &QToolButton::clicked, this, [this] {
        if (Hooks.OpenFolder && LibraryFileExists())
            Hooks.OpenFolder(QFileInfo(currentFile_).absolutePath());
    });
    connect(SB_BiboSeiteUp, &QToolButton::clicked, this, [this] { StepLibraryPage(false); });
    connect(SB_BiboSeiteDown, &QToolButton::clicked, this, [this] { StepLibraryPage(true); });
    connect(SB_BiboSpaltenMinus, &QToolButton::clicked, this, [this] { SB_BiboSpaltenClick(-1); });
    connect(SB_BiboSpaltenPlus, &QToolButton::clicked, this, [this] { SB_BiboSpaltenClick(1); });
    connect(SB_Hint, &QToolButton::clicked, this, [this] { SB_HintClick(); });

    Popup_Bibo = new QMenu(this);
    Popup_Bibo->setObjectName(QStringLiteral("Popup_Bibo"));
    Popup_Bibo->setToolTipsVisible(true);
}

void TLibraryPanel::ApplyLanguage() {
    SB_BiboSpaltenMinus->setToolTip(GetText(4207));
    SB_BiboSpaltenPlus->setToolTip(GetText(4206));
    SB_Hint->setToolTip(GetText(4208));
    SB_BiboSeiteUp->setToolTip(GetText(4209));
    SB_BiboSeiteDown->setToolTip(GetText(4210));
    SB_BiboSuchen->setToolTip(GetText(6000));
    SB_BiboTree->setToolTip(GetText(6002));
    UpdateHintPicture();
}

// Only the stored root and any open window change; the menu tree and the captions are not
// rescanned here.
void TLibraryPanel::SetRootFolder(const QString& root) {
    root_ = root;
    if (searchWindow_) searchWindow_->SetRoot(root_);
    if (treeWindow_) treeWindow_->SetRoot(root_);
}

// bibo_ always gets the language and the multi-language flag together; the caption is rebuilt
// because the localized page name changes with them.
void TLibraryPanel::SetLanguage(int language) {
    language_ = language;
    bibo_->SetLanguage(language_, multiLanguage_);
    UpdateCaption();
}

void TLibraryPanel::SetMultiLanguageDisplay(bool on) {
    multiLanguage_ = on;
    bibo_->SetLanguage(language_, multiLanguage_);
    UpdateCaption();
}

// Works from the innermost folder outwards. With root /lib, file /lib/a/b/p and name P, the
// segments are a and b, giving 'b > P' and then 'a > b > P'. If 'a > b > P' is wider than room,
// the result is '… b > P'. More than 13 folders also end with the ellipsis.
QString TLibraryPanel::PageCaption() const {
    if (!LibraryFileExists()) return QStringLiteral("---");
    const QString name = LocalizedName(bibo_->Page().PageName, language_, multiLanguage_);
    const QString relative =
        QDir(root_).relativeFilePath(QFileInfo(currentFile_).absolutePath());
    QStringList segments;
    // A file directly in root gives '.', and one outside root gives a path starting with '..'; in
    // both cases the caption is the page name alone.
    if (relative != QLatin1String(".") && !relative.startsWith(QLatin1String("..")))
        segments = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString separator = QStringLiteral(" > ");
    // From the innermost folder outwards while the caption fits.
    const QFontMetrics metrics(SB_Bibo->font());
    // On a very narrow button room can be zero or negative; then even the first folder does not
    // fit and the result is the ellipsis plus the name.
    const int room = SB_Bibo->width() - kCaptionSpare;
    QString caption = name;
    int used = 0;
    for (int i = int(segments.size()) - 1; i >= 0 && used < kMaxCaptionSegments; --i, ++used) {
        const QString longer = segments[i] + separator + caption;
        if (metrics.horizontalAdvance(longer) > room) return QStringLiteral("\u2026 ") + caption;
        caption = longer;
    }
    if (used < int(segments.size())) return QStringLiteral("\u2026 ") + caption;
    return caption;
}

// The path line shows the loaded file, or root when none is loaded, elided in the middle to fit
// its button. Its tooltip carries the full path only when text was cut.
void TLibraryPanel::UpdateCaption() {
    SB_Bibo->setText(PageCaption());
    SB_Bibo->setToolTip(LibraryFileExists() ? QDir::toNativeSeparators(currentFile_) : QString());
    const QString path = QDir::toNativeSeparators(LibraryFileExists() ? currentFile_ : root_);
    const QFontMetrics metrics(SB_Bibo_Name->font());
    const QString shown =
        metrics.elidedText(path, Qt::ElideMiddle, std::max(0, SB_Bibo_Name->width() - kPathLineSpare));
    SB_Bibo_Name->setText(shown);
    SB_Bibo_Name->setToolTip(shown != path ? path : QString());
}

void TLibraryPanel::UpdateButtons() {
    SB_BiboSpaltenMinus->setEnabled(bibo_->Columns() > kMinColumns);
    SB_BiboSpaltenPlus->setEnabled(bibo_->Columns() < kMaxColumns);
    UpdateHintPicture();
}

void TLibraryPanel::UpdateHintPicture() {
    SB_Hint->setIcon(LibraryIcon(bibo_->ShowDescriptions() ? QStringLiteral("HINT_OFF")
                                                            : QStringLiteral("HINT_ON")));
}

int TLibraryPanel::Columns() const {
    return bibo_->Columns();
}

void TLibraryPanel::SetColumns(int columns) {
    bibo_->SetColumns(columns);
    UpdateButtons();
}

bool TLibraryPanel::ShowDescriptions() const {
    return bibo_->ShowDescriptions();
}

void TLibraryPanel::SetShowDescriptions(bool on) {
    bibo_->SetShowDescriptions(on);
    UpdateButtons();
}

// StepColumns derives the new count and the width change from the current count, the step and the
// viewport width. When the count would stay the same, nothing happens. Otherwise the panel is
// asked to resize by WidthChange before the new count is applied.
void TLibraryPanel::SB_BiboSpaltenClick(int step) {
    const TColumnStep change =
        StepColumns(bibo_->Columns(), step, ScrollBox_Bibo->viewport()->width());
    if (change.Columns == bibo_->Columns()) return;
    if (ResizePanel) ResizePanel(change.WidthChange);
    bibo_->SetColumns(change.Columns);
    UpdateButtons();
}

void TLibraryPanel::SB_HintClick() {
    bibo_->SetShowDescriptions(!bibo_->ShowDescriptions());
    UpdateButtons();
}

void TLibraryPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateCaption();
}

} // namespace velto
