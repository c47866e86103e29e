/*
 * Converts colours between the 0x00BBGGRR integer and QColor, draws the colour box, and marks
 * fields whose covered elements differ by using a "velto_differing" widget property and the
 * field's palette. A TFieldFiller run starts with Start(), then calls the field methods once for
 * each covered element, with Next() between the first element and the second. On the first element
 * each call stores the value in numbers_ or texts_, keyed by the widget, and shows it. On later
 * elements each call compares against that stored value, and only the first mismatch of a field
 * gets the differing look. Lengths are compared as shown values and numbers as formatted text.
 */
#include "properties/fields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace velto {
namespace {

const QColor kDifferingBox(218, 237, 254);
const QColor kDifferingText(192, 192, 192);

} // namespace

QColor ToQColor(TColor colour) {
    // The red byte is the lowest one. For example, 0x00336699 gives red 0x99, green 0x66 and blue
    // 0x33, and FromQColor puts them back in the same places.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

TColor FromQColor(const QColor& colour) {
    return TColor(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// ---- TColourBox ----

TColourBox::TColourBox(const char* name, QWidget* parent) : QFrame(parent) {
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::Box);
    setMinimumSize(40, 18);
    setCursor(Qt::PointingHandCursor);
}

void TColourBox::SetColour(TColor colour) {
    // A box that shows "?" always repaints, even for the same colour, because setting a colour
    // also clears the differing state.
    if (colour == colour_ && !differing_) return;
    colour_ = colour;
    differing_ = false;
    update();
}

void TColourBox::SetDiffering() {
    differing_ = true;
    update();
}

void TColourBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The fill is inset 2 pixels inside the contents so that the frame line stays visible around
    // it.
    const QRect inner = contentsRect().adjusted(2, 2, -2, -2);
    painter.fillRect(inner, differing_ ? kDifferingBox : ToQColor(colour_));
    if (differing_) painter.drawText(inner, Qt::AlignCenter, QStringLiteral("?"));
}

void TColourBox::mousePressEvent(QMouseEvent* event) {
    // The press is accepted so it does not pass on to the parent. Any mouse button emits Clicked,
    // but only while the box is enabled.
    event->accept();
    if (isEnabled()) emit Clicked();
}

// ---- marks ----

void ClearDiffering(QWidget* field) {
    // The property flag makes both functions do nothing when the field is already in the wanted
    // state. Clearing replaces the whole palette with a default one, so a base colour set by
    // SetFieldBase is dropped as well.
    if (!field->property("velto_differing").toBool()) return;
    field->setProperty("velto_differing", false);
    field->setPalette(QPalette());
}

void ShowDiffering(QWidget* field) {
    if (field->property("velto_differing").toBool()) return;
    field->setProperty("velto_differing", true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, kDifferingText);
    field->setPalette(palette);
}

void SetFieldText(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
    // The modified flag is reset even when the text is unchanged, so that a value written from the
    // model never counts as typed.
    field->setModified(false);
}

void SetFieldBase(QWidget* field, const QColor& colour) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

void SelectAllIn(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->selectAll();
}

// ---- TFieldFiller ----

void TFieldFiller::Start() {
    first_ = true;
    // The maps must be emptied for each fill; otherwise later elements would be compared against
    // the values of the previous selection.
    numbers_.clear();
    texts_.clear();
    differing_.clear();
}

bool TFieldFiller::Mark(QWidget* field) {
    // This returns true only the first time a field is marked in a fill, so the differing look is
    // applied once and further mismatches do nothing.
    if (differing_.contains(field)) return false;
    differing_.insert(field);
    return true;
}

void TFieldFiller::Text(QLineEdit* field, const QString& value) {
    if (first_) {
        texts_.insert(field, value);
        SetFieldText(field, value);
        ClearDiffering(field);
    } else if (texts_.value(field) != value && Mark(field)) {
        ShowDiffering(field);
    }
}

void TFieldFiller::Length(QLineEdit* field, double internal) {
    // The value is converted to scale units before it is stored and compared, so two elements
    // match when their converted lengths match.
    const double shown = ShownLength(internal, scale_.Factor);
    if (first_) {
        numbers_.insert(field, shown);
        SetFieldText(field, FormatLength(shown));
        ClearDiffering(field);
    } else if (LengthsDiffer(numbers_.value(field), shown) && Mark(field)) {
        ShowDiffering(field);
    }
}

void TFieldFiller::Number(QLineEdit* field, double value, int decimals) {
    // The comparison uses the formatted text, so values that format to the same text count as
    // equal.
    const QString text = FormatNumber(value, decimals);
    if (first_) {
        texts_.insert(field, text);
        SetFieldText(field, text);
        ClearDiffering(field);
    } else if (texts_.value(field) != text && Mark(field)) {
        ShowDiffering(field);
    }
}

void TFieldFiller::Spin(QSpinBox* field, int value) {
    if (first_) {
        numbers_.insert(field, value);
        if (field->value() != value) field->setValue(value);
        ClearDiffering(field);
    } else if (numbers_.value(field) != value && Mark(field)) {
        ShowDiffering(field);
    }
}

void TFieldFiller::Check(QCheckBox* field, bool value) {
    if (first_) {
        numbers_.insert(field, value ? 1 : 0);
        // Tristate is switched off on the first element, so a box left grey by an earlier fill
        // goes back to two states.
        field->setTristate(false);
        field->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    } else if (numbers_.value(field) != (value ? 1 : 0) && Mark(field)) {
        // Grey only while the values differ: a click then ticks the box for all.
        field->setTristate(true);
        field->setCheckState(Qt::PartiallyChecked);
    }
}

void TFieldFiller::Combo(QComboBox* field, int index) {
    if (first_) {
        numbers_.insert(field, index);
        field->setCurrentIndex(index);
    } else if (numbers_.value(field) != index && Mark(field)) {
        // Index -1 leaves the list with no current entry, which is the differing look. A first
        // index of -1, such as an unknown code, shows the same empty list.
        field->setCurrentIndex(-1);
    }
}

void TFieldFiller::Colour(TColourBox* field, TColor value) {
    if (first_) {
        // The colour is stored in the double map; any int32 value fits in a double exactly.
        numbers_.insert(field, value);
        field->SetColour(value);
    } else if (numbers_.value(field) != value && Mark(field)) {
        field->SetDiffering();
    }
}

void TFieldFiller::Memo(QPlainTextEdit* field, const QString& value) {
    if (first_) {
        texts_.insert(field, value);
        if (field->toPlainText() != value) field->setPlainText(value);
        ClearDiffering(field);
    } else if (texts_.value(field) != value && Mark(field)) {
        ShowDiffering(field);
    }
}

void TFieldFiller::Mode(const std::vector<QAbstractButton*>& group, int value) {
    if (group.empty()) return;
    // The front button is the key for the whole group. A value outside 0 to size-1 leaves every
    // button unchecked on the first element.
    QWidget* key = group.front();
    if (first_) {
        numbers_.insert(key, value);
        for (int i = 0; i < int(group.size()); ++i)
            group[size_t(i)]->setChecked(i == value);
    } else if (numbers_.value(key) != value && Mark(key)) {
        for (QAbstractButton* b : group)
            b->setChecked(false);
    }
}

} // namespace velto
