/*
 * Builds one collapsible section of the properties panel: a checkable header button over a body
 * widget that holds a three-column grid of label, field and an extra widget such as a unit label.
 * Subclass constructors call the Add* helpers. Each helper creates its widget as a child of the
 * body, places it through AddRow and registers it with the shared TFieldRegistry. Widgets given a
 * message are recorded for Retranslate, and each row's widgets are recorded for SetRowVisible.
 */
#include "properties/category.h"

#include "base/translation_table.h"
#include "model/element.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {
namespace {

constexpr int kComboMinimumCharacters = 6;

} // namespace

TPropertyCategory::TPropertyCategory(TCategoryId id, const char* name, int caption,
                                     TKindMask covers, TFieldRegistry& fields, QWidget* parent)
    : QWidget(parent), id_(id), caption_(caption), covers_(covers), fields_(fields) {
    setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 2);
    column->setSpacing(0);
    header_ = new QToolButton(this);
    header_->setObjectName(objectName() + QStringLiteral("_Header"));
    header_->setCheckable(true);
    // The header's checked state is the open state: checked means expanded, so Collapsed and
    // SetCollapsed just invert it.
    header_->setChecked(true);
    header_->setArrowType(Qt::DownArrow);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setAutoRaise(true);
    header_->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; }"));
    column->addWidget(header_);
    body_ = new QWidget(this);
    grid_ = new QGridLayout(body_);
    grid_->setContentsMargins(8, 2, 4, 2);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);
    // Only column 1 stretches, so fields take the spare width while labels and unit labels keep
    // their natural size.
    grid_->setColumnStretch(1, 1);
    column->addWidget(body_);
    // CP_PanelCollapse / CP_PanelExpand
    connect(header_, &QToolButton::toggled, this, [this](bool open) {
        // The body is hidden rather than removed, so its fields stay registered and keep their
        // values while collapsed.
        body_->setVisible(open);
        header_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
}

bool TPropertyCategory::Covers(const TElement& element) const {
    // Kinds of 16 and above are never covered; below that, the kind's bit must be set in the mask
    // given to the constructor.
    return element.Kind < 16 && (covers_ & KindBit(element.Kind));
}

void TPropertyCategory::Retranslate() {
    // Only labels and buttons (check boxes, push and tool buttons) get their text reset, and a
    // recorded widget of any other type is skipped. The suffix is appended after translating, so
    // it stays untranslated.
    for (const TTranslated& t : translated_) {
        const QString text = GetText(t.Message) + t.Suffix;
        if (auto* label = qobject_cast<QLabel*>(t.Widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(t.Widget))
            button->setText(text);
    }
    UpdateCaption();
}

QString TPropertyCategory::CaptionText() const {
    if (IsPageCategory()) return GetText(caption_);
    // For element categories the count follows the message: message text T with Counter 3 gives "T
    // -  [3]". Page categories show the bare message.
    return GetText(caption_) + QStringLiteral("  -  [") + QString::number(Counter) +
           QLatin1Char(']');
}

void TPropertyCategory::UpdateCaption() {
    header_->setText(CaptionText());
}

QString TPropertyCategory::Caption() const {
    return header_->text();
}

bool TPropertyCategory::Collapsed() const {
    return !header_->isChecked();
}

void TPropertyCategory::SetCollapsed(bool collapsed) {
    header_->setChecked(!collapsed);
}

bool TPropertyCategory::Owns(const QObject* sender) const {
    // Walks up from sender through its parents. Every Add* field descends from the body, even when
    // it is placed inside an intermediate row widget. The header does not descend from the body,
    // so clicks on it are never owned.
    for (const QObject* o = sender; o; o = o->parent())
        if (o == body_) return true;
    return false;
}

int TPropertyCategory::AddRow(QWidget* label, QWidget* field, QWidget* extra) {
    // Row indices count AddRow calls, so the third call returns 2. A call with all three widgets
    // null still uses up an index.
    const int row = int(rows_.size());
    std::vector<QWidget*> widgets;
    if (label) {
        grid_->addWidget(label, row, 0);
        widgets.push_back(label);
    }
    if (field) {
        // A field without a label takes both columns.
        if (label)
            grid_->addWidget(field, row, 1);
        else
            grid_->addWidget(field, row, 0, 1, 2);
        widgets.push_back(field);
    }
    if (extra) {
        grid_->addWidget(extra, row, 2);
        widgets.push_back(extra);
    }
    // Only the non-null widgets are kept, so SetRowVisible touches exactly what was placed.
    rows_.push_back(std::move(widgets));
    return row;
}

void TPropertyCategory::SetRowVisible(int row, bool visible) {
    if (row < 0 || row >= int(rows_.size())) return;
    for (QWidget* w : rows_[size_t(row)])
        w->setVisible(visible);
}

void TPropertyCategory::Translate(QWidget* widget, int message, const QString& suffix) {
    translated_.push_back({widget, message, suffix});
}

QLabel* TPropertyCategory::Label(int message, const QString& suffix) {
    auto* label = new QLabel(body_);
    // A message of 0 or below makes a label without text that is never retranslated, and the
    // caller may set its text directly.
    if (message > 0) Translate(label, message, suffix);
    return label;
}

QLabel* TPropertyCategory::UnitLabel(QLabel* label, const QString& text) {
    if (label) label->setText(text);
    return label;
}

QLineEdit* TPropertyCategory::AddNumber(const char* name, int label, TNumberRule rule,
                                        QLabel** unit) {
    auto* field = new QLineEdit(body_);
    field->setObjectName(QString::fromLatin1(name));
    field->setAlignment(Qt::AlignRight);
    // The unit label is created even when the caller does not ask for it, so every number row
    // fills column 2.
    auto* unitLabel = new QLabel(body_);
    if (unit) *unit = unitLabel;
    AddRow(Label(label), field, unitLabel);
    fields_.RegisterField(field, TFieldKind::Number, rule);
    return field;
}

QLineEdit* TPropertyCategory::AddText(const char* name, int label) {
    auto* field = new QLineEdit(body_);
    field->setObjectName(QString::fromLatin1(name));
    // A label of 0 or below gives no label widget, so the field spans columns 0 and 1.
    AddRow(label > 0 ? Label(label) : nullptr, field);
    fields_.RegisterField(field, TFieldKind::Text);
    return field;
}

QSpinBox* TPropertyCategory::AddSpin(const char* name, int label, int minimum, int maximum,
                                     QLabel** unit) {
    auto* field = new QSpinBox(body_);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(minimum, maximum);
    auto* unitLabel = new QLabel(body_);
    if (unit) *unit = unitLabel;
    AddRow(Label(label), field, unitLabel);
    fields_.RegisterField(field, TFieldKind::Spin);
    return field;
}

QCheckBox* TPropertyCategory::AddCheck(const char* name, int message, TColourBox** colour,
                                       const char* colourName) {
    auto* field = new QCheckBox(body_);
    field->setObjectName(QString::fromLatin1(name));
    // The check box carries its own translated text, so it is placed without a label and spans the
    // first two columns.
    if (message > 0) Translate(field, message);
    TColourBox* box = nullptr;
    if (colour) {
        // The colour box is optional. When requested, it fills column 2 and is registered as a
        // colour, not as a field.
        box = new TColourBox(colourName, body_);
        *colour = box;
        fields_.RegisterColour(box);
    }
    AddRow(nullptr, field, box);
    fields_.RegisterField(field, TFieldKind::Check);
    return field;
}

QComboBox* TPropertyCategory::AddCombo(const char* name, int label, const QStringList& items) {
    auto* field = new QComboBox(body_);
    field->setObjectName(QString::fromLatin1(name));
    // Long entries (font names) must not widen the panel beyond its dock.
    field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    field->setMinimumContentsLength(kComboMinimumCharacters);
    field->addItems(items);
    AddRow(label > 0 ? Label(label) : nullptr, field);
    fields_.RegisterField(field, TFieldKind::Combo);
    return field;
}

TColourBox* TPropertyCategory::AddColour(const char* name, int label) {
    auto* box = new TColourBox(name, body_);
    AddRow(Label(label), box);
    fields_.RegisterColour(box);
    return box;
}

QPushButton* TPropertyCategory::AddButton(const char* name, int message) {
    auto* button = new QPushButton(body_);
    button->setObjectName(QString::fromLatin1(name));
    if (message > 0) Translate(button, message);
    AddRow(nullptr, button);
    fields_.RegisterField(button, TFieldKind::Button);
    return button;
}

QToolButton* TPropertyCategory::ModeButton(const char* name, int message) {
    auto* button = new QToolButton(body_);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    // The buttons are checkable but not auto-exclusive, so checking one never unchecks its
    // siblings by itself.
    button->setAutoExclusive(false);
    if (message > 0) Translate(button, message);
    // The button is registered but placed in no row, so the caller must add it to a layout itself.
    fields_.RegisterField(button, TFieldKind::Mode);
    return button;
}

} // namespace velto
