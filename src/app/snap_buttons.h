#pragma once
// The status bar's switches for snapping and text behaviour: the rotation snap's values.
#include <QList>
#include <QString>

namespace velto {

// The fixed entries of the rotation snap menu in tenths of a degree (0 = off, last).
QList<int> RotationSnapTags();
// The caption of the rotation snap button and menu entries: the angle with "°", or the text
// "Off" (message 2300) at 0 or less.
QString RotationSnapCaption(int tenths);
// An angle asked from the user (0 .. 90 degrees) in tenths, rounded; out of range is limited.
int RotationSnapTenths(double degrees);

// Pictures of the status-bar switches (tool-bar image list), on and off.
struct TSwitchPictures {
    int On;
    int Off;
};
inline constexpr TSwitchPictures kGridSnapPictures{27, 28};
inline constexpr TSwitchPictures kAngleSnapPictures{43, 44};
inline constexpr TSwitchPictures kConnectionSnapPictures{38, 39};
inline constexpr TSwitchPictures kRubberBandPictures{36, 37};
inline constexpr TSwitchPictures kTextRotatePictures{46, 47};
inline constexpr TSwitchPictures kTextMirrorPictures{48, 49};

} // namespace velto
