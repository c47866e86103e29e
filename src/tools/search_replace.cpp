/*
 * Searches a document's pages for components or texts and replaces found text inside single
 * elements. Search visits every page, or only the current one, and per page either filters
 * components by identifier and value or matches plain texts and text frame lines, producing one
 * TSearchHit per element. With Resolve on, the TTextVariables object resolves what is compared,
 * and the same object also hands out the document and the resolver used when writing. ReplaceIn
 * splits a string into variable names (found by NameAt) and plain stretches, and replaces only in
 * the stretches. ReplaceInElement applies that to one field of an element, lays it out again, and
 * renumbers an automatically numbered component or invalidates the variables afterwards.
 */
#include "tools/search_replace.h"

#include "document/document.h"
#include "model/bauteil.h"
#include "model/text.h"
#include "model/text_rect.h"
#include "tools/next_free_number.h"
#include "tools/text_variables.h"

#include <algorithm>

namespace velto {
namespace {

// Every built-in variable in all its spellings (the component's identifier and value have one
// per language).
const char16_t* const kBuiltInNames[] = {
    u"<DATE>", u"<TIME>", u"<FILENAME>", u"<FILEPATH>", u"<FILEDATE>", u"<FILETIME>",
    u"<VERSION>", u"<PAGECOUNT>", u"<PAGENO>", u"<PAGENAME>", u"<NEXT_PAGENO>",
    u"<PREVIOUS_PAGENO>", u"<BEZ>", u"<ID>", u"<WERT>", u"<VALUE>", u"<VALEUR>", u"<COLNUM>",
    u"<COLCHAR>", u"<ROWNUM>", u"<ROWCHAR>", u"<Z1>", u"<Z2>", u"<Z3>", u"<Z4>",
    u"<PARENT_ID>", u"<PARENT_VALUE>", u"<PARENT_PAGENO>", u"<PARENT_Z1>", u"<PARENT_Z2>",
    u"<PARENT_Z3>", u"<PARENT_Z4>", u"<CHILDNO>", u"<CHILDCHAR>", u"<CHILD_PAGENO>",
    u"<LINK_TEXT>", u"<LINK_PAGENO>", u"<LINK_PAGENAME>", u"<LINKFROM_TEXT>",
    u"<LINKFROM_PAGENO>", u"<LINKFROM_PAGENAME>"};

// Prefix of the numbered parent-contact names; NameAt masks these by shape, whether or not the
// masked list holds them.
constexpr QStringView kParentContact = u"<PARENT_CONTACT_";

// Expands each tab into six spaces for the captions and frame lines a hit shows.
QString Shown(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\t'), QStringLiteral("      "));
    return shown;
}

// Puts "---" in place of an empty identifier or value, so the caption always shows both halves.
QString Dashes(const QString& text) {
    return text.isEmpty() ? QStringLiteral("---") : text;
}

// The length of the variable name that starts at i, 0 when none does.
qsizetype NameAt(const QString& text, qsizetype i, const QStringList& masked) {
    // Only a '<' can start a name; any other character returns 0 at once.
    if (text[i] != QLatin1Char('<')) return 0;
    // The longest masked name that starts here wins, compared ignoring case, so "<date>" is masked
    // like "<DATE>".
    qsizetype longest = 0;
    const QStringView rest = QStringView(text).mid(i);
    for (const QString& name : masked)
        if (name.size() > longest && rest.startsWith(name, Qt::CaseInsensitive))
            longest = name.size();
    // A parent-contact name needs at least one digit and then '>': "<PARENT_CONTACT_12>" stops j
    // at 18 (16 for the prefix plus 2 digits) and gives length 19, while "<PARENT_CONTACT_>" gets
    // nothing from this branch.
    if (rest.startsWith(kParentContact, Qt::CaseInsensitive)) {
        qsizetype j = kParentContact.size();
        while (j < rest.size() && rest[j].isDigit()) ++j;
        if (j > kParentContact.size() && j < rest.size() && rest[j] == QLatin1Char('>'))
            longest = std::max(longest, j + 1);
    }
    return longest;
}

// Skips the resolver when resolving is off or the source lacks either a '<' or a '>', and returns
// the typed text.
QString ShownTextOf(TTextVariables& variables, TText& text, bool resolve) {
    if (!resolve || !HasVariables(text.SourceText)) return text.SourceText;
    return variables.ShownText(text);
}

void SearchComponents(TTextVariables& variables, const TPage& page, int pageIndex,
                      const TSearchOptions& o, std::vector<TSearchHit>& hits) {
    // With neither identifier nor value given there is nothing to filter by, so the page adds no
    // hits.
    if (o.Identifier.isEmpty() && o.Value.isEmpty()) return;
    TElementQuery query;
    // Components are found inside groups as well.
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    for (TElement* e : page.ElementsOfKinds(query)) {
        auto* c = static_cast<TBauteil*>(e);
        if (o.OnlyPartsList && !c->InPartsList) continue;
        // With Resolve, identifier and value are compared as shown, each call locking the
        // variables and refreshing their index; without it, the displayed identifier and the typed
        // value are compared.
        const QString id = o.Resolve ? variables.IdentifierOf(*c) : c->DisplayedIdentifier();
        const QString value = o.Resolve ? variables.ValueOf(*c) : c->ValueText.SourceText;
        // An empty criterion passes every component; with both criteria set, both must match.
        if (!o.Identifier.isEmpty() && !Matches(o.Identifier, id, o.CaseSensitive)) continue;
        if (!o.Value.isEmpty() && !Matches(o.Value, value, o.CaseSensitive)) continue;
        TSearchHit hit;
        hit.Page = pageIndex;
        hit.Element = c;
        // An identifier "K1" with an empty value gives the caption "K1 / ---".
        hit.Caption = Shown(Dashes(id) + QStringLiteral(" / ") + Dashes(value));
        hits.push_back(std::move(hit));
    }
}

void SearchTexts(TTextVariables& variables, const TPage& page, int pageIndex,
                 const TSearchOptions& o, const QString& frameCaption,
                 std::vector<TSearchHit>& hits) {
    // Text search needs a non-empty text pattern; identifier and value criteria play no part here.
    if (o.Text.isEmpty()) return;
    TElementQuery query;
    query.Kinds = KindSet({kindText, kindTextRect});
    query.IntoGroups = true;
    for (TElement* e : page.ElementsOfKinds(query)) {
        TSearchHit hit;
        hit.Page = pageIndex;
        hit.Element = e;
        // A plain text matches as a whole on its shown or typed text, and that text becomes the
        // caption.
        if (e->Kind == kindText) {
            auto* text = static_cast<TText*>(e);
            const QString shown = ShownTextOf(variables, *text, o.Resolve);
            if (!Matches(o.Text, shown, o.CaseSensitive)) continue;
            hit.Caption = Shown(shown);
        } else {
            auto* frame = static_cast<TTextRect*>(e);
            // A frame is matched line by line against its raw Lines, without resolving variables;
            // each matching line and its index go into the hit.
            for (int i = 0; i < frame->Lines.size(); ++i)
                if (Matches(o.Text, frame->Lines[i], o.CaseSensitive)) {
                    hit.Lines << Shown(frame->Lines[i]);
                    hit.LineIndexes.push_back(i);
                }
            // A frame with no matching line yields no hit.
            if (hit.Lines.isEmpty()) continue;
            // Frames are captioned by the caller's caption in brackets rather than by their
            // content: "Frame" gives "[Frame]".
            hit.Caption = QLatin1Char('[') + frameCaption + QLatin1Char(']');
        }
        hits.push_back(std::move(hit));
    }
}

} // namespace

// Callers check for an empty pattern before calling, because QString::contains finds an empty
// pattern in any text.
bool Matches(const QString& pattern, const QString& text, bool caseSensitive) {
    return text.contains(pattern, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

std::vector<TSearchHit> Search(TTextVariables& variables, const TSearchOptions& options,
                               int currentPage, const QString& textFrameCaption) {
    std::vector<TSearchHit> hits;
    // The document comes from the variables' index, so the pages searched are those the texts
    // resolve against; with no document there are no hits.
    const TDocument* document = variables.WithIndex([](TDocumentIndex& i) { return i.Document(); });
    if (!document) return hits;
    for (int p = 0; p < document->PageCount(); ++p) {
        // With AllPages off only currentPage is visited, and a currentPage outside the document
        // gives no hits.
        if (!options.AllPages && p != currentPage) continue;
        const TPage& page = document->Page(p);
        // Components selects one mode for the whole search: component hits or text hits, never
        // both.
        if (options.Components)
            SearchComponents(variables, page, p, options, hits);
        else
            SearchTexts(variables, page, p, options, textFrameCaption, hits);
    }
    return hits;
}

QStringList VariableNames(const TUserVariables& userVariables) {
    QStringList names;
    // Built-in spellings come first, then each user variable with a non-empty name in angle
    // brackets: "Proj" becomes "<Proj>". The case is kept, since NameAt ignores it.
    for (const char16_t* name : kBuiltInNames) names << QString::fromUtf16(name);
    for (const TUserVariable& v : userVariables)
        if (!v.Name.isEmpty()) names << QLatin1Char('<') + v.Name + QLatin1Char('>');
    return names;
}

QString ReplaceIn(const QString& text, const QString& pattern, const QString& replacement,
                  bool caseSensitive, const QStringList& masked) {
    // An empty pattern returns the text unchanged.
    if (pattern.isEmpty()) return text;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString result;
    // plainStart marks where the stretch not yet copied begins. flushPlain copies text up to end
    // with the pattern replaced, so a match never reaches into a variable name.
    qsizetype plainStart = 0;
    const auto flushPlain = [&](qsizetype end) {
        result += QString(text.mid(plainStart, end - plainStart)).replace(pattern, replacement, cs);
    };
    // Example with masked "<DATE>", pattern "DATE", replacement "Day", ignoring case: "DATE:
    // <date>" becomes "Day: <date>". The stretch "DATE: " is flushed with the replacement applied,
    // and the name is copied as it is.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype name = NameAt(text, i, masked);
        if (name == 0) {
            // A character outside any name stays in the pending plain stretch.
            ++i;
            continue;
        }
        flushPlain(i);
        // The name is copied verbatim, in its original case.
        result += text.mid(i, name);
        i += name;
        plainStart = i;
    }
    // Flushes the trailing stretch; a text without names is replaced in this single call.
    flushPlain(text.size());
    return result;
}

bool ReplaceInElement(TTextVariables& variables, TElement& element, int page,
                      const TReplaceRequest& r, const QStringList& masked) {
    // Only with Resolve are the given names masked; otherwise the list is empty and only
    // "<PARENT_CONTACT_n>" names stay protected, because NameAt checks them by shape.
    const QStringList& names = r.Resolve ? masked : QStringList();
    const auto replaced = [&](const QString& s) {
        return ReplaceIn(s, r.Pattern, r.Replacement, r.CaseSensitive, names);
    };
    // The scope carries the hit's page, so page variables in the new text resolve against that
    // page even for an element the index does not place.
    const TTextVariableResolver resolve = variables.Resolver([page] {
        TResolveScope scope;
        scope.Page = page;
        return scope;
    });
    // A frame only answers a Text request. Its lines are written back only when at least one
    // changed, so an unchanged frame reports false.
    if (auto* frame = dynamic_cast<TTextRect*>(&element)) {
        if (r.Field != TReplaceField::Text) return false;
        QStringList lines = frame->Lines;
        for (QString& line : lines) line = replaced(line);
        if (lines == frame->Lines) return false;
        frame->SetLines(lines);
        return true;
    }
    if (auto* c = dynamic_cast<TBauteil*>(&element)) {
        // After a new value, each child refreshes its identifier text, since a child's identifier
        // can show the parent's value through <PARENT_VALUE>.
        if (r.Field == TReplaceField::Value) {
            const QString value = replaced(c->ValueText.SourceText);
            if (value == c->ValueText.SourceText) return false;
            c->ValueText.SetText(value, resolve);
            c->ValueText.Layout();
            for (TBauteil* child : c->Children()) child->RefreshIdentifierText(resolve);
            return true;
        }
        if (r.Field != TReplaceField::Identifier) return false;
        // The replacement works on the stored identifier base, not on the displayed or resolved
        // identifier.
        const QString base = replaced(c->Identifier);
        if (base == c->Identifier) return false;
        c->SetIdentifier(base, resolve);
        if (c->AutoNumber) {
            const TDocument* document =
                variables.WithIndex([](TDocumentIndex& i) { return i.Document(); });
            // Renumbering needs the page to lie inside the document; otherwise the new base keeps
            // the old number.
            if (document && page >= 0 && page < document->PageCount()) {
                c->Number = -1; // out of the count while its own number is looked for
                const QString prefix = c->IdentifierParts(resolve).Prefix;
                // The new number is taken from the numbers used with the new prefix among the
                // page's elements. This component is left out because its Number was cleared just
                // before.
                c->SetNumber(
                    NumberAfter(NextFreeNumber(document->Page(page).Elements(), prefix, resolve)),
                    resolve);
            }
        }
        return true;
    }
    if (auto* text = dynamic_cast<TText*>(&element)) {
        if (r.Field != TReplaceField::Text) return false;
        const QString source = replaced(text->SourceText);
        if (source == text->SourceText) return false;
        text->SetText(source, resolve);
        text->Layout();
        // Invalidating drops the index state and cached file data, so later resolutions, such as
        // link texts showing this text, see the new source.
        variables.Invalidate();
        return true;
    }
    // Any other element kind is left unchanged.
    return false;
}

} // namespace velto
