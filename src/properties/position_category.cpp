// Position (CP_Position): X and Y of a reference point of the elements' bounds, each element's
// own or, treated as a group, the whole selection's. Entering X or Y moves the elements so that
// the reference point lands there.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "base/translation_table.h"
#include "model/element.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace velto {
namespace {

// The reference points of CB_Pos_Referenz in list order.
enum TReference { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, Centre = 4 };

// The group box keeps its state while the program runs.
bool gAsGroup = false;

// Works on a copy of the view context, so turning on the GeometricBounds switch does not touch the
// caller's settings.
TRRect GeometricBounds(const TElement& e, const TCategoryContext& ctx) {
    TViewContext view = ctx.View;
    view.Switches.GeometricBounds = true;
    return e.GetBounds(view);
}

class TPositionCategory : public TPropertyCategory {
public:
    TPositionCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Position, "CP_Position", 8460, kApplicableKinds, fields,
                            parent) {
        E_PosX = AddNumber("E_PosX", 8463, TNumberRule::Position, &L_Pos_MMX);
        E_PosY = AddNumber("E_PosY", 8464, TNumberRule::Position, &L_Pos_MMY);
        CB_Pos_Referenz = AddCombo("CB_Pos_Referenz", 0);
        // Five empty items are added so that the indices match TReference; their texts are set in
        // Retranslate.
        CB_Pos_Referenz->addItems({QString(), QString(), QString(), QString(), QString()});
        CB_Pos_Referenz->setCurrentIndex(TopLeft);
        CB_Pos_AlsGruppe = AddCheck("CB_Pos_AlsGruppe", 8465);
        B_Pos_Ausrichten = AddButton("B_Pos_Ausrichten", 4016);
        connect(B_Pos_Ausrichten, &QPushButton::clicked, this,
                [this] { emit CommandRequested(QStringLiteral("Ausrichten"), B_Pos_Ausrichten); });
    }

    void Retranslate() override {
        TPropertyCategory::Retranslate();
        // Message numbers in item order, matching TReference from TopLeft to Centre.
        const int messages[] = {2700, 2702, 2701, 2703, 2810};
        for (int i = 0; i < 5; ++i)
            CB_Pos_Referenz->setItemText(i, GetText(messages[i]));
    }

    void ApplyUnits(const TPanelScale& scale) override {
        L_Pos_MMX->setText(scale.Unit);
        L_Pos_MMY->setText(scale.Unit);
    }

    // Only X and Y edits record undo; the reference choice, the group check box and the align
    // button change no element here.
    bool RecordsUndo(QObject* sender) const override {
        return sender != CB_Pos_Referenz && sender != CB_Pos_AlsGruppe &&
               sender != B_Pos_Ausrichten;
    }

    void BeginFill(const TCategoryContext& ctx) override {
        // The check box is forced on when the selection is one group, and otherwise follows the
        // last choice the user made.
        CB_Pos_AlsGruppe->setChecked(ctx.SingleGroup || gAsGroup);
        asGroup_ = CB_Pos_AlsGruppe->isChecked();
        // Group bounds are computed once per fill rather than once per element.
        if (asGroup_) groupBounds_ = SelectionBounds(ctx);
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext& ctx) override {
        if (asGroup_) {
            // The whole selection's point: one value, never differing.
            if (!f.First()) return;
            const TRPoint p = Reference(groupBounds_);
            f.Length(E_PosX, p.X);
            f.Length(E_PosY, p.Y);
            return;
        }
        // Once both fields show differing values, no further element can change them.
        if (f.IsDiffering(E_PosX) && f.IsDiffering(E_PosY)) return;
        const TRPoint p = Reference(GeometricBounds(e, ctx));
        f.Length(E_PosX, p.X);
        f.Length(E_PosY, p.Y);
    }

    // Only a click on the check box itself updates gAsGroup, so being forced on by a single group
    // does not carry over to later selections.
    void BeginWrite(QObject* sender, const TCategoryContext& ctx) override {
        if (sender == CB_Pos_AlsGruppe) gAsGroup = CB_Pos_AlsGruppe->isChecked();
        asGroup_ = CB_Pos_AlsGruppe->isChecked();
        // The union is taken before any element moves, so every element is placed against the same
        // bounds and not against a union that earlier moves already changed.
        if (asGroup_) groupBounds_ = SelectionBounds(ctx);
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        // Changing the reference point or the group mode moves nothing and only returns a result
        // with its third member set.
        if (sender == CB_Pos_Referenz || sender == CB_Pos_AlsGruppe) return {false, false, true};
        const bool x = sender == E_PosX;
        if (!x && sender != E_PosY) return {};
        const std::optional<double> value = FieldNumber(x ? E_PosX : E_PosY);
        // An empty or unreadable field changes nothing.
        if (!value) return {};
        const double target = InternalLength(*value, ctx.Scale.Factor);
        // In group mode every element shares one reference point, so all of them move by the same
        // offset and keep their arrangement; otherwise each element's own point lands on the
        // target.
        return MoveCoordinate(e, x, target,
                              Reference(asGroup_ ? groupBounds_ : GeometricBounds(e, ctx)));
    }

private:
    // For example, with Left 10, Top 20, Right 50 and Bottom 80, Centre gives (30, 50) and
    // BottomRight gives (50, 80). The default branch serves TopLeft and any index outside the
    // enum, such as -1 when no item is current.
    TRPoint Reference(const TRRect& r) const {
        switch (CB_Pos_Referenz->currentIndex()) {
        case TopRight:
            return {r.Right, r.Top};
        case BottomLeft:
            return {r.Left, r.Bottom};
        case BottomRight:
            return {r.Right, r.Bottom};
        case Centre:
            return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        default:
            return {r.Left, r.Top};
        }
    }

    // Union of the geometric bounds of all applicable elements; an empty list returns the zero
    // rectangle.
    static TRRect SelectionBounds(const TCategoryContext& ctx) {
        TRRect all{};
        bool first = true;
        for (const TElement* e : *ctx.Applicable) {
            const TRRect b = GeometricBounds(*e, ctx);
            if (first) {
                all = b;
                first = false;
            } else {
                all = {std::min(all.Left, b.Left), std::min(all.Top, b.Top),
                       std::max(all.Right, b.Right), std::max(all.Bottom, b.Bottom)};
            }
        }
        return all;
    }

    QLineEdit* E_PosX;
    QLineEdit* E_PosY;
    QLabel* L_Pos_MMX = nullptr;
    QLabel* L_Pos_MMY = nullptr;
    QComboBox* CB_Pos_Referenz;
    QCheckBox* CB_Pos_AlsGruppe;
    QPushButton* B_Pos_Ausrichten;
    bool asGroup_ = false;
    TRRect groupBounds_{};
};

} // namespace

TPropertyCategory* MakePositionCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TPositionCategory(fields, parent);
}

} // namespace velto
