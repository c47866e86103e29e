// The edit cycle of the properties panel: how each kind of field takes part (focus, change,
// leaving, Esc, Return), the colour boxes, and the single change handler that writes a field
// into every applicable element with one undo step for the first change.
#include "properties/properties_panel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

namespace velto {
namespace {

const QColor kFocusColour(255, 255, 208);

bool IsTextInput(const QWidget* field) {
    return qobject_cast<const QLineEdit*>(field) || qobject_cast<const QAbstractSpinBox*>(field) ||
           qobject_cast<const QPlainTextEdit*>(field);
}

} // namespace

// ---- fields ---------------------------------------------------------------------------------

void TEigenschaftenPanel::RegisterField(QWidget* field, TFieldKind kind, TNumberRule rule) {
    fields_.insert(field, {kind, rule});
    field->installEventFilter(this);
    // The line edit inside a spin edit takes the focus and the keys in its place.
    for (QWidget* inner : field->findChildren<QLineEdit*>())
        inner->installEventFilter(this);
    switch (kind) {
    case TFieldKind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { ApplyChange(edit); });
        break;
    case TFieldKind::Number:
    case TFieldKind::TextOnExit:
        break; // applied when left (ExitControl)
    case TFieldKind::Spin:
        if (auto* spin = qobject_cast<QSpinBox*>(field))
            connect(spin, &QSpinBox::valueChanged, this, [this, spin] { ApplyChange(spin); });
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(field))
            connect(real, &QDoubleSpinBox::valueChanged, this, [this, real] { ApplyChange(real); });
        break;
    case TFieldKind::Check:
        if (auto* box = qobject_cast<QAbstractButton*>(field))
            connect(box, &QAbstractButton::clicked, this, [this, box] { ApplyChange(box); });
        break;
    case TFieldKind::Combo:
        if (auto* combo = qobject_cast<QComboBox*>(field))
            connect(combo, &QComboBox::activated, this, [this, combo] { ApplyChange(combo); });
        break;
    case TFieldKind::Memo:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { ApplyChange(memo); });
        break;
    case TFieldKind::Button:
    case TFieldKind::Mode:
        if (auto* button = qobject_cast<QAbstractButton*>(field))
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                // Each click of a command or mode button is a change of its own.
                firstChange_ = true;
                ApplyChange(button);
            });
        break;
    }
}

void TEigenschaftenPanel::RegisterColour(TColourBox* box) {
    fields_.insert(box, {TFieldKind::Button, TNumberRule::Plain});
    connect(box, &TColourBox::Clicked, this, [this, box] { P_FarbeMouseDown(box); });
}

bool TEigenschaftenPanel::RunsCommand(const QString& command) const {
    return Hooks.RunsCommand && Hooks.RunsCommand(command);
}

void TEigenschaftenPanel::TypeIntoField(QLineEdit* field, const QString& text) {
    if (!field || !fields_.contains(field) || field->text() == text) return;
    firstChange_ = true;
    field->setText(text);
    ApplyChange(field);
}

