// The command states after a selection change: which menu entries and tool buttons are enabled,
// visible and captioned for the selection of the current page.
#include "app/main_window.h"

#include "app/schematic_tools.h"
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/clipboard_access.h"
#include "editor/editor.h"
#include "editor/selection_commands.h"
#include "editor/undo_history.h"
#include "model/bauteil.h"

#include <QAction>
#include <QMimeData>
#include <initializer_list>
#include <unordered_set>

namespace velto {
namespace {

// The counts the states depend on.
struct TSelectionCounts {
    int N = 0; // elements of the page's list
    int S = 0; // elements of the selection list
    int T = 0; // selected elements of the page's list itself
    int G = 0; // selected groups among them
    int L = 0; // highlighted magnet lines
    // Assigned from the page's form-sheet block end; it is only tested for being above zero, which
    // enables saving the background.
    int F = 0; // form-sheet elements
    // Among the selected elements, looking into groups but not into components:
    int C = 0;                 // components
    int P = 0;                 // parents among them
    int R = 0;                 // components that are not parents
    // Also counts components that have no parent at all; this is the number shown in the
    // library-copy caption.
    int U = 0;                 // components without a selected parent
    bool WithChildren = false; // some selected component has a selected parent
    bool Polyline = false, Polygon = false, Bezier = false, Circle = false, Rectangle = false;
    bool OnlyOneComponent = false; // the selection is exactly one component
    TDimensionFixState Dimensions;
};

// Sums both orientations, so one highlighted vertical line and two horizontal ones give 3.
int HighlightedMagnetLines(const TMagnetLineMarks& marks) {
    return int(marks.Highlighted(TMagnetOrientation::Vertical).size() +
               marks.Highlighted(TMagnetOrientation::Horizontal).size());
}

// The set of selected components comes from the same query result, so a parent counts as selected
// only if it is itself a selected component found by the query. Example: a parent with no parent
// and one of its children, both selected, give C=2, P=1, R=1, U=1 and WithChildren true.
void CountComponents(const TPage& page, TSelectionCounts& c) {
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.SelectedOnly = true;
    const std::vector<TElement*> components = page.ElementsOfKinds(query);
    const std::unordered_set<const TElement*> selected(components.begin(), components.end());
    for (const TElement* e : components) {
        const auto* component = dynamic_cast<const TBauteil*>(e);
        // Elements of the component kind that are not a TBauteil are skipped and add to no count.
        if (!component) continue;
        ++c.C;
        if (component->IsParent)
            ++c.P;
        else
            ++c.R;
        const TBauteil* parent = component->Parent();
        if (parent && selected.count(parent))
            c.WithChildren = true;
        else
            ++c.U;
    }
}

// Only raises flags, so several elements of one kind have the same effect as one.
void CountKinds(const TPage& page, TSelectionCounts& c) {
    TElementQuery query;
    query.Kinds = KindSet({kindPolyLine, kindPolygon, kindBezier, kindKreis, kindRechteck});
    query.IntoGroups = true;
    query.SelectedOnly = true;
    for (const TElement* e : page.ElementsOfKinds(query)) {
        switch (e->Kind) {
        case kindPolyLine:
            c.Polyline = true;
            break;
        case kindPolygon:
            c.Polygon = true;
            break;
        case kindBezier:
            c.Bezier = true;
            break;
        case kindKreis:
            c.Circle = true;
            break;
        case kindRechteck:
            c.Rectangle = true;
            break;
        default:
            break;
        }
    }
}

TSelectionCounts CountSelection(const TEditor& editor) {
    const TPage& page = editor.Page();
    TSelectionCounts c;
    c.N = page.ElementCount();
    const std::vector<TElement*> selection = page.SelectedElements();
    c.S = int(selection.size());
    // T walks only the page's top-level list. An element selected inside a group adds to S but not
    // to T.
    for (const TElementPtr& e : page.Elements()) {
        if (!e->Selected) continue;
        ++c.T;
        if (e->Kind == kindGruppe) ++c.G;
    }
    c.L = HighlightedMagnetLines(editor.MagnetMarks);
    c.F = page.FormSheetBlockEnd();
    CountComponents(page, c);
    CountKinds(page, c);
    // The S == 1 test runs first, so front() is only reached when the selection holds exactly one
    // element.
    c.OnlyOneComponent = c.S == 1 && selection.front()->Kind == kindBauteil;
    c.Dimensions = SelectedDimensionsState(page);
    return c;
}

// Whether the clipboard holds something to paste: the private element format, a picture or text.
// One attempt only: a busy clipboard leaves paste disabled until the next change.
bool ClipboardHasContent(TClipboardAccess* access) {
    // The clipboard is opened once. If opening fails the result is false, and paste stays disabled
    // until the next clipboard change calls the state update again.
    TClipboardEnv env;
    env.Clipboard = access;
    TClipboardAccess& clipboard = env.Access();
    if (!clipboard.Open()) return false;
    const QMimeData* mime = clipboard.MimeData();
    // A null MIME object counts as an empty clipboard.
    const bool has = mime && (mime->hasFormat(QLatin1String(kVeltoMimeType)) || mime->hasImage() ||
                              mime->hasText());
    clipboard.Close();
    return has;
}

} // namespace

// Returns early while the current editor is building an element by several clicks, so every
// command keeps the state it had before. With no current editor the counts stay at zero, which
// disables or hides everything that depends on a selection, contents, components or dimensions.
void TForm1::UpdateCommandStates() {
    const TEditor* editor = CurrentEditor();
    // Nothing changes while an element is being built by several clicks.
    if (editor && editor->Creating) return;
    const TSelectionCounts c = editor ? CountSelection(*editor) : TSelectionCounts{};
    const bool componentPage = editor && editor->ComponentEditing();

    // Names without a registered command are passed over without notice, in both helpers.
    const auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            if (QAction* a = Command(QString::fromLatin1(name))) a->setEnabled(on);
    };
    const auto show = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            if (QAction* a = Command(QString::fromLatin1(name))) a->setVisible(on);
    };

    enable({"TB_Cut",
            "Ausschneiden1",
            "Ausschneiden2",
            "TB_Copy",
            "Kopieren1",
            "Kopieren2",
            "TB_Duplizieren",
            "Duplizieren1",
            "Duplizieren2",
            "TB_NachVorn",
            "Nachvornestellen1",
            "Nachvornestellen2",
            "TB_NachHinten",
            "Nachhintenstellen1",
            "Nachhintenstellen2",
            "TB_Rotieren",
            "Rotieren1",
            "Rotieren2",
            "Rotieren3",
            "Skalieren1",
            "Skalieren2",
            "TB_SpiegelnH",
            "Horizontalspiegeln1",
            "Horizontalspiegeln2",
            "TB_SpiegelnV",
            "Vertikalspiegeln1",
            "Vertikalspiegeln2",
            "AmRasterausrichten1",
            "Eigenschaften1",
            "ZoommarkierteElemente1",
            "Einfrben1",
            "Strichstaerkeveraendern1"},
           c.S > 0);
    // Delete also works with an empty selection when magnet lines are highlighted.
    enable({"TB_Delete", "Loeschen1", "Lschen1"}, c.S > 0 || c.L > 0);
    enable({"Allesmarkieren1", "BitmapExport1", "Zwischenablage1", "ZoomElemente1"}, c.N > 0);
    // Grouping needs at least two selected top-level elements. Elements that are selected only
    // inside groups do not count.
    enable({"TB_GruppEin", "Gruppebilden1", "Gruppebilden2"}, c.T > 1);
    enable({"TB_GruppAus", "Gruppeauflsen1", "Gruppeauflsen2"}, c.G > 0);
    enable({"ConvertToBezier"}, c.Polyline);
    enable({"ConvertToPolygon"}, c.Polyline || c.Circle || c.Rectangle);
    enable({"ConvertToPolyline"}, c.Polygon || c.Bezier || c.Circle);
    enable({"TB_Paste", "Einfuegen1", "Einfgen1"}, ClipboardHasContent(ClipboardAccess));
    // The undo states are updated first, then the undo and redo tool buttons are set directly from
    // the current editor's history.
    UpdateUndoStates();
    enable({"TB_Undo"}, editor && editor->UndoHistory().CanUndo());
    enable({"TB_Redo"}, editor && editor->UndoHistory().CanRedo());
    // The form-sheet button's check is only touched when it is checkable.
    if (QAction* a = Command(QStringLiteral("TB_Formblatt")); a && a->isCheckable())
        a->setChecked(editor && editor->FormSheetEditing());

    // Components.
    QString copyCaption =
        c.U == 1 ? GetText(2031)
                 : GetText(2030) + QStringLiteral(" [") + QString::number(c.U) + QLatin1Char(']');
    // The caption starts with text 2031 when exactly one component is counted in U, otherwise with
    // text 2030 and the count in brackets. For example, U=3 gives text 2030 followed by " [3]".
    // Text 2033 is added when a child is selected together with its parent, and text 2032 always
    // ends the caption.
    if (c.WithChildren) copyCaption += QLatin1Char(' ') + GetText(2033);
    copyCaption += QLatin1Char(' ') + GetText(2032);
    for (const char* name : {"BauteilBiboCopy", "BauteilBiboCopy2"})
        if (QAction* a = Command(QString::fromLatin1(name))) a->setText(copyCaption);
    // The first library-copy command is enabled or disabled, while the second one is shown or
    // hidden under the same condition.
    enable({"BauteilBiboCopy"}, c.U >= 1 && !componentPage);
    show({"BauteilBiboCopy2"}, c.U >= 1 && !componentPage);
    show({"AlsGruppeKopieren"}, c.S >= 1 && !c.OnlyOneComponent && !componentPage);
    show({"SetzeParent1"}, c.R >= 1 && !componentPage);
    show({"ZeigeChilds", "Kontaktspiegel1"}, c.P == 1 && !componentPage);
    // Enabled when the selection holds something other than components, or more than one
    // component. S=1 with C=1 stays disabled. Because C looks into groups, one selected group
    // holding two components (S=1, C=2) enables it.
    enable({"Bauteilerstellen1"}, c.C < c.S || c.C > 1);
    // Text 1602 is used for zero or one component, text 1603 for two or more.
    if (QAction* a = Command(QStringLiteral("Bauteilauflsen1")))
        a->setText(GetText(c.C < 2 ? 1602 : 1603));
    enable({"Bauteilauflsen1"}, c.C > 0);

    // Alignment.
    enable({"TB_Ausrichten", "Obenausrichten1", "Untenausrichten1", "Linksausrichten1",
            "Rechtsausrichten1", "Horizontalzentrieren1", "Vertikalzentrieren1"},
           c.S > 1);
    // Distributing needs at least three selected elements, while aligning needs two.
    enable({"Horizontalverteilen1", "Vertikalverteilen1"}, c.S > 2);
    enable({"Hintergrundspeichern1"}, c.F > 0);

    // Dimensions.
    enable({"M_BemFixieren"}, c.Dimensions.CanFix);
    enable({"M_BemFixierenAufheben"}, c.Dimensions.CanUnfix);
    // Both dimension entries are hidden unless fixing or unfixing applies to the selection.
    show({"M_BemFixieren", "M_BemFixierenAufheben"}, c.Dimensions.CanFix || c.Dimensions.CanUnfix);
    // The schematic tools update their own states last, once all commands above have been set.
    if (schematic_) schematic_->UpdateStates();
}

} // namespace velto
