// Contact (CP_Kontakt): the name of a contact and its own text. The name is also what the
// contact shows (in the component editor contacts are drawn with their names); while the name is
// shown, the contact's own text is kept aside and the text field edits that kept text.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"
#include "properties/command_button.h"

#include "model/kontakt.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velto {
namespace {

// The contact's own text: kept aside while its name is shown.
const QString& OwnText(const TKontakt& k) {
    return k.ShowContactName ? k.SavedText : k.SourceText;
}

class TContactCategory : public TPropertyCategory {
public:
    TContactCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Kontakt, "CP_Kontakt", 8705, KindBit(kindKontakt),
                            fields, parent) {
        E_KontaktName = AddText("E_KontaktName", 8706);
        E_KontaktText = new QLineEdit(Body());
        E_KontaktText->setObjectName(QStringLiteral("E_KontaktText"));
        SB_KontaktEx = ExTextButton(*this, "SB_KontaktEx", E_KontaktText, Body());
        AddRow(Label(8707), E_KontaktText, SB_KontaktEx);
        Fields().RegisterField(E_KontaktText, TFieldKind::Text);
    }

    void BeginFill(const TCategoryContext&) override { ShowIfRun(SB_KontaktEx, Fields()); }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& k = static_cast<const TKontakt&>(e);
        f.Text(E_KontaktName, k.ContactName);
        f.Text(E_KontaktText, OwnText(k));
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        auto& k = static_cast<TKontakt&>(e);
        const TTextVariableResolver& resolve = ctx.View.ResolveTextVariables;
        if (sender == E_KontaktName) {
            const QString name = E_KontaktName->text();
            if (k.ContactName == name && k.SourceText == name) return {};
            // The contact shows its name (font, height and alignment stay).
            k.ContactName = name;
            k.SetText(name, resolve);
            k.Refit(resolve);
            return {true, true};
        }
        if (sender == E_KontaktText) {
            const QString text = E_KontaktText->text();
            if (OwnText(k) == text) return {};
            if (k.ShowContactName) {
                k.SavedText = text;
                return {true, false};
            }
            k.SetText(text, resolve);
            k.Refit(resolve);
            return {true, true};
        }
        return {};
    }

private:
    QLineEdit* E_KontaktName;
    QLineEdit* E_KontaktText;
    QToolButton* SB_KontaktEx;
};

} // namespace

TPropertyCategory* MakeContactCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TContactCategory(fields, parent);
}

} // namespace velto
