/*
 * Builds an SVG document in memory, one CRLF-terminated line per call, and writes it out with its
 * closing tag. Create writes the header and style block first. Callers then convert drawing
 * coordinates with X, Y, Point or Length, fill the shared point buffer where a primitive reads it,
 * and append shapes. Coordinates are kept as integers scaled by the divisor and printed back with
 * that many decimals, so the divisor sets the written precision. A path is assembled in path_
 * between PathBegin and PathEnd, and clip paths are bracketed by ClipBegin and ClipEnd.
 */
#include "model/svg_writer.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace velto {
namespace {

// Written coordinates are held within this range: a damaged file's far-off point gives a far
// but finite number instead of an overflow.
constexpr double kLargestWritten = 2e9;

// Non-finite input (NaN or infinity) becomes 0. Any other value is clamped to plus or minus two
// billion, which still fits an int, and then rounded. For example 3e12 is written as 2000000000,
// and 12.5 becomes 12 under the default round-to-nearest-even mode.
int RoundWritten(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::nearbyint(std::clamp(v, -kLargestWritten, kLargestWritten)));
}

// Returns name="value" with no escaping, so the value must not contain a double quote.
std::string Attribute(const char* name, const std::string& value) {
    std::string s(name);
    s += "=\"";
    s += value;
    s += '"';
    return s;
}

} // namespace

// The reserves only size the point buffer and the output ahead of time.
TSvgWriter::TSvgWriter(TRPoint origin, TViewContext ctx) : origin_(origin), ctx_(std::move(ctx)) {
    buffer_.reserve(5000);
    out_.reserve(1 << 16);
}

// Prints value divided by divisor. Divisors 10, 100 and 1000 give one, two or three decimals, and
// any other divisor prints the integer unchanged. The digits of the magnitude are split before the
// last decimals digits, padded with leading zeros when there are too few. For example 12345 at 100
// gives "123.45" and -5 at 100 gives "-0.05". Trailing zeros are kept, so 1200 at 100 gives
// "12.00".
void TSvgWriter::AppendNumber(std::string& out, long long value, int divisor) {
    int decimals = 0;
    if (divisor == 10)
        decimals = 1;
    else if (divisor == 100)
        decimals = 2;
    else if (divisor == 1000)
        decimals = 3;
    char digits[24];
    if (decimals == 0) {
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, size_t(end - digits));
        return;
    }
    // Negating in unsigned arithmetic also gives the right magnitude for the most negative long
    // long, whose signed negation would overflow.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int n = int(end - digits);
    if (value < 0) out += '-';
    // Fewer digits than decimals: value 7 at 1000 gives n = 1, so the output is "0.", then two
    // zeros, then "7".
    if (n <= decimals) {
        out += "0.";
        out.append(size_t(decimals - n), '0');
        out.append(digits, size_t(n));
    } else {
        out.append(digits, size_t(n - decimals));
        out += '.';
        out.append(digits + n - decimals, size_t(decimals));
    }
}

std::string TSvgWriter::FormatNumber(long long value, int divisor) {
    std::string s;
    AppendNumber(s, value, divisor);
    return s;
}

// Negative colours are treated as 0, which is black. The lowest byte goes into the first rgb
// component, the next into the second and the third byte into the third; higher bits are ignored.
// So 0x0000FF gives "rgb(255,0,0)". The quotes are part of the result.
std::string TSvgWriter::FormatColour(TColor c) {
    if (c < 0) c = 0;
    return "\"rgb(" + std::to_string(c & 0xFF) + ',' + std::to_string((c >> 8) & 0xFF) + ',' +
           std::to_string((c >> 16) & 0xFF) + ")\"";
}

// Dash and gap lengths are multiples of the stroke width, which counts as at least 1; style 3 at
// width 2 gives "4,8,16,8". Styles 5 and 6 use zero-length dashes, which draw dots under the round
// line caps set by the header's style block. Any style outside 1 to 7 gives "none".
std::string TSvgWriter::FormatDash(int style, int width) {
    const int w = std::max(width, 1);
    auto list = [](std::initializer_list<int> values) {
        std::string s;
        for (int v : values) {
            if (!s.empty()) s += ',';
            s += std::to_string(v);
        }
        return s;
    };
    std::string value;
    switch (style) {
    case 1: value = list({2 * w, 4 * w}); break;
    case 2: value = list({8 * w, 5 * w}); break;
    case 3: value = list({2 * w, 4 * w, 8 * w, 4 * w}); break;
    case 4: value = list({2 * w, 4 * w, 2 * w, 4 * w, 8 * w, 4 * w}); break;
    case 5: value = list({0, 2 * w}); break;
    case 6: value = list({0, 4 * w}); break;
    case 7: value = list({w, 6 * w}); break;
    default: value = "none"; break;
    }
    return Attribute("stroke-dasharray", value);
}

