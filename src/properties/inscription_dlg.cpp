/*
 * Edits the fonts of three kinds of label: component identifier, value and contact. Each kind has
 * an identical group of controls: a height spin box, an editable font combo, a colour button and
 * bold and italic boxes. Every change in a group copies Fonts() into the preview and repaints it.
 * The colour lives as a dynamic "colour" property on each tool button; ShowColour writes it and
 * GroupFont reads it back. SetFonts fills the groups from a TLabelFonts. SetScopes decides which
 * of the four scope radio buttons are enabled and which is checked; the constructor calls it with
 * both flags false.
 */
#include "properties/inscription_dlg.h"

#include "base/colour.h"
#include "base/translation_table.h"
#include "ui/dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

// The preview: "R1" above and "4k7" below a resistor, and the contacts "1" and "2" at the ends
// of a line, each in its chosen font.
class TInscriptionPreview : public QWidget {
public:
    explicit TInscriptionPreview(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PB_Vorschau"));
        setMinimumSize(180, 150);
    }
    // Set only by UpdatePreview; paintEvent draws from this copy, not from the controls.
    TLabelFonts Fonts;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        // The scene uses fixed pixel offsets from the centre: a 60×20 body with 40-pixel leads on
        // both sides.
        const int cx = width() / 2, cy = height() / 2;
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(cx - 30, cy - 10, 60, 20);
        p.drawLine(cx - 70, cy, cx - 30, cy);
        p.drawLine(cx + 30, cy, cx + 70, cy);
        // The body's top is at cy − 10, so anchoring the bottom of the text 16 px above the centre
        // keeps "R1" just clear of it; "4k7" mirrors this below.
        DrawLabel(p, Fonts.Identifier, QStringLiteral("R1"), QPoint(cx, cy - 16), Qt::AlignBottom);
        DrawLabel(p, Fonts.Value, QStringLiteral("4k7"), QPoint(cx, cy + 16), Qt::AlignTop);
        DrawLabel(p, Fonts.Contact, QStringLiteral("1"), QPoint(cx - 60, cy - 4), Qt::AlignBottom);
        DrawLabel(p, Fonts.Contact, QStringLiteral("2"), QPoint(cx + 60, cy - 4), Qt::AlignBottom);
    }

private:
    // Drawing units are tenths of a millimetre; the preview shows them at 0.5 pixel each.
    static void DrawLabel(QPainter& p, const TLabelFont& label, const QString& text, QPoint at,
                          Qt::Alignment vertical) {
        QFont font(label.Font.Name);
        font.setBold(label.Font.Bold);
        font.setItalic(label.Font.Italic);
        // Worked numbers: a height of 40 (4 mm) gives 20 px. A height of 1 gives 0, which is
        // raised to 4. The maximum of 10000 gives 5000, which is capped at 60.
        font.setPixelSize(std::clamp(label.Height / 2, 4, 60));
        p.setFont(font);
        p.setPen(ToQColor(label.Font.Color));
        // A 120×60 box centred horizontally on `at`. For AlignBottom it extends upward, so the
        // text's bottom sits on `at`; otherwise it extends downward from `at`.
        const QRect box(at.x() - 60, vertical == Qt::AlignBottom ? at.y() - 60 : at.y(), 120, 60);
        p.drawText(box, int(Qt::AlignHCenter | vertical), text);
    }
};

namespace {

// The range of every height spin box, in tenths of a millimetre.
constexpr int kMinHeight = 1;
constexpr int kMaxHeight = 10000;

QStringList FontNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(QLatin1Char('@')) && QFontDatabase::isScalable(family))
            names << family;
    return names;
}

} // namespace

TBTFontDlg::TBTFontDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBTFontDlg"));
    setWindowTitle(GetText(6300));
    preview_ = new TInscriptionPreview(this);
    auto* groups = new QVBoxLayout;
    // The prefix builds the object names of the group, e.g. "Bez" gives "CB_FontBez", "P_FarbeBez"
    // and "SE_Bez_mmHoehe".
    groups->addWidget(MakeGroup(Bez, 6301, "Bez"));
    groups->addWidget(MakeGroup(Wert, 6304, "Wert"));
    groups->addWidget(MakeGroup(Kontakt, 6305, "Kontakt"));
    auto* scope = new QGroupBox(GetText(6307), this);
    RB_Alles = NamedRadio(scope, "RB_Alles", GetText(6308));
    RB_Seite = NamedRadio(scope, "RB_Seite", GetText(6309));
    RB_Markierte = NamedRadio(scope, "RB_Markierte", GetText(6310));
    RB_Bibo = NamedRadio(scope, "RB_Bibo", GetText(6311));
    auto* scopes = new QButtonGroup(scope);
    auto* scopeLayout = new QVBoxLayout(scope);
    for (QRadioButton* b : {RB_Alles, RB_Seite, RB_Markierte, RB_Bibo}) {
        scopes->addButton(b);
        scopeLayout->addWidget(b);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(preview_, 1);
    side->addWidget(scope);
    auto* row = new QHBoxLayout;
    row->addLayout(groups);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(OkCancelButtons(this, 6315));
    SetScopes(false, false);
}

