/*
 * Resolves the variable names in a text's source into the text it shows. TTextVariables holds the
 * document, the file name and the clock, together with a document index and cached file data, all
 * guarded by one mutex. Each entry point takes the mutex, refreshes the index and calls
 * ResolveLocked. ResolveLocked works through the names in a fixed order (clock, version, file,
 * user variables, page count, page, component family, links) on a TVariableText, which rescans its
 * tokens after each replacement. Values that show other texts recurse into ResolveLocked at depth
 * + 1 and stop past kMaxDepth, while SetDocument, SetFileName and Invalidate drop index state or
 * file data so the next call rebuilds them.
 */
#include "tools/text_variables.h"

#include "base/version.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/text.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <set>
#include <span>

namespace velto {
namespace {

// Beyond this depth a variable that shows another text (an identifier showing its parent's, a
// link showing its target's) is left as written: texts that show each other never recurse
// without end.
constexpr int kMaxDepth = 4;

// A text being resolved, with the variable names ("<" ... ">", upper case) that occur in it: a
// name is looked for only among them, and the text is searched again after each replacement.
class TVariableText {
public:
    // Scans at once, so Has and Any are valid from construction.
    explicit TVariableText(QString text) : text_(std::move(text)) { Scan(); }

    // Groups of built-in names, so that a step looks for its names only when one may occur.
    enum TGroup : unsigned {
        kClock = 1,       // <TIME>, <DATE>
        kVersion = 2,     // <VERSION>
        kFile = 4,        // <FILE...>
        kPageCount = 8,   // <PAGECOUNT>
        kPage = 16,       // <PAGENO>, <PAGENAME>, <NEXT_PAGENO>, <PREVIOUS_PAGENO>
        kLink = 32,       // <LINK...>
        kOther = 64,      // anything else: the component's and its family's names
    };
    // A set bit means at least one token of that group occurred in the last scan.
    bool Any(unsigned groups) const { return groups_ & groups; }
    bool Empty() const { return tokens_.empty(); }

    const QString& Text() const { return text_; }
    // Tokens are upper case, so a name must be given upper case to be found, although Replace
    // itself ignores case.
    bool Has(QStringView name) const {
        return std::any_of(tokens_.begin(), tokens_.end(),
                           [&](const QString& token) { return token == name; });
    }
    bool HasPrefix(QStringView prefix) const {
        return std::any_of(tokens_.begin(), tokens_.end(),
                           [&](const QString& token) { return token.startsWith(prefix); });
    }
    // The names that begin with prefix, each once.
    std::vector<QString> WithPrefix(QStringView prefix) const {
        std::vector<QString> names;
        for (const QString& token : tokens_)
            if (token.startsWith(prefix) && std::find(names.begin(), names.end(), token) == names.end())
                names.push_back(token);
        return names;
    }
    // Every occurrence of name (ignoring case) replaced by value.
    void Replace(QStringView name, const QString& value) {
        // Scanning again after the replacement is needed because a value can bring in new names or
        // remove others.
        if (!Has(name)) return;
        text_.replace(name.toString(), value, Qt::CaseInsensitive);
        Scan();
    }
    // Like Replace, with the value made only when the name occurs.
    template <class F>
    void ReplaceWith(QStringView name, F&& value) {
        // value() runs only when the name occurs, so costly lookups are skipped otherwise.
        if (Has(name)) Replace(name, value());
    }

private:
    // Every "<" up to the next ">" is a candidate name (so "<a<B>" holds "<A<B>" and "<B>").
    void Scan() {
        tokens_.clear();
        groups_ = 0;
        qsizetype from = 0;
        // "x<DATE>y<a" yields the single token "<DATE>" in kClock; the final '<' has no '>' after
        // it, so the scan stops.
        while ((from = text_.indexOf(QLatin1Char('<'), from)) >= 0) {
            const qsizetype end = text_.indexOf(QLatin1Char('>'), from + 1);
            if (end < 0) break;
            tokens_.push_back(text_.mid(from, end - from + 1).toUpper());
            groups_ |= GroupOf(tokens_.back());
            // Advancing by one character instead of jumping past the '>' is what finds the nested
            // candidates.
            ++from;
        }
    }
    // Prefix tests put any "<FILE" or "<LINK" token in its group even when it is no known name;
    // that only costs a lookup that finds nothing.
    static unsigned GroupOf(const QString& token) {
        if (token == u"<TIME>" || token == u"<DATE>") return kClock;
        if (token == u"<VERSION>") return kVersion;
        if (token.startsWith(u"<FILE")) return kFile;
        if (token == u"<PAGECOUNT>") return kPageCount;
        if (token == u"<PAGENO>" || token == u"<PAGENAME>" || token == u"<NEXT_PAGENO>" ||
            token == u"<PREVIOUS_PAGENO>")
            return kPage;
        if (token.startsWith(u"<LINK")) return kLink;
        return kOther;
    }

