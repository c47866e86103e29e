#pragma once
// TPropertyCategory: one collapsible category of the properties panel (a TCategoryPanel with
// its caption, its counter and its fields). Each category is a subclass in a file of its own:
// it makes its fields, fills them from the elements it covers, and writes a changed field into
// each element. The panel (properties_panel.h) runs the edit cycle around them.
#include "base/geometry.h"
#include "model/view_context.h"
#include "properties/category_visibility.h"
#include "properties/fields.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace velto {

class TElement;
struct TPageProperties;

// What a category sees of the panel while it fills and writes.
struct TCategoryContext {
    TPanelScale Scale;
    bool Presets = false;
    bool Library = false;
    TViewContext View;              // for bounds (positions, picture places)
    TRRect PageArea;                // the page in drawing units
    const std::vector<TElement*>* Applicable = nullptr; // every applicable element
    bool SingleGroup = false;       // the selection is exactly one group
    TKindMask Mask = 0;             // kinds of the applicable elements
};

// What writing a field into one element did.
struct TWriteResult {
    bool Changed = false;
    bool Geometry = false; // the element moved or changed its size
    bool Refill = false;   // nothing changed, but the fields show the values differently
    TWriteResult& operator|=(const TWriteResult& o) {
        Changed |= o.Changed;
        Geometry |= o.Geometry;
        Refill |= o.Refill;
        return *this;
    }
};

// The panel's side of the fields: how each field takes part in the edit cycle.
class TFieldRegistry {
public:
    virtual ~TFieldRegistry() = default;
    virtual void RegisterField(QWidget* field, TFieldKind kind,
                               TNumberRule rule = TNumberRule::Plain) = 0;
    virtual void RegisterColour(TColourBox* box) = 0;
};

class TPropertyCategory : public QWidget {
    Q_OBJECT
public:
    // name: the control name (CP_...); caption: the message of the caption; covers: the kinds
    // of element the category edits.
    TPropertyCategory(TCategoryId id, const char* name, int caption, TKindMask covers,
                      TFieldRegistry& fields, QWidget* parent = nullptr);

    TCategoryId Id() const { return id_; }
    // The number of applicable elements the category covers (shown in the caption).
    int Counter = 0;
    virtual bool Covers(const TElement& element) const;

    // Filling: BeginFill, then FillElement for each covered element in list order (the filler
    // knows whether it is the first), then EndFill.
    virtual void BeginFill(const TCategoryContext& ctx) {}
    virtual void FillElement(TFieldFiller& f, const TElement& element, const TCategoryContext& ctx) {}
    virtual void EndFill(TFieldFiller& f, const TCategoryContext& ctx) {}

    // Writing the value of sender: BeginWrite once, then Write into each covered element.
    virtual void BeginWrite(QObject* sender, const TCategoryContext& ctx) {}
    virtual TWriteResult Write(QObject* sender, TElement& element, const TCategoryContext& ctx) {
        return {};
    }

    // The page categories show the page instead of elements.
    virtual bool IsPageCategory() const { return false; }
    virtual void FillPage(const TPageProperties& page, const TPanelScale& scale) {}
    // Takes the value of sender into page; true when the page hook is to run.
    virtual bool WritePage(QObject* sender, TPageProperties& page) { return false; }

    // False for the fields whose first change records no undo step (they change no element).
    virtual bool RecordsUndo(QObject* sender) const { return !IsPageCategory(); }
    // The unit labels follow the page scale.
    virtual void ApplyUnits(const TPanelScale& scale) {}
    // The field typing goes to when a new element is made or its properties are asked for.
    virtual QWidget* TypingField() { return nullptr; }

    // Captions, labels and list entries from the translation table.
    virtual void Retranslate();
    // The caption text: message + "  -  [" + counter + "]" for element categories.
    virtual QString CaptionText() const;
    void UpdateCaption();
    QString Caption() const;

    bool Collapsed() const;
    void SetCollapsed(bool collapsed);
    // Whether sender is one of this category's fields.
    bool Owns(const QObject* sender) const;

signals:
    // A button that acts outside the panel (the align menu, the form-sheet generator, ...): the
    // panel hands the command name on to the main window.
    void CommandRequested(const QString& command, QWidget* source);

protected:
    // Rows of label and field; every Add* registers its field with the panel.
    int AddRow(QWidget* label, QWidget* field, QWidget* extra = nullptr);
    QLabel* Label(int message, const QString& suffix = {});
    QLineEdit* AddNumber(const char* name, int label, TNumberRule rule, QLabel** unit = nullptr);
    QLineEdit* AddText(const char* name, int label);
    QSpinBox* AddSpin(const char* name, int label, int minimum, int maximum,
                      QLabel** unit = nullptr);
    QCheckBox* AddCheck(const char* name, int message, TColourBox** colour = nullptr,
                        const char* colourName = nullptr);
    QComboBox* AddCombo(const char* name, int label, const QStringList& items = {});
    TColourBox* AddColour(const char* name, int label);
    QPushButton* AddButton(const char* name, int message);
    QToolButton* ModeButton(const char* name, int message);
    // A caption that is retranslated with the others.
    void Translate(QWidget* widget, int message, const QString& suffix = {});
    void SetRowVisible(int row, bool visible);
    // The row the last Add* made.
    int LastRow() const { return int(rows_.size()) - 1; }
    QLabel* UnitLabel(QLabel* label, const QString& text);

    QWidget* Body() const { return body_; }
    QGridLayout* Grid() const { return grid_; }
    TFieldRegistry& Fields() const { return fields_; }
    int CaptionMessage() const { return caption_; }

private:
    struct TTranslated {
        QWidget* Widget;
        int Message;
        QString Suffix;
    };
    TCategoryId id_;
    int caption_;
    TKindMask covers_;
    TFieldRegistry& fields_;
    QToolButton* header_ = nullptr;
    QWidget* body_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<std::vector<QWidget*>> rows_;
    std::vector<TTranslated> translated_;
};

} // namespace velto
