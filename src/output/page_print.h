#pragma once
// The print layout of one page, read from and written to the 36 bytes the page keeps: paper
// orientation, the offset of the drawing on the paper, scale, banner printing over several
// sheets and whether "all pages" leaves the page out. Values read are held to what the print
// preview can enter, so a damaged or foreign record never prints at an impossible scale.
#include "document/page.h"

namespace velto {

enum class TPrintOrientation { Landscape = 0, Portrait = 1, Automatic = 2 };

struct TPagePrint {
    static constexpr int kMinScale = 10;   // percent
    static constexpr int kMaxScale = 800;
    static constexpr int kMaxBanner = 6;   // sheets across and down
    static constexpr int kMaxOverlap = 20; // millimetres
    // Offsets the preview lets a drag reach, in millimetres either way.
    static constexpr double kMaxOffset = 2000;

    TPrintOrientation Orientation = TPrintOrientation::Landscape;
    double OffsetX = 0; // millimetres, from the printable area towards the paper edge
    double OffsetY = 0;
    int Scale = 100;        // percent, used with the free scale
    bool OneToOne = false;  // 1:1 prints at 100 % whatever Scale says
    int BannerColumns = 1;
    int BannerRows = 1;
    int Overlap = 0;        // millimetres
    bool Skip = false;      // left out when all pages are printed

    // The record's values, each held to its range (NaN offsets become 0).
    static TPagePrint Read(const TPrintSettings& record);
    TPrintSettings Write() const;
    // Holds every value to its range.
    void Clamp();

    // The scale factor in use: Scale / 100, or 1 for 1:1.
    double Factor() const { return OneToOne ? 1.0 : Scale / 100.0; }
    // Landscape paper for a page of that size: automatic takes landscape when the page is wider
    // than high.
    bool LandscapeFor(const TPage& page) const;
    friend bool operator==(const TPagePrint&, const TPagePrint&) = default;
};

} // namespace velto
