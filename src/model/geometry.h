#pragma once
// Drawing units (0.1 mm, 32-bit floats, origin top-left, y down) and the shared geometric
// value types and helpers every element kind builds on.
#include <QPointF>
#include <vector>

namespace velto {

struct TRPoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TRPoint&, const TRPoint&) = default;
};

using TRPointArray = std::vector<TRPoint>;

struct TRRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    friend bool operator==(const TRRect&, const TRRect&) = default;
};

} // namespace velto
