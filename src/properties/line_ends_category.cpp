// Line ends (CP_LineStyle): the shapes at the start and the end of polylines and Bezier curves
// and their size class.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/line_end.h"
#include "model/point_figure.h"

#include <QComboBox>

namespace velto {
namespace {

// The kind mask admits polylines and Bezier curves; both methods reach the shared fields through a
// dynamic_cast to TOpenFigure.
class TLineEndsCategory : public TPropertyCategory {
public:
    TLineEndsCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::LineStyle, "CP_LineStyle", 8410,
                            KindBit(kindPolyLine) | KindBit(kindBezier), fields, parent) {
        CB_StartStyle = AddCombo("CB_StartStyle", 8411);
        AddIconEntries(CB_StartStyle, kLineEndStyleCount,
                       [](int style) { return LineEndIcon(style, true); });
        CB_EndStyle = AddCombo("CB_EndStyle", 8412);
        AddIconEntries(CB_EndStyle, kLineEndStyleCount,
                       [](int style) { return LineEndIcon(style, false); });
        // The six entries, at index 0 to 5, are stored directly as ArrowSize.
        CB_PfeilGroesse = AddCombo("CB_PfeilGroesse", 8413,
                                   {QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"),
                                    QStringLiteral("L"), QStringLiteral("XL"),
                                    QStringLiteral("XXL")});
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto* figure = dynamic_cast<const TOpenFigure*>(&e);
        if (!figure) return;
        // A stored value outside the list shows as no selection instead of a wrong item, e.g. an
        // ArrowSize of 7 with six sizes gives -1.
        const auto index = [](int v, int count) { return v >= 0 && v < count ? v : -1; };
        f.Combo(CB_StartStyle, index(figure->StartStyle, kLineEndStyleCount));
        f.Combo(CB_EndStyle, index(figure->EndStyle, kLineEndStyleCount));
        f.Combo(CB_PfeilGroesse, index(figure->ArrowSize, kLineEndSizeCount));
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        auto* figure = dynamic_cast<TOpenFigure*>(&e);
        auto* combo = qobject_cast<QComboBox*>(sender);
        // With no current item (index −1) nothing is written, so a field left empty by FillElement
        // never writes back.
        if (!figure || !combo || combo->currentIndex() < 0) return {};
        const int value = combo->currentIndex();
        bool changed = false;
        // Any other combo leaves changed false and reports nothing.
        if (combo == CB_StartStyle)
            changed = Assign(figure->StartStyle, value);
        else if (combo == CB_EndStyle)
            changed = Assign(figure->EndStyle, value);
        else if (combo == CB_PfeilGroesse)
            changed = Assign(figure->ArrowSize, value);
        // Line ends reach beyond the nodes: the bounds change with them.
        return {changed, changed};
    }

private:
    QComboBox* CB_StartStyle;
    QComboBox* CB_EndStyle;
    QComboBox* CB_PfeilGroesse;
};

} // namespace

TPropertyCategory* MakeLineEndsCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TLineEndsCategory(fields, parent);
}

} // namespace velto
