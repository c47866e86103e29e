/*
 * Element code for a raster picture in a four-corner frame. The picture operations replace Bitmap
 * through SetPicture, which always draws a new PictureId, and most of them then rebuild the frame
 * with SetAxisParallelFrame around FrameCentre. Geometry transforms, hit tests, bounds and
 * snapping work only on PictureCorners and never touch the pixels. Draw maps the image's pixel
 * rectangle onto the device shape from ImageTarget.
 */
#include "model/pixel_bitmap.h"

#include "base/colour.h"
#include "model/hit_test.h"
#include "model/picture_limits.h"
#include "model/picture_ops.h"
#include "model/stroke.h"
#include "model/view_context.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

// bounded() excludes its upper limit, which gives ids from 0 to 999999998.
constexpr int32_t kPictureIdRange = 999999999; // ids 0..999999998
// Snapping to a corner: 10 drawing units, at least 8 and at most 50 pixels.
constexpr double kSnapUnits = 10;
constexpr double kSnapMinPixels = 8;
constexpr double kSnapMaxPixels = 50;
constexpr int kScreenRectMargin = 4;
constexpr int kSelectedFramePixels = 2;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The angle is rounded to whole degrees first. Example: 179.6 rounds to 180 and counts; -180 gives
// -0, which still equals 0.
bool MultipleOf180(double degrees) { return std::fmod(std::nearbyint(degrees), 180.0) == 0; }

} // namespace

TPixelBitmap::TPixelBitmap() {
    Init();
    Kind = kindPixelBitmap;
    PictureId = NewPictureId();
}

int32_t TPixelBitmap::NewPictureId() {
    // Ids are random, not unique: two pictures can draw the same id.
    return int32_t(QRandomGenerator::global()->bounded(kPictureIdRange));
}

std::vector<TRPoint> TPixelBitmap::Corners() const {
    return {PictureCorners.begin(), PictureCorners.end()};
}

// Picture operations

void TPixelBitmap::SetPicture(const QImage& image) {
    Bitmap = PictureFormat(image);
    PictureId = NewPictureId();
}

TPictureError TPixelBitmap::LoadPictureFile(const QString& fileName,
                                            const TPictureViewport& view) {
    QImage image;
    const TPictureError error = ReadPictureFile(fileName, image);
    if (error != TPictureError::None) return error;
    SetPicture(image);
    PlaceInView(view);
    return TPictureError::None;
}

TPictureError TPixelBitmap::PastePicture(const QImage& clipboardImage,
                                         const TPictureViewport& view) {
    if (clipboardImage.isNull()) return TPictureError::UnknownFormat;
    if (!PictureSizeAllowed(clipboardImage.size())) return TPictureError::TooLarge;
    const QImage image = PictureFormat(clipboardImage);
    // A null result from the conversion means it found no memory.
    if (image.isNull()) return TPictureError::TooLarge; // the conversion found no memory
    SetPicture(image);
    // This frame is immediately replaced by PlaceInView. Only when the view is unknown does its
    // size survive, recentred on the visible page.
    SetAxisParallelFrame({float(image.width()) / 2, float(image.height()) / 2}, image.width(),
                         image.height());
    PlaceInView(view);
    return TPictureError::None;
}

void TPixelBitmap::PlaceInView(const TPictureViewport& view) {
    if (Bitmap.isNull()) return;
    const double imageWidth = Bitmap.width(), imageHeight = Bitmap.height();
    const TRRect page = NormalizedRect(view.VisiblePage);
    const TRPoint centre{(page.Left + page.Right) / 2, (page.Top + page.Bottom) / 2};
    // Without a positive zoom and visible area, m below could not be computed.
    const bool viewKnown = view.Zoom > 0 && view.VisiblePixels.width() > 0 &&
                           view.VisiblePixels.height() > 0;
    if (!viewKnown) { // one drawing unit per pixel rather than nothing
        SetAxisParallelFrame(centre, imageWidth, imageHeight);
        return;
    }
    // m is the screen pixels per image pixel that make the picture fill half the visible width or
    // height, whichever is reached first. Dividing by Zoom turns the pixel size into drawing
    // units. Example: 800x600 visible, a 400x100 image and zoom 0.2 give m = min(1, 3) = 1, so the
    // frame is 2000x500 units, 400x100 pixels on screen.
    const double m = std::min(view.VisiblePixels.width() / 2.0 / imageWidth,
                              view.VisiblePixels.height() / 2.0 / imageHeight);
    SetAxisParallelFrame(centre, imageWidth * m / view.Zoom, imageHeight * m / view.Zoom);
}

bool TPixelBitmap::ReduceResolution(bool apply, double factor) {
    if (Bitmap.isNull()) return false;
    const std::optional<QSize> size = ReducedPictureSize(Bitmap.size(), factor);
    if (!size) return false;
    // With apply false, only the refusal test runs and the pixels stay as they are.
    if (apply) SetPicture(ResamplePicture(Bitmap, *size));
    return true;
}

