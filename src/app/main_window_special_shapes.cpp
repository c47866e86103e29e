// The special-shape menu of the tool column: choosing a shape (and, for the polygon, star, grid
// and wave, its parameters) before the special-shape tool draws it.
#include "app/main_window.h"

#include "app/stock_shape_dlg.h"
#include "app/tool_column.h"
#include "base/translation_table.h"
#include "editor/editor.h"
#include "editor/stock_shapes.h"

#include <QAction>
#include <QMenu>

namespace velto {
namespace {

struct TShapeEntry {
    int Tag;
    const char* Name;
    int Message;
};

constexpr TShapeEntry kShapeEntries[] = {
    {shapePolygon, "Vieleck1", 2820},
    {shapeStar, "Stern1", 2821},
    {shapeGrid, "Gitter1", 2822},
    {shapeWave, "Schwingung1", 2823},
    {shapeCurlyBracket, "GeschweifteKlammer1", 2824},
    {shapeBracket, "Klammer1", 2825},
    {shapeTriangle, "Dreieck1", 2826},
    {shapeRightTriangle, "DreieckRechtwinklig1", 2827},
    {shapeQuadrilateral, "N4Eck1", 2828},
    {shapeRhombus, "Raute1", 2829},
    {shapeParallelogram, "Parallelogramm1", 2830},
    {shapeHexagon, "N6Eck1", 2831},
    {shapeOctagon, "N8Eck1", 2832},
    {shapeArrowHorizontal, "Pfeilwaagerecht1", 2833},
    {shapeArrowVertical, "Pfeilsenkrecht1", 2834},
    {shapeSpeechBubble, "Sprechblase1", 2835},
    {shapeLightning, "Blitz1", 2836},
};

} // namespace

void TForm1::BuildSpecialShapeMenu() {
    for (const TShapeEntry& entry : kShapeEntries) {
        // The four shapes with parameters come first, apart from the fixed ones.
        if (entry.Tag == kFirstFixedShape) Pop_Spezialformen->addSeparator();
        QAction* a = Pop_Spezialformen->addAction(GetText(entry.Message));
        a->setObjectName(QString::fromLatin1(entry.Name));
        a->setData(entry.Tag);
        connect(a, &QAction::triggered, this, [this, tag = entry.Tag] { Pop_SpezialformClick(tag); });
    }
    // The tool button opens the menu on every click; the tool itself is chosen by the click.
    connect(TB_Spezialform, &QAbstractButton::clicked, this,
            [this] { ShowModeMenu(TB_Spezialform, Pop_Spezialformen); });
}

void TForm1::Pop_SpezialformClick(int tag) {
    TSpecialShapeChoice& choice = CurrentSpecialShape();
    TEditor* editor = CurrentEditor();
    if (tag >= shapePolygon && tag <= shapeWave) {
        TVieleckDlg dialog(this);
        dialog.SetParams(choice.Params, tag - 1);
        if (RunDialog(dialog) != QDialog::Accepted) {
            // Nothing chosen: back to the select tool, the shape stays as it was.
            if (editor) EditorToolFinished(editor);
            return;
        }
        choice.Params = dialog.Params();
        choice.Params.Clamp();
        choice.Type = dialog.PageIndex() + 1;
    } else {
        choice.Type = tag;
    }
    if (editor && editor->Mode() != TToolMode::SpecialShape) editor->SetMode(TToolMode::SpecialShape);
}

} // namespace velto
