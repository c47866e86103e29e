#pragma once
// Small drawings for the schematic-tool tests: pages with components (a symbol line, contacts,
// identifier and value) and texts, built in code.
#include "document/document.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/text.h"

#include <QStringList>

namespace velto::test {

class TToolsDrawing {
public:
    explicit TToolsDrawing(int pages = 1) {
        for (int i = 1; i < pages; ++i)
            Doc.AddPage();
        for (int i = 0; i < pages; ++i)
            Doc.Page(i).PageName = QStringLiteral("P%1").arg(i + 1);
    }

    // A component on page with a symbol line from at to at + (40, 40), the contacts given (text,
    // then name "C1", "C2", ...) and the identifier and value.
    TBauteil* Component(int page, const QString& identifier, bool isParent = false,
                        const QStringList& contacts = {}, TRPoint at = {1000, 1000},
                        const QString& value = QString()) {
        auto component = std::make_unique<TBauteil>();
        auto line = std::make_unique<TPolyLine>();
        line->Points = {at, {at.X + 40, at.Y + 40}};
        component->Symbol.Add(std::move(line));
        for (int i = 0; i < contacts.size(); ++i) {
            auto contact = std::make_unique<TKontakt>();
            contact->SetText(contacts[i]);
            contact->Layout();
            contact->PlaceAt(at);
            contact->ContactName = QStringLiteral("C%1").arg(i + 1);
            component->Symbol.Add(std::move(contact));
        }
        component->IsParent = isParent;
        component->SetIdentifier(identifier);
        component->ValueText.SetText(value);
        // The labels beside the symbol.
        for (TText* label : {&component->IdentifierText, &component->ValueText}) {
            label->Layout();
            label->PlaceAt({at.X + 60, label == &component->ValueText ? at.Y + 30 : at.Y});
        }
        return static_cast<TBauteil*>(Doc.Page(page).Append(std::move(component)));
    }

    TText* Text(int page, const QString& source) {
        auto text = std::make_unique<TText>();
        text->SetText(source);
        text->Layout();
        return static_cast<TText*>(Doc.Page(page).Append(std::move(text)));
    }

    TDocument Doc;
};

} // namespace velto::test
