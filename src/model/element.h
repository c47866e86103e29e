#pragma once
// TElement: the base of every drawing element, with the fields every kind shares and the table
// of operations (virtual functions) every kind implements.
#include "base/geometry.h"

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace velto {

class TElement;
class TByteReader;
class TByteWriter;
class TSvgWriter;
struct TReadContext;
struct TWriteContext;
struct TViewContext;
struct TDrawContext;

// Element kind codes: the Kind byte and the byte before each element in a file.
enum TElementKind : uint8_t {
    kindLinie = 0,
    kindKreis = 1,
    kindRechteck = 2,
    kindText = 3,
    kindPolyLine = 4,
    kindPolygon = 5,
    kindGruppe = 6,
    kindBauteil = 7,
    kindLoetpunkt = 8,
    kindPixelBitmap = 9,
    kindTextRect = 10,
    kindKontakt = 11,
    kindBezier = 12,
    kindBemassung = 14,
};

// An editable point handed to the node editor: the element and the index of the point in it.
struct TNodeHandle {
    TElement* Element = nullptr;
    int Index = 0;
};
using TNodeList = std::vector<TNodeHandle>;

// Windows colour value 0x00BBGGRR.
using TColor = int32_t;
inline constexpr TColor kWhite = 0xFFFFFF;

// Counts the elements made and freed. Whoever keeps pointers to elements between calls (the
// document index of the schematic tools) compares the count to learn that one of them may be
// gone. Every constructor, copy and destructor of an element counts, from any thread.
class TElementLifetime {
public:
    TElementLifetime() noexcept { Count(); }
    TElementLifetime(const TElementLifetime&) noexcept { Count(); }
    TElementLifetime& operator=(const TElementLifetime&) noexcept { return *this; }
    ~TElementLifetime() { Count(); }
    static uint64_t Epoch() noexcept;

private:
    static void Count() noexcept;
};

class TElement {
public:
    // Fields in the order of the element record. LineWidth, LineColor, LineStyle, FillColor and
    // FillStyle form one 20-byte block in files (the two style bytes padded with three zeros).
    bool NoLine = false;
    bool NoFill = true;
    int32_t LineWidth = 2;
    TColor LineColor = 0;
    uint8_t LineStyle = 0;
    TColor FillColor = kWhite;
    uint8_t FillStyle = 0;
    uint8_t Kind = 0;
    bool Locked = false;
    uint8_t Mark = 0;
    bool Selected = false;
    bool Visible = true;
    bool FormSheet = false;
    bool TwoColor = false;
    TColor Color2 = 0;
    int32_t ClosedLineStyle = 0;
    bool InnerLine = false;
    bool CrossStrokes = false;
    TColor InnerLineColor = 0;
    TColor CrossStrokeColor = 0;
    int32_t HatchWidth = 0;
    int32_t HatchDistance = 0;

    TElement() = default;
    TElement(const TElement&) = default;
    TElement& operator=(const TElement&) = default;
    virtual ~TElement() = default;  // slot 0, Done

    // Sets the base defaults; fields 14 to 22 become zero. Kind is left to the caller.
    void Init();
    // Gives fields 14 to 22 their table values (Color2 255, inner-line colour 0x00FFFF,
    // cross-stroke colour 0xFF0000, hatch width 1, hatch distance 20; switches and closed line
    // style 0), as ResetDefaults and the readers of older files do.
    void ResetFieldDefaults();

    // The table of operations, in slot order.
    virtual bool HitPoint(const TViewContext& ctx, QPoint pixel) const = 0;              // 1
    virtual void Draw(TDrawContext& ctx) const = 0;                                      // 2
    virtual void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const = 0;  // 3
    virtual void Move(TRPoint offset) = 0;                                               // 4
    virtual TRRect GetBounds(const TViewContext& ctx) const = 0;                         // 5
    virtual QRect GetFrameBounds() const;                                                // 6
    virtual QRect GetScreenRect(const TViewContext& ctx) const;                          // 7
    virtual void AddNodeHandles(TNodeList& nodes);                                       // 8
    virtual void Scale(TRPoint ref, double fx, double fy) = 0;                           // 9
    virtual void Shear(TRPoint ref, double sx, double sy) = 0;                           // 10
    virtual void Recalculate() {}                                                        // 11
    virtual void Rotate(TRPoint centre, double radians) = 0;                             // 12
    virtual void MirrorH(TRPoint axis) = 0;                                              // 13
    virtual void MirrorV(TRPoint axis) = 0;                                              // 14
    virtual void Store(TByteWriter& out, const TWriteContext& ctx) const;                // 15
    virtual void Load(TByteReader& in, TReadContext& ctx);                               // 16
    virtual void SetSelected(bool on) { Selected = on; }                                 // 17
    virtual void SetVisible(bool on) { Visible = on; }                                   // 18
    virtual TRPoint GetOrigin() const = 0;                                               // 19
    virtual TRPoint GetCentre() const { return GetOrigin(); }                            // 20
    virtual void SetFormSheet(bool on) { FormSheet = on; }                               // 21
    virtual void SetColor(TColor colour);                                                // 22
    virtual void ApplyDefaults() {}                                                      // 23
    virtual void ResetDefaults() {}                                                      // 24
    virtual bool SnapToElement(const TViewContext& ctx, TRPoint& point) const { return false; }  // 25
    virtual void CollectSnapPoints(std::vector<TRPoint>& points) const {}                // 26
    virtual int SegmentAt(const TViewContext& ctx, QPoint pixel) const { return -1; }    // 27
    virtual void ExportSVG(TSvgWriter& svg) const {}                                     // 28
    virtual bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const = 0;  // 29

    // The editable point with the given index (see AddNodeHandles); null when there is none.
    virtual TRPoint* NodePoint(int index) { return nullptr; }
    // A deep copy of the element, members included.
    virtual std::unique_ptr<TElement> Clone() const = 0;
    // The owned member list of groups and components (their symbol); null for every other kind.
    virtual std::vector<std::unique_ptr<TElement>>* Members() { return nullptr; }
    const std::vector<std::unique_ptr<TElement>>* Members() const {
        return const_cast<TElement*>(this)->Members();
    }

protected:
    // Writes and reads the record part every kind except groups and components begins with.
    void StoreCommon(TByteWriter& out, const TWriteContext& ctx) const;
    void LoadCommon(TByteReader& in, TReadContext& ctx);

private:
    TElementLifetime lifetime_;
};

using TElementPtr = std::unique_ptr<TElement>;
using TElementList = std::vector<TElementPtr>;

// Creates the element of a kind code with its defaults; the top bit of the code is ignored,
// and 13 or codes above 14 give nothing.
TElementPtr CreateElement(int kind);

} // namespace velto
