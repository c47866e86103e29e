#pragma once
// Some elements bring themselves up to date when they are drawn: texts refit their frame,
// dimensions measure again, junction points with automatic size take the size of the lines
// through them. Before elements are drawn on several threads, that work is done once on the
// calling thread, so that their screen rectangles are final and the threads find nothing left
// to change.
namespace velto {

class TElement;
struct TDrawContext;

// Does the work element's Draw would do to bring itself up to date (members of groups too).
// A junction point that resized itself reports its area to ctx.Invalidate (not when printing).
void SettleForDrawing(const TElement& element, TDrawContext& ctx);

// True for kinds whose Draw may still write their own fields (texts with variables,
// dimensions, junction points, and groups and components holding such): when such an element
// meets several bands, one band at a time draws it.
bool KeepsStateWhileDrawing(const TElement& element);

} // namespace velto
