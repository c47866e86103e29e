// Page (CP_Blatt): format, orientation, size, name, description and reserve flag of the page
// shown when nothing is selected. The fields keep each other consistent (a format sets the
// size, a size selects its format and orientation); every change goes to the main window.
#include "properties/category.h"
#include "properties/category_registry.h"

#include "base/paper_formats.h"
#include "base/translation_table.h"
#include "document/page_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>

namespace velto {
namespace {

// Background of the reserve row while the reserve box is checked.
const QColor kReserveColour(255, 130, 130);
// The description field is between 2 and 12 lines high.
constexpr int kMemoMinLines = 2;
constexpr int kMemoMaxLines = 12;

class TPageCategory : public TPropertyCategory {
public:
    TPageCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Blatt, "CP_Blatt", 8484, 0, fields, parent) {
        // Combo items follow kPaperFormats in order, so a combo index is also a format index.
        // WritePage relies on this.
        CB_BlattFormat = AddCombo("CB_BlattFormat", 8485);
        for (const TPaperFormat& format : kPaperFormats)
            CB_BlattFormat->addItem(QString::fromLatin1(format.Name));
        RB_BlattHoch = new QRadioButton(Body());
        RB_BlattHoch->setObjectName(QStringLiteral("RB_BlattHoch"));
        RB_BlattQuer = new QRadioButton(Body());
        RB_BlattQuer->setObjectName(QStringLiteral("RB_BlattQuer"));
        Translate(RB_BlattHoch, 6604);
        Translate(RB_BlattQuer, 6605);
        // Both radio buttons share one unlabelled row.
        auto* orientation = new QWidget(Body());
        auto* row = new QHBoxLayout(orientation);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(RB_BlattHoch);
        row->addWidget(RB_BlattQuer);
        row->addStretch(1);
        AddRow(nullptr, orientation);
        Fields().RegisterField(RB_BlattHoch, TFieldKind::Check);
        Fields().RegisterField(RB_BlattQuer, TFieldKind::Check);
        QLabel* unit = nullptr;
        // Page sides are whole millimetres between kMinPageSide and kMaxPageSide. The unit label
        // is therefore set to mm rather than a drawing-unit label.
        SE_BlattWidth = AddSpin("SE_BlattWidth", 8461, kMinPageSide, kMaxPageSide, &unit);
        unit->setText(QStringLiteral(" mm "));
        SE_BlattHeight = AddSpin("SE_BlattHeight", 8462, kMinPageSide, kMaxPageSide, &unit);
        unit->setText(QStringLiteral(" mm "));
        for (QSpinBox* side : {SE_BlattWidth, SE_BlattHeight}) {
            // Applied when typed out (Return, leaving the field) or stepped, not per digit.
            side->setKeyboardTracking(false);
            // An out-of-range entry is corrected to the nearest limit instead of being reverted.
            side->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        }
        E_BlattName = new QLineEdit(Body());
        E_BlattName->setObjectName(QStringLiteral("E_BlattName"));
        AddRow(Label(8486), E_BlattName);
        // The name is handed over only when the field is left after a change.
        Fields().RegisterField(E_BlattName, TFieldKind::TextOnExit);
        Memo_Blatt = new QPlainTextEdit(Body());
        Memo_Blatt->setObjectName(QStringLiteral("Memo_Blatt"));
        // Tab moves focus to the next field instead of typing a tab into the description.
        Memo_Blatt->setTabChangesFocus(true);
        AddRow(Label(8487), Memo_Blatt);
        Fields().RegisterField(Memo_Blatt, TFieldKind::Memo);
        P_Reserveblatt = new QWidget(Body());
        P_Reserveblatt->setObjectName(QStringLiteral("P_Reserveblatt"));
        // Auto-fill lets ShowReserve colour the row through its palette.
        P_Reserveblatt->setAutoFillBackground(true);
        auto* reserve = new QHBoxLayout(P_Reserveblatt);
        reserve->setContentsMargins(2, 2, 2, 2);
        auto* label43 = new QLabel(P_Reserveblatt);
        Translate(label43, 8510);
        CB_Reserveblatt = new QCheckBox(P_Reserveblatt);
        CB_Reserveblatt->setObjectName(QStringLiteral("CB_Reserveblatt"));
        Translate(CB_Reserveblatt, 8511);
        reserve->addWidget(label43);
        reserve->addWidget(CB_Reserveblatt, 1);
        AddRow(nullptr, P_Reserveblatt);
        Fields().RegisterField(CB_Reserveblatt, TFieldKind::Check);
        // Sets the description's height before any page is filled.
        FitMemo();
    }

    bool IsPageCategory() const override { return true; }

    void Retranslate() override {
        TPropertyCategory::Retranslate();
        // The user-defined format entry has a translated name, so it is set again after each
        // retranslation.
        CB_BlattFormat->setItemText(kUserPaperFormat, GetText(8488));
    }

