#pragma once
// Search and replace over the pages of a document: components by identifier and value, or texts
// and text frames by their content, with the hits per page; and replacing the found text in an
// element without ever touching the names of text variables.
#include <QString>
#include <QStringList>
#include <vector>

namespace velto {

class TDocument;
class TElement;
class TTextVariables;
struct TUserVariable;
using TUserVariables = std::vector<TUserVariable>;

struct TSearchOptions {
    bool Components = true; // else texts
    QString Identifier, Value, Text;
    bool OnlyPartsList = false; // components with the parts-list flag only
    bool CaseSensitive = false;
    bool Resolve = true;  // compare the texts as shown (variables resolved), else as typed
    bool AllPages = true; // else the current page only
};

struct TSearchHit {
    int Page = -1;
    TElement* Element = nullptr; // a component, text or text frame
    QString Caption;             // "identifier / value", the text, or the frame's caption
    QStringList Lines;           // the matching lines of a text frame
    std::vector<int> LineIndexes;
};

// Whether text contains pattern (ignoring case unless caseSensitive).
bool Matches(const QString& pattern, const QString& text, bool caseSensitive);

// Every hit of the document in page and element order: components also inside groups (not
// inside other components), texts and text frames also inside groups. currentPage is the page
// searched when AllPages is off. textFrameCaption names text frames in the tree.
std::vector<TSearchHit> Search(TTextVariables& variables, const TSearchOptions& options,
                               int currentPage, const QString& textFrameCaption = {});

// The names of text variables a replacement never touches: every built-in name in each of its
// spellings and "<" + name + ">" of every user variable.
QStringList VariableNames(const TUserVariables& userVariables);

// Every occurrence of pattern replaced in the parts of text between variable names (names given
// in masked, compared ignoring case; also "<PARENT_CONTACT_n>"), in one pass.
QString ReplaceIn(const QString& text, const QString& pattern, const QString& replacement,
                  bool caseSensitive, const QStringList& masked);

enum class TReplaceField { Identifier, Value, Text };

struct TReplaceRequest {
    TReplaceField Field = TReplaceField::Text;
    QString Pattern, Replacement;
    bool CaseSensitive = false;
    bool Resolve = true; // mask variable names
};

// Replaces in one hit element: a text's content, a text frame's lines, a component's value text
// or identifier base (an automatically numbered component then takes the next free number of its
// new prefix on its page). The caller records the page's undo step before the first change.
// Returns whether the element changed.
bool ReplaceInElement(TTextVariables& variables, TElement& element, int page,
                      const TReplaceRequest& request, const QStringList& masked);

} // namespace velto