    QString text_;
    std::vector<QString> tokens_;
    unsigned groups_ = 0;
};

// Both use the short format of the default QLocale, so the output follows the process locale.
QString ShortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}
QString ShortTime(const QTime& time) {
    return QLocale().toString(time, QLocale::ShortFormat);
}

// The names of the four additional texts, and of the parent's.
constexpr QStringView kAdditional[] = {u"<Z1>", u"<Z2>", u"<Z3>", u"<Z4>"};
constexpr QStringView kParentAdditional[] = {u"<PARENT_Z1>", u"<PARENT_Z2>", u"<PARENT_Z3>",
                                             u"<PARENT_Z4>"};
constexpr QStringView kParentContact = u"<PARENT_CONTACT_";

// True when at least one of the names occurs as a token.
bool AnyOf(const TVariableText& text, std::initializer_list<QStringView> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](QStringView name) { return text.Has(name); });
}

// Gate before the component lookup: the owner is only searched when one of these names or prefixes
// occurs.
bool HasComponentVariable(const TVariableText& text) {
    return AnyOf(text, {u"<BEZ>", u"<ID>", u"<WERT>", u"<VALUE>", u"<VALEUR>", u"<COLNUM>",
                        u"<COLCHAR>", u"<ROWNUM>", u"<ROWCHAR>", u"<Z1>", u"<Z2>", u"<Z3>",
                        u"<Z4>", u"<PARENT_ID>", u"<PARENT_VALUE>", u"<PARENT_PAGENO>",
                        u"<CHILDNO>", u"<CHILDCHAR>", u"<CHILD_PAGENO>"}) ||
           text.HasPrefix(u"<PARENT_CONTACT_") || text.HasPrefix(u"<PARENT_Z");
}

// The centre of the component's bounds (labels included), as the zone variables measure it.
TRPoint BoundsCentre(const TBauteil& component) {
    // Taken from a default view context, whereas ZoneOf below measures the symbol's geometric
    // bounds.
    const TRRect r = component.GetBounds(TViewContext{});
    return {float((double(r.Left) + r.Right) / 2), float((double(r.Top) + r.Bottom) / 2)};
}

} // namespace

TClock SystemClock() {
    // Reads the current local date and time on each call.
    return [] { return QDateTime::currentDateTime(); };
}

TClock BatchClock() {
    bool ok = false;
    // When SOURCE_DATE_EPOCH holds a whole number of seconds, every call returns that instant in
    // UTC; otherwise the system clock is used.
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
    if (!ok) return SystemClock();
    return [seconds] { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); };
}

bool HasVariables(const QString& text) {
    // A quick test: a '<' and a '>' anywhere, in any order, count, so ">x<" passes.
    return text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>'));
}

// Names match ignoring case and apply in list order, so a value holding a later variable's name is
// replaced again by that later variable.
QString ReplaceUserVariables(const QString& text, const TUserVariables& variables) {
    if (!HasVariables(text)) return text;
    QString result = text;
    for (const TUserVariable& variable : variables)
        if (!variable.Name.isEmpty())
            result.replace(QLatin1Char('<') + variable.Name + QLatin1Char('>'), variable.Value,
                           Qt::CaseInsensitive);
    return result;
}

TTextVariables::TTextVariables() : clock_(SystemClock()) {}

// Points the index at the new document and invalidates it; the next resolution refreshes it.
void TTextVariables::SetDocument(const TDocument* document) {
    std::lock_guard lock(mutex_);
    document_ = document;
    index_.SetDocument(document);
    index_.Invalidate();
}

