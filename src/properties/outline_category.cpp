// Outline (CP_Umriss): the line of circles, rectangles, polylines, polygons and Bezier curves:
// pattern, width, colours, two-colour line, inner stripe, cross stripes, no outline; for lines
// alone also their length and node count.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "base/translation_table.h"
#include "model/element.h"
#include "model/point_figure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

namespace velto {
namespace {

// Number of line patterns in the style combo. A stored style outside 0 .. 6 is passed on as -1
// instead of an index.
constexpr int kLineStyleCount = 7;
// Upper limit of the width spin box, in drawing units.
constexpr int kMaxLineWidth = 12000;

// Circles, rectangles and polygons keep their pattern in ClosedLineStyle, and they are the only
// kinds whose outline can be switched off here.
bool Closed(const TElement& e) {
    return e.Kind == kindKreis || e.Kind == kindRechteck || e.Kind == kindPolygon;
}

// True when OnlyKinds finds the mask limited to polylines and Bezier curves. The caption then uses
// text 8406, and the no-outline row is hidden.
bool LineEndsShown(TKindMask mask) {
    return OnlyKinds(mask, KindBit(kindPolyLine) | KindBit(kindBezier));
}

class TOutlineCategory : public TPropertyCategory {
public:
    TOutlineCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Umriss, "CP_Umriss", 8400, kOutlineKinds, fields,
                            parent) {
        // Rows are added in display order. The check boxes for two-colour, inner and cross stripes
        // each also create a colour box through the out pointer and the given name.
        CB_PenStyle = AddCombo("CB_PenStyle", 8401);
        AddIconEntries(CB_PenStyle, kLineStyleCount, LinePatternIcon);
        SE_Breite = AddSpin("SE_Breite", 8402, 0, kMaxLineWidth, &L_Breite);
        P_Farbe = AddColour("P_Farbe", 8403);
        CB_Zweifarbig = AddCheck("CB_Zweifarbig", 8404, &P_Farbe2, "P_Farbe2");
        CB_LineInner = AddCheck("CB_LineInner", 8405, &P_LineInnerColor, "P_LineInnerColor");
        CB_LineQuer = AddCheck("CB_LineQuer", 8407, &P_LineQuerColor, "P_LineQuerColor");
        CB_NoLine = AddCheck("CB_NoLine", 8408);
        // Recorded right after CB_NoLine so that EndFill can hide that row for lines.
        noLineRow_ = LastRow();
        L_Linienlaenge = new QLabel(Body());
        L_Linienlaenge->setObjectName(QStringLiteral("L_Linienlaenge"));
        lengthRow_ = AddRow(Label(8414), L_Linienlaenge);
        L_KnotenAnz = new QLabel(Body());
        L_KnotenAnz->setObjectName(QStringLiteral("L_KnotenAnz"));
        nodesRow_ = AddRow(Label(8415), L_KnotenAnz);
        B_SetLineDefault = AddButton("B_SetLineDefault", 8409);
    }

    QString CaptionText() const override {
        // The caption ends with the category's Counter in brackets, for example "... - [3]".
        return GetText(lineEnds_ ? 8406 : 8400) + QStringLiteral(" - [") +
               QString::number(Counter) + QLatin1Char(']');
    }

    void ApplyUnits(const TPanelScale& scale) override {
        // The width field is counted in drawing units, so its label follows the page scale.
        L_Breite->setText(DrawingUnitLabel(scale));
        unit_ = scale.Unit;
    }

    void BeginFill(const TCategoryContext& ctx) override {
        // Resets the sums that FillElement adds up over all shown elements.
        lineEnds_ = LineEndsShown(ctx.Mask);
        length_ = 0;
        nodes_ = 0;
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext& ctx) override {
        // Closed kinds read ClosedLineStyle and open kinds read LineStyle. Out-of-range styles
        // pass -1.
        const int style = Closed(e) ? e.ClosedLineStyle : e.LineStyle;
        f.Combo(CB_PenStyle, style >= 0 && style < kLineStyleCount ? style : -1);
        f.Spin(SE_Breite, e.LineWidth);
        f.Colour(P_Farbe, e.LineColor);
        f.Check(CB_Zweifarbig, e.TwoColor);
        f.Colour(P_Farbe2, e.Color2);
        f.Check(CB_LineInner, e.InnerLine);
        f.Colour(P_LineInnerColor, e.InnerLineColor);
        f.Check(CB_LineQuer, e.CrossStrokes);
        f.Colour(P_LineQuerColor, e.CrossStrokeColor);
        // Only closed elements feed the no-outline check, because open ones have no such switch.
        if (Closed(e)) f.Check(CB_NoLine, e.NoLine);
        // Nodes are counted for every point figure, but the length is summed only for polylines,
        // segment by segment. Example: points (0,0), (30,0) and (30,40) give 30 + 40 = 70 drawing
        // units.
        if (const auto* figure = dynamic_cast<const TPointFigure*>(&e)) {
            nodes_ += int(figure->Points.size());
            if (e.Kind == kindPolyLine)
                for (size_t i = 1; i < figure->Points.size(); ++i)
                    length_ += Distance(figure->Points[i - 1], figure->Points[i]);
        }
    }