void TPixelBitmap::RotatePicture90() {
    if (Bitmap.isNull()) return;
    const TRPoint centre = FrameCentre();
    // The centre and sizes are read from the old frame. Passing them in exchanged order matches
    // the turned pixels.
    const double width = FrameWidth(), height = FrameHeight();
    SetPicture(RotatePictureClockwise(Bitmap));
    SetAxisParallelFrame(centre, height, width);
}

void TPixelBitmap::NormalizePicture(const TRRect& pageArea) {
    const TRRect page = NormalizedRect(pageArea);
    TRPoint centre = FrameCentre();
    // Only the centre is kept inside the page area; the frame may still reach past its edges.
    centre.X = std::clamp(centre.X, page.Left, page.Right);
    centre.Y = std::clamp(centre.Y, page.Top, page.Bottom);
    double width = FrameWidth(), height = FrameHeight();
    if (!Bitmap.isNull()) {
        // Bitmap is not null here, so its width is positive. Example: a 300x500 frame with a
        // 200x100 image (ratio 0.5) keeps width 300 and gets height 150.
        const double ratio = double(Bitmap.height()) / Bitmap.width();
        if (width <= height)
            height = width * ratio;
        else
            width = height / ratio;
    }
    SetAxisParallelFrame(centre, width, height);
}

void TPixelBitmap::BrightenPicture(int amount) {
    if (Bitmap.isNull()) return;
    SetPicture(BrightenedPicture(Bitmap, amount));
}

// Frame geometry

TRPoint TPixelBitmap::FrameCentre() const {
    const auto& c = PictureCorners;
    // The first line joins the midpoints of the left and right sides, the second the midpoints of
    // the top and bottom sides.
    const std::optional<TRPoint> centre =
        LineIntersection(MidPoint(c[TopLeft], c[BottomLeft]), MidPoint(c[TopRight], c[BottomRight]),
                         MidPoint(c[TopLeft], c[TopRight]), MidPoint(c[BottomLeft], c[BottomRight]));
    // When LineIntersection gives no point, the code below takes the mean of the corners instead.
    if (centre) return *centre;
    // A frame collapsed to a line or a point: the mean of its corners.
    return {(c[0].X + c[1].X + c[2].X + c[3].X) / 4, (c[0].Y + c[1].Y + c[2].Y + c[3].Y) / 4};
}

double TPixelBitmap::FrameWidth() const {
    return Distance(PictureCorners[TopLeft], PictureCorners[TopRight]);
}

double TPixelBitmap::FrameHeight() const {
    return Distance(PictureCorners[TopLeft], PictureCorners[BottomLeft]);
}

void TPixelBitmap::SetAxisParallelFrame(TRPoint centre, double width, double height) {
    // Corners are stored as float, so a large centre loses precision here.
    const float left = float(centre.X - width / 2), right = float(centre.X + width / 2);
    const float top = float(centre.Y - height / 2), bottom = float(centre.Y + height / 2);
    PictureCorners = {TRPoint{left, top}, TRPoint{right, top}, TRPoint{right, bottom},
                      TRPoint{left, bottom}};
}

// Operations of the element table

QPolygonF TPixelBitmap::PixelCorners(const TViewContext& ctx) const {
    return PixelPolyline(ctx, Corners());
}

bool TPixelBitmap::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    return PointInPolygon(PixelCorners(ctx), QPointF(pixel));
}

bool TPixelBitmap::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    return FrameHitsPolygon(PixelCorners(ctx), NormalizedRect(pixels), enclosedOnly);
}

// A frame whose rounded angle and shear are multiples of 180 degrees is drawn as the
// rectangle C0-C2 (mirrored when C2 lies left of or above C0); any other frame gets the image
// mapped onto its four corners.
QPolygonF TPixelBitmap::ImageTarget(const TDrawContext& ctx) const {
    const auto& c = PictureCorners;
    // angle is the direction of the top edge. shear is how far the angle between the left edge and
    // the bottom edge, both measured from C3, differs from 90 degrees.
    const double angle = Degrees(ScreenAngle(c[TopLeft], c[TopRight]));
    const double shear =
        Degrees(ScreenAngle(c[BottomLeft], c[TopLeft]) - ScreenAngle(c[BottomLeft], c[BottomRight])) -
        90;
    if (MultipleOf180(angle) && MultipleOf180(shear)) {
        // Only C0 and C2 are used here; C1 and C3 are rebuilt from them, so the target is an exact
        // device rectangle. When C2 lies left of or above C0, quadToQuad maps the image mirrored.
        const QPointF a = DevicePoint(ctx, c[TopLeft]), b = DevicePoint(ctx, c[BottomRight]);
        return QPolygonF({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())});
    }
    return DevicePolygon(ctx, Corners());
}

