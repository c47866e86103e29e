#pragma once
// The fields of the properties panel: what kind of field each control is (which decides when
// it applies what is typed), the colour box, and the filler that writes the values of the
// covered elements into the fields, marking those whose values differ.
#include "properties/number_entry.h"

#include <QFrame>
#include <QHash>
#include <QSet>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QAbstractButton;

namespace velto {

using TColor = int32_t;

// How a field applies its value.
enum class TFieldKind {
    Text,   // a text field: every change applies
    TextOnExit, // a text field applied when it is left after a change (the page name)
    Number, // a masked number field: applies when it is left (or Return is pressed)
    Spin,   // a spin edit: every change applies
    Check,  // a check box: every click applies
    Combo,  // a list box: every choice applies
    Memo,   // a multi-line text: every change applies
    Button, // a command: every click applies, each one its own undo step
    Mode,   // one of a group of mode buttons: every click applies
};

// Windows colour value 0x00BBGGRR <-> QColor.
QColor ToQColor(TColor colour);
TColor FromQColor(const QColor& colour);

// A colour box: shows a colour, or a light blue with "?" when the covered elements differ.
// A click with any mouse button asks for a new colour (the panel's P_FarbeMouseDown).
class TColourBox : public QFrame {
    Q_OBJECT
public:
    explicit TColourBox(const char* name, QWidget* parent = nullptr);
    TColor Colour() const { return colour_; }
    bool Differing() const { return differing_; }
    void SetColour(TColor colour);
    void SetDiffering();

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor colour_ = 0;
    bool differing_ = false;
};

// Writes the values of the covered elements into a category's fields: the first element sets
// every field; each further one marks the fields whose value differs (silver text, a grey check
// box, no list entry, a "?" colour box). Start() begins a fill, Next() moves to the next element.
class TFieldFiller {
public:
    explicit TFieldFiller(const TPanelScale& scale) : scale_(scale) {}

    void Start();
    void Next() { first_ = false; }
    bool First() const { return first_; }
    const TPanelScale& Scale() const { return scale_; }

    void Text(QLineEdit* field, const QString& value);
    // A length in drawing units, shown in scale units with two decimals.
    void Length(QLineEdit* field, double internal);
    // A number shown with up to decimals digits after the separator.
    void Number(QLineEdit* field, double value, int decimals);
    void Spin(QSpinBox* field, int value);
    void Check(QCheckBox* field, bool value);
    void Combo(QComboBox* field, int index);
    void Colour(TColourBox* field, TColor value);
    void Memo(QPlainTextEdit* field, const QString& value);
    // One of a group of mode buttons: checked when it stands for the value; differing values
    // leave every button of the group unchecked.
    void Mode(const std::vector<QAbstractButton*>& group, int value);

    // The fields marked as differing in this fill.
    bool IsDiffering(const QWidget* field) const { return differing_.contains(field); }

private:
    bool Mark(QWidget* field);
    TPanelScale scale_;
    bool first_ = true;
    QHash<const QWidget*, double> numbers_;
    QHash<const QWidget*, QString> texts_;
    QSet<const QWidget*> differing_;
};

// Back to the normal look of a field that showed differing values.
void ClearDiffering(QWidget* field);
// Silver text: the field keeps the first value of differing ones.
void ShowDiffering(QWidget* field);
// The background of a text field (the focus colour, a blink).
void SetFieldBase(QWidget* field, const QColor& colour);
// Selects the whole content of a line edit, spin edit or memo.
void SelectAllIn(QWidget* field);
// A line edit's text set only when it differs, so that the caret of a field being typed in
// stays where it is.
void SetFieldText(QLineEdit* field, const QString& text);

} // namespace velto
