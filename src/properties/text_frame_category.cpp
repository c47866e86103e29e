// Text frame (CP_Mengentext): the lines of text frames, word wrap and vertical centring. Every
// change of the memo is applied at once.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/text_rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace velto {
namespace {

// FitMemo clamps the memo's block count into this range: a one-line text still gets three lines of
// height, and 50 lines get only 20.
constexpr int kMinMemoLines = 3;
constexpr int kMaxMemoLines = 20;

class TTextFrameCategory : public TPropertyCategory {
public:
    TTextFrameCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Mengentext, "CP_Mengentext", 8425, KindBit(kindTextRect),
                            fields, parent) {
        Memo_TextRect = new QPlainTextEdit(Body());
        Memo_TextRect->setObjectName(QStringLiteral("Memo_TextRect"));
        // Tab moves focus instead of inserting a tab character into the lines.
        Memo_TextRect->setTabChangesFocus(true);
        AddRow(nullptr, Memo_TextRect);
        Fields().RegisterField(Memo_TextRect, TFieldKind::Memo);
        CB_Zeilenumbruch = AddCheck("CB_Zeilenumbruch", 8428);
        CB_VertikalZentriert = AddCheck("CB_VertikalZentriert", 2405);
        // The height is set before any fill, so an empty memo starts at the minimum of three
        // lines.
        FitMemo();
    }

    QWidget* TypingField() override { return Memo_TextRect; }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& r = static_cast<const TTextRect&>(e);
        f.Memo(Memo_TextRect, r.Lines.join(QLatin1Char('\n')));
        f.Check(CB_Zeilenumbruch, r.WordWrap);
        f.Check(CB_VertikalZentriert, r.VCentre);
        // The wrap mode follows the first filled element only, so with several frames of differing
        // wrap the first one decides how the memo displays.
        if (f.First())
            Memo_TextRect->setLineWrapMode(r.WordWrap ? QPlainTextEdit::WidgetWidth
                                                      : QPlainTextEdit::NoWrap);
    }

    // Runs after every element is filled, so the height matches the text that ended up in the
    // memo.
    void EndFill(TFieldFiller&, const TCategoryContext&) override { FitMemo(); }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        auto& r = static_cast<TTextRect&>(e);
        bool changed = false;
        if (sender == Memo_TextRect) {
            // Lines end at each line break (CR LF in files, a paragraph in the memo).
            QString text = Memo_TextRect->toPlainText();
            // CR LF pairs are reduced to LF so no CR stays at a line's end: "a\r\nb" gives the
            // lines "a" and "b".
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QStringList lines = text.split(QLatin1Char('\n'));
            // Identical lines return an empty result, so refocusing or an unchanged edit writes
            // nothing.
            if (lines == r.Lines) return {};
            r.SetLines(lines);
            changed = true;
        } else if (sender == CB_Zeilenumbruch) {
            changed = Assign(r.WordWrap, CB_Zeilenumbruch->isChecked());
        } else if (sender == CB_VertikalZentriert) {
            changed = Assign(r.VCentre, CB_VertikalZentriert->isChecked());
        }
        // The memo path has already stored the lines through SetLines; the option changes re-lay
        // the existing lines with RebuildLines.
        if (changed && sender != Memo_TextRect) r.RebuildLines();
        return {changed, false};
    }

private:
    // The memo is as high as its text (within limits).
    void FitMemo() {
        const int lines = std::clamp(Memo_TextRect->document()->blockCount(), kMinMemoLines,
                                     kMaxMemoLines);
        const int lineHeight = Memo_TextRect->fontMetrics().lineSpacing();
        // Example: with a line spacing of 16 and a frame width of 1, three lines give 3*16 + 2 + 8
        // = 58 pixels.
        Memo_TextRect->setFixedHeight(lines * lineHeight + 2 * Memo_TextRect->frameWidth() + 8);
    }

    QPlainTextEdit* Memo_TextRect;
    QCheckBox* CB_Zeilenumbruch;
    QCheckBox* CB_VertikalZentriert;
};

} // namespace

TPropertyCategory* MakeTextFrameCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TTextFrameCategory(fields, parent);
}

} // namespace velto
