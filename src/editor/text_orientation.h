#pragma once
// How texts come out of the rotate and mirror commands. Texts, contact texts, component labels
// and text frames (inside groups and components too) are first transformed like every figure;
// then, by the two switches:
//   TexteDrehen on:  texts turn with the figure but never read upside down: a text whose
//                    reading direction points left (or straight down) is turned by 180 degrees
//                    within its own frame, so it reads from the bottom or from the right.
//   TexteDrehen off: texts keep their direction: each is turned back about its own frame
//                    centre, so only its place follows the rotation.
//   TexteSpiegeln on:  texts are mirrored like the figure (mirror writing).
//   TexteSpiegeln off: a mirrored text frame is flipped back within itself, so the text stays
//                    readable at its mirrored place.
#include "model/element.h"
#include "model/text_corners.h"

#include <vector>

namespace velto {

// Frame C0, C1, C3 turns the other way than an unmirrored frame (mirror writing).
bool IsMirroredFrame(const TTextCorners& c);
// The reading direction (C0 to C1, reversed with ReverseDirection) points right, or straight up.
bool IsReadableFrame(const TTextCorners& c, bool reverseDirection);

// After the elements were rotated by degrees (clockwise positive).
void NormaliseTextsAfterRotation(const std::vector<TElement*>& elements, double degrees,
                                 bool textsTurn);
// After the elements were mirrored left-right (horizontal) or top-bottom.
void NormaliseTextsAfterMirror(const std::vector<TElement*>& elements, bool horizontal,
                               bool textsMirror);

} // namespace velto
