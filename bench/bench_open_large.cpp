// Opening and saving a large drawing as the program and the batch tool do: 100 pages of 500
// components each (a symbol of a rectangle and two leads, an identifier and a value label) with
// one wire per component: 50,000 components, 100,000 label texts and 50,000 wires in a file of
// some 30 MB, written by the project's own writer.
//
// Goals: the program shows the first page within 300 ms of CPU (BM_ProgramOpens, the process
// CPU column: opening the file up to the first page painted) and holds the drawing in under
// 150 MiB (its rss_MB counter, the whole process after opening); velto-cli info reads it in
// under 150 ms (BM_CliInfo, the child's CPU time); saving takes under 100 ms (BM_ProgramSaves,
// the encoding and the writing of the file; sync_ms tells what the disk's sync added).
#include "app/main_window.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "editor/editor.h"
#include "model/bauteil.h"
#include "model/polyline.h"
#include "model/rechteck.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>
#include <sys/resource.h>

namespace velto::bench {
namespace {

constexpr int kPages = 100;
constexpr int kComponentsPerPage = 500;

using TRandom = std::mt19937;

float Uniform(TRandom& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

// A resistor-like component at (x, y): a 100 x 40 body, two leads, labels above and below.
TElementPtr MakeComponent(TRandom& random, float x, float y, int number) {
    auto component = std::make_unique<TBauteil>();
    component->Symbol.Add(std::make_unique<TRechteck>(TRRect{x + 20, y, x + 120, y + 40}));
    for (float lead : {x, x + 120}) {
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{lead, y + 20}, {lead + 20, y + 20}};
        component->Symbol.Add(std::move(line));
    }
    component->SetIdentifier(QStringLiteral("R"));
    component->SetAutoNumber(true);
    component->SetNumber(number);
    component->IdentifierText.PlaceAt({x + 20, y - 45});
    static const char* const values[] = {"4k7", "10k", "220R", "1M", "47k", "100R"};
    component->ValueText.SetText(QString::fromLatin1(values[number % 6]));
    component->ValueText.PlaceAt({x + 20, y + 45});
    component->ValueText.Refit();
    component->IdentifierText.Refit();
    component->PartsListTexts[0] = QStringLiteral("Resistor");
    (void)random;
    return component;
}

// The wire from a component's right lead: a few segments at right angles.
TElementPtr MakeWire(TRandom& random, float x, float y) {
    auto wire = std::make_unique<TPolyLine>();
    const float x1 = x + 140 + Uniform(random, 0, 60);
    const float y1 = y + 20 + Uniform(random, -80, 80);
    wire->Points = {{x + 140, y + 20}, {x1, y + 20}, {x1, y1}, {x1 + 40, y1}};
    wire->LineWidth = 2;
    return wire;
}

QByteArray LargeDrawingBytes() {
    TDocument doc;
    TRandom random(7);
    int number = 1;
    for (int p = 0; p < kPages; ++p) {
        TPage& page = p == 0 ? doc.Page(0) : doc.AddPage();
        page.PageName = QStringLiteral("Sheet %1").arg(p + 1);
        page.PageWidth = 420; // A3 landscape: 25 columns of 20 components
        page.PageHeight = 297;
        for (int i = 0; i < kComponentsPerPage; ++i) {
            const float x = 60 + float(i % 25) * 160, y = 80 + float(i / 25) * 140;
            page.Append(MakeComponent(random, x, y, number++));
            page.Append(MakeWire(random, x, y));
        }
    }
    return WriteDrawing(doc);
}

// A memory figure of the process in kB from /proc/self/status ("VmRSS" now); 0 when unknown.
double MemoryKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

// The drawing file, written once per run; the document that made it is gone again, so the
// memory the process holds afterwards is the program's own.
const QString& LargeFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.spl8"));
        WriteFileBytes(file, LargeDrawingBytes());
        malloc_trim(0);
        return file;
    }();
    return path;
}

// The program with its delayed start done, settings in a folder of its own.
struct TProgram {
    QTemporaryDir settings;
    std::unique_ptr<TForm1> window;
    TProgram() {
        qputenv("VELTO_SETTINGS_DIR", settings.path().toLocal8Bit());
        window = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window->resize(1600, 1000);
        window->show();
        window->SplashTimerTimer();
        window->WillsteNeuHook = [] { return true; };
        QCoreApplication::processEvents();
    }
};

// Opening the drawing in a program just started: read, pages and tabs made, the first page
// painted. Starting and closing the program are not timed.
void BM_ProgramOpens(benchmark::State& state) {
    const QString& file = LargeFile();
    double before = 0, after = 0;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<TProgram>();
        before = MemoryKb("VmRSS");
        state.ResumeTiming();
        if (!program->window->OpenAsCurrentFile(file)) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(program->window->grab()); // the window painted once
        state.PauseTiming();
        after = MemoryKb("VmRSS");
        pages = program->window->PageCount();
        program.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["rss_MB"] = after / 1024;
    state.counters["rss_before_MB"] = before / 1024;
}
BENCHMARK(BM_ProgramOpens)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// Saving the open drawing as the Save command does.
void BM_ProgramSaves(benchmark::State& state) {
    const QString& source = LargeFile();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.spl8"));
    QFile::copy(source, file);
    TProgram program;
    if (!program.window->OpenAsCurrentFile(file)) state.SkipWithError("not opened");
    QElapsedTimer sync;
    for (auto _ : state)
        program.window->SpeichernClick();
    if (program.window->DocumentChanged()) state.SkipWithError("not saved");
    // What the disk adds: the file's sync alone (the loop has ended: not timed).
    QFile written(file);
    written.open(QIODevice::ReadWrite);
    sync.start();
    written.flush();
    fsync(written.handle());
    state.counters["sync_ms"] = double(sync.nsecsElapsed()) / 1e6;
    state.counters["file_MB"] = double(written.size()) / 1e6;
}
BENCHMARK(BM_ProgramSaves)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

// The encoding alone, and the reading alone (what both ways of opening share).
void BM_WriteLargeDrawing(benchmark::State& state) {
    TDocument doc;
    ReadDrawing(*ReadFileBytes(LargeFile()), doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDrawing(doc));
}
BENCHMARK(BM_WriteLargeDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadLargeDrawing(benchmark::State& state) {
    const QByteArray bytes = *ReadFileBytes(LargeFile());
    {
        malloc_trim(0);
        const double before = MemoryKb("VmRSS");
        TDocument doc;
        ReadDrawing(bytes, doc);
        malloc_trim(0);
        state.counters["document_MB"] = (MemoryKb("VmRSS") - before) / 1024;
    }
    for (auto _ : state) {
        auto doc = std::make_unique<TDocument>();
        if (!ReadDrawing(bytes, *doc).Succeeded()) state.SkipWithError("not read");
        state.PauseTiming(); // freeing it is not reading it
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadLargeDrawing)->Unit(benchmark::kMillisecond)->Iterations(20);

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// velto-cli info as a user runs it: the time is the child's CPU time, start-up included.
void BM_CliInfo(benchmark::State& state) {
    const QString& file = LargeFile();
    double wall = 0;
    for (auto _ : state) {
        const double cpuBefore = ChildrenCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        QProcess cli;
        cli.start(QStringLiteral(VELTO_CLI_PATH), {QStringLiteral("info"), file});
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
            state.SkipWithError("velto-cli info failed");
        wall += double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(ChildrenCpuSeconds() - cpuBefore);
    }
    state.counters["wall_ms"] = wall * 1000 / double(state.iterations());
}
BENCHMARK(BM_CliInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
} // namespace velto::bench
