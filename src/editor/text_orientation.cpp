/*
 * Keeps text frames upright and readable after elements were rotated or mirrored. ForEachTextFrame
 * reaches each text and text rectangle inside an element, including a component's identifier and
 * value texts and the members of groups. It hands the visitor the four corners, the reverse flag
 * and a callback that marks the owner for re-layout. The normalising functions change corners in
 * place and call that callback once they touched them.
 */
#include "editor/text_orientation.h"

#include "model/text_rect.h"
#include "model/bauteil.h"
#include "model/text.h"

#include <cmath>
#include <functional>
#include <utility>

namespace velto {

namespace {

// One text-like frame: its corners, whether it reads reversed, and what to do after the
// corners changed.
using TFrameVisitor =
    std::function<void(TTextCorners& corners, bool reverse, const std::function<void()>& changed)>;

void ForEachTextFrame(TElement& element, const TFrameVisitor& visit) {
    if (auto* text = dynamic_cast<TText*>(&element)) {
        visit(text->TextCorners, text->ReverseDirection, [text] { text->GeometryDirty = true; });
        return;
    }
    if (auto* frame = dynamic_cast<TTextRect*>(&element)) {
        visit(frame->TextCorners, false, [frame] { frame->RebuildLines(); });
        return;
    }
    if (auto* component = dynamic_cast<TBauteil*>(&element)) {
        ForEachTextFrame(component->IdentifierText, visit);
        ForEachTextFrame(component->ValueText, visit);
    }
    if (element.Kind == kindGruppe || element.Kind == kindBauteil) {
        if (auto* members = element.Members())
            for (const TElementPtr& member : *members)
                ForEachTextFrame(*member, visit);
    }
}

TRPoint FrameCentre(const TTextCorners& c) {
    double x = 0, y = 0;
    for (const TRPoint& p : c) {
        x += p.X;
        y += p.Y;
    }
    return {float(x / 4), float(y / 4)};
}

// Turned by 180 degrees within the same four corners.
void TurnHalfWithinFrame(TTextCorners& c) {
    std::swap(c[0], c[2]);
    std::swap(c[1], c[3]);
}

void KeepReadable(TTextCorners& c, bool reverse, bool& changed) {
    if (IsReadableFrame(c, reverse)) return;
    TurnHalfWithinFrame(c);
    changed = true;
}

} // namespace

// Cross product of the edges from c0 to c1 and from c0 to c3: c0 (0, 0), c1 (10, 0), c3 (0, 5)
// gives 50, so the frame is not mirrored.
bool IsMirroredFrame(const TTextCorners& c) {
    const double ax = double(c[1].X) - c[0].X, ay = double(c[1].Y) - c[0].Y;
    const double bx = double(c[3].X) - c[0].X, by = double(c[3].Y) - c[0].Y;
    // With y pointing down an unmirrored frame has a positive cross product.
    return ax * by - ay * bx < 0;
}

bool IsReadableFrame(const TTextCorners& c, bool reverseDirection) {
    double vx = double(c[1].X) - c[0].X, vy = double(c[1].Y) - c[0].Y;
    if (reverseDirection) {
        vx = -vx;
        vy = -vy;
    }
    const double length = std::hypot(vx, vy);
    // A degenerate or NaN reading direction counts as readable, so such a frame is never turned.
    if (!(length > 0)) return true;
    const double tolerance = length * 1e-4;
    // Readable when the reading direction points right beyond the tolerance, or is vertical and
    // points up (y down): (0, -10) is readable, while (0, 10) gets turned.
    return vx > tolerance || (std::abs(vx) <= tolerance && vy < 0);
}

void NormaliseTextsAfterRotation(const std::vector<TElement*>& elements, double degrees,
                                 bool textsTurn) {
    for (TElement* element : elements) {
        ForEachTextFrame(*element, [&](TTextCorners& c, bool reverse,
                                       const std::function<void()>& changed) {
            bool any = false;
            // Texts that turned with the rest are only flipped when upside down; otherwise each
            // frame is rotated by -degrees about its own centre, keeping its orientation at its
            // new place.
            if (textsTurn) {
                KeepReadable(c, reverse, any);
            } else {
                const TRPoint centre = FrameCentre(c);
                TransformCorners(c, [&](TRPoint p) { return RotatePoint(p, centre, -degrees); });
                any = true;
            }
            if (any) changed();
        });
    }
}

void NormaliseTextsAfterMirror(const std::vector<TElement*>& elements, bool horizontal,
                               bool textsMirror) {
    if (textsMirror) return;
    for (TElement* element : elements) {
        ForEachTextFrame(*element,
                         [&](TTextCorners& c, bool reverse, const std::function<void()>& changed) {
                             bool any = false;
                             if (IsMirroredFrame(c)) {
                                 // Swapping corners across the mirror axis undoes the mirroring
                                 // within the same frame: left and right pairs for a horizontal
                                 // mirror, top and bottom pairs for a vertical one.
                                 if (horizontal) {
                                     std::swap(c[0], c[1]);
                                     std::swap(c[2], c[3]);
                                 } else {
                                     std::swap(c[0], c[3]);
                                     std::swap(c[1], c[2]);
                                 }
                                 any = true;
                             }
                             KeepReadable(c, reverse, any);
                             if (any) changed();
                         });
    }
}

} // namespace velto
