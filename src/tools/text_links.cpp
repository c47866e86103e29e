/*
 * Works out a text's links from its own fields and the document index. It does hit testing of
 * three zones, finds the state behind a hovered text, builds hint and menu captions, decides what
 * following a selection does, and turns an external address into a URL. LinkZoneAt tries the
 * source notch, then the target point, then the text block, and the first that contains the point
 * wins. LinkStateOf gathers the own page, the target and the sources from the index, and
 * LinkLeadsSomewhere and LinkHint then read that state. ExternalLinkUrl accepts a fixed set of
 * schemes and treats an address without a scheme as a file path.
 */
#include "tools/text_links.h"

#include "base/translation_table.h"
#include "model/text.h"
#include "model/text_corners.h"

#include <QDir>
#include <QFileInfo>
#include <QPolygonF>

namespace velto {
namespace {

// Odd-even containment test of the point in the three-point polygon, which QPolygonF closes
// implicitly.
bool Inside(const std::array<TRPoint, 3>& triangle, TRPoint at) {
    QPolygonF polygon;
    for (const TRPoint& p : triangle)
        polygon << QPointF(p.X, p.Y);
    return polygon.containsPoint(QPointF(at.X, at.Y), Qt::OddEvenFill);
}

// The same test against the text's corner points, covering the whole text block.
bool InsideBlock(const TText& text, TRPoint at) {
    QPolygonF polygon;
    for (const TRPoint& p : text.TextCorners)
        polygon << QPointF(p.X, p.Y);
    return polygon.containsPoint(QPointF(at.X, at.Y), Qt::OddEvenFill);
}

// Page indexes are 0-based but shown 1-based: index 2 prints 3.
QString OnPage(int page) {
    return QStringLiteral(" | ") + GetText(5201) + QLatin1Char(' ') + QString::number(page + 1);
}

QString Starred(const QString& text) {
    return QStringLiteral("** ") + text + QStringLiteral(" **");
}

} // namespace

bool IsWebAddress(const QString& shownText) {
    const QString start = shownText.left(4).toLower();
    return start == QLatin1String("www.") || start == QLatin1String("http");
}

bool HasExternalLink(const TText& text) {
    // DisplayText is tested, so a text showing a web address counts even without an ExternalLink.
    return !text.ExternalLink.isEmpty() || IsWebAddress(text.DisplayText);
}

QString ExternalAddress(const TText& text) {
    return text.ExternalLink.isEmpty() ? text.DisplayText : text.ExternalLink;
}

std::array<TRPoint, 3> SourcesNotch(const TText& text) {
    // Both triangles are picked from the link frame: points 0, 5 and 4 for the notch, points 1, 2
    // and 3 for the target point.
    const auto frame = text.LinkFramePoints();
    return {frame[0], frame[5], frame[4]};
}

std::array<TRPoint, 3> TargetPoint(const TText& text) {
    const auto frame = text.LinkFramePoints();
    return {frame[1], frame[2], frame[3]};
}

TLinkZone LinkZoneAt(const TText& text, TRPoint at) {
    // The notch counts only on a published target and the point only on a text with a
    // LinkTargetId; a text that is both is tested notch first.
    if (text.LinkTargetReleased && Inside(SourcesNotch(text), at)) return TLinkZone::Sources;
    if (!text.LinkTargetId.isNull() && Inside(TargetPoint(text), at)) return TLinkZone::Target;
    if (HasExternalLink(text) && InsideBlock(text, at)) return TLinkZone::External;
    return TLinkZone::None;
}

TLinkState LinkStateOf(TDocumentIndex& index, const TText& text) {
    TLinkState state;
    // The own page lets a hint add a page suffix only for linked texts on other pages.
    state.OwnPage = index.PageOf(&text);
    state.Target = index.LastTarget(text.LinkTargetId);
    state.Sources = index.Sources(text.LinkId);
    return state;
}

bool LinkLeadsSomewhere(TLinkZone zone, const TLinkState& state) {
    // External always leads somewhere, since the address is opened without a lookup; None never
    // does.
    switch (zone) {
    case TLinkZone::Sources:
        return !state.Sources.empty();
    case TLinkZone::Target:
        return bool(state.Target);
    case TLinkZone::External:
        return true;
    default:
        return false;
    }
}

QString LinkHint(TLinkZone zone, const TLinkState& state, const TText& text,
                 const std::function<QString(const TText&)>& shownText) {
    // Shows a linked text as shownText gives it, with the page suffix when it lies on another page
    // than the hovered text.
    const auto describe = [&](const TTextOnPage& other) {
        QString hint = shownText(*other.Text);
        if (other.Page != state.OwnPage) hint += OnPage(other.Page);
        return hint;
    };
    switch (zone) {
    case TLinkZone::Sources:
        // No sources, one source described by its text, or a count for several.
        if (state.Sources.empty()) return Starred(GetText(5202));
        if (state.Sources.size() == 1) return describe(state.Sources.front());
        // A fixed text of the program, not from the translation table.
        return Starred(QString::number(state.Sources.size()) + QStringLiteral(" Verlinkungen"));
    case TLinkZone::Target:
        return state.Target ? describe(state.Target) : Starred(GetText(5025));
    case TLinkZone::External:
        // The translated label, then the address from ExternalAddress in double quotes.
        return GetText(5204) + QStringLiteral(": \"") + ExternalAddress(text) + QLatin1Char('"');
    default:
        return {};
    }
}

QString SourceMenuCaption(const TTextOnPage& source, int ownPage, const QString& shownText) {
    // On the same page the caption is the bare text; otherwise a tab, " | ", the label and the
    // 1-based page follow.
    if (source.Page == ownPage) return shownText;
    return shownText + QLatin1Char('\t') + QStringLiteral(" | ") + GetText(5201) +
           QLatin1Char(' ') + QString::number(source.Page + 1);
}

TFollowLink FollowLink(TDocumentIndex& index, const std::vector<TText*>& selectedTexts) {
    TFollowLink follow;
    // Walks the selection in order and returns at the first text that has a target, a missing
    // target or an external link. Texts with none of these are skipped, so an empty or linkless
    // selection yields Nothing.
    for (const TText* text : selectedTexts) {
        // A found target wins over an external link on the same text, and an id without a
        // published text gives NotFound rather than the external link.
        if (const TTextOnPage target = index.LastTarget(text->LinkTargetId)) {
            follow.Kind = TFollowLink::TKind::GoTo;
            follow.Target = target;
        } else if (!text->LinkTargetId.isNull()) {
            follow.Kind = TFollowLink::TKind::NotFound;
        } else if (HasExternalLink(*text)) {
            follow.Kind = TFollowLink::TKind::External;
            follow.Address = ExternalAddress(*text);
        } else {
            continue;
        }
        return follow;
    }
    return follow;
}

std::optional<QUrl> ExternalLinkUrl(const QString& address, const QString& baseFolder) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (trimmed.left(4).compare(QLatin1String("www."), Qt::CaseInsensitive) == 0) {
        const QUrl url(QStringLiteral("http://") + trimmed, QUrl::TolerantMode);
        return url.isValid() ? std::optional(url) : std::nullopt;
    }
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // One letter before a colon is a drive, not a scheme.
    if (url.isValid() && scheme.size() > 1) {
        static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"),
                                            QStringLiteral("ftp"), QStringLiteral("mailto"),
                                            QStringLiteral("file")};
        // Any other scheme is refused, and a file URL is kept only when QUrl reports it local.
        if (!allowed.contains(scheme)) return std::nullopt;
        if (scheme == QLatin1String("file") && !url.isLocalFile()) return std::nullopt;
        return url;
    }
    // A relative path resolves against baseFolder, or against the working directory when that is
    // empty. cleanPath folds "." and "..", so base "/d" with "../x.pdf" gives "/x.pdf".
    const QString path = baseFolder.isEmpty() ? QFileInfo(trimmed).absoluteFilePath()
                                              : QDir(baseFolder).absoluteFilePath(trimmed);
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

QString ExternalLinkTarget(const QUrl& url) {
    // Local files are shown as native paths, other URLs fully encoded.
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                             : url.toString(QUrl::FullyEncoded);
}

} // namespace velto
