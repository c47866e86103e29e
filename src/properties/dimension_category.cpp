// Dimension (CP_Bemassung): diameter sign, tolerances, automatic or fixed measure, arrows,
// decimals, prefix and suffix, and the colours of the extension and dimension lines.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/bemassung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace velto {
namespace {

// Upper bounds of the arrow angle and arrow length spin boxes; both ranges start at 0.
constexpr int kMaxArrowAngle = 90;
constexpr int kMaxArrowLength = 12000;
// Decimals 0..3 are stored as 10 to their power.
constexpr int kDecimalFactors[] = {1, 10, 100, 1000};

// Maps a stored factor back to a combo index, e.g. 100 gives 2; a factor that is not one of the
// four gives -1.
int DecimalsOfFactor(int factor) {
    for (int i = 0; i < 4; ++i)
        if (kDecimalFactors[i] == factor) return i;
    return -1;
}

class TDimensionCategory : public TPropertyCategory {
public:
    TDimensionCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Bemassung, "CP_Bemassung", 8709,
                            KindBit(kindBemassung), fields, parent) {
        CB_ZeigeDurchmesser = AddCheck("CB_ZeigeDurchmesser", 8710);
        E_TolOben = AddText("E_TolOben", 8711);
        E_TolUnten = AddText("E_TolUnten", 8712);
        CB_BemAuto = AddCheck("CB_BemAuto", 8713);
        // A label, not a registered field: it only displays the current measure string and is
        // never written back.
        L_BemWert = new QLabel(Body());
        L_BemWert->setObjectName(QStringLiteral("L_BemWert"));
        AddRow(nullptr, L_BemWert);
        E_BemFixed = AddText("E_BemFixed", 8714);
        // AddSpin hands back the label after the spin box through its last argument; this one
        // shows a degree sign, while ApplyUnits relabels the length one with the drawing unit.
        SE_Pfeilwinkel = AddSpin("SE_Pfeilwinkel", 8715, 0, kMaxArrowAngle, &L_Pfeilwinkel);
        L_Pfeilwinkel->setText(QStringLiteral("\u00B0"));
        SE_PfeilLaenge = AddSpin("SE_PfeilLaenge", 8716, 0, kMaxArrowLength, &L_PfeilLaenge);
        CB_Nachkomma = AddCombo("CB_Nachkomma", 8717,
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3")});
        CB_PunktStattKomma = AddCheck("CB_PunktStattKomma", 8718);
        E_Prefix = AddText("E_Prefix", 8719);
        E_Suffix = AddText("E_Suffix", 8720);
        P_FarbeHilfslinie = AddColour("P_FarbeHilfslinie", 8721);
        P_FarbeMasslinie = AddColour("P_FarbeMasslinie", 8722);
    }

    void ApplyUnits(const TPanelScale& scale) override {
        L_PfeilLaenge->setText(DrawingUnitLabel(scale));
    }

    // Runs once for each element shown; the measure label is set only for the first element,
    // because it is a plain label rather than a field passed to the filler.
    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& d = static_cast<const TBemassung&>(e);
        f.Check(CB_ZeigeDurchmesser, d.ShowDiameterSign);
        f.Text(E_TolOben, d.UpperTolText.SourceText);
        f.Text(E_TolUnten, d.LowerTolText.SourceText);
        f.Check(CB_BemAuto, d.AutoMeasure);
        if (f.First()) L_BemWert->setText(d.MeasureString());
        f.Text(E_BemFixed, d.FixedText);
        f.Spin(SE_Pfeilwinkel, d.Style.ArrowAngle);
        f.Spin(SE_PfeilLaenge, d.Style.ArrowLength);
        f.Combo(CB_Nachkomma, DecimalsOfFactor(d.Style.DecimalFactor));
        f.Check(CB_PunktStattKomma, d.Style.DecimalPoint);
        f.Text(E_Prefix, d.Prefix);
        f.Text(E_Suffix, d.Suffix);
        f.Colour(P_FarbeHilfslinie, d.Style.ExtLineColor);
        f.Colour(P_FarbeMasslinie, d.Style.DimLineColor);
    }