QWidget* TBTFontDlg::MakeGroup(TGroup& group, int caption, const char* prefix) {
    auto* box = new QGroupBox(GetText(caption), this);
    const QString p = QString::fromLatin1(prefix);
    // The kind comes first and then the prefix: "CB_Font" with "Wert" gives "CB_FontWert". The
    // height spin box uses its own pattern with the prefix in the middle.
    const auto name = [&p](const char* kind) { return (kind + p).toLatin1(); };
    group.Height = NamedSpin(box, ("SE_" + p + "_mmHoehe").toLatin1().constData(), kMinHeight, kMaxHeight);
    group.FontName = NamedCombo(box, name("CB_Font").constData());
    group.FontName->addItems(FontNames());
    // Editable so that SetGroup's setCurrentText can show and keep a font name that is not in the
    // list.
    group.FontName->setEditable(true);
    group.Colour = new QToolButton(box);
    group.Colour->setObjectName(QString::fromLatin1(name("P_Farbe")));
    group.Bold = NamedCheck(box, name("CB_Fett").constData(), GetText(6302));
    group.Italic = NamedCheck(box, name("CB_Kursiv").constData(), GetText(6303));
    auto* grid = new QGridLayout(box);
    grid->addWidget(group.Height, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("[1/10 mm]"), box), 0, 1);
    grid->addWidget(group.FontName, 1, 0, 1, 2);
    grid->addWidget(group.Colour, 1, 2);
    grid->addWidget(group.Bold, 2, 0);
    grid->addWidget(group.Italic, 2, 1);
    QToolButton* colour = group.Colour;
    connect(colour, &QToolButton::clicked, this, [this, colour] {
        QColor c = colour->property("colour").value<QColor>();
        // A ChooseColour hook, when set, replaces QColorDialog. getColor returns an invalid colour
        // on cancel; the early return then leaves the button's stored colour unchanged.
        const bool ok = ChooseColour ? ChooseColour(c)
                                     : (c = QColorDialog::getColor(c, this)).isValid();
        if (!ok) return;
        ShowColour(colour, c);
        UpdatePreview();
    });
    // SetFonts fires these signals several times while it fills a group and then calls
    // UpdatePreview once more, so the preview ends up matching every group.
    connect(group.Height, &QSpinBox::valueChanged, this, &TBTFontDlg::UpdatePreview);
    connect(group.FontName, &QComboBox::currentTextChanged, this, &TBTFontDlg::UpdatePreview);
    connect(group.Bold, &QCheckBox::toggled, this, &TBTFontDlg::UpdatePreview);
    connect(group.Italic, &QCheckBox::toggled, this, &TBTFontDlg::UpdatePreview);
    return box;
}

void TBTFontDlg::ShowColour(QToolButton* button, QColor colour) {
    button->setProperty("colour", colour);
    // The style sheet only paints the button; the property is the value that GroupFont reads back.
    button->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
}

void TBTFontDlg::SetGroup(TGroup& group, const TLabelFont& font) {
    group.Height->setValue(font.Height);
    group.FontName->setCurrentText(font.Font.Name);
    ShowColour(group.Colour, ToQColor(font.Font.Color));
    group.Bold->setChecked(font.Font.Bold);
    group.Italic->setChecked(font.Font.Italic);
}

TLabelFont TBTFontDlg::GroupFont(const TGroup& group) const {
    TLabelFont font;
    font.Height = group.Height->value();
    font.Font.Name = group.FontName->currentText();
    {
        // Only red, green and blue are kept; any alpha in the stored colour is dropped.
        const QColor c = group.Colour->property("colour").value<QColor>();
        font.Font.Color = ColourRef(c.red(), c.green(), c.blue());
    }
    font.Font.Bold = group.Bold->isChecked();
    font.Font.Italic = group.Italic->isChecked();
    return font;
}

void TBTFontDlg::SetFonts(const TLabelFonts& fonts) {
    SetGroup(Bez, fonts.Identifier);
    SetGroup(Wert, fonts.Value);
    SetGroup(Kontakt, fonts.Contact);
    UpdatePreview();
}

TLabelFonts TBTFontDlg::Fonts() const {
    // The order identifier, value, contact matches the members that SetFonts reads from
    // TLabelFonts.
    return {GroupFont(Bez), GroupFont(Wert), GroupFont(Kontakt)};
}

void TBTFontDlg::SetScopes(bool selectedComponents, bool libraryPage) {
    RB_Markierte->setEnabled(selectedComponents);
    RB_Bibo->setEnabled(libraryPage);
    (selectedComponents ? RB_Markierte : RB_Seite)->setChecked(true);
}

TInscriptionScope TBTFontDlg::Scope() const {
    if (RB_Alles->isChecked()) return TInscriptionScope::Project;
    if (RB_Markierte->isChecked()) return TInscriptionScope::Selected;
    if (RB_Bibo->isChecked()) return TInscriptionScope::Library;
    // Page is also the result when no button is checked.
    return TInscriptionScope::Page;
}

void TBTFontDlg::UpdatePreview() {
    preview_->Fonts = Fonts();
    // update() only schedules a repaint; paintEvent then uses the new Fonts.
    preview_->update();
}

} // namespace velto
