/*
 * Records QPainter output as EMF records through a paint device and its own paint engine. The
 * engine only stores the pen, brush, transform and clip that updateState reports; each draw call
 * then writes any pending clip, selects a matching GDI pen or brush and writes polygons in whole
 * device pixels. A pen or brush is created only when its colour, width or style changes. Pens
 * alternate between handle slots 1 and 2 and brushes between 3 and 4, so the new object is
 * selected before the old one is deleted. Each clip sits inside a SaveDC that is restored before
 * the next clip or at end.
 */
#include "output/emf_engine.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// GDI parameter values: TRANSPARENT background mode, MM_TEXT map mode, ALTERNATE and WINDING
// polygon fill modes, and RGN_COPY for selecting the clip path.
constexpr uint32_t kTransparentBackground = 1;
constexpr uint32_t kMapModeText = 1;
constexpr uint32_t kFillAlternate = 1;
constexpr uint32_t kFillWinding = 2;
constexpr uint32_t kRegionCopy = 5;
// Pictures drawn turned are redrawn into a picture of at most this many pixels per side.
constexpr int kLargestTurnedPicture = 6000;
// Coordinates beyond this are clamped: a damaged drawing's far-off point must not wrap around.
constexpr double kLargestCoordinate = 1e8;

// COLORREF order, with red in the low byte and blue in the third. Alpha is dropped, so translucent
// colours are written opaque.
uint32_t ColourRef(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// NaN and infinities become 0. The clamp keeps far values well inside the int range before the
// rounding.
int Whole(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::nearbyint(std::clamp(v, -kLargestCoordinate, kLargestCoordinate)));
}

std::vector<QPoint> WholePoints(const QPolygonF& polygon) {
    std::vector<QPoint> points;
    points.reserve(size_t(polygon.size()));
    for (const QPointF& p : polygon) {
        const QPoint q(Whole(p.x()), Whole(p.y()));
        // Consecutive points that round to the same pixel are merged, so a tiny subpath may shrink
        // to one or two points.
        if (points.empty() || points.back() != q) points.push_back(q);
    }
    return points;
}

double TransformScale(const QTransform& t) {
    // The square root of the absolute determinant is the geometric mean of the axis scales: scales
    // 2 and 8 give 4, and a rotation leaves it unchanged.
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

uint32_t PenStyleBits(const QPen& pen) {
    // Every pen is geometric so that its width, caps and joins apply. RoundCap and RoundJoin, like
    // any other style, fall to the defaults.
    uint32_t bits = kPenGeometric;
    switch (pen.capStyle()) {
    case Qt::SquareCap: bits |= kPenEndCapSquare; break;
    case Qt::FlatCap: bits |= kPenEndCapFlat; break;
    default: bits |= kPenEndCapRound; break;
    }
    switch (pen.joinStyle()) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin: bits |= kPenJoinMiter; break;
    case Qt::BevelJoin: bits |= kPenJoinBevel; break;
    default: bits |= kPenJoinRound; break;
    }
    return bits;
}

// Rows of a picture as a bottom-up DIB of 24 bits, each row padded to four bytes; transparent
// parts are laid on white.
QByteArray DibBits(const QImage& source) {
    QImage image(source.size(), QImage::Format_RGB32);
    // Painting the source over white blends its alpha, so transparent pixels come out white.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawImage(0, 0, source);
    }
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes and a stride of 16.
    const int stride = (image.width() * 3 + 3) & ~3;
    QByteArray bits(qsizetype(stride) * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Rows are written in reverse because a DIB with a positive height stores its bottom row
        // first.
        char* out = bits.data() + qsizetype(stride) * (image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            // Blue, green, red is the byte order of a 24-bit DIB pixel.
            out[3 * x] = char(qBlue(row[x]));
            out[3 * x + 1] = char(qGreen(row[x]));
            out[3 * x + 2] = char(qRed(row[x]));
        }
    }
    return bits;
}

} // namespace

// ---- Device ----

TEmfDevice::TEmfDevice(QSize pixels, int dpi)
    : pixels_(pixels), dpi_(dpi), engine_(std::make_unique<TEmfPaintEngine>()) {}

