#pragma once
// TSvgWriter: the SVG file every element writes itself into (element operation ExportSVG). It
// keeps the output lines, a point buffer, the path under construction, the clip-path counter
// and the coordinate divisor, and offers the few primitives the elements need. Coordinates are
// handed over in drawing units; the writer shifts them by the export origin (so the exported
// area starts at 0, 0 without moving any element) and scales them by the divisor.
#include "base/geometry.h"
#include "model/element.h"
#include "model/view_context.h"

#include <QByteArray>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <span>
#include <string>
#include <vector>

namespace velto {

// Written after "Created with" in the header comment.
inline constexpr char kVeltoWebAddress[] = "https://www.velto.example";

class TSvgWriter {
public:
    // origin: the drawing point that becomes (0, 0) of the file. ctx: what texts need to lay
    // themselves out (the text-variable resolver); its view is not used.
    explicit TSvgWriter(TRPoint origin = {}, TViewContext ctx = {});

    const TViewContext& Context() const { return ctx_; }
    // The element list of the page being written: junction points with automatic size take
    // their size from the lines through them. Null outside a page.
    const TElementList* PageElements = nullptr;

    // The header: w and h are the area's size in drawing units; the title is XML-escaped.
    void Create(int width, const QString& title, int height);

    // 1: integers as they are; 10, 100 or 1000: one, two or three decimals.
    void SetDivisor(int divisor) { divisor_ = divisor; }
    int Divisor() const { return divisor_; }

    // A drawing coordinate in written units: shifted by the origin, times the divisor, rounded.
    int X(double x) const;
    int Y(double y) const;
    QPoint Point(TRPoint p) const { return {X(p.X), Y(p.Y)}; }
    QPoint Point(QPointF p) const { return {X(p.x()), Y(p.y())}; }
    // A length (radius) in written units: times the divisor, rounded.
    int Length(double units) const;

    // The point buffer the polyline, polygon and path-lines primitives read; it grows as needed.
    std::vector<QPoint>& Buffer() { return buffer_; }
    // Fills the buffer with the points (written units at the current divisor).
    void SetPoints(std::span<const TRPoint> points);
    void SetPoints(const QPolygonF& points);

    // Primitives; each appends one line. Widths and dash values are plain integers.
    void Line(QPoint p1, QPoint p2, TColor colour, int width, const QString& clipId = {});
    void Polyline(int width, int dash, TColor colour);
    void Polygon(int width, bool strokeOn, bool fillOn, TColor fill, TColor stroke, int dash);
    void Circle(QPoint centre, int radius, bool strokeOn, bool fillOn, TColor fill, TColor stroke,
                int dash, int width);
    void PathBegin(int width, int dash, const QString& extra, bool strokeOn, bool fillOn,
                   TColor fill, TColor stroke);
    void PathMove(QPoint p);
    void PathLines(); // the buffer's points
    void PathQuad(QPoint p1, QPoint p2);
    void PathCubic(QPoint p1, QPoint p2, QPoint p3); // always plain integers
    void PathArc(int rx, int ry, bool large, QPoint end);
    void PathClose();
    void PathEnd();
    // A closed polygon (drawing units after map) as one subpath: move, lines, close.
    void PathPolygon(const QPolygonF& polygon, const QTransform& map = {});
    // Writes the path's moves, lines and cubic curves (drawing units) as path data; closed
    // subpaths get a close. Coordinates at the current divisor, cubic ones as plain integers.
    void PathData(const QPainterPath& path);
    // Starts a clip path and returns its id ("Clip_" and the counter); ClipEnd closes it.
    QString ClipBegin();
    void ClipEnd();

    // The file as it stands, with the closing tag.
    QByteArray Bytes() const;
    // Writes Bytes() to the file; false when that failed (an existing file is then left as it
    // was).
    bool SaveToFile(const QString& path) const;

    // Formatting, public for tests: a number at a divisor, a colour attribute value with its
    // quotes, a dash attribute with its name.
    static std::string FormatNumber(long long value, int divisor);
    static void AppendNumber(std::string& out, long long value, int divisor);
    static std::string FormatColour(TColor colour);
    static std::string FormatDash(int style, int width);
    static QString EscapeXml(const QString& text);

private:
    void Emit(const std::string& line);
    std::string Num(long long v) const { return FormatNumber(v, divisor_); }
    std::string Coordinates() const; // the buffer as "x y x y ..."
    std::string StrokeFill(bool strokeOn, bool fillOn, TColor fill, TColor stroke) const;

    TRPoint origin_;
    TViewContext ctx_;
    int divisor_ = 1;
    int clipCount_ = 0;
    std::vector<QPoint> buffer_;
    std::string path_;
    std::string out_;
};

} // namespace velto
