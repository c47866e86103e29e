// Text (CP_Text): the words of texts. Every change of the field is applied at once, so typing
// after a text was placed writes the new text's words.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/text.h"

#include <QLineEdit>
#include <QToolButton>

namespace velto {
namespace {

class TTextCategory : public TPropertyCategory {
public:
    TTextCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Text, "CP_Text", 8430, KindBit(kindText), fields,
                            parent) {
        E_Text = AddText("E_Text", 0);
        // The extended text dialog (variables, text constants, special characters) comes with
        // the text dialogs; until then its button is not shown.
        SB_TextEx = new QToolButton(Body());
        SB_TextEx->setObjectName(QStringLiteral("SB_TextEx"));
        SB_TextEx->setText(QStringLiteral("..."));
        SB_TextEx->hide();
    }

    QWidget* TypingField() override { return E_Text; }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        f.Text(E_Text, static_cast<const TText&>(e).SourceText);
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        if (sender != E_Text) return {};
        auto& t = static_cast<TText&>(e);
        if (t.SourceText == E_Text->text()) return {};
        t.SetText(E_Text->text(), ctx.View.ResolveTextVariables);
        t.Refit(ctx.View.ResolveTextVariables);
        // The frame follows the words: its width changes.
        return {true, true};
    }

private:
    QLineEdit* E_Text;
    QToolButton* SB_TextEx;
};

} // namespace

TPropertyCategory* MakeTextCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TTextCategory(fields, parent);
}

} // namespace velto
