// Rectangle (CP_Rect): width and height along the rectangle's own (possibly turned) sides with
// its first corner fixed, its centre, and the size and form of its corners.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/rechteck.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <cmath>

namespace velto {
namespace {

// Shows and edits a rectangle's size, centre and corners. Width and height are read as the lengths
// of the sides C0-C1 and C0-C3, the centre as two coordinates, and the corner size as a percentage
// of the largest radius the rectangle allows. Write turns a field back into drawing units: mode
// buttons set the corner style, the percentage field sets the radius, position fields move the
// element, and size fields resize it with C0 fixed. Size changes report geometry so the handles
// follow. kMinSide is the smallest side Write produces; a typed 0 becomes 0.1.
constexpr float kMinSide = 0.1f; // drawing units
// The entries of the corner drop-down; each puts its number into E_RectRundung.
constexpr int kCornerPercents[] = {0, 10, 20, 25, 33, 50, 75, 100};

QPointF Vec(TRPoint p) {
    return {p.X, p.Y};
}
TRPoint Pt(QPointF p) {
    return {float(p.x()), float(p.y())};
}

// The unit vector from a to b; the x axis when they coincide.
QPointF Direction(TRPoint a, TRPoint b) {
    const QPointF d = Vec(b) - Vec(a);
    const double length = std::hypot(d.x(), d.y());
    // Below this length the direction is not divided out, so a rectangle whose corners coincide
    // grows along the x axis.
    return length > 1e-9 ? d / length : QPointF(1, 0);
}

class TRectCategory : public TPropertyCategory {
public:
    TRectCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Rect, "CP_Rect", 8450, KindBit(kindRechteck), fields,
                            parent) {
        E_RectWidth = AddNumber("E_RectWidth", 8451, TNumberRule::Size, &L_RectMM1);
        E_RectHeight = AddNumber("E_RectHeight", 8452, TNumberRule::Size, &L_RectMM2);
        E_RectX = AddNumber("E_RectX", 8453, TNumberRule::Position, &L_RectMM3);
        E_RectY = AddNumber("E_RectY", 8454, TNumberRule::Position, &L_RectMM4);
        QLabel* menuPlace = nullptr;
        E_RectRundung = AddNumber("E_RectRundung", 8455, TNumberRule::Percent, &menuPlace);
        // The drop-down of preset percentages sits where the unit would.
        B_RectRundung = new QToolButton(Body());
        B_RectRundung->setObjectName(QStringLiteral("B_RectRundung"));
        B_RectRundung->setPopupMode(QToolButton::InstantPopup);
        B_RectRundung->setArrowType(Qt::DownArrow);
        auto* menu = new QMenu(B_RectRundung);
        for (int percent : kCornerPercents) {
            QAction* item = menu->addAction(QString::number(percent) + QStringLiteral(" %"));
            item->setData(percent); // the item's Tag
            // The menu item acts as if the percentage was typed: text set, field marked modified
            // (ExitControl applies only modified fields) and focused, then the command is raised
            // with the field as source.
            connect(item, &QAction::triggered, this, [this, percent] {
                E_RectRundung->setText(QString::number(percent));
                E_RectRundung->setModified(true);
                E_RectRundung->setFocus();
                emit CommandRequested(QStringLiteral("ApplyField"), E_RectRundung);
            });
        }
        B_RectRundung->setMenu(menu);
        // The layout sits on the label AddNumber gave as the unit label, so the button takes the
        // unit's place.
        auto* place = new QHBoxLayout(menuPlace);
        place->setContentsMargins(0, 0, 0, 0);
        place->addWidget(B_RectRundung);
        SB_RectRund = ModeButton("SB_RectRund", 8456);
        SB_RectFase = ModeButton("SB_RectFase", 8457);
        auto* modes = new QWidget(Body());
        auto* row = new QHBoxLayout(modes);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(SB_RectRund);
        row->addWidget(SB_RectFase);
        row->addStretch(1);
        AddRow(nullptr, modes);
    }

