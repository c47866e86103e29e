// Figures with wide lines painted antialiased into a premultiplied image, where their round
// strokes are written directly into the pixels, look as they do when QPainter strokes them
// (an image without premultiplied alpha keeps QPainter's own stroking).
#include "model/bezier.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace velto {
namespace {

// Draws the element antialiased into a 600 by 440 image filled with white, with the view scaled by
// zoom and no offset. The image format is the only thing the test varies, and it decides which of
// the two stroking routes the element takes.
QImage Paint(const TElement& e, QImage::Format format, float zoom) {
    QImage image(600, 440, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawContext ctx;
    ctx.View = {zoom, zoom, 0, 0};
    ctx.Painter = &painter;
    ctx.Mode = TRenderMode::Antialiased;
    e.Draw(ctx);
    // The painter has to be ended before the image is converted and returned, or the copy could
    // miss strokes still held by the painter.
    painter.end();
    // Both results end up in RGB32, so Ink and WorstDifference can read every pixel as a QRgb with
    // the same byte layout, whatever format was painted into.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Sum over the three channels of how far each pixel is from white.
long Ink(const QImage& image) {
    long sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the scan line as QRgb is valid because Paint always hands back RGB32 images.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum += 765 - qRed(row[x]) - qGreen(row[x]) - qBlue(row[x]);
    }
    // A white image gives 0 and each fully black pixel adds 765, which is three channels of 255.
    return sum;
}

// Returns the largest difference of any single channel at any single pixel. It walks the size of
// a, so b must be at least as large; Paint makes both the same size.
int WorstDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // Shifts 0, 8 and 16 take the blue, green and red bytes of a QRgb; the alpha byte is not
        // compared.
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((rowA[x] >> shift) & 0xff) -
                                                 int((rowB[x] >> shift) & 0xff)));
    }
    return worst;
}

// A polyline with two bends and a decorated end at each side, so line ends are compared as well as
// the path.
std::unique_ptr<TElement> WiringWithArrow() {
    auto line = std::make_unique<TPolyLine>();
    line->ResetDefaults();
    line->Points = {{100, 200}, {1400, 200}, {1400, 1500}, {2600, 1500}};
    line->LineWidth = 5;
    line->LineColor = 0x0000C0;
    line->EndStyle = 2; // filled arrowhead
    line->StartStyle = 4; // white circle
    return line;
}

// An open arc, so the stroke has two free ends instead of closing on itself.
std::unique_ptr<TElement> Arc() {
    auto arc = TKreis::FromCentre({1500, 1000}, 900, 600);
    arc->LineWidth = 10;
    arc->ArcMode = arcOpen;
    arc->SetAngles(0.3, 4.0);
    return arc;
}

// A filled circle, so the outline is compared over a fill rather than over white.
std::unique_ptr<TElement> FilledCircle() {
    auto circle = TKreis::FromCentre({1500, 1000}, 700, 700);
    circle->LineWidth = 5;
    circle->NoFill = false;
    circle->FillColor = 0x80FF80;
    return circle;
}

// Rounded corners join straight edges to curved ones.
std::unique_ptr<TElement> RoundedRectangle() {
    auto rect = std::make_unique<TRechteck>(TRRect{300, 300, 2500, 1800});
    rect->LineWidth = 8;
    rect->CornerStyle = cornerRounded;
    rect->SetCornerRadius(400);
    return rect;
}

// An unequal filled quadrilateral whose edges run at several slants.
std::unique_ptr<TElement> TurnedPolygon() {
    auto polygon = std::make_unique<TPolygon>();
    polygon->ResetDefaults();
    polygon->Points = {{400, 300}, {2500, 700}, {1900, 1900}, {600, 1500}};
    polygon->LineWidth = 4;
    polygon->NoFill = false;
    polygon->FillColor = 0xFFE0E0;
    return polygon;
}

std::unique_ptr<TElement> Curve() {
    auto curve = std::make_unique<TBezier>();
    curve->ResetDefaults();
    // One control point lies above the page, at a negative Y, so the curve bulges past its end
    // points.
    curve->Points = {{200, 200}, {900, 1600}, {1000, -300}, {2800, 1800}};
    curve->LineWidth = 6;
    curve->EndStyle = 7; // filled diamond
    return curve;
}

// Each figure is painted through both routes at each zoom, and the two pictures are then compared.
TEST(DirectDraw, WideFiguresLookAsQPainterStrokesThem) {
    struct Case {
        const char* name;
        std::unique_ptr<TElement> (*make)();
    };
    const Case cases[] = {
        {"wiring with line ends", WiringWithArrow}, {"arc", Arc},
        {"filled circle", FilledCircle},            {"rounded rectangle", RoundedRectangle},
        {"polygon", TurnedPolygon},                 {"Bezier curve", Curve},
    };
    // Thin lines that QPainter draws in any case, then lines 1.6 to 5 pixels wide.
    for (float zoom : {0.1f, 0.2f, 0.5f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom);
            const std::unique_ptr<TElement> element = c.make();
            // A premultiplied image, where round strokes are written straight into the pixels.
            const QImage direct = Paint(*element, QImage::Format_ARGB32_Premultiplied, zoom);
            // The same figure stroked by QPainter, used as the reference.
            const QImage stroked = Paint(*element, QImage::Format_ARGB32, zoom);
            const long ink = Ink(stroked);
            // Without ink in the reference, two blank images would pass the comparisons below.
            EXPECT_GT(ink, 0);
            // The total ink of the two pictures may differ by at most 5 percent of the reference.
            EXPECT_NEAR(double(Ink(direct)), double(ink), ink * 0.05);
            // No channel of any pixel may be off by more than 127, about half of the full range,
            // which allows edge blending to differ but not a missing or shifted stroke.
            EXPECT_LE(WorstDifference(direct, stroked), 127);
        }
    }
}

} // namespace
} // namespace velto
