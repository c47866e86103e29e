// Junction point (CP_Loetpunkt): diameter, colour and the automatic size of junction points.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/lpunkt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace velto {
namespace {

// The upper limit of the dot-size spin box, in drawing units.
constexpr int kMaxDotSize = 1000;
// The size class set by the reset button: index 3 of XS…XL, i.e. "L".
constexpr int kResetClass = 3;

class TJunctionCategory : public TPropertyCategory {
public:
    TJunctionCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Loetpunkt, "CP_Loetpunkt", 8741, KindBit(kindLoetpunkt),
                            fields, parent) {
        // AddSpin hands back its label through L_LP_Size, which ApplyUnits later relabels with the
        // drawing unit.
        SE_LP_Size = AddSpin("SE_LP_Size", 8851, 1, kMaxDotSize, &L_LP_Size);
        P_LP_Color = AddColour("P_LP_Color", 8403);
        CB_LP_Automatik = AddCheck("CB_LP_Automatik", 5314);
        CB_LP_AutoSize = AddCombo("CB_LP_AutoSize", 0,
                                  {QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"),
                                   QStringLiteral("L"), QStringLiteral("XL")});
        B_LP_Default = AddButton("B_LP_Default", 8409);
    }

    void ApplyUnits(const TPanelScale& scale) override {
        L_LP_Size->setText(DrawingUnitLabel(scale));
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        // The static_cast relies on the kind mask passed to the base class, which admits only
        // junction points.
        const auto& j = static_cast<const TLoetpunkt&>(e);
        f.Spin(SE_LP_Size, j.DotSize);
        f.Colour(P_LP_Color, j.FillColor);
        f.Check(CB_LP_Automatik, j.IsAutoSize());
        f.Combo(CB_LP_AutoSize, j.SizeClass());
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        auto& j = static_cast<TLoetpunkt&>(e);
        // The line colour is captured first so that a change to it made during the write is still
        // reported as a change.
        const int32_t lineColour = j.LineColor;
        bool changed = false;
        if (sender == SE_LP_Size) {
            // A size change always sets the second flag, as the reset does below when the size
            // moves.
            return {Assign(j.DotSize, SE_LP_Size->value()), true};
        } else if (sender == P_LP_Color) {
            changed = Assign(j.FillColor, P_LP_Color->Colour());
        } else if (sender == CB_LP_Automatik) {
            // The size class stays as it is.
            j.SetSizeMode(CB_LP_Automatik->isChecked(), j.SizeClass());
        } else if (sender == CB_LP_AutoSize && CB_LP_AutoSize->currentIndex() >= 0) {
            // Choosing a class switches the automatic size on.
            j.SetSizeMode(true, CB_LP_AutoSize->currentIndex());
        } else if (sender == B_LP_Default) {
            const bool size = Assign(j.DotSize, TLoetpunkt::kDefaultDotSize);
            // FillColor is assigned on the left of || so it runs even when the size already
            // changed.
            changed = Assign(j.FillColor, 0) || size;
            // The reset also turns the automatic size off and sets class 3.
            j.SetSizeMode(false, kResetClass);
            return {changed || j.LineColor != lineColour, size};
        }
        return {changed || j.LineColor != lineColour, false};
    }

private:
    QSpinBox* SE_LP_Size;
    QLabel* L_LP_Size = nullptr;
    TColourBox* P_LP_Color;
    QCheckBox* CB_LP_Automatik;
    QComboBox* CB_LP_AutoSize;
    QPushButton* B_LP_Default;
};

} // namespace

TPropertyCategory* MakeJunctionCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TJunctionCategory(fields, parent);
}

} // namespace velto
