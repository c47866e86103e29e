#pragma once
// Directions of QPainter's aliased one-pixel line walk, which the direct writers follow. Opposite
// directions differ by their axis mask; a line running against the one before it starts half a
// pixel early.
namespace velto {

enum TWalkDirection : int {
    kNoDirection = 0,
    kTopToBottom = 1,
    kBottomToTop = 2,
    kLeftToRight = 4,
    kRightToLeft = 8,
    kVerticalMask = 3,
    kHorizontalMask = 12,
};

} // namespace velto
