#pragma once
// Text links: a text published as a target (LinkTargetReleased), texts that link to it
// (LinkTargetId = its LinkId) and texts that carry an external link (a file or web address).
// Here are the lookups, the state a hovered text shows, the hint texts, what following a link
// does, and the address an external link opens.
#include "base/geometry.h"
#include "tools/document_index.h"

#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velto {

class TText;

// The parts of a linked text the mouse can point at, in the order they are tried.
enum class TLinkZone {
    None = 0,
    Sources = 1,  // the notch at the left end of a published target: the texts linking to it
    Target = 2,   // the point at the right end of a linking text: its target
    External = 3, // the text block of a text with an external link or a web address
};

// The first four characters, lower case, are "www." or "http".
bool IsWebAddress(const QString& shownText);
// The text carries an external link or shows a web address.
bool HasExternalLink(const TText& text);
// What an external link opens: ExternalLink, or the shown text when there is none.
QString ExternalAddress(const TText& text);

// The notch triangle at the left end of a published target and the pointed triangle at the right
// end of a linking text, in drawing units (from the link frame of the text).
std::array<TRPoint, 3> SourcesNotch(const TText& text);
std::array<TRPoint, 3> TargetPoint(const TText& text);
// The zone of a linked text at a drawing point: the notch (published texts), then the point
// (linking texts), then the text block (external links).
TLinkZone LinkZoneAt(const TText& text, TRPoint at);

// What a hovered or followed text links with: the page holding it, its target (the last
// published text with its LinkTargetId) and the texts linking to it.
struct TLinkState {
    int OwnPage = -1;
    TTextOnPage Target;
    std::vector<TTextOnPage> Sources;
};
TLinkState LinkStateOf(TDocumentIndex& index, const TText& text);
// The mark of a zone leads somewhere: zone 1 with sources, zone 2 with a target, zone 3 always.
bool LinkLeadsSomewhere(TLinkZone zone, const TLinkState& state);
// The hint next to the mark of a zone: the source or target text with " | on page n" when it lies
// on another page, "** Not linked **", "** n Verlinkungen **", "** Link not found **", or
// "External link: "address"". shownText gives the text a linked text shows now.
QString LinkHint(TLinkZone zone, const TLinkState& state, const TText& text,
                 const std::function<QString(const TText&)>& shownText);
// A menu entry for a source in the sources popup: its text, and a tab, " | on page " and its page
// number when it lies on another page than ownPage.
QString SourceMenuCaption(const TTextOnPage& source, int ownPage, const QString& shownText);

// What following the link of the selected texts does (F8): the first of them that links decides.
struct TFollowLink {
    enum class TKind { Nothing, GoTo, NotFound, External };
    TKind Kind = TKind::Nothing;
    TTextOnPage Target; // GoTo
    QString Address;    // External
};
TFollowLink FollowLink(TDocumentIndex& index, const std::vector<TText*>& selectedTexts);

// The address an external link opens, as a URL: web addresses ("www." gets "http://" in front),
// mail and ftp addresses and file URLs as they are; anything else names a file, relative to
// baseFolder (the drawing's folder). Nothing for an empty address or an address with a scheme
// that is none of http, https, ftp, mailto and file.
std::optional<QUrl> ExternalLinkUrl(const QString& address, const QString& baseFolder);
// What the question before opening shows: the path of a file, else the URL.
QString ExternalLinkTarget(const QUrl& url);

} // namespace velto