void TPixelBitmap::DrawFrame(TDrawContext& ctx, const QPen& pen) const {
    QPainter& painter = *ctx.Painter;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(DevicePolygon(ctx, Corners()));
    painter.restore();
}

void TPixelBitmap::Draw(TDrawContext& ctx) const {
    if (!Visible || !ctx.Painter) return;
    PrepareRenderMode(ctx);
    // Preview mode draws only the dotted frame, never the pixels or the selection frame.
    if (ctx.Switches.PreviewMode) {
        DrawFrame(ctx, DottedSelectionPen(ctx));
        return;
    }
    QTransform mapping;
    const double w = Bitmap.width(), h = Bitmap.height();
    const QPolygonF source({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    // If quadToQuad finds no mapping, for example for a frame collapsed to a line, the image is
    // skipped but the selection frame below is still drawn.
    if (!Bitmap.isNull() && QTransform::quadToQuad(source, ImageTarget(ctx), mapping)) {
        QPainter& painter = *ctx.Painter;
        painter.save();
        // Smooth pixel interpolation is used only in antialiased mode.
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              ctx.Mode == TRenderMode::Antialiased);
        // Combining with the painter's current transform keeps any transform the caller set up.
        painter.setTransform(mapping, true);
        painter.drawImage(QPointF(0, 0), Bitmap);
        painter.restore();
    }
    if (Selected) {
        QPen pen(ToQColor(ctx.SelectionColours.Colour1), kSelectedFramePixels);
        pen.setJoinStyle(Qt::MiterJoin);
        DrawFrame(ctx, pen);
    }
}

void TPixelBitmap::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    path.addPolygon(PixelCorners(ctx));
    path.closeSubpath();
}

void TPixelBitmap::Move(TRPoint offset) {
    for (TRPoint& p : PictureCorners) p = {p.X + offset.X, p.Y + offset.Y};
}

TRRect TPixelBitmap::GetBounds(const TViewContext&) const { return BoundsOfPoints(Corners()); }

QRect TPixelBitmap::GetScreenRect(const TViewContext& ctx) const {
    const int m = kScreenRectMargin;
    // The 4-pixel margin lets the repaint area take in the 2-pixel selection frame drawn around
    // the corners.
    return ctx.View.ToPixelRect(GetBounds(ctx)).adjusted(-m, -m, m, m);
}

void TPixelBitmap::Scale(TRPoint ref, double fx, double fy) {
    for (TRPoint& p : PictureCorners) p = ScalePoint(p, ref, fx, fy);
}

void TPixelBitmap::Shear(TRPoint ref, double sx, double sy) {
    for (TRPoint& p : PictureCorners) p = ShearPoint(p, ref, sx, sy);
}

void TPixelBitmap::Rotate(TRPoint centre, double radians) {
    // The element interface passes radians, while RotatePoint is given degrees.
    for (TRPoint& p : PictureCorners) p = RotatePoint(p, centre, Degrees(radians));
}

void TPixelBitmap::MirrorH(TRPoint axis) {
    for (TRPoint& p : PictureCorners) p = MirrorPointH(p, axis);
}

void TPixelBitmap::MirrorV(TRPoint axis) {
    for (TRPoint& p : PictureCorners) p = MirrorPointV(p, axis);
}

void TPixelBitmap::ResetDefaults() { ResetFieldDefaults(); }

bool TPixelBitmap::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    if (ctx.Switches.OnlyTextsMoving) return false;
    const double scale = ctx.View.MeanScale();
    // This test also refuses a NaN scale, which would slip past a plain comparison with 0.
    if (!(scale > 0)) return false;
    // The snap radius is 10 units, converted to pixels and limited to 8..50 pixels, then converted
    // back to units. Example: 0.2 pixels per unit gives 2 px, raised to 8 px, which is 40 units.
    // 10 pixels per unit gives 100 px, capped at 50 px, which is 5 units.
    const double radiusPixels = std::clamp(kSnapUnits * scale, kSnapMinPixels, kSnapMaxPixels);
    const double radius = radiusPixels / scale;
    const std::vector<TRPoint> corners = Corners();
    const int nearest = NearestPointIndex(corners, point);
    // The distance test is strict, so a point exactly at the radius does not snap.
    if (nearest < 0 || Distance(corners[nearest], point) >= radius) return false;
    point = corners[nearest];
    return true;
}

void TPixelBitmap::CollectSnapPoints(std::vector<TRPoint>& points) const {
    points.insert(points.end(), PictureCorners.begin(), PictureCorners.end());
}

std::unique_ptr<TElement> TPixelBitmap::Clone() const {
    // The copy keeps the same PictureId and Bitmap as the original.
    return std::make_unique<TPixelBitmap>(*this);
}

} // namespace velto
