// Description for the library (CP_BiboName): the part of a component's library description for
// the language of the user interface. The description may hold a German, an English and a French
// variant; typing replaces only the variant of the current language, so the others survive an
// edit in one language. Clips have a description too.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "base/translation_table.h"
#include "document/multi_language.h"
#include "model/bauteil.h"

#include <QLineEdit>

namespace velto {
namespace {

class TLibraryNameCategory : public TPropertyCategory {
public:
    TLibraryNameCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::BiboName, "CP_BiboName", 8880, KindBit(kindBauteil),
                            fields, parent) {
        E_BiboName = AddText("E_BiboName", 0);
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        f.Text(E_BiboName,
               LanguageVariant(static_cast<const TBauteil&>(e).LibraryName, CurrentLanguage()));
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        if (sender != E_BiboName) return {};
        auto& c = static_cast<TBauteil&>(e);
        const int language = CurrentLanguage();
        if (LanguageVariant(c.LibraryName, language) == E_BiboName->text()) return {};
        c.LibraryName = WithLanguageVariant(c.LibraryName, language, E_BiboName->text());
        return {true, false};
    }

private:
    QLineEdit* E_BiboName;
};

} // namespace

TPropertyCategory* MakeLibraryNameCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TLibraryNameCategory(fields, parent);
}

} // namespace velto
