// Fill (CP_Fill): fill style, fill colour, no fill and the hatch lines of circles, rectangles
// and polygons.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/element.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace velto {
namespace {

// The list's entries 1 to 7 store these fill-style codes; code 1 (no fill) has no entry.
constexpr int kEntryCodes[] = {0, 5, 4, 7, 2, 3, 6};
// This must equal the number of codes in kEntryCodes, because the constructor and EntryOfCode loop
// over that many entries.
constexpr int kEntryCount = 7;
constexpr int kMaxHatch = 12000;

// Finds the list index of a stored code. For example, code 4 gives index 2. Code 1 (no fill) and
// any unknown code give -1, which the filler shows as an empty list.
int EntryOfCode(int code) {
    for (int i = 0; i < kEntryCount; ++i)
        if (kEntryCodes[i] == code) return i;
    return -1;
}

class TFillCategory : public TPropertyCategory {
public:
    TFillCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Fill, "CP_Fill", 8420, kFillKinds, fields, parent) {
        CB_FillStyle = AddCombo("CB_FillStyle", 8421);
        CB_FillStyle->setIconSize(QSize(64, 14));
        for (int i = 0; i < kEntryCount; ++i)
            CB_FillStyle->addItem(FillStyleIcon(kEntryCodes[i]), QString::number(i + 1));
        P_FillColor = AddColour("P_FillColor", 8422);
        CB_NoFill = AddCheck("CB_NoFill", 8423);
        // AddSpin hands back the unit label through the pointer; ApplyUnits fills in its text
        // later.
        SE_FillWidth = AddSpin("SE_FillWidth", 8424, 0, kMaxHatch, &L_FillWidth);
        SE_FillDistance = AddSpin("SE_FillDistance", 8426, 0, kMaxHatch, &L_FillDistance);
    }

    void ApplyUnits(const TPanelScale& scale) override {
        // Both hatch values are integers in drawing units, and their labels follow the panel
        // scale.
        L_FillWidth->setText(DrawingUnitLabel(scale));
        L_FillDistance->setText(DrawingUnitLabel(scale));
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        // The list index is mapped from the stored code, so an element without a listed code marks
        // the list as empty.
        f.Combo(CB_FillStyle, EntryOfCode(e.FillStyle));
        f.Colour(P_FillColor, e.FillColor);
        f.Check(CB_NoFill, e.NoFill);
        f.Spin(SE_FillWidth, e.HatchWidth);
        f.Spin(SE_FillDistance, e.HatchDistance);
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        bool changed = false;
        if (sender == CB_FillStyle) {
            const int entry = CB_FillStyle->currentIndex();
            // -1 is the empty state the filler sets for differing values; choosing nothing must
            // write nothing.
            if (entry < 0) return {};
            // The entry is mapped back to its code. For example, entry 2 stores code 4.
            changed = Assign(e.FillStyle, kEntryCodes[entry]);
        } else if (sender == P_FillColor) {
            changed = Assign(e.FillColor, P_FillColor->Colour());
        } else if (sender == CB_NoFill) {
            changed = Assign(e.NoFill, CB_NoFill->isChecked());
            // An element never has neither outline nor fill.
            if (e.NoFill && e.NoLine) changed |= Assign(e.NoLine, false);
        } else if (sender == SE_FillWidth) {
            changed = Assign(e.HatchWidth, SE_FillWidth->value());
        } else if (sender == SE_FillDistance) {
            changed = Assign(e.HatchDistance, SE_FillDistance->value());
        }
        return {changed, false};
    }

private:
    QComboBox* CB_FillStyle;
    TColourBox* P_FillColor;
    QCheckBox* CB_NoFill;
    QSpinBox* SE_FillWidth;
    QSpinBox* SE_FillDistance;
    QLabel* L_FillWidth = nullptr;
    QLabel* L_FillDistance = nullptr;
};

} // namespace

TPropertyCategory* MakeFillCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TFillCategory(fields, parent);
}

} // namespace velto