void TTextVariables::SetFileName(const QString& fileName) {
    std::lock_guard lock(mutex_);
    fileName_ = fileName;
    // The file data belong to the file name, so a new name drops them.
    fileData_.reset();
}

void TTextVariables::SetClock(TClock clock) {
    std::lock_guard lock(mutex_);
    // A null clock restores the system clock, so clock_ can always be called.
    clock_ = clock ? std::move(clock) : SystemClock();
}

void TTextVariables::Invalidate() {
    std::lock_guard lock(mutex_);
    index_.Invalidate();
    fileData_.reset();
}

const TTextVariables::TFileData& TTextVariables::FileData() {
    // Cached until SetFileName or Invalidate; it is called here only from ResolveLocked, which
    // runs under the mutex.
    if (fileData_) return *fileData_;
    TFileData data;
    const QFileInfo info(fileName_);
    // An empty name, or a path that is not a regular file, leaves Exists false, and the file names
    // then stay as written.
    data.Exists = !fileName_.isEmpty() && info.isFile();
    if (data.Exists) {
        data.Name = info.fileName();
        data.Folder = QDir::toNativeSeparators(info.absolutePath());
        // The folder always ends in a native separator, so "<FILEPATH><FILENAME>" forms the full
        // path.
        if (!data.Folder.endsWith(QDir::separator())) data.Folder += QDir::separator();
        const QDateTime changed = info.lastModified();
        data.Date = ShortDate(changed.date());
        data.Time = ShortTime(changed.time());
    }
    fileData_ = data;
    return *fileData_;
}

QString TTextVariables::Resolve(const TText& text, const QString& source,
                                const TResolveScope& scope) {
    std::lock_guard lock(mutex_);
    // Refreshing first lets page and component lookups see the current document.
    index_.Refresh();
    return ResolveLocked(text, source, scope, 0);
}

TTextVariableResolver TTextVariables::Resolver(std::function<TResolveScope()> scope) {
    // The resolver captures this and calls the scope function on each resolution, so the scope can
    // follow a changing page.
    return [this, scope = std::move(scope)](const TText& text, const QString& source) {
        return Resolve(text, source, scope ? scope() : TResolveScope{});
    };
}