    // Runs after every element is filled, so it sees the final state of the auto-measure box; any
    // state other than fully checked leaves the fixed measure editable.
    void EndFill(TFieldFiller& f, const TCategoryContext&) override {
        // The fixed measure is greyed while the measure follows the points.
        E_BemFixed->setEnabled(CB_BemAuto->checkState() != Qt::Checked);
    }

    // Exactly one branch matches the sender, and each reports whether the value differed. The
    // decimals combo stores its index through kDecimalFactors (index 2 stores 100), and an index
    // of -1 is skipped so the array is never read out of range. An unchanged value or an unknown
    // sender returns an empty result.
    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        auto& d = static_cast<TBemassung&>(e);
        TDimensionStyle& s = d.Style;
        bool changed = false;
        if (sender == CB_ZeigeDurchmesser)
            changed = Assign(d.ShowDiameterSign, CB_ZeigeDurchmesser->isChecked());
        else if (sender == E_TolOben)
            changed = SetText(d.UpperTolText, E_TolOben->text(), ctx);
        else if (sender == E_TolUnten)
            changed = SetText(d.LowerTolText, E_TolUnten->text(), ctx);
        else if (sender == CB_BemAuto)
            changed = SetAutomatic(d, CB_BemAuto->isChecked());
        else if (sender == E_BemFixed)
            changed = Assign(d.FixedText, E_BemFixed->text());
        else if (sender == SE_Pfeilwinkel)
            changed = Assign(s.ArrowAngle, SE_Pfeilwinkel->value());
        else if (sender == SE_PfeilLaenge)
            changed = Assign(s.ArrowLength, SE_PfeilLaenge->value());
        else if (sender == CB_Nachkomma && CB_Nachkomma->currentIndex() >= 0)
            changed = Assign(s.DecimalFactor, kDecimalFactors[CB_Nachkomma->currentIndex()]);
        else if (sender == CB_PunktStattKomma)
            changed = Assign(s.DecimalPoint, CB_PunktStattKomma->isChecked());
        else if (sender == E_Prefix)
            changed = Assign(d.Prefix, E_Prefix->text());
        else if (sender == E_Suffix)
            changed = Assign(d.Suffix, E_Suffix->text());
        else if (sender == P_FarbeHilfslinie)
            changed = Assign(s.ExtLineColor, P_FarbeHilfslinie->Colour());
        else if (sender == P_FarbeMasslinie)
            changed = Assign(s.DimLineColor, P_FarbeMasslinie->Colour());
        if (!changed) return {};
        // Any change recalculates the dimension with the view's resolver and reports both a change
        // and a geometry change.
        d.RecalcDimension(ctx.View.ResolveTextVariables);
        return {true, true};
    }

private:
    // Compares the unresolved source text, so retyping the same variables counts as no change; a
    // new text is resolved with the view's resolver.
    static bool SetText(TText& text, const QString& value, const TCategoryContext& ctx) {
        if (text.SourceText == value) return false;
        text.SetText(value, ctx.View.ResolveTextVariables);
        return true;
    }

    // Switching the automatic measure off keeps the value shown now as the fixed one.
    static bool SetAutomatic(TBemassung& d, bool on) {
        // Returns false when the mode already matches, so Write neither recalculates nor reports a
        // change.
        if (d.AutoMeasure == on) return false;
        if (on)
            d.UnfixMeasure();
        else
            d.FixMeasure();
        return true;
    }

    QCheckBox* CB_ZeigeDurchmesser;
    QLineEdit* E_TolOben;
    QLineEdit* E_TolUnten;
    QCheckBox* CB_BemAuto;
    QLabel* L_BemWert;
    QLineEdit* E_BemFixed;
    QSpinBox* SE_Pfeilwinkel;
    // Set by AddSpin through its out-argument in the constructor; null until then.
    QLabel* L_Pfeilwinkel = nullptr;
    QSpinBox* SE_PfeilLaenge;
    QLabel* L_PfeilLaenge = nullptr;
    QComboBox* CB_Nachkomma;
    QCheckBox* CB_PunktStattKomma;
    QLineEdit* E_Prefix;
    QLineEdit* E_Suffix;
    TColourBox* P_FarbeHilfslinie;
    TColourBox* P_FarbeMasslinie;
};

} // namespace

// Factory that keeps the category class private to this file.
TPropertyCategory* MakeDimensionCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TDimensionCategory(fields, parent);
}

} // namespace velto
