// Fuzz entry point for drawing what the readers accept. Every input that reads as a drawing has
// its first pages drawn as the page editor draws them (both engines, at the zoom that fits the
// page and at the highest zoom, in bands and without, then all selected), exported as a small
// picture, and hit tested: damaged values must neither crash the drawing code nor hang it.
#include "document/drawing_file.h"
#include "output/render_bitmap.h"
#include "render/page_painter.h"

#include "fuzz_app.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

using namespace velto;

constexpr int kPages = 3;
const QSize kView(240, 160);

void PaintView(const TPage& page, TRenderMode mode, float zoom, QPoint offset, int bands) {
    QImage image(kView, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawContext ctx;
    ctx.View = {zoom, zoom, offset.x(), offset.y()};
    ctx.Painter = &painter;
    TSurfaceSettings settings;
    settings.Mode = mode;
    TPagePainter pagePainter;
    pagePainter.SetBandCount(bands);
    pagePainter.Paint(page, ctx, image.rect(), TPagePaintState{}, settings);
}

void HitTest(const TPage& page, float zoom) {
    TViewContext ctx;
    ctx.View = {zoom, zoom, 0, 0};
    for (const TElementPtr& e : page.Elements()) {
        e->GetBounds(ctx);
        const QRect r = e->GetScreenRect(ctx);
        const QPoint probes[] = {r.center(), r.topLeft(), {10, 10}};
        for (QPoint p : probes) {
            e->HitPoint(ctx, p);
            e->SegmentAt(ctx, p);
        }
        e->HitRect(ctx, QRect(0, 0, 100, 100), false);
        e->HitRect(ctx, r.adjusted(-2, -2, 2, 2), true);
    }
}

void ExportSmall(TPage& page) {
    const TExportArea area = PageExportArea(page);
    TBitmapRequest request;
    request.Dpi = 20;
    request.Size = ExportPixelSize(area, request.Dpi);
    // Pages larger than A0 are left to the tests of the size rules.
    if (request.Size.isEmpty() || request.Size.width() > 1000 || request.Size.height() > 1000)
        return;
    request.AreaOrigin = area.Origin;
    RenderBitmap(page, request);
    request.BlackAndWhite = true;
    RenderBitmap(page, request);
}

void DrawDrawing(QByteArrayView data) {
    TDocument doc;
    if (!ReadDrawing(data, doc).Succeeded()) return;
    for (int i = 0; i < std::min(doc.PageCount(), kPages); ++i) {
        TPage& page = doc.Page(i);
        const float fit = 0.08f; // an A4 page in the view
        for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
            PaintView(page, mode, fit, {0, 0}, 1);
            PaintView(page, mode, fit, {0, 0}, 3);
            // The highest zoom, somewhere inside the page.
            PaintView(page, mode, 30, {-30 * 400, -30 * 300}, 1);
        }
        HitTest(page, fit);
        HitTest(page, 30);
        ExportSmall(page);
        // Selected elements draw their marks as well (centre crosses, selection colours).
        for (const TElementPtr& e : page.Elements())
            e->SetSelected(true);
        PaintView(page, TRenderMode::Antialiased, fit, {0, 0}, 1);
        PaintView(page, TRenderMode::Aliased, 30, {-30 * 400, -30 * 300}, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velto::fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DrawDrawing(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
