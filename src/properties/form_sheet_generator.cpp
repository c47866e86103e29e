#include "properties/form_sheet_generator.h"

#include "document/page.h"
#include "model/polyline.h"
#include "model/text.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr double kBandFactor = 1.2; // band width = 1.2 x font size
constexpr int kFrameLineWidth = 2;  // 0.2 mm

struct TFrame {
    double Left, Top, Right, Bottom;
};

// A black, solid polyline of width 2 without line ends, whatever the line presets say.
TElementPtr FrameLine(std::vector<TRPoint> points) {
    auto line = std::make_unique<TPolyLine>();
    line->ResetDefaults();
    line->LineWidth = kFrameLineWidth;
    line->Points = std::move(points);
    line->SetFormSheet(true);
    return line;
}

TRPoint Point(double x, double y) {
    return {float(x), float(y)};
}

TElementPtr Rectangle(const TFrame& f) {
    return FrameLine({Point(f.Left, f.Top), Point(f.Right, f.Top), Point(f.Right, f.Bottom),
                      Point(f.Left, f.Bottom), Point(f.Left, f.Top)});
}

// A regular black text of the chosen font and height, centred on (x, y) by its own size.
TElementPtr Label(const QString& caption, double x, double y, const TFormSheetOptions& o) {
    auto text = std::make_unique<TText>();
    TTextFont font;
    font.Name = o.FontName.isEmpty() ? QStringLiteral("ARIAL") : o.FontName;
    text->SetFont(font);
    text->TextFill = false;
    text->Alignment = alignCentre;
    text->TextHeight = o.FontSize;
    text->SetText(caption);
    text->Layout();
    text->PlaceAt(Point(x, y - text->LayoutHeight() / 2));
    text->SetFormSheet(true);
    return text;
}

QString LabelText(TZoneLabels kind, int value, bool firstNumberZero) {
    if (kind == TZoneLabels::Letters) return ZoneLetters(value + (firstNumberZero ? 1 : 0));
    return QString::number(value);
}

bool Finite(double v) {
    return std::isfinite(v);
}

} // namespace

QString ZoneLetters(int n) {
    if (n < 1) return QString::number(n);
    QString letters;
    for (int count = 0; n > 0 && count < 3; ++count) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return letters;
}

TElementList MakeFormSheetFrame(const TZoneGrid& grid, const TFormSheetOptions& o) {
    TElementList out;
    const double x0 = grid.XOffset, y0 = grid.YOffset;
    const double width = grid.ZoneWidth, height = grid.ZoneHeight;
    // A grid read from a file may hold anything: counts are taken into 1..999, and a grid
    // whose zones have no size draws nothing.
    const int columns = std::clamp(grid.ColumnCount, 1, kMaxZoneCount);
    const int rows = std::clamp(grid.RowCount, 1, kMaxZoneCount);
    if (!Finite(x0) || !Finite(y0) || !Finite(width) || !Finite(height) || width <= 0 ||
        height <= 0)
        return out;
    const int c0 = grid.FirstColumn, r0 = grid.FirstRow;
    const bool firstZero = c0 == 0 || r0 == 0;
    const double h = std::clamp(o.FontSize, TFormSheetOptions::kMinFontSize,
                                TFormSheetOptions::kMaxFontSize);
    TFormSheetOptions options = o;
    options.FontSize = int(h);

    const TFrame inner{x0, y0, x0 + width, y0 + height};
    const double q = kBandFactor * h;
    TFrame outer = inner;
    if (o.Top != TZoneLabels::None) outer.Top -= q;
    if (o.Bottom != TZoneLabels::None) outer.Bottom += q;
    if (o.Left != TZoneLabels::None) outer.Left -= q;
    if (o.Right != TZoneLabels::None) outer.Right += q;
    // Row numbers of two digits (or letters of two) need a wider band at the sides.
    int m = r0 + rows;
    if (c0 != 0 && r0 != 0) --m;
    const auto wider = [m](TZoneLabels kind) {
        return (kind == TZoneLabels::Numbers && m > 9) || (kind == TZoneLabels::Letters && m > 26);
    };
    if (wider(o.Left)) outer.Left -= q / 2;
    if (wider(o.Right)) outer.Right += q / 2;

    out.push_back(Rectangle(inner));
    out.push_back(Rectangle(outer));

    const double w = width / columns;
    for (auto [kind, edge, band] :
         {std::tuple{o.Top, inner.Top, outer.Top}, {o.Bottom, inner.Bottom, outer.Bottom}}) {
        if (kind == TZoneLabels::None) continue;
        for (int i = 1; i <= columns; ++i) {
            const double x = x0 + i * w;
            if (i < columns) out.push_back(FrameLine({Point(x, band), Point(x, edge)}));
            out.push_back(Label(LabelText(kind, i + c0 - 1, firstZero), x - w / 2,
                                (band + edge) / 2, options));
        }
    }
    const double a = height / rows;
    for (auto [kind, edge, band] :
         {std::tuple{o.Left, inner.Left, outer.Left}, {o.Right, inner.Right, outer.Right}}) {
        if (kind == TZoneLabels::None) continue;
        for (int i = 1; i <= rows; ++i) {
            const double y = y0 + i * a;
            if (i < rows) out.push_back(FrameLine({Point(band, y), Point(edge, y)}));
            out.push_back(Label(LabelText(kind, i + r0 - 1, firstZero), (band + edge) / 2,
                                y - a / 2, options));
        }
    }
    // Corner squares where two labelled sides meet: from the outer vertical edge along the inner
    // horizontal edge to the inner corner, then along the inner vertical edge outwards.
    for (auto [vertical, innerX, outerX] :
         {std::tuple{o.Left, inner.Left, outer.Left}, {o.Right, inner.Right, outer.Right}}) {
        if (vertical == TZoneLabels::None) continue;
        for (auto [horizontal, innerY, outerY] : {std::tuple{o.Top, inner.Top, outer.Top},
                                                  {o.Bottom, inner.Bottom, outer.Bottom}}) {
            if (horizontal == TZoneLabels::None) continue;
            out.push_back(FrameLine(
                {Point(outerX, innerY), Point(innerX, innerY), Point(innerX, outerY)}));
        }
    }
    return out;
}

} // namespace velto
