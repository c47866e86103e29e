// Laying out and drawing 2,000 texts of 10 characters on an A4 landscape page at fit zoom into
// a 1920 x 1080 picture.
#include "model/glyph_cache.h"
#include "model/text.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace velto;

namespace {

constexpr int kTexts = 2000;
constexpr float kPageWidth = 2970, kPageHeight = 2100;

// Ten characters, such as "R042 3k7Ab".
QString Label(int i, int round) {
    return QStringLiteral("R%1 %2k7Ab").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(round % 10);
}

std::vector<std::unique_ptr<TText>> MakeTexts() {
    std::vector<std::unique_ptr<TText>> texts;
    const int columns = 25;
    for (int i = 0; i < kTexts; ++i) {
        auto t = std::make_unique<TText>();
        t->SetText(Label(i, 0));
        t->Layout();
        t->PlaceAt({40 + (i % columns) * (kPageWidth - 300) / columns,
                    40 + (i / columns) * (kPageHeight - 100) / (kTexts / columns)});
        if (i % 7 == 0) t->Rotate(t->TextCorners[0], 3.14159265 / 2);
        texts.push_back(std::move(t));
    }
    return texts;
}

struct TCanvas {
    QImage Image{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    TDrawContext Ctx;
    TCanvas() {
        const float fit = std::min(1920 / kPageWidth, 1080 / kPageHeight);
        Ctx.View.ScaleX = Ctx.View.ScaleY = fit;
    }
};

void DrawAll(TCanvas& canvas, const std::vector<std::unique_ptr<TText>>& texts) {
    canvas.Image.fill(Qt::white);
    QPainter painter(&canvas.Image);
    canvas.Ctx.Painter = &painter;
    for (const auto& t : texts)
        t->Draw(canvas.Ctx);
    canvas.Ctx.Painter = nullptr;
}

// Every round gives each text a new string, so each is measured, its outlines built, its frame
// refitted and its glyphs filled.
void BM_LayoutAndDrawTexts(benchmark::State& state) {
    auto texts = MakeTexts();
    TCanvas canvas;
    DrawAll(canvas, texts); // the glyph cache is warm after the first page
    int round = 1;
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i)
            texts[i]->SetText(Label(i, round));
        DrawAll(canvas, texts);
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_LayoutAndDrawTexts)->Unit(benchmark::kMillisecond);

// Repainting a page whose texts did not change.
void BM_RedrawTexts(benchmark::State& state) {
    auto texts = MakeTexts();
    TCanvas canvas;
    DrawAll(canvas, texts);
    for (auto _ : state)
        DrawAll(canvas, texts);
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_RedrawTexts)->Unit(benchmark::kMillisecond);

// The first page of a run: the fonts' glyphs are taken from the font once.
void BM_ColdGlyphCache(benchmark::State& state) {
    for (auto _ : state) {
        TGlyphCache::Instance().Clear();
        auto texts = MakeTexts();
        TCanvas canvas;
        DrawAll(canvas, texts);
    }
}
BENCHMARK(BM_ColdGlyphCache)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
