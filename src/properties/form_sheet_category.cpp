// Form sheet (CP_Formblatt): the zone grid of the page (area, offsets, counts, first numbers,
// shown or not), with the buttons that fit it to the page and open the form-sheet generator.
#include "properties/category.h"
#include "properties/category_registry.h"

#include "document/page_order.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace velto {
namespace {

constexpr double kMaxZoneMillimetres = 12000;
constexpr int kMaxZoneCount = 999;

class TFormSheetCategory : public TPropertyCategory {
public:
    TFormSheetCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Formblatt, "CP_Formblatt", 8890, 0, fields, parent) {
        for (auto [field, name, label] :
             {std::tuple{&SE_Formblatt_Width, "SE_Formblatt_Width", 8891},
              {&SE_Formblatt_Height, "SE_Formblatt_Height", 8892},
              {&SE_Formblatt_XOffset, "SE_Formblatt_XOffset", 8893},
              {&SE_Formblatt_YOffset, "SE_Formblatt_YOffset", 8894}}) {
            // The area and offsets are built by hand as double spin boxes with one decimal and a
            // millimetre label. They are registered as Spin, so every change applies.
            auto* spin = new QDoubleSpinBox(Body());
            spin->setObjectName(QString::fromLatin1(name));
            spin->setDecimals(1);
            spin->setRange(0, kMaxZoneMillimetres);
            // Without keyboard tracking, the value is only taken once editing finishes, not after
            // each key press.
            spin->setKeyboardTracking(false);
            AddRow(Label(label), spin, new QLabel(QStringLiteral(" mm "), Body()));
            Fields().RegisterField(spin, TFieldKind::Spin);
            *field = spin;
        }
        // Counts are 1 to 999 and first numbers 0 to 999.
        for (auto [field, name, label, minimum] :
             {std::tuple{&SE_Formblatt_XAnz, "SE_Formblatt_XAnz", 8895, 1},
              {&SE_Formblatt_YAnz, "SE_Formblatt_YAnz", 8896, 1},
              {&SE_Formblatt_XStart, "SE_Formblatt_XStart", 8897, 0},
              {&SE_Formblatt_YStart, "SE_Formblatt_YStart", 8898, 0}}) {
            *field = AddSpin(name, label, minimum, kMaxZoneCount);
            (*field)->setKeyboardTracking(false);
        }
        CB_Formblatt_Show = AddCheck("CB_Formblatt_Show", 8899);
        for (auto [button, name, message, command] :
             {std::tuple{&B_Formblatt_Create, "B_Formblatt_Create", 8900, "FormblattCreate"},
              {&B_Formblatt_Auto, "B_Formblatt_Auto", 8901, "FormblattAuto"}}) {
            *button = new QPushButton(Body());
            (*button)->setObjectName(QString::fromLatin1(name));
            Translate(*button, message);
            AddRow(nullptr, *button);
            // The button and its command name are captured by value when each button is made, so
            // each click sends its own command.
            connect(*button, &QPushButton::clicked, this,
                    [this, b = *button, c = QString::fromLatin1(command)] {
                        emit CommandRequested(c, b);
                    });
        }
    }

    bool IsPageCategory() const override { return true; }

    void FillPage(const TPageProperties& page, const TPanelScale&) override {
        // The spin boxes are blocked so that setting the page values does not write them straight
        // back. The check box is not blocked.
        const QSignalBlocker blocks[] = {
            QSignalBlocker(SE_Formblatt_Width), QSignalBlocker(SE_Formblatt_Height),
            QSignalBlocker(SE_Formblatt_XOffset), QSignalBlocker(SE_Formblatt_YOffset),
            QSignalBlocker(SE_Formblatt_XAnz), QSignalBlocker(SE_Formblatt_YAnz),
            QSignalBlocker(SE_Formblatt_XStart), QSignalBlocker(SE_Formblatt_YStart)};
        SE_Formblatt_Width->setValue(page.ZoneWidth);
        SE_Formblatt_Height->setValue(page.ZoneHeight);
        SE_Formblatt_XOffset->setValue(page.ZoneX);
        SE_Formblatt_YOffset->setValue(page.ZoneY);
        SE_Formblatt_XAnz->setValue(page.Columns);
        SE_Formblatt_YAnz->setValue(page.Rows);
        SE_Formblatt_XStart->setValue(page.FirstColumn);
        SE_Formblatt_YStart->setValue(page.FirstRow);
        CB_Formblatt_Show->setChecked(page.ZoneGridShown);
    }

    bool WritePage(QObject* sender, TPageProperties& page) override {
        // Only a sender that belongs to this category is handled. Every field is then written, not
        // only the sender, so the page always gets the whole grid as the panel shows it.
        if (!Owns(sender)) return false;
        page.ZoneWidth = SE_Formblatt_Width->value();
        page.ZoneHeight = SE_Formblatt_Height->value();
        page.ZoneX = SE_Formblatt_XOffset->value();
        page.ZoneY = SE_Formblatt_YOffset->value();
        page.Columns = SE_Formblatt_XAnz->value();
        page.Rows = SE_Formblatt_YAnz->value();
        page.FirstColumn = SE_Formblatt_XStart->value();
        page.FirstRow = SE_Formblatt_YStart->value();
        page.ZoneGridShown = CB_Formblatt_Show->isChecked();
        return true;
    }

private:
    QDoubleSpinBox* SE_Formblatt_Width = nullptr;
    QDoubleSpinBox* SE_Formblatt_Height = nullptr;
    QDoubleSpinBox* SE_Formblatt_XOffset = nullptr;
    QDoubleSpinBox* SE_Formblatt_YOffset = nullptr;
    QSpinBox* SE_Formblatt_XAnz = nullptr;
    QSpinBox* SE_Formblatt_YAnz = nullptr;
    QSpinBox* SE_Formblatt_XStart = nullptr;
    QSpinBox* SE_Formblatt_YStart = nullptr;
    QCheckBox* CB_Formblatt_Show;
    QPushButton* B_Formblatt_Create = nullptr;
    QPushButton* B_Formblatt_Auto = nullptr;
};

} // namespace

TPropertyCategory* MakeFormSheetCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TFormSheetCategory(fields, parent);
}

} // namespace velto