TEmfDevice::~TEmfDevice() = default;

QPaintEngine* TEmfDevice::paintEngine() const {
    return engine_.get();
}

// Builds the whole file from the records so far on every call, so it can be taken more than once.
QByteArray TEmfDevice::File(const TEmfFrame& frame) const {
    return engine_->Recorder().File(frame);
}

int TEmfDevice::RecordCount() const {
    return engine_->Recorder().RecordCount();
}

int TEmfDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return pixels_.width();
    case PdmHeight: return pixels_.height();
    // An example: 2480 pixels at 300 dpi give 210 mm.
    case PdmWidthMM: return int(std::lround(pixels_.width() * 25.4 / dpi_));
    case PdmHeightMM: return int(std::lround(pixels_.height() * 25.4 / dpi_));
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

// ---- Engine ----

TEmfPaintEngine::TEmfPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

// MM_TEXT makes one logical unit one device pixel, so the recorded coordinates need no conversion.
bool TEmfPaintEngine::begin(QPaintDevice*) {
    recorder_.Add(emrSetMapMode, {kMapModeText});
    recorder_.Add(emrSetBkMode, {kTransparentBackground});
    // A device context starts with a black pen and a white brush: nothing until chosen.
    recorder_.Add(emrSelectObject, {kStockNullPen});
    recorder_.Add(emrSelectObject, {kStockNullBrush});
    setActive(true);
    return true;
}

bool TEmfPaintEngine::end() {
    // Closes the SaveDC still open for the last clip, so the saved states stay balanced.
    if (saved_) recorder_.Add(emrRestoreDc, {uint32_t(-1)});
    saved_ = false;
    setActive(false);
    return true;
}

void TEmfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    // The transform is only stored, and paths are mapped with it at draw time. It is taken before
    // the clip below, so a clip in the same update uses the new transform.
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyClipEnabled) {
        clipEnabled_ = state.isClipEnabled();
        // Records for the clip are written lazily by ApplyClip at the next draw.
        clipDirty_ = true;
    }
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath path;
        if (flags & DirtyClipPath) {
            path = state.clipPath();
        } else {
            path.addRegion(state.clipRegion());
        }
        // Clips are kept in device pixels because the transform may change before the next draw.
        path = transform_.map(path);
        switch (state.clipOperation()) {
        case Qt::NoClip:
            clipEnabled_ = false;
            clip_ = QPainterPath();
            break;
        case Qt::IntersectClip:
            // Intersecting while no clip is active starts from the new path alone.
            clip_ = clipEnabled_ && !clip_.isEmpty() ? clip_.intersected(path) : path;
            clipEnabled_ = true;
            break;
        default:
            // Replacing, or any other operation, takes the new path as it is.
            clip_ = path;
            clipEnabled_ = true;
            break;
        }
        clipDirty_ = true;
    }
}

void TEmfPaintEngine::ApplyClip() {
    if (!clipDirty_) return;
    clipDirty_ = false;
    // A clip cannot be widened in place, so the earlier clip is dropped by restoring the state
    // saved before it.
    if (saved_) {
        recorder_.Add(emrRestoreDc, {uint32_t(-1)});
        saved_ = false;
        // Restoring brings back the objects selected before; ours are selected again.
        recorder_.Add(emrSelectObject, {penHandle_ ? penHandle_ : kStockNullPen});
        recorder_.Add(emrSelectObject, {brushHandle_ ? brushHandle_ : kStockNullBrush});
    }
    if (!clipEnabled_) return;
    // Saving first lets the next clip change undo this one.
    recorder_.Add(emrSaveDc, {});
    saved_ = true;
    std::vector<std::vector<QPoint>> polygons;
    for (const QPolygonF& polygon : clip_.toSubpathPolygons())
        if (polygon.size() > 2) polygons.push_back(WholePoints(polygon));
    recorder_.Add(emrBeginPath, {});
    if (!polygons.empty()) recorder_.AddPolyPolygon(polygons);
    recorder_.Add(emrEndPath, {});
    recorder_.Add(emrSelectClipPath, {kRegionCopy});
}

