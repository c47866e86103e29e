// The parts-list window, its export dialog and the table dialog (also the table of contents).
#include "app/schematic_dialogs.h"
#include "app/schematic_widgets.h"

#include "base/settings.h"
#include "base/translation_table.h"
#include "tools/rtf_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFontComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

namespace velto {
namespace {

// Creates a named checkbox with its initial state.
QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool on) {
    auto* box = Named(new QCheckBox(text, parent), name);
    box->setChecked(on);
    return box;
}

// Clamps the initial value into the range, so a stored value outside it starts at the nearest
// bound.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setRange(low, high);
    spin->setValue(std::clamp(value, low, high));
    return spin;
}

// Drawn inside the column separator when vertical lines are on.
constexpr QChar kVerticalBar(0x2502);
constexpr QChar kEmDash(0x2014);

} // namespace

// Splits a comma-and-space separated list into lines that each fit the width. Every part except
// the last keeps its trailing comma. For example, with measure = character count and width 8, "R1,
// R2, R3, R4" gives {"R1, R2,", "R3, R4"}. A list that already fits comes back as a single part.
QStringList BreakIdentifierList(const QString& list, double width,
                                const std::function<double(const QString&)>& measure) {
    QStringList parts;
    QString rest = list;
    // Each pass cuts one line off the front of rest until what remains fits.
    while (measure(rest) > width) {
        // The last ", " whose part before it (with its comma) still fits.
        qsizetype cut = -1;
        // The scan stops at the first ", " whose prefix is too wide. It also stops if a separator
        // sits at index 0, which the loop condition treats as the end.
        for (qsizetype at = rest.indexOf(QStringLiteral(", ")); at > 0;
             at = rest.indexOf(QStringLiteral(", "), at + 1)) {
            if (measure(rest.left(at + 1)) > width) break;
            cut = at;
        }
        // Every part holds at least one identifier, even when that identifier alone is wider than
        // the width.
        if (cut < 0) cut = rest.indexOf(QStringLiteral(", ")); // nothing fits: break at the first
        // Without any ", " the remaining text cannot be split, and it is kept whole even if it is
        // too wide.
        if (cut < 0) break;
        // left(cut + 1) keeps the comma, and mid(cut + 2) skips both the comma and the space.
        parts << rest.left(cut + 1);
        rest = rest.mid(cut + 2);
    }
    parts << rest;
    return parts;
}

// ---- table dialog ---------------------------------------------------------------------------

