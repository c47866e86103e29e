// The properties panel with 5,000 selected elements: showing them (selection analysis, the
// categories' visibility and every field filled with mixed values), and a line-width change
// applied to all of them with its undo step (the page snapshot, the writes, the fields read
// again). Goals: showing under 30 ms, the change under 50 ms.
#include "bench_fixtures.h"
#include "bench_shape_makers.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor/undo_history.h"
#include "model/text.h"
#include "properties/properties_panel.h"
#include "render/page_painter.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

constexpr int kCount = 5000;

// A texts-free page of 5,000 figures, or one of circles and rectangles only, every element
// selected; with a page editor showing it and the panel beside it.
struct TPanelBench {
    TPage page;
    TSurfaceSettings settings;
    QWidget window;
    TScrollBoxEx* box = nullptr;
    TEditor* editor = nullptr;
    TEigenschaftenPanel* panel = nullptr;

    explicit TPanelBench(const std::vector<TFigureMaker>& makers) {
        page.AppendAll(MakeMixedFigures(kCount, makers));
        for (const TElementPtr& e : page.Elements())
            e->SetSelected(true);
        auto* row = new QHBoxLayout(&window);
        box = new TScrollBoxEx(&window);
        editor = new TEditor(page, *box, settings, nullptr);
        box->SetContent(editor);
        panel = new TEigenschaftenPanel(&window);
        row->addWidget(box, 1);
        row->addWidget(panel);
        panel->SetEditor(editor);
        panel->Hooks.BeforeFirstChange = [this] {
            editor->UndoHistory().RecordKeepingSelection(page);
        };
        panel->Hooks.ElementsChanged = [this](bool) { editor->ElementsChanged(); };
        window.resize(1600, 1000);
        window.show();
    }
    std::vector<TElement*> Selection() const { return page.SelectedElements(); }
};

void BM_ShowPanel(benchmark::State& state) {
    TPanelBench bench(state.range(0) == 0 ? LineAndShapeMakers() : ShapeMakers());
    const std::vector<TElement*> selection = bench.Selection();
    for (auto _ : state) {
        bench.panel->ForceRefresh();
        bench.panel->SetSelection(selection);
        benchmark::DoNotOptimize(bench.panel->Analysis().Total());
    }
    state.SetLabel(state.range(0) == 0 ? "lines and shapes" : "circles and rectangles");
}
BENCHMARK(BM_ShowPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ApplyLineWidth(benchmark::State& state) {
    TPanelBench bench(ShapeMakers());
    bench.panel->SetSelection(bench.Selection());
    auto* width = bench.panel->findChild<QSpinBox*>(QStringLiteral("SE_Breite"));
    int value = 3;
    for (auto _ : state) {
        // The field gets the focus, so that the change records its undo step.
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(width, &focus);
        value = value == 3 ? 4 : 3;
        width->setValue(value);
    }
    if (bench.page.ElementAt(0)->LineWidth != value) state.SkipWithError("width not applied");
    if (!bench.editor->UndoHistory().CanUndo()) state.SkipWithError("no undo step");
}
BENCHMARK(BM_ApplyLineWidth)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