void TEmfPaintEngine::SelectPen(const QColor& colour, int width, uint32_t style) {
    // An unchanged pen writes no records, so runs of equal strokes cost nothing.
    if (penHandle_ && colour == penColour_ && width == penWidth_ && style == penStyle_) return;
    const uint32_t slot = nextPenSlot_;
    // Alternating slots lets the new pen be created and selected while the old one, in the other
    // slot, is still selected; the old one is deleted only afterwards.
    nextPenSlot_ = slot == 1 ? 2 : 1;
    // Raises the header's handle count to the slot plus one.
    recorder_.UseHandle(slot);
    // ihPen, no brush bitmap, then the extended logical pen without style entries.
    recorder_.Add(emrExtCreatePen,
                  {slot, 0, 0, 0, 0, style, uint32_t(width), 0, ColourRef(colour), 0, 0});
    recorder_.Add(emrSelectObject, {slot});
    if (penHandle_) recorder_.Add(emrDeleteObject, {penHandle_});
    penHandle_ = slot;
    penColour_ = colour;
    penWidth_ = width;
    penStyle_ = style;
}

void TEmfPaintEngine::SelectNoPen() {
    if (!penHandle_) return;
    recorder_.Add(emrSelectObject, {kStockNullPen});
    // The stock null pen is selected first, so the pen being deleted is no longer in use.
    recorder_.Add(emrDeleteObject, {penHandle_});
    penHandle_ = 0;
}

void TEmfPaintEngine::SelectBrush(const QColor& colour) {
    if (brushHandle_ && colour == brushColour_) return;
    const uint32_t slot = nextBrushSlot_;
    // Brushes alternate between slots 3 and 4 for the same reason as pens.
    nextBrushSlot_ = slot == 3 ? 4 : 3;
    recorder_.UseHandle(slot);
    // A logical brush of style 0 (solid), the colour and hatch 0.
    recorder_.Add(emrCreateBrushIndirect, {slot, 0, ColourRef(colour), 0});
    recorder_.Add(emrSelectObject, {slot});
    if (brushHandle_) recorder_.Add(emrDeleteObject, {brushHandle_});
    brushHandle_ = slot;
    brushColour_ = colour;
}

void TEmfPaintEngine::SelectNoBrush() {
    if (!brushHandle_) return;
    recorder_.Add(emrSelectObject, {kStockNullBrush});
    recorder_.Add(emrDeleteObject, {brushHandle_});
    brushHandle_ = 0;
}

void TEmfPaintEngine::Fill(const QPainterPath& devicePath, const QColor& colour) {
    std::vector<std::vector<QPoint>> polygons;
    for (const QPolygonF& polygon : devicePath.toSubpathPolygons()) {
        std::vector<QPoint> points = WholePoints(polygon);
        // Subpaths with fewer than three points after rounding cannot be filled. If none remain,
        // no clip, brush or record is written.
        if (points.size() > 2) polygons.push_back(std::move(points));
    }
    if (polygons.empty()) return;
    ApplyClip();
    // With the null pen, GDI draws no outline around the fill.
    SelectNoPen();
    SelectBrush(colour);
    // WindingFill maps to WINDING and odd-even to ALTERNATE. The mode is written before every
    // fill.
    recorder_.Add(emrSetPolyFillMode, {devicePath.fillRule() == Qt::WindingFill ? kFillWinding
                                                                                 : kFillAlternate});
    recorder_.AddPolyPolygon(polygons);
}

