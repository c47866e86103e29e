#pragma once
// TEigenschaftenPanel: the properties panel. It shows the properties of the selected elements of
// a page (or of a tool's template in presets mode, or of the page itself when nothing is
// selected) as a column of collapsible categories, and applies a change of any field at once to
// every selected element the field applies to. The categories are in files of their own
// (category_registry.h); this class runs the selection analysis and the edit cycle:
//
//   field gets the focus  -> the first change afterwards records one undo step
//   text, check, list, spin -> applied on every change
//   number fields          -> applied when left (or on Return); unreadable text is restored
//   Esc                    -> the fields show the values again, nothing is applied
//
// The panel keeps pointers to the elements it shows only until the next SetSelection or
// ForceRefresh; it never uses them when they are no longer on the shown page.
#include "properties/category.h"
#include "properties/selection_analysis.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QTreeWidget;

namespace velto {

class TEditor;
class TElement;
struct TPageProperties;

// Where the shown elements come from.
struct TPanelMode {
    bool Presets = false;   // the template of a tool (presets for new elements)
    int PresetTitle = 0;    // in presets mode: the message of the tool's name
    bool Library = false;   // components of the library panel under edit
    bool ComponentPage = false; // the component editor's page is shown
    friend bool operator==(const TPanelMode&, const TPanelMode&) = default;
};

// What the panel asks of the main window.
struct TPanelHooks {
    // Before the first change after a field got the focus (not in presets or library mode): the
    // page editor records one undo step.
    std::function<void()> BeforeFirstChange;
    // Elements were changed: repaint them; geometry: they moved or changed size (handles).
    std::function<void(bool geometry)> ElementsChanged;
    // A field of the page, scale or form-sheet categories changed: apply the page properties.
    std::function<void(const TPageProperties& page)> PageChanged;
    // A library component under edit was changed.
    std::function<void()> LibraryChanged;
    // After every change (the presets take the template's values; the document is modified).
    std::function<void()> AfterChange;
    // A command of a category button (see TPropertyCategory::CommandRequested).
    std::function<void(const QString& command, QWidget* source)> Command;
    // Whether Command runs this command; buttons of commands it does not run stay hidden.
    std::function<bool(const QString& command)> RunsCommand;
    // In library mode: the library page's elements (automatic numbering counts them).
    std::function<const TElementList*()> LibraryElements;
    // The colour dialog (tests put their own); false when cancelled.
    std::function<bool(QColor& colour)> ChooseColour;
    // Return in the text field: typing is finished (the page editor takes the focus again).
    std::function<void()> TypingFinished;
    // The shown elements are no longer on the page, or the panel was shown again after a
    // forced refresh: the main window hands the selection again.
    std::function<void()> SelectionGone;
};

class TEigenschaftenPanel : public QWidget, public TFieldRegistry {
    Q_OBJECT
public:
    explicit TEigenschaftenPanel(QWidget* parent = nullptr);
    ~TEigenschaftenPanel() override;

    TPanelHooks Hooks;

    // The page editor whose page holds the shown elements (null: none).
    void SetEditor(TEditor* editor);
    TEditor* Editor() const;
    // The page scale lengths are shown in.
    void SetScale(const TPanelScale& scale);
    const TPanelScale& Scale() const { return scale_; }
    // The page's properties, shown when nothing is selected.
    void SetPageProperties(const TPageProperties& page);
    const TPageProperties& PageProperties() const { return *page_; }

    // Analyses the selection and shows it. The same elements in the same order and mode as
    // last time change nothing (typed, not yet applied text stays), unless a forced refresh is
    // pending.
    void SetSelection(const std::vector<TElement*>& selection, const TPanelMode& mode = {});
    // Reads the values of the shown elements again.
    void Refresh();
    // The next SetSelection rebuilds the panel; the shown elements are forgotten at once. For
    // undo, redo, page switches, loaded files and pages: the old elements may be gone.
    void ForceRefresh();

    const TPanelMode& Mode() const { return mode_; }
    const TSelectionAnalysis& Analysis() const { return analysis_; }
    TPropertyCategory* Category(TCategoryId id) const;
    bool CategoryVisible(TCategoryId id) const;
    const std::vector<TPropertyCategory*>& Categories() const { return categories_; }

    // Gives the focus to the field typing goes to (the text field of a text, the memo of a text
    // frame) with its content selected; false when none is shown.
    bool FocusTypingField();
    // Scrolls the category into view.
    void ShowCategory(TCategoryId id);
    // The scale field blinks three times and stays marked until it gets the focus.
    void BlinkScaleField();
    // Collapsed categories by control name (settings section "Prop-Panel-Collapsed").
    QMap<QString, bool> CollapsedStates() const;
    void SetCollapsedStates(const QMap<QString, bool>& states);
    // Captions, hints and list entries from the translation table.
    void RetranslateCaptions();

    // The single change handler of all fields.
    void ApplyChange(QObject* sender);
    // A text field takes text as if it was typed after getting the focus (one undo step): what
    // a dialog opened from the field (the extended text dialog, a file choice) gives back. The
    // same text changes nothing.
    void TypeIntoField(QLineEdit* field, const QString& text);

    // TFieldRegistry
    void RegisterField(QWidget* field, TFieldKind kind, TNumberRule rule) override;
    void RegisterColour(TColourBox* box) override;
    bool RunsCommand(const QString& command) const override;

    QLabel* P_Defaultwerte = nullptr;
    QTreeWidget* LB_Multi = nullptr;
    QLabel* L_Elemente = nullptr;
    QWidget* PG_Eigenschaften = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A panel shown again after it was hidden asks for the selection anew.
    void showEvent(QShowEvent* event) override;

private:
    struct TField {
        TFieldKind Kind = TFieldKind::Text;
        TNumberRule Rule = TNumberRule::Plain;
    };

    void Rebuild();
    void Analyse();
    void ShowBanner();
    void FillKindList();
    void UpdateVisibility();
    void FillCategories();
    void LB_MultiSelect();
    TCategoryContext Context() const;
    TPropertyCategory* CategoryOf(const QObject* sender) const;
    bool ElementsAlive() const;
    void RecordUndoStep();
    // The edit cycle's handlers.
    void FirstEnter(QWidget* field);
    void ExitControl(QWidget* field);
    void EscPressed(QWidget* field);
    void P_FarbeMouseDown(TColourBox* box);

    std::vector<TPropertyCategory*> categories_;
    std::vector<bool> visible_;
    QScrollArea* scroll_ = nullptr;
    QHash<const QWidget*, TField> fields_;
    QPointer<TEditor> editor_;
    std::vector<TElement*> selection_; // compared with the next selection, never dereferenced
    TSelectionAnalysis analysis_;
    std::vector<TKindRow> rows_;
    TKindMask filter_ = 0;
    TPanelMode mode_;
    TPanelScale scale_;
    std::unique_ptr<TPageProperties> page_; // kept apart: the settings use the panel too
    bool singleGroup_ = false; // the selection is one group
    bool forced_ = true;
    bool firstChange_ = false;
    bool updating_ = false;
};

} // namespace velto
