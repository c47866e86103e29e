// Output of drawings: the SVG of a dense page (5,000 mixed elements; goal under 100 ms), its
// EMF, and the PDF of a drawing of 100 pages with 500 components each (goal under 10 s and
// under 500 MiB). The counters report the file size and the peak memory of the process
// (VmHWM), which includes the drawing held for the benchmark.
#include "bench_fixtures.h"
#include "document/document.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/lpunkt.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "output/metafile_export.h"
#include "output/pdf_export.h"
#include "output/svg_export.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

// The SVG and EMF benchmarks share one page of 5,000 elements; the PDF drawing holds 100 × 500 =
// 50,000 components.
constexpr int kDenseElements = 5000;
constexpr int kPdfPages = 100;
constexpr int kComponentsPerPage = 500;

// The corner is drawn at least 100 short of the right and bottom edges and each side is 20 to 100
// long, so the rectangle stays inside the area; in the 120 × 120 component box the corner lands
// between 0 and 20.
TElementPtr MakeRectangle(TRandom& random, const TRRect& area) {
    const float x = Uniform(random, area.Left, area.Right - 100);
    const float y = Uniform(random, area.Top, area.Bottom - 100);
    auto rect = std::make_unique<TRechteck>(
        TRRect{x, y, x + Uniform(random, 20, 100), y + Uniform(random, 20, 100)});
    rect->LineWidth = RandomWidth(random);
    // Only when Pick(0, 3) yields 0 is the rectangle filled, with a fill style from Pick(0, 7).
    if (Pick(random, 0, 3) == 0) {
        rect->NoFill = false;
        rect->FillStyle = uint8_t(Pick(random, 0, 7));
    }
    return rect;
}

TElementPtr MakeCircle(TRandom& random, const TRRect& area) {
    // The centre keeps 50 from every edge and both radii are at most 50, so the circle stays
    // inside the area; in the component box the centre lies between 50 and 70.
    auto circle = TKreis::FromCentre({Uniform(random, area.Left + 50, area.Right - 50),
                                      Uniform(random, area.Top + 50, area.Bottom - 50)},
                                     Uniform(random, 5, 50), Uniform(random, 5, 50));
    // Under the same Pick(0, 3) == 0 test the circle gets start and end angles 0.5 and 2.5.
    if (Pick(random, 0, 3) == 0) circle->SetAngles(0.5, 2.5);
    return circle;
}

TElementPtr MakeText(TRandom& random, const TRRect& area) {
    static const char* const words[] = {"Motor", "Pump", "K1",    "24 V",
                                        "Start", "Stop", "-X1:3", "Fuse 10 A"};
    auto text = std::make_unique<TText>();
    text->SetText(QString::fromLatin1(words[Pick(random, 0, 7)]));
    // The text is laid out at height 30 before placing; the 200 and 40 margins leave room for its
    // extent inside the area.
    text->SetHeight(30);
    text->Layout();
    text->PlaceAt({Uniform(random, area.Left, area.Right - 200),
                   Uniform(random, area.Top, area.Bottom - 40)});
    return text;
}

// A relay: a coil box, six connection lines, a circle, a junction, a contact, identifier
// "K<n>" and a value.
TElementPtr MakeComponent(TRandom& random, const TRRect& area) {
    auto component = std::make_unique<TBauteil>();
    // The symbol is built in local coordinates from 0 to 120, and Move shifts the whole component
    // afterwards.
    const TRRect box{0, 0, 120, 120};
    component->Symbol.Add(MakeRectangle(random, box));
    for (int i = 0; i < 6; ++i)
        component->Symbol.Add(MakePolyLine(random, box));
    component->Symbol.Add(MakeCircle(random, box));
    component->Symbol.Add(std::make_unique<TLoetpunkt>(TRPoint{0, 0}));
    auto contact = std::make_unique<TKontakt>();
    contact->SetText(QStringLiteral("13"));
    contact->PlaceAt({10, 10});
    component->Symbol.Add(std::move(contact));
    component->SetIdentifier(QStringLiteral("K"));
    component->SetAutoNumber(true);
    // Numbers are drawn at random from 1 to 999, so identifiers can repeat across the drawing.
    component->SetNumber(Pick(random, 1, 999));
    component->ValueText.SetText(QStringLiteral("24 V DC"));
    // The 150 margin is larger than the 120 box, so the moved component stays inside the area.
    component->Move({Uniform(random, area.Left, area.Right - 150),
                     Uniform(random, area.Top, area.Bottom - 150)});
    return component;
}

// Of the twelve entries, four are polylines and two each are rectangles and texts; polygon,
// Bézier, circle and relay appear once.
std::vector<TFigureMaker> DenseMakers() {
    return {MakePolyLine, MakePolyLine, MakePolyLine, MakePolyLine, MakePolygon,
            MakeBezier,   MakeRectangle, MakeRectangle, MakeCircle,  MakeText,
            MakeText,     MakeComponent};
}

TPage& DensePage() {
    // Built once, with seed 7, on the first call and kept for the whole process, so the SVG and
    // EMF benchmarks draw the same page.
    static TPage page = [] {
        TPage p;
        for (TElementPtr& e : MakeMixedFigures(kDenseElements, DenseMakers(), 7))
            p.Append(std::move(e));
        return p;
    }();
    return page;
}

double PeakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void BM_SvgDensePage(benchmark::State& state) {
    TPage& page = DensePage();
    QByteArray svg;
    for (auto _ : state)
        svg = ExportSvg(page, SvgRequestFor(PageExportArea(page)));
    state.counters["file_MB"] = svg.size() / 1e6;
}
BENCHMARK(BM_SvgDensePage)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EmfDensePage(benchmark::State& state) {
    TPage& page = DensePage();
    QByteArray emf;
    for (auto _ : state)
        emf = RenderMetafile(page, MetafileRequestFor(PageExportArea(page)));
    state.counters["file_MB"] = emf.size() / 1e6;
}
BENCHMARK(BM_EmfDensePage)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PdfHundredPages(benchmark::State& state) {
    // The drawing is built with seed 11 before the loop, so its construction is not timed.
    TDocument doc;
    TRandom random(11);
    for (int p = 0; p < kPdfPages; ++p) {
        TPage& page = p == 0 ? doc.Page(0) : doc.AddPage();
        page.PageName = QStringLiteral("Page %1").arg(p + 1);
        for (int i = 0; i < kComponentsPerPage; ++i)
            page.Append(MakeComponent(random, kPageArea));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.pdf"));
    TPdfRequest request;
    // The request lists every page from 0 to 99.
    for (int p = 0; p < kPdfPages; ++p)
        request.Print.Pages.push_back(p);
    request.Print.PageSizedPaper = true;
    request.PageTitles = DefaultPageTitles(doc);
    // This peak already includes the drawing just built; peak_MB after writing shows what the PDF
    // export added on top.
    state.counters["before_MB"] = PeakMb();
    for (auto _ : state)
        if (!WritePdfFile(doc, request, path).Ok) state.SkipWithError("not written");
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
    state.counters["peak_MB"] = PeakMb();
}
BENCHMARK(BM_PdfHundredPages)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

} // namespace
} // namespace velto::bench
