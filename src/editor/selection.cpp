/*
 * Finds a page's selection and its bounds, and keeps the two handle records the editor draws
 * around it. TSelectionHandles stores only bounds in drawing units and a style, and each pixel
 * query rebuilds the eight rectangles through HandleRects, so hit tests, the dotted frame and the
 * repaint area agree. TNodeHandles is filled by Show, re-read by Refresh after edits and emptied
 * by Hide. Its Positions list holds the nodes first and then any segment midpoints, which
 * InsertIndex maps back to node positions.
 */
#include "editor/selection.h"

#include "document/page.h"
#include "model/point_figure.h"

#include <cmath>

namespace velto {

std::vector<TElement*> SelectionList(const TPage& page) {
    return page.SelectedElements();
}

bool IsSingleSimple(const std::vector<TElement*>& selection) {
    return selection.size() == 1 && selection[0]->Kind != kindGruppe &&
           selection[0]->Kind != kindBauteil;
}

// The first element's bounds are taken as they are, so the default start value is never united in;
// with no elements the default TRRect comes back.
TRRect SelectionBounds(const TViewContext& ctx, const std::vector<TElement*>& elements) {
    TRRect bounds;
    bool first = true;
    for (const TElement* e : elements) {
        const TRRect b = e->GetBounds(ctx);
        bounds = first ? b : UniteRects(bounds, b);
        first = false;
    }
    return bounds;
}

bool OnlyTexts(const std::vector<TElement*>& elements) {
    if (elements.empty()) return false;
    for (const TElement* e : elements)
        if (e->Kind != kindText && e->Kind != kindTextRect && e->Kind != kindKontakt) return false;
    return true;
}

int HandleHalfSize(int ppi) {
    // 4 pixels at 96 pixels per inch, rounded and never below 1: 144 gives 6, and 0 gives 1.
    return std::max(1, int(std::lround(4.0 * ppi / 96.0)));
}

// ---- Selection handles ----

TRPoint TSelectionHandles::HandlePoint(int handle) const {
    const float cx = (Bounds.Left + Bounds.Right) / 2, cy = (Bounds.Top + Bounds.Bottom) / 2;
    switch (handle) {
    case 0:
        return {Bounds.Left, Bounds.Top};
    case 1:
        return {cx, Bounds.Top};
    case 2:
        return {Bounds.Right, Bounds.Top};
    case 3:
        return {Bounds.Right, cy};
    case 4:
        return {Bounds.Right, Bounds.Bottom};
    case 5:
        return {cx, Bounds.Bottom};
    case 6:
        return {Bounds.Left, Bounds.Bottom};
    default:
        return {Bounds.Left, cy};
    }
}

std::array<QRect, kHandleCount> TSelectionHandles::HandleRects(const TViewTransform& view,
                                                               int ppi) const {
    const int a = view.ToPixelX(Bounds.Left), b = view.ToPixelY(Bounds.Top);
    const int d = view.ToPixelX(Bounds.Right), c = view.ToPixelY(Bounds.Bottom);
    const int h = (a + d) / 2, g = (b + c) / 2;
    std::array<QRect, kHandleCount> r;
    if (Style == THandleStyle::Resize) {
        const int l = HandleHalfSize(ppi);
        // Centres stand m pixels outside the frame: 8 while l is below 8, else l + 1, so a
        // square's inner edge stays at least one pixel clear of the frame line.
        const int m = l >= 8 ? l + 1 : 8;
        const QPoint centres[kHandleCount] = {{a - m, b - m}, {h, b - m},     {d + m, b - m},
                                              {d + m, g},     {d + m, c + m}, {h, c + m},
                                              {a - m, c + m}, {a - m, g}};
        // Centre (100, 50) with l = 4 gives the 8 x 8 square whose top left is (96, 46).
        for (int i = 0; i < kHandleCount; ++i)
            r[size_t(i)] = QRect(centres[i].x() - l, centres[i].y() - l, 2 * l, 2 * l);
    } else {
        const QPoint corners[kHandleCount] = {{a - 14, b - 14}, {h - 8, b - 22}, {d - 2, b - 14},
                                              {d + 6, g - 8},   {d - 2, c - 2},  {h - 8, c + 6},
                                              {a - 14, c - 2},  {a - 22, g - 8}};
        for (int i = 0; i < kHandleCount; ++i)
            r[size_t(i)] = QRect(corners[i], QSize(16, 16));
    }
    return r;
}

int TSelectionHandles::HandleAt(const TViewTransform& view, QPoint pixel, int ppi) const {
    if (!Shown) return -1;
    const auto rects = HandleRects(view, ppi);
    // There is no early exit, so where rectangles overlap, the highest numbered handle containing
    // the pixel wins.
    int found = -1;
    for (int i = 0; i < kHandleCount; ++i)
        if (rects[size_t(i)].contains(pixel)) found = i;
    return found;
}

QRect TSelectionHandles::DottedFrame(const TViewTransform& view, int ppi) const {
    const auto rects = HandleRects(view, ppi);
    auto centre = [](const QRect& r) {
        return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
    };
    // In the resize style handle 0's centre is (a - m, b - m), so the frame runs m pixels outside
    // the bounds on every side.
    return QRect(centre(rects[0]), centre(rects[4]));
}

bool TSelectionHandles::OnFrame(const TViewTransform& view, QPoint pixel, int ppi) const {
    if (!Shown) return false;
    const QRect frame = DottedFrame(view, ppi);
    const int x = pixel.x(), y = pixel.y();
    // The outer test is inclusive and the inner one strict: with frame.left() = 100, columns 96 to
    // 104 count as on the frame.
    const bool inOuter = x >= frame.left() - 4 && x <= frame.right() + 4 && y >= frame.top() - 4 &&
                         y <= frame.bottom() + 4;
    const bool inInner = x > frame.left() + 4 && x < frame.right() - 4 && y > frame.top() + 4 &&
                         y < frame.bottom() - 4;
    return inOuter && !inInner;
}

QRect TSelectionHandles::InvalidateRect(const TViewTransform& view, int ppi) const {
    const auto rects = HandleRects(view, ppi);
    return rects[0].united(rects[4]).adjusted(-4, -4, 4, 4);
}

const char* TSelectionHandles::BitmapName(int handle) {
    static const char* const names[kHandleCount] = {"SZ_OL", "SZ_SCHER_H", "SZ_OR", "SZ_SCHER_V",
                                                    "SZ_UR", "SZ_SCHER_H", "SZ_UL", "SZ_SCHER_V"};
    return handle >= 0 && handle < kHandleCount ? names[handle] : "";
}

// ---- Node handles ----

bool HasMidpointHandles(const TElement& element) {
    return element.Kind == kindPolyLine || element.Kind == kindPolygon;
}

bool TNodeHandles::Show(const std::vector<TElement*>& selection) {
    // Hiding first leaves Element null and Shown false on every path that returns false.
    Hide();
    if (selection.size() != 1) return false;
    TElement* e = selection[0];
    e->AddNodeHandles(Nodes);
    if (Nodes.empty()) return false;
    Element = e;
    Shown = true;
    Refresh();
    return true;
}

void TNodeHandles::Hide() {
    Element = nullptr;
    Nodes.clear();
    Positions.clear();
    Highlighted = -1;
    Shown = false;
}

void TNodeHandles::Refresh() {
    if (!Element) return;
    // The element may have gained or lost nodes (a node inserted or removed).
    Nodes.clear();
    Element->AddNodeHandles(Nodes);
    Positions.clear();
    for (const TNodeHandle& node : Nodes) {
        // A node without a point still gets a slot at the default point, keeping Positions[i]
        // paired with Nodes[i].
        const TRPoint* p = node.Element->NodePoint(node.Index);
        Positions.push_back(p ? *p : TRPoint{});
    }
    if (HasMidpointHandles(*Element)) {
        const auto& points = static_cast<TPointFigure*>(Element)->Points;
        // A 4 node polygon gets handles 0..3 for its nodes, 4..6 for its segments and 7 for the
        // closing segment from last to first.
        for (size_t i = 1; i < points.size(); ++i)
            Positions.push_back(MidPoint(points[i - 1], points[i]));
        if (Element->Kind == kindPolygon && points.size() >= 2)
            Positions.push_back(MidPoint(points.back(), points.front()));
    }
    if (Highlighted >= HandleCount()) Highlighted = -1;
    Shown = !Nodes.empty();
}

int TNodeHandles::InsertIndex(int handle) const {
    if (!IsMidpoint(handle)) return -1;
    const int n = NodeCount();
    // With n = 4, handle 4 gives 1 (between nodes 0 and 1) and handle 6 gives 3; the closing
    // handle 7 gives 4, which exceeds n - 1 and becomes n, an append.
    const int i = handle - (n - 1);
    return i <= n - 1 ? i : n;
}

QRect TNodeHandles::HandleRect(const TViewTransform& view, int handle, int ppi) const {
    // The empty rectangle returned for bad handles contains no pixel.
    if (handle < 0 || handle >= HandleCount()) return {};
    const QPoint c = view.ToPixel(Positions[size_t(handle)]);
    const int half = HandleHalfSize(ppi);
    return QRect(c.x() - half, c.y() - half, 2 * half, 2 * half);
}

int TNodeHandles::HandleAt(const TViewTransform& view, QPoint pixel, int ppi) const {
    if (!Shown) return -1;
    int found = -1;
    for (int i = 0; i < NodeCount(); ++i)
        if (HandleRect(view, i, ppi).contains(pixel)) found = i;
    // Nodes win over midpoints even where their squares overlap.
    if (found >= 0) return found;
    for (int i = NodeCount(); i < HandleCount(); ++i)
        if (HandleRect(view, i, ppi).contains(pixel)) found = i;
    return found;
}

QRect TNodeHandles::HighlightRect(const TViewTransform& view, int handle, int ppi) const {
    return HandleRect(view, handle, ppi).adjusted(-8, -8, 8, 8);
}

} // namespace velto
