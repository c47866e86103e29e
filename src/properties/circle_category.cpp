// Circle (CP_Kreis): the two diameters, the centre, the start and stop angle of arcs and how an
// arc is closed.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/kreis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <numbers>

namespace velto {
namespace {

// Multiplying radians by this gives degrees. The angle fields show degrees while the element
// stores radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Scales the ellipse about its centre along the direction of frame point 0 (the X axis of the
// ellipse) or of frame point 8 (its Y axis) by factor; a turned ellipse is turned upright first
// and back afterwards.
void ScaleAxis(TKreis& k, bool xAxis, double factor) {
    // Requires more than eight frame points. A factor that is not positive (NaN included) or is
    // within 1e-9 of 1 leaves the ellipse alone.
    if (k.FramePoints.size() <= 8 || !(factor > 0) || std::abs(factor - 1) < 1e-9) return;
    const TRPoint c = k.Centre;
    const double turn = ScreenAngle(c, k.FramePoints[0]);
    // Upright means the turn is a multiple of 90 degrees, such as 0 or pi/2, and then no rotation
    // is made.
    const bool upright = std::abs(std::remainder(turn, std::numbers::pi / 2)) < 1e-6;
    if (!upright) k.Rotate(c, turn);
    // Upright, frame point 0 may point left or right and point 8 up or down: either way the
    // axes are x and y, and which one is X follows from point 0.
    const bool pointZeroOnX = std::abs(k.FramePoints[0].Y - c.Y) <= std::abs(k.FramePoints[0].X - c.X);
    // For example, asking for the X axis while point 0 lies above the centre after a quarter turn
    // scales along y.
    const bool scaleX = xAxis == pointZeroOnX;
    k.Scale(c, scaleX ? factor : 1.0, scaleX ? 1.0 : factor);
    if (!upright) k.Rotate(c, -turn);
}

class TCircleCategory : public TPropertyCategory {
public:
    TCircleCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Kreis, "CP_Kreis", 8440, KindBit(kindKreis), fields,
                            parent) {
        E_KreisDMX = AddNumber("E_KreisDMX", 8441, TNumberRule::Size, &L_KreisMM1);
        E_KreisDMY = AddNumber("E_KreisDMY", 8442, TNumberRule::Size, &L_KreisMM2);
        E_KreisX = AddNumber("E_KreisX", 8443, TNumberRule::Position, &L_KreisMM3);
        E_KreisY = AddNumber("E_KreisY", 8444, TNumberRule::Position, &L_KreisMM4);
        QLabel* degrees1 = nullptr;
        QLabel* degrees2 = nullptr;
        E_KreisW1 = AddNumber("E_KreisW1", 8445, TNumberRule::Plain, &degrees1);
        E_KreisW2 = AddNumber("E_KreisW2", 8446, TNumberRule::Plain, &degrees2);
        // The angle rows keep a fixed degree sign, and ApplyUnits updates only the four length
        // unit labels.
        degrees1->setText(QStringLiteral("\u00B0"));
        degrees2->setText(QStringLiteral("\u00B0"));
        SB_KreisOffen = ModeButton("SB_KreisOffen", 8447);
        SB_KreisLine = ModeButton("SB_KreisLine", 8448);
        SB_KreisPie = ModeButton("SB_KreisPie", 8449);
        auto* modes = new QWidget(Body());
        auto* row = new QHBoxLayout(modes);
        row->setContentsMargins(0, 0, 0, 0);
        // The three mode buttons share one row widget, with a stretch after them so they pack to
        // the left.
        for (QToolButton* b : {SB_KreisOffen, SB_KreisLine, SB_KreisPie})
            row->addWidget(b);
        row->addStretch(1);
        AddRow(nullptr, modes);
    }

    void ApplyUnits(const TPanelScale& scale) override {
        for (QLabel* label : {L_KreisMM1, L_KreisMM2, L_KreisMM3, L_KreisMM4})
            label->setText(scale.Unit);
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& k = static_cast<const TKreis&>(e);
        const auto [a, b] = k.SemiAxes();
        // Semi-axes are doubled so the fields show diameters, and the stored angles are converted
        // to degrees.
        f.Length(E_KreisDMX, 2 * a);
        f.Length(E_KreisDMY, 2 * b);
        f.Length(E_KreisX, k.Centre.X);
        f.Length(E_KreisY, k.Centre.Y);
        f.Number(E_KreisW1, k.StartAngle * kDegrees, 1);
        f.Number(E_KreisW2, k.EndAngle * kDegrees, 1);
        f.Mode({SB_KreisOffen, SB_KreisLine, SB_KreisPie}, k.ArcMode);
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        auto& k = static_cast<TKreis&>(e);
        const TToolButtonList modes{SB_KreisOffen, SB_KreisLine, SB_KreisPie};
        // A mode button's position in the list is the ArcMode value it sets, so the third button
        // sets mode 2. The result reports Changed only, never Geometry.
        for (int mode = 0; mode < 3; ++mode)
            if (sender == modes[size_t(mode)]) return {Assign(k.ArcMode, mode)};
        auto* field = qobject_cast<QLineEdit*>(sender);
        const std::optional<double> value = FieldNumber(field);
        // Any sender that is not a line edit, or whose text gives no number, changes nothing.
        if (!field || !value) return {};
        if (field == E_KreisW1 || field == E_KreisW2) {
            const float start = k.StartAngle, end = k.EndAngle;
            const double angle = *value / kDegrees;
            // The edited angle replaces one end and the other is passed back as stored. Changed
            // compares the stored floats before and after SetAngles, and Geometry is reported for
            // any angle edit.
            k.SetAngles(field == E_KreisW1 ? angle : start, field == E_KreisW2 ? angle : end);
            return {k.StartAngle != start || k.EndAngle != end, true};
        }
        // Lengths are converted from the panel's display scale to drawing units before any
        // comparison.
        const double internal = InternalLength(*value, ctx.Scale.Factor);
        if (field == E_KreisX || field == E_KreisY)
            return MoveCoordinate(k, field == E_KreisX, internal, k.Centre);
        if (field == E_KreisDMX || field == E_KreisDMY) {
            const bool x = field == E_KreisDMX;
            const auto [a, b] = k.SemiAxes();
            const double current = x ? a : b;
            const double radius = internal / 2;
            // Typing 40 for a diameter whose semi-axis is 10 gives radius 20 and factor 2. A zero
            // semi-axis cannot be scaled from, and a difference under 1e-4 counts as unchanged.
            if (!(current > 0) || std::abs(radius - current) < 1e-4) return {};
            ScaleAxis(k, x, radius / current);
            return {true, true};
        }
        return {};
    }

private:
    using TToolButtonList = std::array<QToolButton*, 3>;

    QLineEdit* E_KreisDMX;
    QLineEdit* E_KreisDMY;
    QLineEdit* E_KreisX;
    QLineEdit* E_KreisY;
    QLineEdit* E_KreisW1;
    QLineEdit* E_KreisW2;
    QToolButton* SB_KreisOffen;
    QToolButton* SB_KreisLine;
    QToolButton* SB_KreisPie;
    QLabel* L_KreisMM1 = nullptr;
    QLabel* L_KreisMM2 = nullptr;
    QLabel* L_KreisMM3 = nullptr;
    QLabel* L_KreisMM4 = nullptr;
};

} // namespace

// Creates the category, whose fields are built and registered in its constructor.
TPropertyCategory* MakeCircleCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TCircleCategory(fields, parent);
}

} // namespace velto
