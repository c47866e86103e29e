// Scale (CP_Massstab): how many units of the page's unit 1 mm on paper stands for, and the
// unit. Every length the panel shows follows it.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "document/page_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace velto {
namespace {

// Edits the page's scale and unit, not elements: as a page category it is filled from and written
// into TPageProperties while nothing is selected. FillPage shows the stored scale with one
// decimal, accepting a comma as the decimal mark. WritePage first normalises the field (reset,
// rounding and range), then writes the field's value and the unit index back. The limits are the
// range the grey hint shows.
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 1000;

class TScaleCategory : public TPropertyCategory {
public:
    TScaleCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Massstab, "CP_Massstab", 8870, 0, fields, parent) {
        E_Massstab = new QLineEdit(Body());
        E_Massstab->setObjectName(QStringLiteral("E_Massstab"));
        E_Massstab->setAlignment(Qt::AlignRight);
        L_Massstab_Grau = new QLabel(QStringLiteral("(0,1 ... 1000)"), Body());
        L_Massstab_Grau->setObjectName(QStringLiteral("L_Massstab_Grau"));
        L_Massstab_Grau->setStyleSheet(QStringLiteral("color: gray;"));
        AddRow(new QLabel(QStringLiteral("1 mm ="), Body()), E_Massstab, L_Massstab_Grau);
        // Registered as a number field, so the panel applies it when left or on Return, not on
        // each keystroke.
        Fields().RegisterField(E_Massstab, TFieldKind::Number);
        CB_Massstab = AddCombo("CB_Massstab", 8872,
                               {QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m"),
                                QStringLiteral("km")});
        B_MassstabReset = AddButton("B_MassstabReset", 8871);
    }

    bool IsPageCategory() const override { return true; }

    void FillPage(const TPageProperties& page, const TPanelScale&) override {
        bool ok = false;
        QString text = page.ScaleText;
        // "2,5" and "2.5" both show as a number; text that reads as none is shown as stored.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        const double scale = text.toDouble(&ok);
        E_Massstab->setText(ok ? FormatNumber(scale, 1) : page.ScaleText);
        // Unmodified, so leaving the field without typing applies nothing.
        E_Massstab->setModified(false);
        // A unit index outside the four entries shows mm.
        CB_Massstab->setCurrentIndex(page.UnitIndex >= 0 && page.UnitIndex < 4 ? page.UnitIndex : 0);
    }

    bool WritePage(QObject* sender, TPageProperties& page) override {
        if (sender == B_MassstabReset) {
            E_Massstab->setText(FormatNumber(1, 1));
            CB_Massstab->setCurrentIndex(0);
        } else if (sender == E_Massstab) {
            // E_MassstabExit: one decimal, within 0.1 .. 1000.
            const std::optional<double> value = FieldNumber(E_Massstab);
            // Unreadable text: false, so the page is not changed.
            if (!value) return false;
            // One decimal within the range: 12.34 gives 12.3, 5000 gives 1000, 0.04 rounds to 0
            // and becomes 0.1.
            const double scale = std::clamp(std::round(*value * 10) / 10, kMinScale, kMaxScale);
            E_Massstab->setText(FormatNumber(scale, 1));
        } else if (sender != CB_Massstab) {
            return false;
        }
        // Read back from the field's formatted text; text that reads as no number (say after a
        // unit change) stores 1.
        const std::optional<double> scale = FieldNumber(E_Massstab);
        page.ScaleText = QString::number(scale.value_or(1.0));
        // std::max keeps the index at 0 when the list has no current entry (-1).
        page.UnitIndex = std::max(0, CB_Massstab->currentIndex());
        return true;
    }

private:
    QLineEdit* E_Massstab;
    QLabel* L_Massstab_Grau;
    QComboBox* CB_Massstab;
    QPushButton* B_MassstabReset;
};

} // namespace

TPropertyCategory* MakeScaleCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TScaleCategory(fields, parent);
}

} // namespace velto