// Replaces &, <, > and " with entities; every other character, the apostrophe included, passes
// unchanged.
QString TSvgWriter::EscapeXml(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': s += QLatin1String("&amp;"); break;
        case '<': s += QLatin1String("&lt;"); break;
        case '>': s += QLatin1String("&gt;"); break;
        case '"': s += QLatin1String("&quot;"); break;
        default: s += c; break;
        }
    }
    return s;
}

void TSvgWriter::Emit(const std::string& line) {
    out_ += line;
    out_ += "\r\n";
}

// Width and height are in drawing units. The size in millimetres divides them by 10 with integer
// division, so 2105 gives "210mm", while the viewBox takes them unchanged. One drawing unit is
// therefore a tenth of a millimetre. Coordinates printed back at the divisor are in drawing units
// too.
void TSvgWriter::Create(int width, const QString& title, int height) {
    Emit(R"(<?xml version="1.0" encoding="utf-8"?>)");
    Emit(std::string("<!-- Created with \"Velto\" (") + kVeltoWebAddress + ") -->");
    Emit(R"(<svg version="1.1" baseProfile="full")");
    Emit(R"(xmlns="http://www.w3.org/2000/svg")");
    Emit(Attribute("width", std::to_string(width / 10) + "mm") + ' ' +
         Attribute("height", std::to_string(height / 10) + "mm"));
    Emit(Attribute("viewBox", "0 0 " + std::to_string(width) + ' ' + std::to_string(height)) +
         '>');
    Emit("<title>" + EscapeXml(title).toStdString() + "</title>");
    Emit("<defs>");
    Emit(R"(<style type="text/css">)");
    Emit("<![CDATA[");
    for (const char* shape : {"polyline", "polygon", "path", "circle"})
        Emit(std::string(shape) + " {stroke-linecap:round; stroke-linejoin:round}");
    Emit("]]>");
    Emit("</style>");
    Emit("</defs>");
}

// Example: origin X 100, x 112.34 and divisor 100 give 1234, which Coordinates or PathMove print
// as "12.34".
int TSvgWriter::X(double x) const {
    return RoundWritten((x - double(origin_.X)) * divisor_);
}

int TSvgWriter::Y(double y) const {
    return RoundWritten((y - double(origin_.Y)) * divisor_);
}

// Unlike X and Y there is no origin shift, as a radius or length is relative.
int TSvgWriter::Length(double units) const {
    return RoundWritten(units * divisor_);
}

// Replaces the buffer's contents rather than appending to them.
void TSvgWriter::SetPoints(std::span<const TRPoint> points) {
    buffer_.clear();
    for (const TRPoint& p : points)
        buffer_.push_back(Point(p));
}

void TSvgWriter::SetPoints(const QPolygonF& points) {
    buffer_.clear();
    for (const QPointF& p : points)
        buffer_.push_back(Point(p));
}

// Both points and their x and y values are separated by single spaces and printed at the divisor.
// An empty buffer gives an empty string, and the reserve is only an estimate.
std::string TSvgWriter::Coordinates() const {
    std::string s;
    s.reserve(buffer_.size() * 14);
    for (const QPoint& p : buffer_) {
        if (!s.empty()) s += ' ';
        AppendNumber(s, p.x(), divisor_);
        s += ' ';
        AppendNumber(s, p.y(), divisor_);
    }
    return s;
}

// Starts with a space so it can follow the previous attribute directly; a switched-off part gets
// "none".
std::string TSvgWriter::StrokeFill(bool strokeOn, bool fillOn, TColor fill, TColor stroke) const {
    return std::string(" fill=") + (fillOn ? FormatColour(fill) : "\"none\"") +
           " stroke=" + (strokeOn ? FormatColour(stroke) : "\"none\"");
}

// p1 and p2 are already in written units, as Point returns them. A non-empty clipId from ClipBegin
// limits the line to that clip path.
void TSvgWriter::Line(QPoint p1, QPoint p2, TColor colour, int width, const QString& clipId) {
    std::string s = "<line ";
    s += Attribute("x1", Num(p1.x())) + ' ' + Attribute("y1", Num(p1.y())) + ' ' +
         Attribute("x2", Num(p2.x())) + ' ' + Attribute("y2", Num(p2.y())) + ' ';
    s += " fill=\"none\" stroke=" + FormatColour(colour);
    s += ' ' + Attribute("stroke-width", std::to_string(std::max(width, 1)));
    if (!clipId.isEmpty()) s += ' ' + Attribute("clip-path", "url(#" + clipId.toStdString() + ')');
    s += " />";
    Emit(s);
}

// Reads the point buffer, so SetPoints or Buffer must have filled it first. A dash of 0 or below
// leaves out the dash attribute entirely.
void TSvgWriter::Polyline(int width, int dash, TColor colour) {
    std::string s = "<polyline " + Attribute("points", Coordinates());
    s += " fill=\"none\" stroke=" + FormatColour(colour);
    s += ' ' + Attribute("stroke-width", std::to_string(std::max(width, 1)));
    if (dash > 0) s += ' ' + FormatDash(dash, width);
    s += " />";
    Emit(s);
}

// Always writes a dash attribute, which is "none" for styles outside 1 to 7.
void TSvgWriter::Polygon(int width, bool strokeOn, bool fillOn, TColor fill, TColor stroke,
                         int dash) {
    std::string s = "<polygon " + Attribute("points", Coordinates());
    s += StrokeFill(strokeOn, fillOn, fill, stroke);
    s += ' ' + Attribute("stroke-width", std::to_string(std::max(width, 1)));
    s += ' ' + FormatDash(dash, width);
    s += " />";
    Emit(s);
}

// centre and radius are in written units, as Point and Length return them.
void TSvgWriter::Circle(QPoint centre, int radius, bool strokeOn, bool fillOn, TColor fill,
                        TColor stroke, int dash, int width) {
    std::string s = "<circle";
    s += ' ' + Attribute("cx", Num(centre.x())) + ' ' + Attribute("cy", Num(centre.y())) + ' ' +
         Attribute("r", Num(radius));
    s += StrokeFill(strokeOn, fillOn, fill, stroke);
    s += ' ' + Attribute("stroke-width", std::to_string(std::max(width, 1)));
    s += ' ' + FormatDash(dash, width);
    s += " />";
    Emit(s);
}

// Starts a new path in path_ and discards any unfinished one; the d attribute stays open until
// PathEnd. A width of 0 is kept here, whereas the other primitives raise it to 1. extra is
// inserted as raw attribute text.
void TSvgWriter::PathBegin(int width, int dash, const QString& extra, bool strokeOn, bool fillOn,
                           TColor fill, TColor stroke) {
    path_ = "<path";
    path_ += StrokeFill(strokeOn, fillOn, fill, stroke);
    path_ += ' ' + Attribute("stroke-width", std::to_string(std::max(width, 0)));
    path_ += ' ' + FormatDash(dash, width);
    if (!extra.isEmpty()) path_ += ' ' + extra.toStdString();
    path_ += " d=\"";
}

void TSvgWriter::PathMove(QPoint p) {
    path_ += " M ";
    AppendNumber(path_, p.x(), divisor_);
    path_ += ' ';
    AppendNumber(path_, p.y(), divisor_);
}

// With an empty buffer nothing is added. Otherwise it writes one "L" followed by every buffer
// point, so a PathMove must come first.
void TSvgWriter::PathLines() {
    if (buffer_.empty()) return;
    path_ += " L";
    for (const QPoint& p : buffer_) {
        path_ += ' ';
        AppendNumber(path_, p.x(), divisor_);
        path_ += ' ';
        AppendNumber(path_, p.y(), divisor_);
    }
}

// Each point goes through map, then through the origin shift and the divisor. The first point gets
// " M ", the second " L ", and later ones only a space, since SVG continues an L with further
// pairs. A square given as five points, the last equal to the first, writes four points and " Z".
void TSvgWriter::PathPolygon(const QPolygonF& polygon, const QTransform& map) {
    qsizetype n = polygon.size();
    if (n == 0) return;
    // A contour that ends where it began is closed by the "Z".
    if (n > 1 && polygon[n - 1] == polygon[0]) --n;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF p = map.map(polygon[i]);
        path_ += i == 0 ? " M " : i == 1 ? " L " : " ";
        AppendNumber(path_, X(p.x()), divisor_);
        path_ += ' ';
        AppendNumber(path_, Y(p.y()), divisor_);
    }
    path_ += " Z";
}

