// Font (CP_Schriftart): font, alignment, height, colour, bold, italic and background of texts,
// text frames, contacts and dimensions. A dimension takes the font for its measure text and, at
// half the height, for its tolerance texts.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "base/translation_table.h"
#include "model/bemassung.h"
#include "model/text.h"
#include "model/text_rect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace velto {
namespace {

constexpr int kMaxTextHeight = 10000;

// Text frames store their alignment in another order: list entry <-> stored value.
int EntryOfFrameAlignment(int stored) {
    // A stored value that is neither centre nor right, including rectAlignLeft, shows as entry 0.
    return stored == rectAlignCentre ? 1 : stored == rectAlignRight ? 2 : 0;
}
uint8_t FrameAlignmentOfEntry(int entry) {
    return entry == 1 ? rectAlignCentre : entry == 2 ? rectAlignRight : rectAlignLeft;
}

// The font's list: the installed outline fonts, without the vertical ones ("@" names).
QStringList FontNames() {
    QStringList names;
    // Names beginning with "@" and fonts that are not smoothly scalable, such as bitmap fonts, are
    // left out of the list.
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(QLatin1Char('@')) && QFontDatabase::isSmoothlyScalable(family))
            names.append(family);
    return names;
}

// The look the fields edit, whatever the kind.
struct TFontLook {
    QString Name;
    // Alignment is -1 for dimensions and for any element that is neither a text nor a frame, so
    // FillElement skips the alignment list for them.
    int Alignment = -1; // list entry; -1 when the kind has none
    int Height = 0;
    TColor Colour = 0;
    bool Bold = false;
    bool Italic = false;
    bool Fill = false;
    // White is the fill colour for kinds without a fill; HasFill keeps it out of the fields.
    TColor FillColour = kWhite;
    bool HasFill = false;
};

// An element that is none of the three types gets the default look: an empty name, height 0 and
// colour 0.
TFontLook LookOf(const TElement& e) {
    TFontLook look;
    if (const auto* t = dynamic_cast<const TText*>(&e)) {
        // The braced values fill TFontLook in the order its members are declared, so the two must
        // be kept in the same order.
        look = {t->Font.Name, t->Alignment, t->TextHeight, t->Font.Color, t->Font.Bold,
                t->Font.Italic, t->TextFill, t->TextFillColor, true};
    } else if (const auto* r = dynamic_cast<const TTextRect*>(&e)) {
        look = {r->Font.Name, EntryOfFrameAlignment(r->Alignment), r->TextHeight, r->Font.Color,
                r->Font.Bold, r->Font.Italic, r->TextFill, r->TextFillColor, true};
    } else if (const auto* d = dynamic_cast<const TBemassung*>(&e)) {
        look.Name = d->Style.FontName;
        look.Height = d->Style.FontHeight;
        look.Colour = d->Style.TextColor;
        look.Bold = d->Style.Bold;
        look.Italic = d->Style.Italic;
    }
    return look;
}