TSListGenerateDlg::TSListGenerateDlg(QWidget* parent, TSListSettings& settings, bool contents,
                                     int rows, int pageHeightMm)
    : QDialog(parent), settings_(settings), rows_(rows), pageHeightMm_(pageHeightMm) {
    setObjectName(QStringLiteral("TSListGenerateDlg"));
    // contents switches the title and height captions. It also makes the font default to ARIAL
    // instead of the stored parts-list font.
    setWindowTitle(GetText(contents ? 7350 : 7330));
    auto* layout = new QVBoxLayout(this);
    auto* fontRow = new QHBoxLayout;
    CB_Font = Named(new QFontComboBox(this), "CB_Font");
    // The caller may override the font after construction, as MakeTable does.
    CB_Font->setCurrentFont(QFont(contents ? QStringLiteral("ARIAL") : settings.FontName));
    SE_FontSize = Spin(this, "SE_FontSize", 6, 96, settings.GEN_FontSize);
    fontRow->addWidget(new QLabel(GetText(7331), this));
    fontRow->addWidget(CB_Font, 1);
    fontRow->addWidget(SE_FontSize);
    layout->addLayout(fontRow);
    CB_Rahmen = Check(this, "CB_Rahmen", GetText(7333), settings.GEN_Frame);
    CB_Schatten = Check(this, "CB_Schatten", GetText(7345), settings.GEN_Shadow);
    CB_Lines = Check(this, "CB_Lines", GetText(7334), settings.GEN_Lines);
    CB_Alternate = Check(this, "CB_Alternate", GetText(7335), settings.GEN_Alternate);
    for (QCheckBox* box : {CB_Rahmen, CB_Schatten, CB_Lines, CB_Alternate}) layout->addWidget(box);
    // Shadow is only editable while the frame is on. The connection keeps this in step, while the
    // checkbox keeps its own tick.
    CB_Schatten->setEnabled(CB_Rahmen->isChecked());
    connect(CB_Rahmen, &QCheckBox::toggled, CB_Schatten, &QWidget::setEnabled);

    GB_Hoehe = Named(new QGroupBox(this), "GB_Hoehe");
    // The title shows the total row count the dialog was given.
    GB_Hoehe->setTitle(GetText(contents ? 7351 : 7336) + QStringLiteral(" (") +
                       QString::number(rows) + QLatin1Char(' ') + GetText(7338) +
                       QLatin1Char(')'));
    auto* grid = new QGridLayout(GB_Hoehe);
    RB_Umbruch_Auto = Named(new QRadioButton(GetText(7337), GB_Hoehe), "RB_Umbruch_Auto");
    RB_Umbruch_Manuell = Named(new QRadioButton(GetText(7339), GB_Hoehe), "RB_Umbruch_Manuell");
    // A manual row count may be 3 to 999.
    SE_Umbruch_Zeilen = Spin(GB_Hoehe, "SE_Umbruch_Zeilen", 3, 999, settings.GEN_Zeilen);
    L_Maximum = Named(new QLabel(GB_Hoehe), "L_Maximum");
    L_Umbruch = Named(new QLabel(GB_Hoehe), "L_Umbruch");
    (settings.GEN_Umbruch ? RB_Umbruch_Auto : RB_Umbruch_Manuell)->setChecked(true);
    grid->addWidget(RB_Umbruch_Auto, 0, 0, 1, 2);
    grid->addWidget(L_Maximum, 0, 2);
    grid->addWidget(RB_Umbruch_Manuell, 1, 0);
    grid->addWidget(SE_Umbruch_Zeilen, 1, 1);
    grid->addWidget(new QLabel(GetText(7338), GB_Hoehe), 1, 2);
    grid->addWidget(L_Umbruch, 2, 0, 1, 3);
    layout->addWidget(GB_Hoehe);

    auto* buttons = new QHBoxLayout;
    Button1 = Button(this, "Button1", 7343);
    Button1->setDefault(true);
    auto* cancel = Button(this, "B_Cancel", 7344);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Settings are stored only on confirm, so cancelling leaves them untouched.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Switching modes toggles both radio buttons, so UpdateBreaks runs twice. It only recomputes
    // labels, so that is harmless.
    for (QRadioButton* rb : {RB_Umbruch_Auto, RB_Umbruch_Manuell})
        connect(rb, &QRadioButton::toggled, this, &TSListGenerateDlg::UpdateBreaks);
    for (QSpinBox* spin : {SE_Umbruch_Zeilen, SE_FontSize})
        connect(spin, &QSpinBox::valueChanged, this, &TSListGenerateDlg::UpdateBreaks);
    UpdateBreaks();
}

// Delegates to the free function with the chosen mode, the manual count, the page height and the
// font size.
int TSListGenerateDlg::RowsPerTable() const {
    return velto::RowsPerTable(RB_Umbruch_Auto->isChecked(), SE_Umbruch_Zeilen->value(),
                               pageHeightMm_, SE_FontSize->value());
}

// Recomputes the two labels from the current font size and mode. It also enables the manual count
// only in manual mode.
void TSListGenerateDlg::UpdateBreaks() {
    // Asking in automatic mode with a count of 0 gives the most rows that fit the page at this
    // font size. This maximum is shown whichever mode is chosen.
    const int maximum = velto::RowsPerTable(true, 0, pageHeightMm_, SE_FontSize->value());
    L_Maximum->setText(QStringLiteral("(= max. ") + QString::number(maximum) + QLatin1Char(' ') +
                       GetText(7338) + QLatin1Char(')'));
    SE_Umbruch_Zeilen->setEnabled(RB_Umbruch_Manuell->isChecked());
    // BreakCount is given the dialog's row count and the rows per table the current mode yields.
    const int breaks = BreakCount(rows_, RowsPerTable());
    // Chooses the wording by count: 0 gives message 7340, 1 gives "1 " plus 7341, and for example
    // 3 gives "3 " plus 7342.
    L_Umbruch->setText(breaks == 0   ? GetText(7340)
                       : breaks == 1 ? QStringLiteral("1 ") + GetText(7341)
                                     : QString::number(breaks) + QLatin1Char(' ') + GetText(7342));
}

