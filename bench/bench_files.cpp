// Loading and saving a large drawing: 100 pages of 500 elements each (polylines, rectangles,
// circles, texts, components of about ten members, and a few pictures). Targets: loading under
// 300 ms, saving under 100 ms. Saving goes through a temporary file that is synced to disk before
// it replaces the old one, so the in-memory variants show the share of the encoding itself. The
// counters report the file size and the peak memory of the process (VmHWM), which includes the
// drawing held for the benchmark.
#include "bench_fixtures.h"
#include "document/drawing_file.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/pixel_bitmap.h"
#include "model/rechteck.h"
#include "model/bauteil.h"
#include "model/lpunkt.h"
#include "model/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

constexpr int kPages = 100;
constexpr int kElementsPerPage = 500;
constexpr int kPictures = 5; // in the whole drawing

// Whether the file reader knows the kind yet (kinds arrive one by one): a kind it cannot read
// would make the file damaged, so the generator leaves it out.
bool Readable(int kind) {
    return CreateElement(kind) != nullptr;
}

TElementPtr MakeRectangle(TRandom& random, const TRRect& area) {
    const float x = Uniform(random, area.Left, area.Right - 200);
    const float y = Uniform(random, area.Top, area.Bottom - 200);
    auto rect = std::make_unique<TRechteck>(
        TRRect{x, y, x + Uniform(random, 20, 200), y + Uniform(random, 20, 200)},
        Pick(random, 0, 3) == 0 ? 10 : 0);
    rect->LineWidth = RandomWidth(random);
    return rect;
}

TElementPtr MakeCircle(TRandom& random, const TRRect& area) {
    auto circle = TKreis::FromCentre({Uniform(random, area.Left + 100, area.Right - 100),
                                      Uniform(random, area.Top + 100, area.Bottom - 100)},
                                     Uniform(random, 5, 100), Uniform(random, 5, 100));
    if (Pick(random, 0, 3) == 0) circle->SetAngles(0.5, 2.5);
    return circle;
}

TElementPtr MakeText(TRandom& random, const TRRect& area) {
    static const char* const words[] = {"Motor", "Pump", "K1",    "24 V",
                                        "Start", "Stop", "-X1:3", "Fuse 10 A"};
    auto text = std::make_unique<TText>();
    text->SetText(QString::fromLatin1(words[Pick(random, 0, 7)]));
    text->Layout();
    text->PlaceAt({Uniform(random, area.Left, area.Right - 300),
                   Uniform(random, area.Top, area.Bottom - 50)});
    return text;
}

// A relay-like component: a coil rectangle, connection lines, a junction and a contact text.
TElementPtr MakeComponent(TRandom& random, const TRRect& area) {
    auto component = std::make_unique<TBauteil>();
    const TRRect box{area.Left, area.Top, area.Left + 400, area.Top + 400};
    component->Symbol.Add(MakeRectangle(random, box));
    for (int i = 0; i < 6; ++i)
        component->Symbol.Add(MakePolyLine(random, box));
    component->Symbol.Add(MakeCircle(random, box));
    component->Symbol.Add(std::make_unique<TLoetpunkt>(TRPoint{box.Left, box.Top}));
    if (Readable(kindKontakt)) component->Symbol.Add(std::make_unique<TKontakt>());
    component->SetIdentifier(QStringLiteral("K"));
    component->SetAutoNumber(true);
    component->SetNumber(Pick(random, 1, 99));
    component->Move({Uniform(random, 0, area.Right - 400), Uniform(random, 0, area.Bottom - 400)});
    return component;
}

TElementPtr MakePicture(TRandom& random, const TRRect& area) {
    auto picture = std::make_unique<TPixelBitmap>();
    QImage image(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    picture->SetPicture(image);
    picture->SetAxisParallelFrame({Uniform(random, 500, 2000), Uniform(random, 500, 1500)}, 640,
                                  480);
    return picture;
}

// The elements of one page by weight: polylines weigh most, as on real pages.
std::vector<TFigureMaker> PageMakers() {
    std::vector<TFigureMaker> makers;
    const std::pair<int, TFigureMaker> weighted[] = {
        {44, MakePolyLine}, {16, MakeRectangle}, {10, MakeCircle},
        {6, MakePolygon},   {20, MakeText},      {4, MakeComponent},
    };
    const int kinds[] = {kindPolyLine, kindRechteck, kindKreis, kindPolygon, kindText, kindBauteil};
    for (size_t i = 0; i < std::size(weighted); ++i)
        if (Readable(kinds[i]))
            makers.insert(makers.end(), size_t(weighted[i].first), weighted[i].second);
    return makers;
}

TDocument& LargeDrawing() {
    static TDocument doc = [] {
        TDocument d;
        const std::vector<TFigureMaker> makers = PageMakers();
        TRandom random(42);
        for (int p = 0; p < kPages; ++p) {
            TPage& page = p == 0 ? d.Page(0) : d.AddPage();
            page.PageName = QStringLiteral("Page %1").arg(p + 1);
            int count = kElementsPerPage;
            if (p % (kPages / kPictures) == 0) {
                page.Append(MakePicture(random, kPageArea));
                --count;
            }
            for (int i = 0; i < count; ++i)
                page.Append(
                    makers[size_t(Pick(random, 0, int(makers.size()) - 1))](random, kPageArea));
        }
        return d;
    }();
    return doc;
}

// A memory figure of the process in kB from /proc/self/status ("VmHWM" peak, "VmRSS" now); 0
// when unknown.
double MemoryKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

void ReportFile(benchmark::State& state, const QByteArray& file) {
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.counters["peak_MB"] = MemoryKb("VmHWM") / 1024;
}

void BM_SaveDrawing(benchmark::State& state) {
    const TDocument& doc = LargeDrawing();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.spl8"));
    QByteArray file;
    for (auto _ : state) {
        file = WriteDrawing(doc);
        if (!WriteFileBytes(path, file)) state.SkipWithError("cannot write the file");
    }
    ReportFile(state, file);
}
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same without the disk: only the encoding, and only the decoding.
void BM_WriteDrawingInMemory(benchmark::State& state) {
    const TDocument& doc = LargeDrawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDrawing(doc));
}
BENCHMARK(BM_WriteDrawingInMemory)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ReadDrawingInMemory(benchmark::State& state) {
    const QByteArray written = WriteDrawing(LargeDrawing());
    for (auto _ : state) {
        TDocument doc;
        if (!ReadDrawing(written, doc).Succeeded()) state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadDrawingInMemory)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LoadDrawing(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.spl8"));
    const QByteArray written = WriteDrawing(LargeDrawing());
    WriteFileBytes(path, written);
    // Held before loading (the source drawing and its bytes): the peak minus this is what
    // loading takes at most.
    state.counters["before_MB"] = MemoryKb("VmRSS") / 1024;
    for (auto _ : state) {
        const std::optional<QByteArray> data = ReadFileBytes(path);
        TDocument doc;
        const TLoadResult result = ReadDrawing(*data, doc);
        if (!result.Succeeded() || doc.PageCount() != kPages)
            state.SkipWithError(qPrintable(QStringLiteral("not read: %1").arg(result.Detail)));
        benchmark::DoNotOptimize(doc);
    }
    ReportFile(state, written);
}
BENCHMARK(BM_LoadDrawing)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace velto::bench
