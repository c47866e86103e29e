#pragma once
// The text variables: names in angle brackets inside texts ("<PAGENO>", "<PARENT_ID>", the names
// of the document's user variables) that a text shows replaced by their current values. One
// TTextVariables serves a whole document: the page editors, the exports, printing and the batch
// tool resolve through it, and the schematic tools ask it for the texts, identifiers, pages and
// zones they list.
//
// Resolving may run on several threads at once (pages are painted in bands); every public
// operation takes the object's lock.
#include "document/document.h"
#include "model/view_context.h"
#include "tools/document_index.h"
#include "tools/zones.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

namespace velto {

class TBauteil;

// Where a text is shown: the page being shown, printed or exported (texts that lie on no page,
// such as a tool's preview, take their page numbers from it) and whether that page is the
// component editor (then only identifier labels are expanded).
struct TResolveScope {
    int Page = -1;
    bool ComponentEditing = false;
};

// The clock of "<DATE>" and "<TIME>".
using TClock = std::function<QDateTime()>;
// The system clock.
TClock SystemClock();
// The clock of the batch tool: the time SOURCE_DATE_EPOCH names (seconds since 1970, UTC) when
// that variable is set to a number, else the system clock; so output can be reproduced.
TClock BatchClock();

// SourceText holds "<" and ">" anywhere.
bool HasVariables(const QString& text);
// Every occurrence of "<" + name + ">" (ignoring case) replaced by its value, for each variable
// with a name in table order.
QString ReplaceUserVariables(const QString& text, const TUserVariables& variables);

class TTextVariables {
public:
    TTextVariables();
    TTextVariables(const TTextVariables&) = delete;
    TTextVariables& operator=(const TTextVariables&) = delete;

    // The document whose texts are resolved (null: none). It must outlive its use here.
    void SetDocument(const TDocument* document);
    // The drawing file of the document ("" while it has none): "<FILENAME>" and its kin.
    void SetFileName(const QString& fileName);
    void SetClock(TClock clock);
    // Forgets what was looked up: call after changing link data, parent status or identities in
    // place (adding, removing and moving elements and pages is noticed without it).
    void Invalidate();

    // The text as it is shown: the variables in source replaced, for the text element text.
    QString Resolve(const TText& text, const QString& source, const TResolveScope& scope = {});
    // A resolver for texts (TText::Refit, the view contexts) in the scope the function gives at
    // each call (none: no page, not the component editor).
    TTextVariableResolver Resolver(std::function<TResolveScope()> scope = {});
    // Lays out every text of the document whose shown text may differ from its source (texts
    // with variables, and the identifier labels while component page numbers are on) with its
    // expansion now, each in the scope of its own page.
    void RefitAll();

    // ---- what the schematic tools read ----
    // The text a text element shows now (its SourceText resolved).
    QString ShownText(const TText& text);
    // The identifier a component shows (its identifier label's text, resolved: a child's
    // identifier names its parent), and its value likewise.
    QString IdentifierOf(const TBauteil& component);
    QString ValueOf(const TBauteil& component);
    // The page holding an element (a text, a label, a contact or a component), -1 for none.
    int PageOf(const TElement* element);
    // The component a text belongs to (as label or inside its symbol), or null.
    TBauteil* ComponentOf(const TText* text);
    // The zone of a component on its page's zone grid, measured at the centre of its symbol's
    // bounds; nothing when it lies on no page or the grid has no zones.
    std::optional<TZone> ZoneOf(const TBauteil& component);
    // Runs f with the document index under the lock (the index is brought up to date first).
    template <class F>
    auto WithIndex(F&& f) {
        std::lock_guard lock(mutex_);
        index_.Refresh();
        return f(index_);
    }

private:
    struct TFileData {
        bool Exists = false;
        QString Name, Folder, Date, Time;
    };
    // knownOwner: the component text belongs to, when the caller knows it (saves a lookup).
    QString ResolveLocked(const TText& text, const QString& source, const TResolveScope& scope,
                          int depth, const TBauteil* knownOwner = nullptr);
    QString IdentifierLocked(const TBauteil& component, const TResolveScope& scope, int depth);
    QString ValueLocked(const TBauteil& component, const TResolveScope& scope, int depth);
    const TFileData& FileData();

    std::recursive_mutex mutex_;
    const TDocument* document_ = nullptr;
    TDocumentIndex index_;
    QString fileName_;
    std::optional<TFileData> fileData_;
    TClock clock_;
};

} // namespace velto
