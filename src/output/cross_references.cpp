/*
 * Gathers the text links of a document as cross references for PDF links. Texts are first
 * collected from every page, including those inside groups and components, each with its page
 * number. An index from link id to the first text carrying it then lets each visible text resolve
 * its target. A text with a link target yields a reference to a place in the drawing; otherwise a
 * text whose external link looks like a web address yields a URI reference.
 */
#include "output/cross_references.h"

#include "document/document.h"
#include "model/bauteil.h"
#include "model/text.h"

#include <QHash>
#include <QUuid>

namespace velto {
namespace {

struct TPlacedText {
    const TText* Text;
    int Page;
};

// Every text of a list, also inside groups and components (their labels too).
void CollectTexts(const TElementList& elements, int page, std::vector<TPlacedText>& texts) {
    for (const TElementPtr& element : elements) {
        // Contacts are taken as texts too; the dynamic_cast skips any element of these kinds that
        // is not a TText.
        if (element->Kind == kindText || element->Kind == kindKontakt) {
            if (auto* text = dynamic_cast<const TText*>(element.get()))
                texts.push_back({text, page});
        } else if (element->Kind == kindBauteil) {
            if (auto* component = dynamic_cast<const TBauteil*>(element.get())) {
                CollectTexts(*component->Symbol.Members(), page, texts);
                // The identifier and value texts are fields of the component, not entries of its
                // symbol's member list, so they are added separately.
                texts.push_back({&component->IdentifierText, page});
                texts.push_back({&component->ValueText, page});
            }
        } else if (const TElementList* members = element->Members()) {
            CollectTexts(*members, page, texts);
        }
    }
}

// A web address a reader may open: "http://", "https://" or "www." (opened as http).
QString WebAddress(const QString& link) {
    const QString trimmed = link.trimmed();
    const QString lower = trimmed.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
        return trimmed;
    if (lower.startsWith(QLatin1String("www."))) return QStringLiteral("http://") + trimmed;
    return {};
}

} // namespace

void CollectTextLinks(const TDocument& document, std::vector<TCrossReference>& references) {
    std::vector<TPlacedText> texts;
    for (int page = 0; page < document.PageCount(); ++page)
        CollectTexts(document.Page(page).Elements(), page, texts);
    // The stored pointers point into texts, which is not changed after this point, so they stay
    // valid.
    QHash<QUuid, const TPlacedText*> byLinkId;
    for (const TPlacedText& placed : texts)
        if (!placed.Text->LinkId.isNull() && !byLinkId.contains(placed.Text->LinkId))
            byLinkId.insert(placed.Text->LinkId, &placed);
    for (const TPlacedText& placed : texts) {
        const TText& text = *placed.Text;
        if (!text.Visible) continue;
        TCrossReference reference;
        reference.SourcePage = placed.Page;
        reference.SourceArea = CornerBounds(text.TextCorners);
        if (!text.LinkTargetId.isNull()) {
            const TPlacedText* target = byLinkId.value(text.LinkTargetId);
            // A missing target or a text linking to itself gives no reference.
            if (!target || target->Text == &text) continue;
            reference.TargetPage = target->Page;
            reference.TargetPoint = target->Text->TextCorners[0];
            references.push_back(reference);
        } else if (const QString uri = WebAddress(text.ExternalLink); !uri.isEmpty()) {
            reference.Uri = uri;
            references.push_back(reference);
        }
    }
}

std::vector<TCrossReference> CollectCrossReferences(const TDocument& document) {
    // Each collector appends to the same vector, so references appear in the order of this list.
    static const std::vector<TCrossReferenceCollector> collectors = {CollectTextLinks};
    std::vector<TCrossReference> references;
    for (const TCrossReferenceCollector& collect : collectors)
        collect(document, references);
    return references;
}

} // namespace velto
