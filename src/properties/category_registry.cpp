/*
 * Lists, as id and factory pairs, the categories the panel builds, in the order it shows them.
 * CategoryShown then decides for each selection whether each built category appears.
 */
#include "properties/category_registry.h"

namespace velto {

// The component, contact, text-link, library-description, contacts-list and parent-child
// categories come with the library and link tools; their rules wait in the visibility table.
const std::vector<TCategoryEntry>& CategoryRegistry() {
    // The list is built once, on the first call, and every later call returns the same vector by
    // reference. Ids absent from it are never built, so their visibility rules have no effect.
    static const std::vector<TCategoryEntry> registry = {
        {TCategoryId::Position, MakePositionCategory},
        {TCategoryId::Umriss, MakeOutlineCategory},
        {TCategoryId::LineStyle, MakeLineEndsCategory},
        {TCategoryId::Fill, MakeFillCategory},
        {TCategoryId::Rect, MakeRectCategory},
        {TCategoryId::Kreis, MakeCircleCategory},
        {TCategoryId::Schriftart, MakeFontCategory},
        {TCategoryId::Text, MakeTextCategory},
        {TCategoryId::Link, MakeTextLinkCategory},
        {TCategoryId::Mengentext, MakeTextFrameCategory},
        {TCategoryId::Loetpunkt, MakeJunctionCategory},
        {TCategoryId::Bemassung, MakeDimensionCategory},
        {TCategoryId::Bitmap, MakePictureCategory},
        {TCategoryId::Kontakt, MakeContactCategory},
        {TCategoryId::Bauteil, MakeComponentCategory},
        {TCategoryId::BiboName, MakeLibraryNameCategory},
        {TCategoryId::Kontaktliste, MakeContactListCategory},
        {TCategoryId::ParentChild, MakeParentChildCategory},
        {TCategoryId::Blatt, MakePageCategory},
        {TCategoryId::Massstab, MakeScaleCategory},
        {TCategoryId::Formblatt, MakeFormSheetCategory},
    };
    return registry;
}

} // namespace velto