class TFontCategory : public TPropertyCategory {
public:
    TFontCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Schriftart, "CP_Schriftart", 8429,
                            KindBit(kindText) | KindBit(kindTextRect) | KindBit(kindKontakt) |
                                KindBit(kindBemassung),
                            fields, parent) {
        CB_Font = AddCombo("CB_Font", 8508, FontNames());
        // The three entries start empty; Retranslate gives them their texts.
        CB_Ausrichtung = AddCombo("CB_Ausrichtung", 8431, {QString(), QString(), QString()});
        // The height range is 1 to 10000.
        SE_mmHoehe = AddSpin("SE_mmHoehe", 8435, 1, kMaxTextHeight, &L_mmHoehe);
        P_TextColor = AddColour("P_TextColor", 8403);
        CB_Bold = AddCheck("CB_Bold", 8436);
        CB_Italic = AddCheck("CB_Italic", 8437);
        // The check box row also creates the fill colour box and returns it through the pointer.
        CB_TextFill = AddCheck("CB_TextFill", 8438, &P_TextFillColor, "P_TextFillColor");
        B_TextNormalize = AddButton("B_TextNormalize", 8439);
    }

    void Retranslate() override {
        TPropertyCategory::Retranslate();
        // List entries 0 to 2 take the texts 8432, 8433 and 8434.
        for (int i = 0; i < 3; ++i)
            CB_Ausrichtung->setItemText(i, GetText(8432 + i));
    }

    void ApplyUnits(const TPanelScale& scale) override {
        L_mmHoehe->setText(DrawingUnitLabel(scale));
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const TFontLook look = LookOf(e);
        // FontEntry may add the name to the list, so a font the system lacks still shows. An empty
        // name gives -1, the empty list.
        f.Combo(CB_Font, FontEntry(look.Name));
        // Dimensions leave the alignment list untouched. If a dimension comes first, a later text
        // is compared against the map's default of 0.
        if (look.Alignment >= 0) f.Combo(CB_Ausrichtung, look.Alignment);
        f.Spin(SE_mmHoehe, look.Height);
        f.Colour(P_TextColor, look.Colour);
        f.Check(CB_Bold, look.Bold);
        f.Check(CB_Italic, look.Italic);
        // Only texts and frames take part in the fill fields; other kinds neither set them nor
        // mark them as differing.
        if (look.HasFill) {
            f.Check(CB_TextFill, look.Fill);
            f.Colour(P_TextFillColor, look.FillColour);
        }
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        // The normalise button is tested before the element's type, so it reaches Normalize for
        // any element.
        if (sender == B_TextNormalize) return Normalize(e, ctx);
        if (auto* d = dynamic_cast<TBemassung*>(&e)) return WriteDimension(sender, *d, ctx);
        if (auto* t = dynamic_cast<TText*>(&e)) return WriteText(sender, *t, ctx);
        if (auto* r = dynamic_cast<TTextRect*>(&e)) return WriteFrame(sender, *r);
        return {};
    }

