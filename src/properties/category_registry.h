#pragma once
// The categories the panel is made of. To add one: write its class in a file of its own (a
// TPropertyCategory subclass with a Make... function declared below), and add one line to the
// list in category_registry.cpp; when it shows is already decided by category_visibility.cpp.
#include "properties/category_visibility.h"

#include <functional>
#include <vector>

class QWidget;

namespace velto {

class TFieldRegistry;
class TPropertyCategory;

using TCategoryFactory = std::function<TPropertyCategory*(TFieldRegistry&, QWidget* parent)>;

struct TCategoryEntry {
    TCategoryId Id;
    TCategoryFactory Make;
};

// The categories made, in the order the panel shows them.
const std::vector<TCategoryEntry>& CategoryRegistry();

// One per category file.
TPropertyCategory* MakePositionCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeOutlineCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeLineEndsCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeFillCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeRectCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeCircleCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeFontCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeTextCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeTextFrameCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeJunctionCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeDimensionCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakePictureCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeContactCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeComponentCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeLibraryNameCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeContactListCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakePageCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeScaleCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeFormSheetCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeTextLinkCategory(TFieldRegistry& fields, QWidget* parent);
TPropertyCategory* MakeParentChildCategory(TFieldRegistry& fields, QWidget* parent);

} // namespace velto
