#pragma once
// Small helpers the category files share: reading a field, assigning with change detection,
// and the owner-drawn entries of the pattern, line-end and fill-style lists.
#include "properties/category.h"

#include <QIcon>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace velto {

// The number in a number field (already checked and clamped when it was left).
std::optional<double> FieldNumber(const QLineEdit* field);

// target = value; true when that changed it.
template <class T, class U> bool Assign(T& target, const U& value) {
    if (target == T(value)) return false;
    target = T(value);
    return true;
}

// Moves the element along one axis so that that coordinate of current (a point of the element,
// drawing units) becomes target: positions and centres keep the element's shape.
TWriteResult MoveCoordinate(TElement& element, bool horizontal, double target, TRPoint current);

// The entries of the owner-drawn lists, each showing what it selects.
QIcon LinePatternIcon(int style); // line styles 0..6
QIcon LineEndIcon(int style, bool atStart); // line ends 0..11
QIcon FillStyleIcon(int code);    // stored fill-style codes 0..7
// Fills a list with icon-only entries 0..count-1.
void AddIconEntries(QComboBox* combo, int count, const std::function<QIcon(int)>& icon);

} // namespace velto
