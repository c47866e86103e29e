// The library: showing a library page of 200 entries in the panel (reading the file, the cells'
// layout and painting the visible cells; goal under 50 ms), and the library search over 2,000
// pages with 20,000 entries (reading every page and building the tree of a search text; goal
// under 1 s, with the window answering and showing its progress meanwhile).
#include "document/drawing_file.h"
#include "document/library_file.h"
#include "document/page.h"
#include "library/bibo.h"
#include "library/bibo_search.h"
#include "library/library_panel.h"
#include "library/library_search.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/rechteck.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

// A component as library pages hold them: leads, a body, two contact texts and labels.
std::unique_ptr<TBauteil> LibraryEntry(int i) {
    auto part = std::make_unique<TBauteil>();
    auto lead = [](TRPoint a, TRPoint b) {
        auto line = std::make_unique<TPolyLine>();
        line->Points = {a, b};
        return line;
    };
    part->Symbol.Add(lead({0, 0}, {0, 25}));
    part->Symbol.Add(lead({0, 75}, {0, 100}));
    if (i % 2)
        part->Symbol.Add(std::make_unique<TRechteck>(TRRect{-10, 25, 10, 75}));
    else
        part->Symbol.Add(TKreis::FromCentre({0, 50}, 25, 25));
    for (const char* name : {"1", "2"}) {
        auto pin = std::make_unique<TKontakt>();
        pin->ContactName = QString::fromLatin1(name);
        pin->SetText(pin->ContactName);
        pin->Layout();
        part->Symbol.Add(std::move(pin));
    }
    part->AutoNumber = true;
    part->SetIdentifier(i % 3 ? QStringLiteral("R") : QStringLiteral("K"));
    part->ValueText.SetText(QStringLiteral("4k7"));
    // Every tenth entry is found by the search for "relay".
    part->LibraryName = QStringLiteral("Widerstand %1\rResistor %1%2\rRésistance %1")
                            .arg(i)
                            .arg(i % 10 == 0 ? QStringLiteral(" relay") : QString());
    part->UpdateOwningReferences();
    return part;
}

void WritePage(const QString& path, int entries, int first) {
    TPage page(QStringLiteral("Seite\rPage %1\rPage").arg(first));
    for (int i = 0; i < entries; ++i) page.Append(LibraryEntry(first + i));
    WriteFileBytes(path, WriteLibraryFile(page));
}

void BM_ShowLibraryPage200(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.lib"));
    WritePage(file, 200, 0);
    TLibraryPanel panel(nullptr);
    panel.Hooks.Ask = [](const QString&, QMessageBox::Icon, QMessageBox::StandardButtons) {
        return QMessageBox::Ok;
    };
    panel.SetRootFolder(dir.path());
    panel.SetColumns(2);
    panel.SetShowDescriptions(true);
    panel.resize(300, 900);
    panel.show();
    QImage image(panel.ScrollBox_Bibo->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.LoadLibraryPage(file);
        QPainter painter(&image);
        panel.Bibo().render(&painter, QPoint(), QRegion(QRect(QPoint(), image.size())));
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["cells"] = panel.Bibo().CellCount();
}
BENCHMARK(BM_ShowLibraryPage200)->Unit(benchmark::kMillisecond);

constexpr int kPages = 2000;
constexpr int kEntriesPerPage = 10;

// 2,000 pages of 10 entries in 20 folders.
const QTemporaryDir& LargeLibrary() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        for (int p = 0; p < kPages; ++p) {
            const QString folder = d->filePath(QStringLiteral("Folder %1").arg(p % 20));
            QDir().mkpath(folder);
            WritePage(folder + QStringLiteral("/page%1.lib").arg(p), kEntriesPerPage, p * kEntriesPerPage);
        }
        return d;
    }();
    return *dir;
}

void BM_SearchLargeLibrary(benchmark::State& state) {
    const QString root = LargeLibrary().path();
    size_t entries = 0, found = 0;
    for (auto _ : state) {
        TLibraryScanOptions options;
        const auto list = ScanLibrary(root, options);
        const TSearchNode tree = BuildSearchTree(list, root, QStringLiteral("relay"), false);
        entries = list.size();
        found = tree.Children.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["entries"] = double(entries);
    state.counters["folders found"] = double(found);
}
BENCHMARK(BM_SearchLargeLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same in the search window: reading with its progress bar and the event queue served, then
// the tree widget of the search text.
void BM_SearchWindowLargeLibrary(benchmark::State& state) {
    const QString root = LargeLibrary().path();
    TBiboSuchen window(true);
    window.SetRoot(root);
    window.resize(380, 600);
    for (auto _ : state) {
        window.Rescan();
        window.Edit1->setText(QStringLiteral("relay"));
        window.Edit1->clear();
    }
    state.counters["entries"] = double(window.Entries().size());
}
BENCHMARK(BM_SearchWindowLargeLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velto::bench
