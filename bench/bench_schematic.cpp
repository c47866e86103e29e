// The schematic tools on a drawing of 100 pages with 500 components and 200 texts each: the
// parts list (collecting, grouping, sorting), renumbering every page row by row, and searching
// all texts. Goals: parts list under 200 ms, renumbering under 500 ms, search under 100 ms.
#include "document/document.h"
#include "model/bauteil.h"
#include "model/polyline.h"
#include "model/text.h"
#include "tools/parts_list.h"
#include "tools/renumber.h"
#include "tools/search_replace.h"
#include "tools/text_variables.h"

#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

// 100 pages × 500 components gives 50,000 components, with 20,000 free texts alongside.
constexpr int kPages = 100;
constexpr int kComponents = 500;
constexpr int kTexts = 200;

const char* const kPrefixes[] = {"R", "C", "K", "X", "Q"};
const char* const kValues[] = {"10k", "4k7", "100n", "24V", "1k", "BC547"};

// Three in four components are auto-numbered, keeping only their prefix, such as i = 1: "C" with
// number 1. Every fourth component (i % 4 == 0) carries its number in the identifier itself, such
// as i = 8: kPrefixes[3] gives "X8". The value text cycles through kValues by i % 6.
std::unique_ptr<TBauteil> Component(int i, TRPoint at) {
    auto c = std::make_unique<TBauteil>();
    auto line = std::make_unique<TPolyLine>();
    line->Points = {at, {at.X + 40, at.Y + 80}};
    c->Symbol.Add(std::move(line));
    c->AutoNumber = i % 4 != 0;
    c->SetIdentifier(c->AutoNumber ? QString::fromLatin1(kPrefixes[i % 5])
                                   : QStringLiteral("%1%2").arg(kPrefixes[i % 5]).arg(i));
    c->SetNumber(i);
    c->ValueText.SetText(QString::fromLatin1(kValues[i % 6]));
    // Each label is laid out before it is placed. The identifier sits beside the symbol at (x +
    // 50, y), and the value sits 40 below it.
    for (TText* label : {&c->IdentifierText, &c->ValueText}) {
        label->Layout();
        label->PlaceAt({at.X + 50, label == &c->ValueText ? at.Y + 40 : at.Y});
    }
    return c;
}

TDocument& Drawing() {
    // The document is allocated once on the first call and never freed, and every benchmark in
    // this file works on the same document.
    static TDocument* document = [] {
        auto* d = new TDocument;
        for (int p = 0; p < kPages; ++p) {
            if (p > 0) d->AddPage();
            TPage& page = d->Page(p);
            page.PageWidth = 420;
            page.PageHeight = 297;
            for (int i = 0; i < kComponents; ++i)
                page.Append(Component(i, {float(100 + (i % 25) * 160), float(100 + (i / 25) * 140)}));
            for (int i = 0; i < kTexts; ++i) {
                auto text = std::make_unique<TText>();
                // Every tenth text holds the <PAGENO> variable, such as i = 0: "Sheet <PAGENO>
                // terminal 0". The others are plain, so search also exercises text variables.
                text->SetText(i % 10 == 0 ? QStringLiteral("Sheet <PAGENO> terminal %1").arg(i)
                                          : QStringLiteral("Motor %1 feeder").arg(i));
                text->Layout();
                // The texts form 20 columns 200 apart and 10 rows 50 apart, starting at y = 3000
                // below the lowest component row.
                text->PlaceAt({float(100 + (i % 20) * 200), float(3000 + (i / 20) * 50)});
                page.Append(std::move(text));
            }
        }
        return d;
    }();
    return *document;
}

std::vector<int> AllPages() {
    std::vector<int> pages;
    for (int p = 0; p < kPages; ++p) pages.push_back(p);
    return pages;
}

void BM_PartsList(benchmark::State& state) {
    TTextVariables variables;
    variables.SetDocument(&Drawing());
    TPartsListOptions options;
    // Argument 0 measures the list without summarising, and argument 1 measures it with Summarize
    // set.
    options.Summarize = state.range(0) != 0;
    for (auto _ : state) {
        const TPartsList list =
            BuildPartsList(CollectPartsList(variables, AllPages()), options, {"I", "N", "V"});
        benchmark::DoNotOptimize(list.ComponentCount);
    }
    state.counters["components"] = kPages * kComponents;
}
BENCHMARK(BM_PartsList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenumberRows(benchmark::State& state) {
    TDocument& d = Drawing();
    TRenumberOptions options;
    options.Order = TRenumberOrder::Rows;
    for (auto _ : state) {
        // A fresh run is made each round and shared by all 100 pages of that round.
        TRenumberRun run;
        int numbered = 0;
        for (int p = 0; p < kPages; ++p) numbered += RenumberPage(d.Page(p), run, options);
        benchmark::DoNotOptimize(numbered);
    }
}
BENCHMARK(BM_RenumberRows)->Unit(benchmark::kMillisecond);

void BM_SearchAllTexts(benchmark::State& state) {
    TTextVariables variables;
    variables.SetDocument(&Drawing());
    TSearchOptions options;
    options.Components = false;
    options.Text = QStringLiteral("terminal 1");
    for (auto _ : state) {
        const auto hits = Search(variables, options, 0);
        benchmark::DoNotOptimize(hits.size());
    }
}
BENCHMARK(BM_SearchAllTexts)->Unit(benchmark::kMillisecond);

void BM_SearchComponents(benchmark::State& state) {
    TTextVariables variables;
    variables.SetDocument(&Drawing());
    TSearchOptions options;
    options.Identifier = QStringLiteral("R1");
    options.Value = QStringLiteral("10k");
    for (auto _ : state) {
        const auto hits = Search(variables, options, 0);
        benchmark::DoNotOptimize(hits.size());
    }
}
BENCHMARK(BM_SearchComponents)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