    void EndFill(TFieldFiller&, const TCategoryContext& ctx) override {
        // The length row needs a selection of polylines only. The node row needs polylines only or
        // polygons only, so a mix of the two shows neither. Presets hide both rows.
        const bool lines = OnlyKinds(ctx.Mask, KindBit(kindPolyLine));
        const bool polygons = OnlyKinds(ctx.Mask, KindBit(kindPolygon));
        SetRowVisible(lengthRow_, lines && !ctx.Presets);
        SetRowVisible(nodesRow_, (lines || polygons) && !ctx.Presets);
        SetRowVisible(noLineRow_, !lineEnds_);
        // The summed length is converted to shown units: 700 drawing units at s = 1 read as
        // "70.00" followed by the unit.
        L_Linienlaenge->setText(FormatLength(ShownLength(length_, ctx.Scale.Factor)) +
                                QLatin1Char(' ') + ctx.Scale.Unit);
        L_KnotenAnz->setText(QString::number(nodes_));
    }

    // Writes only the attribute of the field that sent the change. The result holds whether e
    // changed, plus a second flag that only the width field and the default button set to true.
    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        bool changed = false;
        if (sender == CB_PenStyle) {
            const int style = CB_PenStyle->currentIndex();
            // An empty combo selection changes nothing.
            if (style < 0) return {};
            // Both style fields get the pattern, so it holds whichever style field the element's
            // kind reads.
            changed |= Assign(e.LineStyle, style);
            changed |= Assign(e.ClosedLineStyle, style);
        } else if (sender == SE_Breite) {
            return {Assign(e.LineWidth, SE_Breite->value()), true};
        } else if (sender == P_Farbe) {
            changed = Assign(e.LineColor, P_Farbe->Colour());
        } else if (sender == CB_Zweifarbig) {
            changed = Assign(e.TwoColor, CB_Zweifarbig->isChecked());
        } else if (sender == P_Farbe2) {
            changed = Assign(e.Color2, P_Farbe2->Colour());
        } else if (sender == CB_LineInner) {
            changed = Assign(e.InnerLine, CB_LineInner->isChecked());
        } else if (sender == P_LineInnerColor) {
            changed = Assign(e.InnerLineColor, P_LineInnerColor->Colour());
        } else if (sender == CB_LineQuer) {
            changed = Assign(e.CrossStrokes, CB_LineQuer->isChecked());
        } else if (sender == P_LineQuerColor) {
            changed = Assign(e.CrossStrokeColor, P_LineQuerColor->Colour());
        } else if (sender == CB_NoLine) {
            // Open elements have no outline switch and are left alone.
            if (!Closed(e)) return {};
            changed = Assign(e.NoLine, CB_NoLine->isChecked());
            // An element never has neither outline nor fill.
            if (e.NoLine && e.NoFill) changed |= Assign(e.NoFill, false);
        } else if (sender == B_SetLineDefault) {
            return {ResetLine(e), true};
        }
        return {changed, false};
    }

private:
    // The line attributes of the kind's built-in defaults.
    static bool ResetLine(TElement& e) {
        // A new element of the same kind supplies the defaults. A kind that cannot be created
        // leaves e unchanged.
        const TElementPtr fresh = CreateElement(e.Kind);
        if (!fresh) return false;
        fresh->ResetDefaults();
        bool changed = false;
        changed |= Assign(e.LineWidth, fresh->LineWidth);
        changed |= Assign(e.LineColor, fresh->LineColor);
        changed |= Assign(e.LineStyle, fresh->LineStyle);
        changed |= Assign(e.ClosedLineStyle, fresh->ClosedLineStyle);
        changed |= Assign(e.TwoColor, fresh->TwoColor);
        changed |= Assign(e.Color2, fresh->Color2);
        changed |= Assign(e.InnerLine, fresh->InnerLine);
        changed |= Assign(e.InnerLineColor, fresh->InnerLineColor);
        changed |= Assign(e.CrossStrokes, fresh->CrossStrokes);
        changed |= Assign(e.CrossStrokeColor, fresh->CrossStrokeColor);
        // Closed elements get their outline back. NoFill is not touched here.
        if (Closed(e)) changed |= Assign(e.NoLine, false);
        return changed;
    }

    QComboBox* CB_PenStyle;
    QSpinBox* SE_Breite;
    QLabel* L_Breite = nullptr;
    TColourBox* P_Farbe;
    QCheckBox* CB_Zweifarbig;
    TColourBox* P_Farbe2 = nullptr;
    QCheckBox* CB_LineInner;
    TColourBox* P_LineInnerColor = nullptr;
    QCheckBox* CB_LineQuer;
    TColourBox* P_LineQuerColor = nullptr;
    QCheckBox* CB_NoLine;
    QLabel* L_Linienlaenge;
    QLabel* L_KnotenAnz;
    QPushButton* B_SetLineDefault;
    int noLineRow_ = 0;
    int lengthRow_ = 0;
    int nodesRow_ = 0;
    bool lineEnds_ = false;
    double length_ = 0;
    int nodes_ = 0;
    QString unit_;
};

} // namespace

TPropertyCategory* MakeOutlineCategory(TFieldRegistry& fields, QWidget* parent) {
    // The caller receives the new category, whose Qt parent is the given widget.
    return new TOutlineCategory(fields, parent);
}

} // namespace velto