bool TEigenschaftenPanel::eventFilter(QObject* watched, QEvent* event) {
    // The field itself or the line edit inside it.
    auto* field = qobject_cast<QWidget*>(watched);
    auto it = field ? fields_.constFind(field) : fields_.constEnd();
    if (it == fields_.constEnd() && field && field->parentWidget()) {
        field = field->parentWidget();
        it = fields_.constFind(field);
    }
    if (it == fields_.constEnd()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        FirstEnter(field);
        break;
    case QEvent::FocusOut:
        if (IsTextInput(field)) SetFieldBase(field, palette().color(QPalette::Base));
        if (it->Kind == TFieldKind::Number || it->Kind == TFieldKind::TextOnExit)
            ExitControl(field);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // FirstMouseDown: a change by the mouse without a focus change is a change too.
        firstChange_ = true;
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            EscPressed(field);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (it->Kind == TFieldKind::Number || it->Kind == TFieldKind::TextOnExit)) {
            ExitControl(field);
            SelectAllIn(field);
            return true;
        }
        if (enter && it->Kind == TFieldKind::Text) {
            TPropertyCategory* category = CategoryOf(field);
            if (category && category->TypingField() == field && Hooks.TypingFinished) {
                Hooks.TypingFinished();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TEigenschaftenPanel::FirstEnter(QWidget* field) {
    firstChange_ = true;
    if (IsTextInput(field)) SetFieldBase(field, kFocusColour);
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field)) {
        // After the click that gave the focus has placed the caret.
        QPointer<QWidget> guard(field);
        QTimer::singleShot(0, this, [guard] {
            if (guard && guard->hasFocus()) SelectAllIn(guard);
        });
    }
}

void TEigenschaftenPanel::ExitControl(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    // A field left without typing applies nothing (a field of differing values stays so).
    if (!edit || !edit->isModified()) return;
    if (fields_.value(field).Kind == TFieldKind::TextOnExit) {
        edit->setModified(false);
        ApplyChange(edit);
        return;
    }
    const std::optional<double> value = ReadNumber(edit->text());
    if (!value) {
        // Text that is no number: the field shows the value again, nothing is applied.
        Refresh();
        return;
    }
    const double clamped = ClampNumber(*value, fields_.value(field).Rule, scale_.Factor);
    if (clamped != *value) edit->setText(FormatLength(clamped));
    edit->setModified(false);
    ApplyChange(edit);
}

void TEigenschaftenPanel::EscPressed(QWidget* field) {
    Refresh();
    SelectAllIn(field);
}

void TEigenschaftenPanel::P_FarbeMouseDown(TColourBox* box) {
    QColor colour = ToQColor(box->Colour());
    if (Hooks.ChooseColour) {
        if (!Hooks.ChooseColour(colour)) return;
    } else {
        colour = QColorDialog::getColor(colour, this);
        if (!colour.isValid()) return;
    }
    box->SetColour(FromQColor(colour));
    firstChange_ = true;
    ApplyChange(box);
}

// ---- the edit cycle -------------------------------------------------------------------------

TPropertyCategory* TEigenschaftenPanel::CategoryOf(const QObject* sender) const {
    for (TPropertyCategory* category : categories_)
        if (category->Owns(sender)) return category;
    return nullptr;
}

void TEigenschaftenPanel::RecordUndoStep() {
    if (!mode_.Presets && !mode_.Library && Hooks.BeforeFirstChange) Hooks.BeforeFirstChange();
}

void TEigenschaftenPanel::ApplyChange(QObject* sender) {
    if (updating_) return;
    TPropertyCategory* category = CategoryOf(sender);
    if (!category) return;
    if (category->IsPageCategory()) {
        // The page is edited only while no element is shown.
        if (!analysis_.Applicable.empty()) return;
        firstChange_ = false;
        if (category->WritePage(sender, *page_) && Hooks.PageChanged) Hooks.PageChanged(*page_);
        if (Hooks.AfterChange) Hooks.AfterChange();
        return;
    }
    if (analysis_.Applicable.empty()) return;
    if (!ElementsAlive()) {
        // Never touch elements of an earlier selection.
        ForceRefresh();
        if (Hooks.SelectionGone) Hooks.SelectionGone();
        return;
    }
    if (firstChange_) {
        firstChange_ = false;
        if (category->RecordsUndo(sender)) RecordUndoStep();
    }
    const TCategoryContext ctx = Context();
    category->BeginWrite(sender, ctx);
    TWriteResult result;
    for (TElement* element : analysis_.Applicable)
        if (category->Covers(*element)) result |= category->Write(sender, *element, ctx);
    if (result.Changed) {
        if (Hooks.ElementsChanged) Hooks.ElementsChanged(result.Geometry);
        if (mode_.Library && Hooks.LibraryChanged) Hooks.LibraryChanged();
    }
    if (result.Changed || result.Refill) Refresh();
    if (Hooks.AfterChange) Hooks.AfterChange();
}

} // namespace velto
