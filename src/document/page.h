#pragma once
// TPage: one page of a drawing as a model object (the page editor widget shows and edits it):
// its properties, its element list with the form-sheet block at the start, and its magnet lines.
#include "model/element.h"

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace velto {

class TByteReader;
class TByteWriter;

// The per-page print layout (36 bytes). Its fields belong to the print preview; the page keeps
// the bytes and writes them back verbatim.
struct TPrintSettings {
    static constexpr int kSize = 36;
    std::array<uint8_t, kSize> Bytes{};

    // int32 0, float32 0, float32 0, int32 100, byte 0 and three zero bytes, int32 1, int32 1,
    // int32 0, int32 0.
    static TPrintSettings NewPageDefaults();
    friend bool operator==(const TPrintSettings&, const TPrintSettings&) = default;
};

// The zone grid of the form sheet: the columns and rows that cross references name.
struct TZoneGrid {
    static constexpr int kSize = 32;
    float ZoneWidth = 2800; // drawing units, width of the whole zone area
    float ZoneHeight = 1900;
    float XOffset = 100; // left edge of the zone area
    float YOffset = 100; // top edge
    int32_t ColumnCount = 10;
    int32_t RowCount = 8;
    int32_t FirstColumn = 1; // number of the first column
    int32_t FirstRow = 1;

    void Write(TByteWriter& out) const;
    void Read(TByteReader& in);
    friend bool operator==(const TZoneGrid&, const TZoneGrid&) = default;
};

// Factors of the length unit of displayed lengths.
inline constexpr int32_t kUnitMillimetre = 1;
inline constexpr int32_t kUnitCentimetre = 10;
inline constexpr int32_t kUnitMetre = 1000;
inline constexpr int32_t kUnitKilometre = 1000000;

// "mm", "cm", "m" or "km"; any other factor shows as "mm".
QString LengthUnitName(int32_t unit);

// A set of element kind codes (bit k = kind k).
using TKindSet = std::bitset<16>;
TKindSet KindSet(std::initializer_list<int> kinds);

// Which elements ElementsOfKinds collects.
struct TElementQuery {
    TKindSet Kinds;
    bool IntoGroups = false;     // also the members of groups (kind 6), recursively
    bool IntoComponents = false; // also the symbol elements of components (kind 7), recursively
    // Only selected elements; an element inside a selected group or component counts as selected.
    bool SelectedOnly = false;
};

// The selection list: every selected element in list order; the members of an unselected group
// are examined in the same way (components are not entered).
std::vector<TElement*> SelectedElements(const TElementList& list);
std::vector<TElement*> ElementsOfKinds(const TElementList& list, const TElementQuery& query);

class TPage {
public:
    static inline const QString kDefaultName = QStringLiteral("New page");

    // The built-in name of a new page is the message text "New page"; the owner passes the
    // translated text.
    explicit TPage(QString name = kDefaultName);
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;
    TPage(TPage&&) = default;
    TPage& operator=(TPage&&) = default;
    ~TPage();

    // A deep copy: properties, elements (cloned) and magnet lines.
    std::unique_ptr<TPage> Clone() const;

    QString PageName;
    QString Memo;
    int32_t PageWidth = 297;  // millimetres
    int32_t PageHeight = 210; // millimetres
    int32_t GridStep = 10;    // drawing units
    float Zoom = 0.2f;        // pixels per drawing unit
    int32_t ScrollX = 0;      // remembered scroll position, pixels
    int32_t ScrollY = 0;
    TRPoint Origin; // zero point of rulers, coordinates and grid
    double ScaleFactor = 1.0;
    int32_t LengthUnit = kUnitMillimetre;
    bool Reserve = false;
    TPrintSettings PrintSettings = TPrintSettings::NewPageDefaults();
    TZoneGrid ZoneGrid;
    bool ZoneGridShown = false;
    std::vector<float> MagnetLinesH; // positions in drawing units
    std::vector<float> MagnetLinesV;

    QString LengthUnitName() const { return velto::LengthUnitName(LengthUnit); }
    int PageFormatIndex() const;
    bool IsPortrait() const { return PageWidth < PageHeight; }

    // The element list in drawing order (first = bottom). The elements whose FormSheet flag is set
    // are kept together at its start.
    const TElementList& Elements() const { return elements_; }
    int ElementCount() const { return static_cast<int>(elements_.size()); }
    TElement* ElementAt(int index) const { return elements_[index].get(); }
    // -1 when the element is not in this page's top-level list.
    int IndexOf(const TElement* element) const;
    // Number of form-sheet elements at the start of the list.
    int FormSheetBlockEnd() const;

    // Adds at the end of the element's layer: a form-sheet element at the end of the form-sheet
    // block, any other at the end of the list. Returns the element.
    TElement* Append(TElementPtr element);
    // Appends a whole list in its order, each element in its layer as Append does (in linear
    // time, for reading).
    void AppendAll(TElementList elements);
    // Inserts at index, moved into the element's layer when the index lies outside it.
    TElement* Insert(int index, TElementPtr element);
    // Moves an element of the list to index (clamped to its layer); false when not in the list.
    bool MoveTo(const TElement* element, int index);
    // Removes the element from the list and hands it over; null when not in the list.
    TElementPtr Take(const TElement* element);
    // Removes and frees the element; false when not in the list.
    bool Remove(const TElement* element);
    // Removes and frees every element.
    void ClearElements();
    // Hands the whole list over, leaving the page empty.
    TElementList TakeElements();
    // Puts the form-sheet elements back together at the start (stable), after a flag changed.
    void RestoreFormSheetBlock();

    std::vector<TElement*> SelectedElements() const { return velto::SelectedElements(elements_); }
    std::vector<TElement*> ElementsOfKinds(const TElementQuery& query) const {
        return velto::ElementsOfKinds(elements_, query);
    }

private:
    int clampIntoLayer(int index, bool formSheet) const;

    TElementList elements_;
};

using TPagePtr = std::unique_ptr<TPage>;

} // namespace velto