// Collects the visual choices for the table builder. The font family comes from the combo box,
// which may differ from the stored font.
TTableStyle TSListGenerateDlg::Style() const {
    TTableStyle style;
    style.FontName = CB_Font->currentFont().family();
    style.TextHeight = SE_FontSize->value();
    style.Frame = CB_Rahmen->isChecked();
    // Shadow counts only when the frame is on, as in the contact mirror.
    style.Shadow = CB_Rahmen->isChecked() && CB_Schatten->isChecked();
    style.Lines = CB_Lines->isChecked();
    style.Alternate = CB_Alternate->isChecked();
    return style;
}

// Writes only the generation settings. The font name is not stored here.
void TSListGenerateDlg::Store() {
    settings_.GEN_FontSize = SE_FontSize->value();
    settings_.GEN_Frame = CB_Rahmen->isChecked();
    // The raw shadow tick is kept even with the frame off, so it comes back ticked when the frame
    // is switched on again.
    settings_.GEN_Shadow = CB_Schatten->isChecked();
    settings_.GEN_Lines = CB_Lines->isChecked();
    settings_.GEN_Alternate = CB_Alternate->isChecked();
    settings_.GEN_Umbruch = RB_Umbruch_Auto->isChecked();
    settings_.GEN_Zeilen = SE_Umbruch_Zeilen->value();
}

// ---- export dialog --------------------------------------------------------------------------

TSListExportDlg::TSListExportDlg(QWidget* parent, const TPartsList& list,
                                 TSListSettings& settings,
                                 std::function<bool(const QByteArray&)> save)
    : QDialog(parent), list_(list), settings_(settings), save_(std::move(save)) {
    setObjectName(QStringLiteral("TSListExportDlg"));
    setWindowTitle(GetText(7300));
    auto* layout = new QVBoxLayout(this);
    auto* separator = new QGroupBox(GetText(7301), this);
    auto* sepRow = new QHBoxLayout(separator);
    RB_Semikolon = Named(new QRadioButton(GetText(7302), separator), "RB_Semikolon");
    RB_Tab = Named(new QRadioButton(GetText(7303), separator), "RB_Tab");
    (settings.EXP_Separator ? RB_Semikolon : RB_Tab)->setChecked(true);
    sepRow->addWidget(RB_Semikolon);
    sepRow->addWidget(RB_Tab);
    layout->addWidget(separator);
    auto* options = new QGroupBox(GetText(7304), this);
    auto* optRow = new QVBoxLayout(options);
    CB_Feldnamen = Check(options, "CB_Feldnamen", GetText(7305), settings.EXP_Header);
    CB_Leerzeilen = Check(options, "CB_Leerzeilen", GetText(7306), settings.EXP_Lines);
    optRow->addWidget(CB_Feldnamen);
    optRow->addWidget(CB_Leerzeilen);
    layout->addWidget(options);
    layout->addWidget(new QLabel(GetText(7307), this));
    StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(StringGrid1, 1);
    auto* buttons = new QHBoxLayout;
    OKBtn = Button(this, "OKBtn", 7308);
    auto* cancel = Button(this, "CancelBtn", 7344);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The options are stored before saving, so they persist even when saving fails.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        settings_.EXP_Separator = RB_Semikolon->isChecked();
        settings_.EXP_Header = CB_Feldnamen->isChecked();
        settings_.EXP_Lines = CB_Leerzeilen->isChecked();
        // The dialog closes only when a save callback exists and reports success. Otherwise it
        // stays open for another try.
        if (save_ && save_(Bytes())) accept();
    });
    // Every option change rebuilds the preview grid. Switching the separator toggles two buttons
    // and refreshes twice.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{RB_Semikolon, RB_Tab, CB_Feldnamen, CB_Leerzeilen})
        connect(b, &QAbstractButton::toggled, this, &TSListExportDlg::Refresh);
    Refresh();
    resize(560, 420);
}

