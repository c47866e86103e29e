// The document and its pages of velto-cli make; the elements are in element_from_json.cpp.
#include "cli/json_make.h"

#include "cli/json_make_context.h"

#include <QCryptographicHash>

namespace velto::cli {
namespace {

// The namespace of the identities make derives from places in a description.
const QUuid kMakeNamespace = QUuid::fromString(QLatin1String("{4c1f6b1e-2a0d-5d3e-9b7a-6f2e8c0d1a57}"));

// Hashes "purpose:path" with SHA-256 and takes its first four bytes in big-endian order. The
// purpose keeps the ids of one path apart, e.g. "component:Pages[0].Elements[3]" and
// "picture:Pages[0].Elements[3]" hash differently.
uint32_t hashOfPlace(const QString& path, const char* purpose) {
    const QByteArray digest = QCryptographicHash::hash(QByteArray(purpose) + ':' + path.toUtf8(),
                                                       QCryptographicHash::Sha256);
    return uint32_t(uint8_t(digest[0])) << 24 | uint32_t(uint8_t(digest[1])) << 16 |
           uint32_t(uint8_t(digest[2])) << 8 | uint32_t(uint8_t(digest[3]));
}

// When ZoneGrid is absent, the page keeps its grid as made. When it is present, every member is
// optional, but Finish refuses unknown members inside it.
void zoneGrid(TMembers& m, TZoneGrid& grid) {
    const TJsonValue* v = m.Take("ZoneGrid");
    if (!v) return;
    TMembers z(*v, m.PathOf("ZoneGrid"));
    z.Float("ZoneWidth", grid.ZoneWidth);
    z.Float("ZoneHeight", grid.ZoneHeight);
    z.Float("XOffset", grid.XOffset);
    z.Float("YOffset", grid.YOffset);
    z.Int("ColumnCount", grid.ColumnCount);
    z.Int("RowCount", grid.RowCount);
    z.Int("FirstColumn", grid.FirstColumn);
    z.Int("FirstRow", grid.FirstRow);
    z.Finish();
}

void printSettings(TMembers& m, TPrintSettings& settings) {
    const TJsonValue* v = m.Take("PrintSettings");
    if (!v) return;
    const QString text = JsonString(*v, m.PathOf("PrintSettings"));
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    // There are three checks: exactly 2*kSize characters, fromHex gave kSize bytes, and
    // re-encoding equals the lower-cased text. The last check refuses non-hex characters, which
    // fromHex skips. Upper-case digits pass through toLower.
    if (text.size() != 2 * TPrintSettings::kSize || bytes.size() != TPrintSettings::kSize ||
        bytes.toHex() != text.toLower().toLatin1())
        ThrowAt(*v, m.PathOf("PrintSettings"), QStringLiteral("%1 hexadecimal digits expected").arg(2 * TPrintSettings::kSize));
    // Only reached with exactly kSize decoded bytes.
    std::copy(bytes.begin(), bytes.end(), settings.Bytes.begin());
}

std::unique_ptr<TPage> page(const TJsonValue& value, const TMakeContext& ctx, const TDocument& doc,
                            const QString& path) {
    TMembers m(value, path);
    // Starts from a new page's values; each member below overrides a value only when present.
    auto p = doc.MakePage();
    m.String("PageName", p->PageName);
    m.Int("PageHeight", p->PageHeight);
    m.Int("PageWidth", p->PageWidth);
    m.Int("GridStep", p->GridStep);
    m.Int("ScrollX", p->ScrollX);
    m.Int("ScrollY", p->ScrollY);
    m.Float("Zoom", p->Zoom);
    m.Floats("MagnetLinesH", p->MagnetLinesH);
    m.Floats("MagnetLinesV", p->MagnetLinesV);
    m.Point("Origin", p->Origin);
    m.Double("ScaleFactor", p->ScaleFactor);
    m.Int("LengthUnit", p->LengthUnit);
    m.String("Memo", p->Memo);
    printSettings(m, p->PrintSettings);
    m.Bool("Reserve", p->Reserve);
    zoneGrid(m, p->ZoneGrid);
    m.Bool("ZoneGridShown", p->ZoneGridShown);
    // Each item's path, such as "Pages[0].Elements[3]", is passed to ElementFromJson. TMakeContext
    // derives identities from paths of this kind.
    if (const TJsonValue* list = m.Take("Elements")) {
        if (!list->IsArray()) ThrowAt(*list, m.PathOf("Elements"), QStringLiteral("an array of elements expected"));
        TElementList elements;
        for (size_t i = 0; i < list->Items.size(); ++i)
            elements.push_back(ElementFromJson(list->Items[i], ctx, m.PathOf("Elements") + QStringLiteral("[%1]").arg(i)));
        // Elements are collected first and appended in one call. If any element throws, the page
        // is still held only by p and is freed when the exception leaves.
        p->AppendAll(std::move(elements));
    }
    // Runs after every known member has been taken, so only misspelt or unknown keys remain
    // unmarked.
    m.Finish();
    return p;
}

void userVariables(TMembers& m, TDocument& doc) {
    const TJsonValue* v = m.Take("UserVariables");
    if (!v) return;
    if (!v->IsArray()) ThrowAt(*v, m.PathOf("UserVariables"), QStringLiteral("an array expected"));
    for (size_t i = 0; i < v->Items.size(); ++i) {
        TMembers variable(v->Items[i], m.PathOf("UserVariables") + QStringLiteral("[%1]").arg(i));
        TUserVariable row;
        variable.String("Name", row.Name);
        variable.String("Value", row.Value);
        variable.Finish();
        doc.UserVariables.push_back(row);
    }
}

// Stores pointers into the root JSON tree, which lives longer than ctx inside DocumentFromJson.
// The reader refuses duplicate member names, so each template name is set once.
void templates(TMembers& m, TMakeContext& ctx) {
    const TJsonValue* v = m.Take("Templates");
    if (!v) return;
    if (!v->IsObject()) ThrowAt(*v, m.PathOf("Templates"), QStringLiteral("an object of named elements expected"));
    for (const auto& [name, element] : v->Members)
        ctx.Templates[name] = &element;
}

// When Pages is absent, the document keeps the page it was made with. When present, the list
// replaces all pages, e.g. two pages in a file that is not a drawing give "... holds one page, not
// 2".
void pages(TMembers& m, TDocument& doc, const TMakeContext& ctx) {
    const TJsonValue* v = m.Take("Pages");
    if (!v) return; // the one new page of a new document
    if (!v->IsArray() || v->Items.empty()) ThrowAt(*v, m.PathOf("Pages"), QStringLiteral("an array of at least one page expected"));
    const bool onePage = ctx.Options.Kind != TFileKind::Drawing;
    if (onePage && v->Items.size() != 1)
        ThrowAt(*v, m.PathOf("Pages"), QStringLiteral("a %1 file holds one page, not %2").arg(QLatin1String(FileKindName(ctx.Options.Kind))).arg(v->Items.size()));
    std::vector<TPagePtr> made;
    for (size_t i = 0; i < v->Items.size(); ++i)
        made.push_back(page(v->Items[i], ctx, doc, m.PathOf("Pages") + QStringLiteral("[%1]").arg(i)));
    doc.ReplacePages(std::move(made));
}

} // namespace

QUuid TMakeContext::LinkId(const QString& path) const {
    return QUuid::createUuidV5(kMakeNamespace, path);
}

// hash % 0x7FFFFFF7 lies in 0 to 0x7FFFFFF6, so adding 1 gives 1 to 0x7FFFFFF7: never 0, and
// always within int32.
int32_t TMakeContext::ComponentId(const QString& path) const {
    return int32_t(1 + hashOfPlace(path, "component") % 0x7FFFFFF7u);
}

// hash % 999999999 gives 0 to 999999998.
int32_t TMakeContext::PictureId(const QString& path) const {
    return int32_t(hashOfPlace(path, "picture") % 999999999u);
}

// Returns either a document with an empty Error, or no document with the first TMakeError's
// message. Only TMakeError is caught here.
TMadeDocument DocumentFromJson(const TJsonValue& root, const TMakeOptions& options) {
    TMadeDocument result;
    result.Document = std::make_unique<TDocument>();
    TDocument& doc = *result.Document;
    TMakeContext ctx{options, {}};
    try {
        TMembers m(root, QString());
        // What the dump says about the file it read; the kind written follows the output.
        m.Take("FileKind");
        // Version is likewise taken only so that Finish does not refuse it.
        m.Take("Version");
        // Templates are read before pages, because elements inside pages refer to them.
        templates(m, ctx);
        userVariables(m, doc);
        m.Bool("ComponentPageNumbers", doc.ComponentPageNumbers);
        m.Bool("PageNumbersOnTabs", doc.PageNumbersOnTabs);
        m.String("ComponentPageNumberPrefix", doc.ComponentPageNumberPrefix);
        m.String("PrintSelection", doc.PrintSelection);
        // Read before the pages exist but applied after them, clamped to the pages made:
        // CurrentPage 5 with two pages selects index 1, and -3 selects 0.
        int current = 0;
        m.Int("CurrentPage", current);
        pages(m, doc, ctx);
        doc.SetCurrentPageIndex(std::clamp(current, 0, doc.PageCount() - 1));
        m.Finish();
    } catch (const TMakeError& error) {
        // Discards the partly built document, so a failed make never returns one.
        result.Document.reset();
        result.Error = error.Message;
    }
    return result;
}

} // namespace velto::cli