    void FillPage(const TPageProperties& page, const TPanelScale&) override {
        // ShowSize blocks the spin boxes' signals, so showing the page's size does not come back
        // as a change.
        ShowSize(page.Width, page.Height);
        E_BlattName->setText(page.Name);
        // Clears the modified flag so that only the user's own edits count as a change to the
        // name.
        E_BlattName->setModified(false);
        // The description is replaced only when it differs, because setPlainText would reset the
        // cursor while the user is typing.
        if (Memo_Blatt->toPlainText() != page.Memo) Memo_Blatt->setPlainText(page.Memo);
        CB_Reserveblatt->setChecked(page.Reserve);
        ShowReserve();
        FitMemo();
    }

    bool WritePage(QObject* sender, TPageProperties& page) override {
        if (sender == RB_BlattHoch || sender == RB_BlattQuer) {
            // The orientation chosen: the sides are swapped when they stand the other way.
            const bool portrait = sender == RB_BlattHoch;
            const int w = SE_BlattWidth->value(), h = SE_BlattHeight->value();
            // The sides are swapped only when they disagree with the chosen orientation, and a
            // square page keeps its sides. Example: 297 x 210 with portrait chosen gives w < h
            // false, which differs from true, so the page becomes 210 x 297.
            if ((w < h) != portrait && w != h) ShowSize(h, w);
        } else if (sender == CB_BlattFormat) {
            const int index = CB_BlattFormat->currentIndex();
            // Indices up to kUserPaperFormat have no fixed size and change nothing.
            if (index <= kUserPaperFormat || index >= int(kPaperFormats.size())) return false;
            const TPaperFormat& f = kPaperFormats[size_t(index)];
            // A landscape page gets the format's sides swapped.
            if (RB_BlattQuer->isChecked())
                ShowSize(f.Height, f.Width);
            else
                ShowSize(f.Width, f.Height);
        } else if (sender == SE_BlattWidth || sender == SE_BlattHeight) {
            // Typed sides are shown again so that the format and orientation follow them.
            ShowSize(SE_BlattWidth->value(), SE_BlattHeight->value());
        } else if (sender == E_BlattName) {
            page.Name = E_BlattName->text();
        } else if (sender == Memo_Blatt) {
            page.Memo = Memo_Blatt->toPlainText();
            FitMemo();
        } else if (sender == CB_Reserveblatt) {
            page.Reserve = CB_Reserveblatt->isChecked();
            ShowReserve();
        } else {
            return false;
        }
        // Every handled change also hands back the current sides, so page always carries the size
        // the fields show.
        page.Width = SE_BlattWidth->value();
        page.Height = SE_BlattHeight->value();
        return true;
    }

private:
    // Width and height with the format that has these sides and the orientation they make.
    void ShowSize(int width, int height) {
        // Blocking the spin boxes keeps the setValue calls from arriving as new edits of the
        // sides.
        const QSignalBlocker a(SE_BlattWidth), b(SE_BlattHeight);
        SE_BlattWidth->setValue(width);
        SE_BlattHeight->setValue(height);
        CB_BlattFormat->setCurrentIndex(FindPaperFormat(width, height));
        // Equal sides count as landscape.
        const bool portrait = width < height;
        RB_BlattHoch->setChecked(portrait);
        RB_BlattQuer->setChecked(!portrait);
    }

    void ShowReserve() {
        QPalette palette = P_Reserveblatt->palette();
        // When unchecked, the row takes the panel body's own window colour.
        palette.setColor(QPalette::Window, CB_Reserveblatt->isChecked()
                                               ? kReserveColour
                                               : Body()->palette().color(QPalette::Window));
        P_Reserveblatt->setPalette(palette);
    }

    // The description grows with its line count.
    void FitMemo() {
        // Counts paragraphs (text blocks), not wrapped lines, clamped to 2 .. 12. Example: 5
        // paragraphs give 5 line spacings plus both frames and 8 pixels.
        const int lines =
            std::clamp(Memo_Blatt->document()->blockCount(), kMemoMinLines, kMemoMaxLines);
        Memo_Blatt->setFixedHeight(lines * Memo_Blatt->fontMetrics().lineSpacing() +
                                   2 * Memo_Blatt->frameWidth() + 8);
    }

    QComboBox* CB_BlattFormat;
    QRadioButton* RB_BlattHoch;
    QRadioButton* RB_BlattQuer;
    QSpinBox* SE_BlattWidth;
    QSpinBox* SE_BlattHeight;
    QLineEdit* E_BlattName;
    QPlainTextEdit* Memo_Blatt;
    QWidget* P_Reserveblatt;
    QCheckBox* CB_Reserveblatt;
};

} // namespace

TPropertyCategory* MakePageCategory(TFieldRegistry& fields, QWidget* parent) {
    // The caller receives the new category, whose Qt parent is the given widget.
    return new TPageCategory(fields, parent);
}

} // namespace velto