// Preview and export share this function, so the grid shows exactly the rows that will be written.
std::vector<QStringList> TSListExportDlg::Rows() const {
    return PartsListRows(list_, CB_Feldnamen->isChecked(), CB_Leerzeilen->isChecked());
}

// The separator follows RB_Tab, and the text is always encoded as UTF-16.
QByteArray TSListExportDlg::Bytes() const {
    return PartsListExportBytes(
        Rows(), RB_Tab->isChecked() ? TFieldSeparator::Tab : TFieldSeparator::Semicolon,
        TTextEncoding::Utf16);
}

// Refills the preview grid from the current rows. Column count and labels come from the parts list
// header.
void TSListExportDlg::Refresh() {
    const std::vector<QStringList> rows = Rows();
    // clear() also removes the header labels, which is why they are set again right after.
    StringGrid1->clear();
    StringGrid1->setColumnCount(int(list_.Header.size()));
    StringGrid1->setHorizontalHeaderLabels(list_.Header);
    StringGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size(); ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
}

// ---- parts-list window ----------------------------------------------------------------------

TSListForm::TSListForm(QWidget* parent, TPartsListSource source, TSListSettings& settings,
                       TRunDialog run)
    : QDialog(parent), source_(std::move(source)), settings_(settings), run_(std::move(run)) {
    setObjectName(QStringLiteral("TSListForm"));
    setWindowTitle(GetText(7200));
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    // Rebuild returns at once while building_ is set. Nothing is laid out until every widget it
    // reads exists and the window has its size.
    building_ = true;
    CB_Werte = Check(this, "CB_Werte", GetText(7202), settings.Werte);
    CB_Dateidaten = Check(this, "CB_Dateidaten", GetText(7203), settings.Dateidaten);
    side->addWidget(CB_Werte);
    side->addWidget(CB_Dateidaten);
    // On show the additional texts follow the data.
    const std::array<bool, 4> used = UsedTextSlots(source_.Entries);
    for (int i = 0; i < 4; ++i) {
        // The object names run CB_Zusatz1 to CB_Zusatz4.
        const QByteArray name = "CB_Zusatz" + QByteArray::number(i + 1);
        CB_Zusatz[i] = Check(this, name.constData(),
                             GetText(7226) + QLatin1Char(' ') + QString::number(i + 1),
                             used[size_t(i)]);
        side->addWidget(CB_Zusatz[i]);
    }
    CB_Vert = Check(this, "CB_Vert", GetText(7227), settings.Vert);
    CB_Horz = Check(this, "CB_Horz", GetText(7228), settings.Horz);
    side->addWidget(CB_Vert);
    side->addWidget(CB_Horz);
    auto* sort = new QGroupBox(GetText(7201), this);
    auto* sortRow = new QVBoxLayout(sort);
    RB_Anzahl = Named(new QRadioButton(GetText(7205), sort), "RB_Anzahl");
    RB_Alphabet = Named(new QRadioButton(GetText(7206), sort), "RB_Alphabet");
    (settings.Alphabet ? RB_Alphabet : RB_Anzahl)->setChecked(true);
    sortRow->addWidget(RB_Alphabet);
    sortRow->addWidget(RB_Anzahl);
    side->addWidget(sort);
    auto* font = new QGroupBox(GetText(7204), this);
    auto* fontRow = new QHBoxLayout(font);
    CB_Font = Named(new QFontComboBox(font), "CB_Font");
    CB_Font->setCurrentFont(QFont(settings.FontName));
    SE_FontSize = Spin(font, "SE_FontSize", 6, 48, settings.FontSize);
    fontRow->addWidget(CB_Font, 1);
    fontRow->addWidget(SE_FontSize);
    side->addWidget(font);
    TrackBar1 = Named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    // The slider position is the column width as a fraction of the editor's viewport width, in
    // steps of 1/10000.
    TrackBar1->setRange(1, 10000);
    side->addWidget(TrackBar1);
    auto* margins = new QGridLayout;
    // The margins are 0 to 99 and are used as millimetres when printing.
    SE_Oben = Spin(this, "SE_Oben", 0, 99, settings.RandOben);
    SE_Links = Spin(this, "SE_Links", 0, 99, settings.RandLinks);
    margins->addWidget(new QLabel(GetText(7220), this), 0, 0);
    margins->addWidget(SE_Oben, 0, 1);
    margins->addWidget(new QLabel(GetText(7221), this), 1, 0);
    margins->addWidget(SE_Links, 1, 1);
    side->addLayout(margins);
    auto* orientation = new QGroupBox(GetText(7222), this);
    auto* orientationRow = new QHBoxLayout(orientation);
    RB_Hoch = Named(new QRadioButton(GetText(5395), orientation), "RB_Hoch");
    RB_Quer = Named(new QRadioButton(GetText(5394), orientation), "RB_Quer");
    // The orientation always starts as portrait and is not kept in the settings.
    RB_Hoch->setChecked(true);
    orientationRow->addWidget(RB_Hoch);
    orientationRow->addWidget(RB_Quer);
    side->addWidget(orientation);
    B_Print = Button(this, "B_Print", 7207);
    B_Kopieren = Button(this, "B_Kopieren", 7208);
    B_Save = Button(this, "B_Save", 7209);
    B_Open = Button(this, "B_Open", 7210);
    B_Exportieren = Button(this, "B_Exportieren", 7211);
    B_AufBlatt = Button(this, "B_AufBlatt", 7212);
    B_Close = Button(this, "B_Close", 7213);
    for (QPushButton* b : {B_Print, B_Kopieren, B_Save, B_Open, B_Exportieren, B_AufBlatt, B_Close})
        side->addWidget(b);
    side->addStretch(1);
    auto* main = new QVBoxLayout;
    RichEdit1 = Named(new QTextEdit(this), "RichEdit1");
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    L_Status = Named(new QLabel(this), "L_Status");
    main->addWidget(RichEdit1, 1);
    main->addWidget(L_Status);
    layout->addLayout(side);
    layout->addLayout(main, 1);

    connect(B_Print, &QPushButton::clicked, this, &TSListForm::Print);
    connect(B_Kopieren, &QPushButton::clicked, this, &TSListForm::Copy);
    connect(B_Save, &QPushButton::clicked, this, &TSListForm::SaveRtf);
    connect(B_Open, &QPushButton::clicked, this, &TSListForm::OpenRtf);
    connect(B_Exportieren, &QPushButton::clicked, this, &TSListForm::Export);
    connect(B_AufBlatt, &QPushButton::clicked, this, &TSListForm::MakeTable);
    connect(B_Close, &QPushButton::clicked, this, [this] {
        Store();
        reject();
    });
    // findChildren searches recursively, so the buttons inside the group boxes are found too.
    // Every checkbox and radio toggle, including orientation, rebuilds the text.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            connect(b, &QAbstractButton::toggled, this, &TSListForm::Rebuild);
    connect(CB_Font, &QFontComboBox::currentFontChanged, this, &TSListForm::Rebuild);
    connect(SE_FontSize, &QSpinBox::valueChanged, this, &TSListForm::Rebuild);
    // The column never gets narrower than the widest identifier.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int position) {
        // For example, a viewport of 800 px at position 5000 gives 400 px. With a widest
        // identifier of 100 px the ratio becomes 4.
        const double client = std::max(1, RichEdit1->viewport()->width());
        const double width = std::max(lowerWidth_, position * client / 10000);
        // Rebuild turns this ratio back into a width, so the column keeps its relation to the
        // identifiers when the font changes.
        if (lowerWidth_ > 0) widthRatio_ = width / lowerWidth_;
        Rebuild();
    });
    building_ = false;
    resize(900, 600);
    Rebuild();
}