QString TTextVariables::ResolveLocked(const TText& e, const QString& source,
                                      const TResolveScope& scope, int depth,
                                      const TBauteil* knownOwner) {
    const bool identifier = e.IsIdentifierText;
    // Identifier texts go through the pass even without variables when component page numbers are
    // on, so that they get the page prefix.
    const bool pageNumbers = document_ && document_->ComponentPageNumbers && identifier;
    if (!HasVariables(source) && !pageNumbers) return source;
    // Without a document, or past kMaxDepth, the source stays as written.
    if (!document_ || depth > kMaxDepth) return source;
    // While a component is being edited only identifier texts resolve; all other texts show their
    // source.
    if (scope.ComponentEditing && !identifier) return source;

    using T = TVariableText;
    TVariableText s(source);
    // Clock, program and file.
    if (s.Any(T::kClock)) {
        // The clock is read once, so <TIME> and <DATE> in one text come from the same instant.
        const QDateTime now = clock_();
        s.ReplaceWith(u"<TIME>", [&] { return ShortTime(now.time()); });
        s.ReplaceWith(u"<DATE>", [&] { return ShortDate(now.date()); });
    }
    if (s.Any(T::kVersion)) s.Replace(u"<VERSION>", kProgramCaption);
    if (s.Any(T::kFile)) {
        // Without an existing file the file names stay in the text.
        if (const TFileData& file = FileData(); file.Exists) {
            s.Replace(u"<FILENAME>", file.Name);
            s.Replace(u"<FILEPATH>", file.Folder);
            s.Replace(u"<FILEDATE>", file.Date);
            s.Replace(u"<FILETIME>", file.Time);
        }
    }
    // User variables come before the built-in page variables: they may stand for them.
    if (!s.Empty())
        for (const TUserVariable& variable : document_->UserVariables)
            if (!variable.Name.isEmpty())
                s.Replace(QString(QLatin1Char('<') + variable.Name.toUpper() + QLatin1Char('>')),
                          variable.Value);
    // The total page count of the document.
    if (s.Any(T::kPageCount))
        s.Replace(u"<PAGECOUNT>", QString::number(document_->PageCount()));

    // The component the text belongs to, looked up once when needed.
    std::optional<TBauteil*> owner;
    // A known owner, passed for a component's identifier, its value or a parent contact, spares
    // the index lookup. The optional also remembers a null owner, so the lookup runs at most once.
    if (knownOwner) owner = const_cast<TBauteil*>(knownOwner);
    const auto component = [&]() -> TBauteil* {
        if (!owner) owner = index_.ComponentOf(&e);
        return *owner;
    };
    // An element the index places on no page takes the scope's page.
    const auto pageOf = [&](const TElement* element) {
        const int page = index_.PageOf(element);
        return page >= 0 ? page : scope.Page;
    };

    // Page variables, and the page number in front of a top-level identifier.
    const bool numberedIdentifier = pageNumbers && component() &&
                                    &component()->IdentifierText == &e && !component()->Parent();
    // Runs for page variables, or for the identifier of a component without a parent when page
    // numbers are on; a page outside the document leaves everything as it is.
    if (numberedIdentifier || s.Any(T::kPage)) {
        const int page = pageOf(&e);
        if (page >= 0 && page < document_->PageCount()) {
            // On page index 2, <PAGENO> gives 3, <NEXT_PAGENO> 4 and <PREVIOUS_PAGENO> 2.
            s.Replace(u"<PAGENO>", QString::number(page + 1));
            s.Replace(u"<NEXT_PAGENO>", QString::number(page + 2));
            s.Replace(u"<PREVIOUS_PAGENO>", QString::number(page));
            s.ReplaceWith(u"<PAGENAME>", [&] { return document_->Page(page).PageName; });
            // The prefix and page go in front of the resolved text: prefix "P" on page index 1
            // with "K1" gives "P2K1". A new TVariableText rescans the result.
            if (numberedIdentifier)
                s = TVariableText(document_->ComponentPageNumberPrefix +
                                  QString::number(page + 1) + s.Text());
        }
    }

    if (s.Any(T::kOther) && HasComponentVariable(s)) {
        if (const TBauteil* c = component()) {
            // <BEZ> and <ID> share one resolution of the identifier, one level deeper.
            if (s.Has(u"<BEZ>") || s.Has(u"<ID>")) {
                const QString shown = IdentifierLocked(*c, scope, depth + 1);
                s.Replace(u"<BEZ>", shown);
                s.Replace(u"<ID>", shown);
            }
            // All three spellings take the resolved value, which is worked out only when a
            // spelling occurs.
            for (QStringView name : {QStringView(u"<WERT>"), QStringView(u"<VALUE>"),
                                     QStringView(u"<VALEUR>")})
                s.ReplaceWith(name, [&] { return ValueLocked(*c, scope, depth + 1); });
            // The zone variables use the component's own page and the centre of its bounds; a
            // centre outside the zone grid leaves them as written.
            if (AnyOf(s, {u"<COLNUM>", u"<ROWNUM>", u"<COLCHAR>", u"<ROWCHAR>"})) {
                const int page = pageOf(c);
                if (page >= 0 && page < document_->PageCount()) {
                    const TZoneGrid& grid = document_->Page(page).ZoneGrid;
                    if (const auto zone = ZoneAt(grid, BoundsCentre(*c))) {
                        s.Replace(u"<COLNUM>", QString::number(zone->Column));
                        s.Replace(u"<ROWNUM>", QString::number(zone->Row));
                        s.Replace(u"<COLCHAR>", ZoneNumberAsLetters(zone->Column, grid));
                        s.Replace(u"<ROWCHAR>", ZoneNumberAsLetters(zone->Row, grid));
                    }
                }
            }
            // The additional texts go in as stored, unresolved; the rescan lets later steps
            // replace names they bring in.
            for (size_t i = 0; i < 4; ++i)
                s.Replace(kAdditional[i], c->PartsListTexts[i]);
            // Parent variables resolve only for a component with a parent; otherwise they stay as
            // written.
            if (const TBauteil* p = c->Parent()) {
                s.ReplaceWith(u"<PARENT_ID>", [&] { return IdentifierLocked(*p, scope, depth + 1); });
                s.ReplaceWith(u"<PARENT_VALUE>", [&] { return ValueLocked(*p, scope, depth + 1); });
                for (size_t i = 0; i < 4; ++i)
                    s.Replace(kParentAdditional[i], p->PartsListTexts[i]);
                // A parent on no page gives an empty string.
                s.ReplaceWith(u"<PARENT_PAGENO>", [&] {
                    const int page = index_.PageOf(p);
                    return page >= 0 ? QString::number(page + 1) : QString();
                });
                const auto& siblings = p->Children();
                const auto at = std::find(siblings.begin(), siblings.end(), c);
                if (at != siblings.end()) {
                    // 1-based position among the parent's children: the third child gives
                    // <CHILDNO> 3 and ChildLetters(2).
                    const int position = int(at - siblings.begin());
                    s.Replace(u"<CHILDNO>", QString::number(position + 1));
                    s.Replace(u"<CHILDCHAR>", ChildLetters(position));
                }
                // "<PARENT_CONTACT_" n ">" for the numbers of the parent's contacts; any other
                // number or text stays.
                if (const auto names = s.WithPrefix(kParentContact); !names.empty()) {
                    std::span<TKontakt* const> contacts = index_.ContactsOf(p);
                    // A parent the index does not know (on no page) is asked itself.
                    std::vector<TKontakt*> own;
                    // own keeps the parent's contact list alive while the span views it.
                    if (contacts.empty()) contacts = own = p->Contacts();
                    for (const QString& name : names) {
                        // "<PARENT_CONTACT_12>" gives "12"; chopped(1) drops the closing '>'.
                        const QStringView digits =
                            QStringView(name).mid(kParentContact.size()).chopped(1);
                        // Only ASCII digits count, and toLongLong must succeed as well, which
                        // rules out numbers too long for it.
                        bool number = !digits.isEmpty() &&
                                      std::all_of(digits.begin(), digits.end(), [](QChar ch) {
                                          return ch >= u'0' && ch <= u'9';
                                      });
                        const qsizetype n = number ? digits.toLongLong(&number) : 0;
                        // Contact numbers are 1-based; 0, or a number above the contact count,
                        // leaves the name as written.
                        if (!number || n < 1 || n > qsizetype(contacts.size())) continue;
                        const TKontakt& contact = *contacts[size_t(n - 1)];
                        // The contact resolves with the parent as its known owner, so its
                        // component variables refer to the parent.
                        s.Replace(name,
                                  ResolveLocked(contact, contact.SourceText, scope, depth + 1, p));
                    }
                }
            }
            // The children's pages are deduplicated and sorted by the set, shown 1-based and
            // joined with commas: page indexes 3, 0 and 3 give "1, 4". No placed child gives an
            // empty string.
            s.ReplaceWith(u"<CHILD_PAGENO>", [&] {
                std::set<int> pages;
                for (const TBauteil* child : c->Children())
                    if (const int page = index_.PageOf(child); page >= 0) pages.insert(page + 1);
                QStringList numbers;
                for (int page : pages)
                    numbers << QString::number(page);
                return numbers.join(QStringLiteral(", "));
            });
        }
    }

    if (s.Any(T::kLink)) {
        // Takes the first published target with this text's LinkTargetId; the target's page must
        // be a valid page of the document.
        if (const TTextOnPage target = index_.FirstTarget(e.LinkTargetId)) {
            s.Replace(u"<LINK_PAGENAME>", document_->Page(target.Page).PageName);
            s.Replace(u"<LINK_PAGENO>", QString::number(target.Page + 1));
            s.ReplaceWith(u"<LINK_TEXT>", [&] {
                // The target's own source is resolved in turn, one level deeper.
                return ResolveLocked(*target.Text, target.Text->SourceText, scope, depth + 1);
            });
        }
        const std::vector<TTextOnPage> sources = index_.Sources(e.LinkId);
        if (!sources.empty()) {
            // With several sources, only the first fills the LINKFROM names.
            const TTextOnPage& from = sources.front();
            s.Replace(u"<LINKFROM_PAGENAME>", document_->Page(from.Page).PageName);
            s.Replace(u"<LINKFROM_PAGENO>", QString::number(from.Page + 1));
            s.ReplaceWith(u"<LINKFROM_TEXT>", [&] {
                return ResolveLocked(*from.Text, from.Text->SourceText, scope, depth + 1);
            });
        }
    }
    return s.Text();
}