private:
    // The list entry of a font name, in any letter case; a name the system lacks is added so
    // that the field shows it.
    int FontEntry(const QString& name) {
        // MatchFixedString compares names without regard to letter case.
        int index = CB_Font->findText(name, Qt::MatchFixedString);
        if (index < 0 && !name.isEmpty()) {
            // The unknown name is put at the top of the list and stays there for later fills.
            CB_Font->insertItem(0, name);
            index = 0;
        }
        return index;
    }

    // The style fields into a font.
    bool ChangeFont(QObject* sender, TTextFont& font) {
        // A current index of -1 is the empty differing state, and it must not write an empty font
        // name.
        if (sender == CB_Font && CB_Font->currentIndex() >= 0)
            return Assign(font.Name, CB_Font->currentText());
        if (sender == P_TextColor) return Assign(font.Color, P_TextColor->Colour());
        if (sender == CB_Bold) return Assign(font.Bold, CB_Bold->isChecked());
        if (sender == CB_Italic) return Assign(font.Italic, CB_Italic->isChecked());
        return false;
    }

    TWriteResult WriteText(QObject* sender, TText& t, const TCategoryContext& ctx) {
        bool changed = false;
        // The change is made on a copy, and SetFont is called only when ChangeFont reports a
        // change.
        TTextFont font = t.Font;
        if (ChangeFont(sender, font)) {
            t.SetFont(font);
            changed = true;
        } else if (sender == CB_Ausrichtung && CB_Ausrichtung->currentIndex() >= 0) {
            changed = Assign(t.Alignment, CB_Ausrichtung->currentIndex());
        } else if (sender == SE_mmHoehe) {
            // An unchanged height returns early, skipping SetHeight and the refit.
            if (SE_mmHoehe->value() == t.TextHeight) return {};
            t.SetHeight(SE_mmHoehe->value());
            changed = true;
        } else if (sender == CB_TextFill) {
            changed = Assign(t.TextFill, CB_TextFill->isChecked());
        } else if (sender == P_TextFillColor) {
            changed = Assign(t.TextFillColor, P_TextFillColor->Colour());
        }
        // After any change the text is refitted with the view's resolver of text variables, and
        // both result flags are set.
        if (changed) t.Refit(ctx.View.ResolveTextVariables);
        return {changed, changed};
    }

    TWriteResult WriteFrame(QObject* sender, TTextRect& r) {
        bool changed = false;
        TTextFont font = r.Font;
        if (ChangeFont(sender, font)) {
            r.SetFont(font);
            // A font change on a frame returns at once, without RebuildLines and with the second
            // flag false.
            return {true, false};
        }
        if (sender == CB_Ausrichtung && CB_Ausrichtung->currentIndex() >= 0)
            changed = Assign(r.Alignment, FrameAlignmentOfEntry(CB_Ausrichtung->currentIndex()));
        else if (sender == SE_mmHoehe && SE_mmHoehe->value() != r.TextHeight) {
            r.SetHeight(SE_mmHoehe->value());
            return {true, false};
        } else if (sender == CB_TextFill)
            changed = Assign(r.TextFill, CB_TextFill->isChecked());
        else if (sender == P_TextFillColor)
            changed = Assign(r.TextFillColor, P_TextFillColor->Colour());
        if (changed) r.RebuildLines();
        return {changed, false};
    }

    TWriteResult WriteDimension(QObject* sender, TBemassung& d, const TCategoryContext& ctx) {
        TDimensionStyle& s = d.Style;
        bool changed = false;
        // A dimension has no alignment or fill, so those senders leave changed false and return an
        // empty result.
        if (sender == CB_Font && CB_Font->currentIndex() >= 0)
            changed = Assign(s.FontName, CB_Font->currentText());
        else if (sender == SE_mmHoehe)
            changed = Assign(s.FontHeight, SE_mmHoehe->value());
        else if (sender == P_TextColor)
            changed = Assign(s.TextColor, P_TextColor->Colour());
        else if (sender == CB_Bold)
            changed = Assign(s.Bold, CB_Bold->isChecked());
        else if (sender == CB_Italic)
            changed = Assign(s.Italic, CB_Italic->isChecked());
        if (!changed) return {};
        // After any style change the fonts are applied first, then the dimension is recalculated
        // with the view's text-variable resolver.
        d.ApplyStyleFonts();
        d.RecalcDimension(ctx.View.ResolveTextVariables);
        return {true, true};
    }

    // Upright again: a text takes an axis-parallel frame at its anchor with the height its frame
    // has now; a text frame keeps its first corner, width and height and loses turn and skew.
    TWriteResult Normalize(TElement& e, const TCategoryContext& ctx) {
        if (auto* t = dynamic_cast<TText*>(&e)) {
            // The corners are kept beforehand so that the result reports a change only when the
            // corners moved.
            const TTextCorners before = t->TextCorners;
            const TRPoint anchor = t->Anchor();
            // The new height is the text's current geometric height, rounded.
            t->TextHeight = RoundedHeight(t->GeometricHeight());
            t->ReverseDirection = false;
            t->Refit(ctx.View.ResolveTextVariables);
            t->Layout();
            // Layout can move the text, so it is placed back at the anchor taken before.
            t->PlaceAt(anchor);
            return {t->TextCorners != before, true};
        }
        if (auto* r = dynamic_cast<TTextRect*>(&e)) {
            const TTextCorners before = r->TextCorners;
            // Width and height are measured along the frame's current, possibly turned or skewed,
            // axes.
            const TFrameAxes axes = TFrameAxes::Of(r->TextCorners);
            const TRPoint c0 = r->TextCorners[0];
            const float w = float(axes.Width), h = float(axes.Height);
            // For example, c0 at (10,20) with w 30 and h 5 gives the corners (40,20), (40,25) and
            // (10,25).
            r->TextCorners = {c0, TRPoint{c0.X + w, c0.Y}, TRPoint{c0.X + w, c0.Y + h},
                              TRPoint{c0.X, c0.Y + h}};
            r->RebuildLines();
            return {r->TextCorners != before, true};
        }
        return {};
    }

    QComboBox* CB_Font;
    QComboBox* CB_Ausrichtung;
    QSpinBox* SE_mmHoehe;
    QLabel* L_mmHoehe = nullptr;
    TColourBox* P_TextColor;
    QCheckBox* CB_Bold;
    QCheckBox* CB_Italic;
    QCheckBox* CB_TextFill;
    TColourBox* P_TextFillColor = nullptr;
    QPushButton* B_TextNormalize;
};

} // namespace

TPropertyCategory* MakeFontCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TFontCategory(fields, parent);
}

} // namespace velto
