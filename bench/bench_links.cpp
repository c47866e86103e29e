// Text variables and links in a large drawing: 100 pages of 500 components each, most of them
// children whose identifiers name their parent and its contact, and link texts between pages.
// Goals: every text resolved in under 100 ms; following a link in under 10 ms.
#include "document/document.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/text.h"
#include "tools/parent_links.h"
#include "tools/text_links.h"
#include "tools/text_variables.h"

#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

constexpr int kPages = 100;
constexpr int kComponents = 500;
constexpr int kParentsPerPage = 50;
constexpr int kLinksPerPage = 10;

std::unique_ptr<TBauteil> MakeComponent(const QString& identifier, bool parent, TRPoint at) {
    auto component = std::make_unique<TBauteil>();
    auto line = std::make_unique<TPolyLine>();
    line->Points = {at, {at.X + 40, at.Y + 40}};
    component->Symbol.Add(std::move(line));
    if (parent) {
        for (const char* contact : {"13-14", "23-24"}) {
            auto text = std::make_unique<TKontakt>();
            text->SetText(QString::fromLatin1(contact));
            component->Symbol.Add(std::move(text));
        }
    }
    component->IsParent = parent;
    component->SetIdentifier(identifier);
    component->ValueText.SetText(QStringLiteral("24V"));
    return component;
}

// Parents K<page>.<n>; every other component is a child of a parent three pages on, named by
// "<PARENT_ID>.<PARENT_CONTACT_n>"; each page has a page-number text and link texts whose
// targets lie on the page half the drawing away.
struct TLargeDrawing {
    TDocument Doc;
    TText* FarSource = nullptr;

    TLargeDrawing() {
        std::vector<std::vector<TBauteil*>> parents(kPages);
        std::vector<std::vector<TBauteil*>> children(kPages);
        for (int p = 0; p < kPages; ++p) {
            TPage& page = p == 0 ? Doc.Page(0) : Doc.AddPage();
            for (int i = 0; i < kComponents; ++i) {
                const bool parent = i < kParentsPerPage;
                const TRPoint at{float(100 + (i % 25) * 110), float(100 + (i / 25) * 95)};
                auto* c = static_cast<TBauteil*>(page.Append(MakeComponent(
                    parent ? QStringLiteral("K%1.%2").arg(p).arg(i) : QStringLiteral("X"),
                    parent, at)));
                (parent ? parents : children)[size_t(p)].push_back(c);
            }
            auto pageText = std::make_unique<TText>();
            pageText->SetText(QStringLiteral("<PAGENO> / <PAGECOUNT>"));
            page.Append(std::move(pageText));
        }
        for (int p = 0; p < kPages; ++p) {
            const auto& own = parents[size_t((p + 3) % kPages)];
            const auto& kids = children[size_t(p)];
            for (size_t i = 0; i < kids.size(); ++i)
                LinkToParent({kids[i]}, own[i % own.size()], int(i % 3));
        }
        for (int p = 0; p < kPages; ++p) {
            for (int i = 0; i < kLinksPerPage; ++i) {
                auto target = std::make_unique<TText>();
                target->SetText(QStringLiteral("Target %1.%2").arg(p).arg(i));
                target->LinkTargetReleased = true;
                TText* targetRaw = static_cast<TText*>(Doc.Page((p + kPages / 2) % kPages)
                                                           .Append(std::move(target)));
                auto source = std::make_unique<TText>();
                source->SetText(QStringLiteral("to <LINK_PAGENO>: <LINK_TEXT>"));
                source->LinkTargetId = targetRaw->LinkId;
                TText* sourceRaw = static_cast<TText*>(Doc.Page(p).Append(std::move(source)));
                if (p == 0 && i == 0) FarSource = sourceRaw;
            }
        }
    }
};

const TLargeDrawing& Drawing() {
    static const TLargeDrawing drawing;
    return drawing;
}

// Every text of the drawing resolved from a fresh start (the lookups made anew): labels,
// contacts and page texts.
void BM_ResolveEveryText(benchmark::State& state) {
    const TLargeDrawing& d = Drawing();
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    int64_t texts = 0;
    for (auto _ : state) {
        variables.Invalidate();
        texts = 0;
        for (int p = 0; p < d.Doc.PageCount(); ++p) {
            const auto components =
                variables.WithIndex([p](TDocumentIndex& index) { return index.ComponentsOn(p); });
            for (const TBauteil* c : components) {
                benchmark::DoNotOptimize(variables.IdentifierOf(*c));
                benchmark::DoNotOptimize(variables.ValueOf(*c));
                const auto contacts = variables.WithIndex(
                    [c](TDocumentIndex& index) { return index.ContactsOf(c); });
                for (const TKontakt* contact : contacts)
                    benchmark::DoNotOptimize(variables.ShownText(*contact));
                texts += 2 + int64_t(contacts.size());
            }
            for (const TElementPtr& e : d.Doc.Page(p).Elements())
                if (e->Kind == kindText) {
                    benchmark::DoNotOptimize(variables.ShownText(static_cast<const TText&>(*e)));
                    ++texts;
                }
        }
    }
    state.counters["texts"] = double(texts);
}
BENCHMARK(BM_ResolveEveryText)->Unit(benchmark::kMillisecond);

// What the program does after a page was inserted: every text resolved and laid out again.
void BM_RefitEveryText(benchmark::State& state) {
    TLargeDrawing& d = const_cast<TLargeDrawing&>(Drawing());
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    for (auto _ : state) {
        variables.Invalidate();
        variables.RefitAll();
    }
}
BENCHMARK(BM_RefitEveryText)->Unit(benchmark::kMillisecond);

// What the two figures above spend on finding where texts and components stand.
void BM_IndexPlaces(benchmark::State& state) {
    const TLargeDrawing& d = Drawing();
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    for (auto _ : state) {
        variables.Invalidate();
        benchmark::DoNotOptimize(variables.PageOf(d.FarSource));
    }
}
BENCHMARK(BM_IndexPlaces)->Unit(benchmark::kMillisecond);

// F8 on a text whose target lies 50 pages away, right after an edit (the lookups made anew),
// and again with the lookups kept.
void BM_FollowLink(benchmark::State& state) {
    const TLargeDrawing& d = Drawing();
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const bool afterEdit = state.range(0) != 0;
    for (auto _ : state) {
        if (afterEdit) variables.Invalidate();
        const TFollowLink follow = variables.WithIndex(
            [&](TDocumentIndex& index) { return FollowLink(index, {d.FarSource}); });
        if (follow.Kind != TFollowLink::TKind::GoTo) state.SkipWithError("no target");
        benchmark::DoNotOptimize(follow.Target.Page);
    }
}
BENCHMARK(BM_FollowLink)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