void TEmfPaintEngine::Stroke(const QPainterPath& userPath) {
    // A pen without a brush draws nothing, just like NoPen.
    if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) return;
    const QColor colour = pen_.color();
    // Width 0 counts as cosmetic, as in Qt: at least one device pixel wide, whatever the
    // transform.
    const bool cosmetic = pen_.isCosmetic() || pen_.widthF() == 0;
    if (pen_.style() != Qt::SolidLine) {
        // Dashes are laid out by Qt and filled as outlines: every reader shows them alike.
        QPainterPathStroker stroker(pen_);
        QPainterPath outline;
        // Cosmetic dashes are laid out after the transform, so their width stays in device pixels.
        // Other dashes are stroked in user units and then transformed, so they scale with the
        // drawing.
        if (cosmetic) {
            stroker.setWidth(std::max(pen_.widthF(), 1.0));
            outline = stroker.createStroke(transform_.map(userPath));
        } else {
            outline = transform_.map(stroker.createStroke(userPath));
        }
        outline.setFillRule(Qt::WindingFill);
        Fill(outline, colour);
        return;
    }
    // Example: width 0.5 at scale 4 gives 2 pixels, and a width that rounds to 0 becomes 1.
    const double width = cosmetic ? std::max(pen_.widthF(), 1.0)
                                  : pen_.widthF() * TransformScale(transform_);
    ApplyClip();
    SelectPen(colour, std::max(1, Whole(width)), PenStyleBits(pen_));
    // The null brush keeps GDI's Polygon from filling shapes that Qt only strokes.
    SelectNoBrush();
    for (const QPolygonF& polygon : transform_.map(userPath).toSubpathPolygons()) {
        std::vector<QPoint> points = WholePoints(polygon);
        if (points.empty()) continue;
        if (points.size() == 1) points.push_back(points.front()); // a dot
        // A closed subpath needs at least three corners plus the repeated start. GDI's Polygon
        // closes the shape itself, so the repeated point is dropped.
        const bool closed = points.size() > 3 && points.front() == points.back();
        if (closed) {
            points.pop_back();
            recorder_.AddPoints(emrPolygon, points);
        } else {
            recorder_.AddPoints(emrPolyline, points);
        }
    }
}

void TEmfPaintEngine::drawPath(const QPainterPath& path) {
    // The fill is written first so that the outline lies on top of it.
    if (brush_.style() != Qt::NoBrush) Fill(transform_.map(path), brush_.color());
    Stroke(path);
}

void TEmfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (count < 1) return;
    QPainterPath path;
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // A polyline is stroked only, never closed or filled.
    if (mode == PolylineMode) {
        Stroke(path);
        return;
    }
    path.closeSubpath();
    // OddEvenMode and ConvexMode both fill odd-even.
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    drawPath(path);
}

void TEmfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap,
                                 const QRectF& source) {
    // Pixmaps go through the image path as images.
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void TEmfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                                Qt::ImageConversionFlags) {
    if (image.isNull() || target.isEmpty()) return;
    // The device rectangle is the transformed target's bounding box, widened to whole pixels.
    const QRect device = transform_.mapRect(target).toAlignedRect();
    if (device.isEmpty()) return;
    QImage picture;
    // Up to TxScale the target stays axis-aligned, so the source part is copied directly and the
    // record stretches it.
    if (transform_.type() <= QTransform::TxScale) {
        picture = image.copy(source.toAlignedRect());
        // A mirroring transform turns the picture over.
        picture = picture.mirrored(transform_.m11() < 0, transform_.m22() < 0);
    } else {
        // Turned or sheared: drawn into an upright picture of the area it covers.
        const double shrink =
            std::min(1.0, double(kLargestTurnedPicture) / std::max(device.width(), device.height()));
        // Example: a device area 12000 pixels wide gives shrink 0.5 and a 6000-pixel picture,
        // which the record stretches back. The picture is never smaller than 1 by 1.
        picture = QImage((QSizeF(device.size()) * shrink).toSize().expandedTo({1, 1}),
                         QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(shrink, shrink);
        p.translate(-device.topLeft());
        // Combined with the steps above, a point goes through the drawing's transform, then moves
        // so that the device rectangle starts at the origin, then shrinks.
        p.setTransform(transform_, true);
        p.drawImage(target, image, source);
    }
    // A picture too large to allocate comes out null and is skipped.
    if (picture.isNull()) return;
    ApplyClip();
    // The record stretches the whole picture over the device rectangle, which undoes the shrink.
    recorder_.AddStretchDiBits(device, picture.width(), picture.height(), DibBits(picture));
}

} // namespace velto