// Both points are printed at the current divisor.
void TSvgWriter::PathQuad(QPoint p1, QPoint p2) {
    path_ += " Q " + Num(p1.x()) + ' ' + Num(p1.y()) + ' ' + Num(p2.x()) + ' ' + Num(p2.y());
}

// Values are printed as whole numbers whatever the divisor, so callers pass points made at divisor
// 1.
void TSvgWriter::PathCubic(QPoint p1, QPoint p2, QPoint p3) {
    path_ += " C";
    for (const QPoint& p : {p1, p2, p3})
        path_ += ' ' + std::to_string(p.x()) + ' ' + std::to_string(p.y());
}

// The x-axis rotation and the sweep flag are always 0; only the large-arc flag varies.
void TSvgWriter::PathArc(int rx, int ry, bool large, QPoint end) {
    path_ += " A " + Num(rx) + ' ' + Num(ry) + " 0 " + (large ? "1" : "0") + " 0 " +
             Num(end.x()) + ' ' + Num(end.y());
}

void TSvgWriter::PathClose() {
    path_ += " Z";
}

// Closes the d attribute and the element, writes the line and empties path_. A PathBegin without a
// matching PathEnd writes nothing.
void TSvgWriter::PathEnd() {
    path_ += "\" />";
    Emit(path_);
    path_.clear();
}