// Builds the parts list from the current options, then lays it out as tab-separated plain text
// with computed tab stops. It finally updates the count in the status line.
void TSListForm::Rebuild() {
    // Calls during construction are ignored.
    if (building_) return;
    TPartsListOptions options;
    options.Summarize = CB_Werte->isChecked();
    options.ByQuantity = RB_Anzahl->isChecked();
    for (int i = 0; i < 4; ++i) options.Texts[size_t(i)] = CB_Zusatz[i]->isChecked();
    // The three texts are captions passed to the list builder.
    list_ = BuildPartsList(source_.Entries, options, {GetText(7217), GetText(7218), GetText(7219)});

    QFont font(CB_Font->currentFont().family());
    font.setPointSize(SE_FontSize->value());
    const QFontMetricsF metrics(font);
    // For example, 12 pt gives 16 px of padding per column.
    const double pad = SE_FontSize->value() * 96.0 / 72; // font size in pixels
    // Data rows are joined with this separator. With vertical lines on, a bar follows each tab.
    const QString separator =
        CB_Vert->isChecked() ? QStringLiteral("\t") + kVerticalBar + QLatin1Char(' ')
                             : QStringLiteral("\t");
    // While summarising, long identifier lists break at the column width.
    TrackBar1->setVisible(options.Summarize);
    const auto measureText = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    // The widest single identifier over all entries sets the lower bound for the first column.
    if (options.Summarize) {
        lowerWidth_ = 0;
        for (const TPartsListEntry& e : source_.Entries)
            lowerWidth_ = std::max(lowerWidth_, metrics.horizontalAdvance(e.Identifier));
        const double client = std::max(1, RichEdit1->viewport()->width());
        // Blocking signals keeps this setValue from re-entering Rebuild through the slider
        // handler. For example, 100 px × ratio 4 in an 800 px viewport gives 5000.
        const QSignalBlocker block(TrackBar1);
        TrackBar1->setValue(std::clamp(int(std::lround(lowerWidth_ * widthRatio_ / client * 10000)), 1, 10000));
    }
    // Column widths over the header and the lines.
    std::vector<double> widths(7, 0);
    // Each cell is measured with "| " appended as a margin, and only the first seven columns are
    // counted.
    const auto measure = [&](const QStringList& cells) {
        for (int c = 0; c < std::min<int>(7, int(cells.size())); ++c)
            widths[size_t(c)] =
                std::max(widths[size_t(c)], metrics.horizontalAdvance(cells[c] + QStringLiteral("| ")));
    };
    measure(list_.Header);
    for (const TPartsListGroup& group : list_.Groups)
        for (const QStringList& line : group.Lines) measure(line);
    // When summarising, the first column takes the slider width instead of the widest list, but
    // never less than its header caption.
    if (options.Summarize)
        widths[0] = std::max(metrics.horizontalAdvance(list_.Header.value(0) + QStringLiteral("| ")),
                             lowerWidth_ * widthRatio_ + metrics.horizontalAdvance(QStringLiteral("| ")));
    // The total width sets the length of the em-dash rule. For example, 700 px with a 14 px dash
    // gives 50 dashes.
    double total = 7 * pad;
    for (double w : widths) total += w;
    // The line placed before each group is an em-dash rule when horizontal lines are on. With
    // vertical lines it is the separator repeated once per column, and otherwise a single space.
    const QString groupLine =
        CB_Horz->isChecked()
            ? QString(int(std::ceil(total / std::max(1.0, metrics.horizontalAdvance(kEmDash)))), kEmDash)
        : CB_Vert->isChecked()
            ? QString(separator).repeated(std::max<qsizetype>(1, list_.Header.size()))
            : QStringLiteral(" ");

    QStringList lines;
    // The optional heading gives date and time, the file path, one quoted line per page name and
    // then a blank line.
    if (CB_Dateidaten->isChecked()) {
        lines << GetText(5214) + QStringLiteral(":\t") +
                     QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                     QLatin1Char(' ') + GetText(5215) + QLatin1Char(' ') +
                     QTime::currentTime().toString(QStringLiteral("hh:mm"));
        lines << GetText(5216) + QStringLiteral(":\t") + source_.FilePath;
        for (const QString& page : source_.PageNames)
            lines << GetText(5217) + QStringLiteral(":\t\"") + page + QLatin1Char('"');
        lines << QString();
    }
    // The header row is joined with plain tabs, so it carries no vertical bars.
    lines << list_.Header.join(QLatin1Char('\t'));
    const double column = lowerWidth_ * widthRatio_;
    // The blank line written after a broken identifier list keeps the vertical bars running
    // through it.
    const QString emptyLine = QLatin1Char(' ') + QString(separator).repeated(list_.Header.size() - 1);
    for (const TPartsListGroup& group : list_.Groups) {
        // Every group, the first one too, starts with the group line.
        lines << groupLine;
        for (const QStringList& line : group.Lines) {
            // The first part replaces cell 0 of the row. The further parts get lines of their own
            // with no other cells.
            const QStringList parts = options.Summarize
                                          ? BreakIdentifierList(line.value(0), column, measureText)
                                          : QStringList{line.value(0)};
            QStringList first = line;
            first[0] = parts.first();
            lines << first.join(separator);
            // For example, parts {"R1, R2,", "R3, R4"} give the full row, then "R3, R4", then the
            // blank bar line.
            for (qsizetype i = 1; i < parts.size(); ++i) lines << parts[i];
            if (parts.size() > 1) lines << emptyLine;
        }
    }
    // The font is set before the text, so the text is shown in the font the widths were measured
    // with.
    RichEdit1->setFont(font);
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
    // Tab stops after each column.
    QList<QTextOption::Tab> stops;
    // The first stop lies at pad + widths[0], and each later one adds the next width plus pad.
    // Seven stops result, and the last lands at the total width.
    double stop = pad + widths[0];
    for (size_t c = 1; c <= widths.size(); ++c) {
        stops << QTextOption::Tab(stop, QTextOption::LeftTab);
        if (c < widths.size()) stop += widths[c] + pad;
    }
    // Merging the format into the whole document gives every line the same stops. SaveRtf reads
    // them back from the first block.
    QTextCursor cursor(RichEdit1->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setTabPositions(stops);
    cursor.mergeBlockFormat(format);
    // The status shows the component count of the list just built.
    L_Status->setText(QLatin1Char(' ') + GetText(7216) + QLatin1Char(' ') +
                      QString::number(list_.ComponentCount));
}

// Keeps every window option except the orientation.
void TSListForm::Store() {
    settings_.Werte = CB_Werte->isChecked();
    settings_.Dateidaten = CB_Dateidaten->isChecked();
    settings_.Alphabet = RB_Alphabet->isChecked();
    settings_.X1 = CB_Zusatz[0]->isChecked();
    settings_.X2 = CB_Zusatz[1]->isChecked();
    settings_.X3 = CB_Zusatz[2]->isChecked();
    settings_.X4 = CB_Zusatz[3]->isChecked();
    settings_.Vert = CB_Vert->isChecked();
    settings_.Horz = CB_Horz->isChecked();
    settings_.FontName = CB_Font->currentFont().family();
    settings_.FontSize = SE_FontSize->value();
    settings_.RandOben = SE_Oben->value();
    settings_.RandLinks = SE_Links->value();
}

// Prints the editor's document with the chosen orientation and margins after the print dialog is
// confirmed.
void TSListForm::Print() {
    QPrinter printer;
    printer.setDocName(GetText(7200));
    printer.setPageOrientation(RB_Quer->isChecked() ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
    // The left and top margins come from the spin boxes in millimetres, and the right and bottom
    // margins are zero.
    printer.setPageMargins(QMarginsF(SE_Links->value(), SE_Oben->value(), 0, 0),
                           QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    // run_, when set, replaces exec and must return the dialog result. Printing happens only on
    // Accepted.
    if ((run_ ? run_(dialog) : dialog.exec()) != QDialog::Accepted) return;
    RichEdit1->document()->print(&printer);
}

void TSListForm::Copy() {
    // Only plain text is copied: the tabs stay, while font and tab stops do not.
    QGuiApplication::clipboard()->setText(RichEdit1->toPlainText());
}

void TSListForm::SaveRtf() {
    // The file-name callback is optional, and an empty path means the user cancelled.
    if (!SaveFileName) return;
    const QString path = SaveFileName(QStringLiteral("(*.rtf) (*.RTF *.rtf)"), QString());
    if (path.isEmpty()) return;
    TRtfText rtf;
    rtf.Text = RichEdit1->toPlainText();
    rtf.FontName = CB_Font->currentFont().family();
    rtf.FontSizePoints = SE_FontSize->value();
    // Tab positions are converted from pixels at 96 dpi to points. For example, 116 px gives 87
    // pt.
    for (const QTextOption::Tab& tab :
         RichEdit1->document()->firstBlock().blockFormat().tabPositions())
        rtf.TabStops.push_back(int(std::lround(tab.position * 72 / 96)));
    QFile file(path);
    const QByteArray bytes = WriteRtf(rtf);
    // A failed open, a short write or a failed flush all report the same message with the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        if (Fail) Fail(GetText(5004) + QStringLiteral("\n\n\"") + path + QLatin1Char('"'));
    }
}

// Loads at most 16 MiB from the chosen file. Only the parsed text is put into the editor.
void TSListForm::OpenRtf() {
    if (!OpenFileName) return;
    const QString path = OpenFileName(QStringLiteral("(*.rtf) (*.RTF *.rtf)"));
    if (path.isEmpty()) return;
    QFile file(path);
    TRtfText rtf;
    // The message is shown only when the Fail callback is set.
    if (!file.open(QIODevice::ReadOnly) || !ReadRtf(file.read(16 * 1024 * 1024), rtf)) {
        if (Fail) Fail(GetText(5021) + QStringLiteral("\n\n\"") + path + QLatin1Char('"'));
        return;
    }
    // Every line ends with a paragraph mark; the editor holds no empty line after the last.
    if (rtf.Text.endsWith(QLatin1Char('\n'))) rtf.Text.chop(1);
    // Only the parsed text is applied, and the window's font and settings are left unchanged.
    RichEdit1->setPlainText(rtf.Text);
}

// The save callback asks for a path and writes the bytes. Returning false keeps the export dialog
// open, whether the user cancelled or the write failed.
void TSListForm::Export() {
    TSListExportDlg dialog(this, list_, settings_, [this](const QByteArray& bytes) {
        if (!SaveFileName) return false;
        const QString path = SaveFileName(QStringLiteral("(*.txt) (*.txt)"), QString());
        // Cancelling the file dialog leaves the export dialog open without a message.
        if (path.isEmpty()) return false;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
            return true;
        if (Fail) Fail(GetText(5004) + QStringLiteral("\n\n\"") + path + QLatin1Char('"'));
        return false;
    });
    // The result is not needed, since the callback has already saved.
    run_ ? run_(dialog) : dialog.exec();
}

void TSListForm::MakeTable() {
    // The table takes every row, the empty ones between the groups too.
    const std::vector<QStringList> rows = PartsListRows(list_, false, true);
    // The row count, without a header and with the blank rows between groups, lets the dialog show
    // how many breaks will result.
    TSListGenerateDlg dialog(this, settings_, false, int(rows.size()), source_.PageHeightMm);
    // The window's current font replaces the stored font the dialog chose in its constructor.
    dialog.CB_Font->setCurrentFont(CB_Font->currentFont());
    if ((run_ ? run_(dialog) : dialog.exec()) != QDialog::Accepted) return;
    // Splits the rows into tables of RowsPerTable rows each, all in the chosen style.
    table_ = BuildTableBlocks(list_.Header, rows, dialog.RowsPerTable(), dialog.Style());
    // When the block builder yields nothing, a table holding only the header row is built instead.
    if (!table_) table_ = BuildTable({list_.Header}, dialog.Style());
    // The window's options are stored and the table stays in table_ for the caller.
    Store();
    accept();
}

} // namespace velto
