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
        // The field with its "..." button: the extended text dialog (variables, text
        // constants, special characters) for the field's text at its caret.
        E_Text = new QLineEdit(Body());
        E_Text->setObjectName(QStringLiteral("E_Text"));
        SB_TextEx = new QToolButton(Body());
        SB_TextEx->setObjectName(QStringLiteral("SB_TextEx"));
        SB_TextEx->setText(QStringLiteral("..."));
        AddRow(nullptr, E_Text, SB_TextEx);
        Fields().RegisterField(E_Text, TFieldKind::Text);
        connect(SB_TextEx, &QToolButton::clicked, this,
                [this] { emit CommandRequested(QStringLiteral("ExText"), E_Text); });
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