// Elements are in drawing units and are converted by Point. A subpath gets "Z" only when its last
// point equals its start exactly; the check runs before each new move and after the last element.
// A curve consumes the two following elements (second control point and end) and is dropped if
// either is missing. Stray data elements are ignored, and the point buffer is overwritten.
void TSvgWriter::PathData(const QPainterPath& path) {
    const int n = path.elementCount();
    QPointF start;
    bool open = false;
    auto closeIfBack = [&](QPointF last) {
        if (open && last == start) PathClose();
    };
    QPointF last;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack(last);
            PathMove(Point(QPointF(e.x, e.y)));
            start = last = QPointF(e.x, e.y);
            open = true;
            break;
        case QPainterPath::LineToElement: {
            // A run of lines goes out as one "L" with all its points.
            buffer_.clear();
            // The inner loop stops at the first element that is not a line, and i is set so the
            // outer loop resumes at that element.
            int j = i;
            for (; j < n && path.elementAt(j).type == QPainterPath::LineToElement; ++j)
                buffer_.push_back(Point(QPointF(path.elementAt(j).x, path.elementAt(j).y)));
            PathLines();
            last = QPointF(path.elementAt(j - 1).x, path.elementAt(j - 1).y);
            i = j - 1;
            break;
        }
        case QPainterPath::CurveToElement: {
            if (i + 2 >= n) break;
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            // Point reads divisor_, so setting it to 1 gives PathCubic unscaled integer
            // coordinates; the old value is restored right after.
            const int d = divisor_;
            divisor_ = 1; // cubic pieces are plain integers
            PathCubic(Point(QPointF(e.x, e.y)), Point(QPointF(c2.x, c2.y)),
                      Point(QPointF(to.x, to.y)));
            divisor_ = d;
            last = QPointF(to.x, to.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    closeIfBack(last);
}

// The counter gives each id within one writer a different number, "Clip_0" then "Clip_1". Shapes
// emitted before ClipEnd form the clip, and the returned id is passed as Line's clipId.
QString TSvgWriter::ClipBegin() {
    const QString id = QStringLiteral("Clip_") + QString::number(clipCount_++);
    Emit("<defs>");
    Emit("<clipPath " + Attribute("id", id.toStdString()) + '>');
    return id;
}

void TSvgWriter::ClipEnd() {
    Emit("</clipPath>");
    Emit("</defs>");
}

// The closing tag is added only to the copy, so Bytes can be called again and more lines emitted
// afterwards. The extra 8 bytes fit "</svg>\r\n".
QByteArray TSvgWriter::Bytes() const {
    QByteArray bytes;
    bytes.reserve(qsizetype(out_.size()) + 8);
    bytes.append(out_.data(), qsizetype(out_.size()));
    bytes.append("</svg>\r\n");
    return bytes;
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A short write
// cancels, so the commit discards the data and an existing file stays as it was.
bool TSvgWriter::SaveToFile(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Bytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace velto