    // Only the four length fields get a unit; the percent field's unit place holds the menu
    // button.
    void ApplyUnits(const TPanelScale& scale) override {
        for (QLabel* label : {L_RectMM1, L_RectMM2, L_RectMM3, L_RectMM4})
            label->setText(scale.Unit);
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& r = static_cast<const TRechteck&>(e);
        // Side lengths, not the bounding box, so a turned rectangle shows its real width and
        // height.
        f.Length(E_RectWidth, Distance(r.Corners[0], r.Corners[1]));
        f.Length(E_RectHeight, Distance(r.Corners[0], r.Corners[3]));
        f.Length(E_RectX, r.Centre.X);
        f.Length(E_RectY, r.Centre.Y);
        // For example, radius 2 with a largest radius of 8 shows 25.
        f.Number(E_RectRundung, 100.0 * r.CornerRadius / r.MaximumRadius(), 1);
        // Index 1 for chamfered corners, 0 for any other style.
        f.Mode({SB_RectRund, SB_RectFase}, r.CornerStyle == cornerChamfered ? 1 : 0);
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        auto& r = static_cast<TRechteck&>(e);
        if (sender == SB_RectRund || sender == SB_RectFase)
            return {Assign(r.CornerStyle, sender == SB_RectFase ? cornerChamfered : cornerRounded)};
        auto* field = qobject_cast<QLineEdit*>(sender);
        const std::optional<double> value = FieldNumber(field);
        // A sender that is no line edit, or text that reads as no number, writes nothing.
        if (!field || !value) return {};
        if (field == E_RectRundung) {
            const float before = r.CornerRadius;
            // The inverse of the fill: 25 % of a largest radius of 8 sets 2; the result is
            // compared with the old radius to report a change.
            r.SetCornerRadius(float(r.MaximumRadius() * *value / 100.0));
            r.Recalculate();
            return {r.CornerRadius != before};
        }
        // From the shown unit to drawing units through the page scale.
        const double internal = InternalLength(*value, ctx.Scale.Factor);
        if (field == E_RectX || field == E_RectY)
            return MoveCoordinate(r, field == E_RectX, internal, r.Centre);
        if (field == E_RectWidth || field == E_RectHeight)
            return {Resize(r, field == E_RectWidth, std::max<double>(internal, kMinSide)), true};
        return {};
    }

private:
    // Along the side C0-C1 (width) or C0-C3 (height) with C0 fixed; the corner size is then
    // limited to what the new size allows.
    static bool Resize(TRechteck& r, bool width, double size) {
        auto& c = r.Corners;
        const std::array<TRPoint, 4> before = c;
        if (width) {
            // C1 moves along the C0-C1 direction to the new length and C2 follows C3 by the same
            // vector, so C0 and C3 stay put and the sides stay parallel: C0 (0,0), C1 (10,0), size
            // 4 gives C1 (4,0).
            const QPointF u = Direction(c[0], c[1]) * size;
            c[1] = Pt(Vec(c[0]) + u);
            c[2] = Pt(Vec(c[3]) + u);
        } else {
            const QPointF v = Direction(c[0], c[3]) * size;
            c[3] = Pt(Vec(c[0]) + v);
            c[2] = Pt(Vec(c[1]) + v);
        }
        // Setting the current radius again, before Recalculate, limits it to the new size.
        r.SetCornerRadius(r.CornerRadius);
        r.Recalculate();
        // True when any corner moved; the same size reports no change.
        return c != before;
    }

    QLineEdit* E_RectWidth;
    QLineEdit* E_RectHeight;
    QLineEdit* E_RectX;
    QLineEdit* E_RectY;
    QLineEdit* E_RectRundung;
    QToolButton* B_RectRundung;
    QToolButton* SB_RectRund;
    QToolButton* SB_RectFase;
    QLabel* L_RectMM1 = nullptr;
    QLabel* L_RectMM2 = nullptr;
    QLabel* L_RectMM3 = nullptr;
    QLabel* L_RectMM4 = nullptr;
};

} // namespace

TPropertyCategory* MakeRectCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TRectCategory(fields, parent);
}

} // namespace velto