QString TTextVariables::IdentifierLocked(const TBauteil& component, const TResolveScope& scope,
                                         int depth) {
    return ResolveLocked(component.IdentifierText, component.DisplayedIdentifier(), scope, depth,
                         &component);
}

QString TTextVariables::ValueLocked(const TBauteil& component, const TResolveScope& scope,
                                    int depth) {
    return ResolveLocked(component.ValueText, component.ValueText.SourceText, scope, depth,
                         &component);
}

void TTextVariables::RefitAll() {
    std::lock_guard lock(mutex_);
    if (!document_) return;
    index_.Refresh();
    const bool pageNumbers = document_->ComponentPageNumbers;
    for (int page = 0; page < document_->PageCount(); ++page) {
        // Each page gets its own scope with editing off, so texts the index misses still resolve
        // their page variables for that page.
        const TResolveScope scope{page, false};
        // Calls ResolveLocked directly, because this method already holds the mutex that Resolve
        // would take.
        const TTextVariableResolver resolve = [this, scope](const TText& t, const QString& s) {
            return ResolveLocked(t, s, scope, 0);
        };
        const auto refit = [&](TText& text) {
            // Only texts with variables, identifier texts under page numbering, and texts marked
            // for layout are refitted.
            if (text.HasVariables() || (pageNumbers && text.IsIdentifierText) || text.LayoutDirty)
                text.Refit(resolve);
        };
        // Covers component identifiers, values and contacts, then the page's link texts.
        for (TBauteil* component : index_.ComponentsOn(page)) {
            refit(component->IdentifierText);
            refit(component->ValueText);
            for (TKontakt* contact : index_.ContactsOf(component))
                refit(*contact);
        }
        for (TText* text : index_.LinkTextsOn(page))
            refit(*text);
    }
}

