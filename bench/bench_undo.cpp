// Undo steps and the clipboard on a full page: what a user waits for after every change, on
// Ctrl+Z / Ctrl+Y, and between Ctrl+C / Ctrl+V and the content hanging at the pointer.
#include "bench_fixtures.h"
#include "bench_shape_makers.h"
#include "document/page.h"
#include "editor/clipboard.h"
#include "editor/undo_history.h"
#include "editor/undo_recorder.h"
#include "model/pixel_bitmap.h"
#include "model/text.h"

#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

TElementPtr MakeText(TRandom& random, const TRRect& area) {
    auto text = std::make_unique<TText>();
    text->SetText(QStringLiteral("R%1 4k7").arg(Pick(random, 1, 999)));
    text->Layout();
    text->PlaceAt({Uniform(random, area.Left, area.Right), Uniform(random, area.Top, area.Bottom)});
    return text;
}

TElementPtr MakePicture(TRandom& random, const TRRect& area) {
    auto picture = std::make_unique<TPixelBitmap>();
    QImage image(200, 150, QImage::Format_RGB888);
    image.fill(QColor(Pick(random, 0, 255), 128, 64));
    picture->SetPicture(image);
    picture->SetAxisParallelFrame(
        {Uniform(random, area.Left, area.Right), Uniform(random, area.Top, area.Bottom)}, 200, 150);
    return picture;
}

// A full schematic page: line figures, circles, rectangles, one text in five, a few pictures.
void FillPage(TPage& page, int count) {
    std::vector<TFigureMaker> makers = LineAndShapeMakers();
    makers.push_back(MakeText);
    makers.push_back(MakeText);
    page.AppendAll(MakeMixedFigures(count - 3, makers));
    TRandom random(7);
    for (int i = 0; i < 3; ++i)
        page.Append(MakePicture(random, kPageArea));
    page.MagnetLinesH = {100, 500, 900};
    page.MagnetLinesV = {300};
}

void BM_RecordUndoStep(benchmark::State& state) {
    TPage page;
    FillPage(page, int(state.range(0)));
    TUndoHistory history;
    for (auto _ : state)
        history.Record(page);
}
BENCHMARK(BM_RecordUndoStep)->Arg(5000)->Unit(benchmark::kMillisecond);

// Undo of a page whose every element was removed by the change: the whole page comes back.
void BM_Undo(benchmark::State& state) {
    TPage page;
    FillPage(page, int(state.range(0)));
    TUndoHistory history;
    for (auto _ : state) {
        state.PauseTiming();
        history.Record(page);
        page.ClearElements();
        state.ResumeTiming();
        history.Undo(page);
    }
}
BENCHMARK(BM_Undo)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Redo(benchmark::State& state) {
    TPage page;
    FillPage(page, int(state.range(0)));
    TUndoHistory history;
    history.Record(page);
    page.ClearElements();
    for (auto _ : state) {
        state.PauseTiming();
        history.Undo(page); // the full page is back, the empty one waits to be redone
        state.ResumeTiming();
        history.Redo(page);
    }
}
BENCHMARK(BM_Redo)->Arg(5000)->Unit(benchmark::kMillisecond);

// Ctrl+C then Ctrl+V of the selected elements of a full page, through the application's
// clipboard, up to the moment placing would start.
void BM_CopyAndPaste(benchmark::State& state) {
    const int selected = int(state.range(0));
    TPage page;
    FillPage(page, 5000);
    for (int i = 0; i < selected; ++i)
        page.ElementAt(i * 5)->SetSelected(true);
    TClipboardEnv env;
    TUndoHistory history;
    TPageUndoRecorder recorder(history, page);
    for (auto _ : state) {
        CopySelection(page, env);
        const TPastedContent content = Paste(page, recorder, env, {});
        benchmark::DoNotOptimize(content.Reference);
        state.PauseTiming();
        // Back to the page as it was: the copies go, the originals are selected again.
        for (TElement* e : content.Elements)
            page.Remove(e);
        for (int i = 0; i < selected; ++i)
            page.ElementAt(i * 5)->SetSelected(true);
        history.ClearBefore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndPaste)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