QString TTextVariables::ShownText(const TText& text) {
    std::lock_guard lock(mutex_);
    index_.Refresh();
    // The scope page comes from the index and is -1 for a text on no page.
    return ResolveLocked(text, text.SourceText, {index_.PageOf(&text), false}, 0);
}

QString TTextVariables::IdentifierOf(const TBauteil& component) {
    std::lock_guard lock(mutex_);
    index_.Refresh();
    return IdentifierLocked(component, {index_.PageOf(&component), false}, 0);
}

QString TTextVariables::ValueOf(const TBauteil& component) {
    std::lock_guard lock(mutex_);
    index_.Refresh();
    return ValueLocked(component, {index_.PageOf(&component), false}, 0);
}

int TTextVariables::PageOf(const TElement* element) {
    std::lock_guard lock(mutex_);
    index_.Refresh();
    return index_.PageOf(element);
}

TBauteil* TTextVariables::ComponentOf(const TText* text) {
    std::lock_guard lock(mutex_);
    index_.Refresh();
    return index_.ComponentOf(text);
}

std::optional<TZone> TTextVariables::ZoneOf(const TBauteil& component) {
    std::lock_guard lock(mutex_);
    index_.Refresh();
    const int page = index_.PageOf(&component);
    // A component on no page, or without a document, has no zone.
    if (!document_ || page < 0 || page >= document_->PageCount()) return std::nullopt;
    TViewContext ctx;
    // Takes the symbol's geometric bounds alone, unlike BoundsCentre, which the zone variables
    // use.
    ctx.Switches.GeometricBounds = true;
    const TRRect r = component.Symbol.GetBounds(ctx);
    const TRPoint centre{float((double(r.Left) + r.Right) / 2),
                         float((double(r.Top) + r.Bottom) / 2)};
    return ZoneAt(document_->Page(page).ZoneGrid, centre);
}

} // namespace velto
