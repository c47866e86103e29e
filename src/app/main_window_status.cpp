// The main window's answers to the page editor: status-bar texts, the rulers with their pointer
// marks, and the page origin moved with the corner button or put on a page corner.
#include "app/main_window.h"

#include "base/translation_table.h"
#include "document/document.h"
#include "editor/editor.h"
#include "editor/origin_button.h"
#include "editor/ruler.h"
#include "editor/scroll_box.h"
#include "render/grid.h"
#include "render/status_texts.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace velto {
namespace {

const QString kNoChange = QStringLiteral("nc");
// The origin follows the pointer only when it moves it by more than this (drawing units).
constexpr float kOriginTolerance = 0.05f;

// Grid steps of the grid menu in tenths of a millimetre; 0 is "...".
constexpr int kGridTags[] = {1, 2, 5, 10, 20, 25, 50, 100, 0};
constexpr double kMinGridMm = 0.1;
constexpr double kMaxGridMm = 20.0;

} // namespace

void TForm1::EditorStatus(const TEditorStatus& status) {
    // Pages that are not shown keep their news to themselves.
    if (sender() && sender() != CurrentEditor()) return;
    const std::pair<QLabel*, const QString*> texts[] = {
        {L_KX, &status.X}, {L_KY, &status.Y}, {L_DX, &status.DX}, {L_DY, &status.DY}};
    for (const auto& [label, text] : texts)
        if (*text != kNoChange) label->setText(*text);
    if (status.DY != kNoChange) {
        const bool distances = !status.DY.isEmpty() && !status.DY.contains(QChar(0x00B0)) &&
                               !status.DY.contains(QLatin1Char('%'));
        Label3->setVisible(distances);
        Label4->setVisible(distances);
    }
    L_Zoomfaktor->setText(GetText(5071) + ZoomFactorText(status.Zoom));
    PB_Horz->SetPointer(status.Pixel);
    PB_Vert->SetPointer(status.Pixel);
}

void TForm1::EditorScrolled(bool horizontal, bool vertical) {
    if (qobject_cast<TEditor*>(sender()) && sender() != CurrentEditor()) return;
    if (horizontal) PB_Horz->update();
    if (vertical) PB_Vert->update();
}

void TForm1::UpdateStatusTexts() {
    const TEditor* editor = CurrentEditor();
    if (!editor) return;
    const TPage& page = editor->Page();
    L_Zoomfaktor->setText(GetText(5071) + ZoomFactorText(editor->GetZoom()));
    L_Raster->setText(GetText(5003) +
                      GridStepText(page.GridStep, page.ScaleFactor, page.LengthUnitName()));
    L_Massstab->setText(ScaleText(page.ScaleFactor));
    L_Einheit->setText(page.LengthUnitName());
    PB_Horz->update();
    PB_Vert->update();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == L_Zoomfaktor || watched == L_Raster) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == L_Zoomfaktor)
            L_ZoomfaktorClick();
        else if (Popup_Raster && CurrentEditor())
            Popup_Raster->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // Esc on the component editor's page, with the select tool and no drag: Cancel. The page
    // is closed after the key event is done with it.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        TEditor* editor = CurrentEditor();
        if (editor && watched == editor && editor->ComponentEditing() &&
            editor->Mode() == TToolMode::Select && !editor->LeftDown) {
            QTimer::singleShot(0, this, [this] { B_BTEditorCancelClick(); });
            return true;
        }
    }
    if (ChromeEventFilter(watched, event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

// Asks for the zoom as the status bar shows it (zoom * 3.33) and zooms about the middle of the
// view.
void TForm1::L_ZoomfaktorClick() {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    bool ok = false;
    const double shown =
        QInputDialog::getDouble(this, QStringLiteral("Velto"), GetText(5026),
                                editor->GetZoom() * kZoomDisplayFactor, 0.17, 99.9, 2, &ok);
    if (!ok) return;
    const QSize client = ScrollBox_Editor->ClientSize();
    const QPoint middle = QPoint(client.width() / 2, client.height() / 2) - editor->pos();
    editor->ZoomAt(editor->PixelToDrawing(middle), false, float(shown / kZoomDisplayFactor));
    UpdateStatusTexts();
}

// ---- origin -------------------------------------------------------------------------------

void TForm1::SetOrigin(TRPoint origin) {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    editor->Page().Origin = origin;
    editor->update();
    PB_Horz->update();
    PB_Vert->update();
    L_DX->clear();
    L_DY->clear();
}

void TForm1::ShowOriginLabels() {
    const TEditor* editor = CurrentEditor();
    if (!editor) return;
    const TRPoint o = editor->Page().Origin;
    L_DX->setText(QStringLiteral("dX: ") + QLocale().toString(o.X / 10.0, 'f', 1));
    L_DY->setText(QStringLiteral("dY: ") + QLocale().toString(o.Y / 10.0, 'f', 1));
}

void TForm1::SB_NullpunktDragStart() {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    // As after a finished tool: the select tool, with the hints for Ctrl and Alt.
    editor->SetMode(TToolMode::Select);
    // The drag snaps like the drawing cursor, which is shown while it lasts.
    editor->SnapCursorForced = true;
    SetKeyHints(1, 0, 1);
    ShowOriginLabels();
}

void TForm1::SB_NullpunktDragMove(QPoint globalPosition, Qt::KeyboardModifiers keys) {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    // A pointer left of or above the visible area counts as being on its edge.
    QPoint pixel = editor->mapFromGlobal(globalPosition);
    pixel.setX(std::max(pixel.x(), -editor->x()));
    pixel.setY(std::max(pixel.y(), -editor->y()));
    // Grid and connection snap, as the drawing cursor snaps (Ctrl and Alt switch them off).
    editor->UpdateSnapCursor(QPointF(pixel), keys);
    const TRPoint p = editor->SnapCursorState.At;
    TPage& page = editor->Page();
    bool changed = false;
    if (std::fabs(p.X - page.Origin.X) > kOriginTolerance) {
        page.Origin.X = p.X;
        PB_Horz->update();
        changed = true;
    }
    if (std::fabs(p.Y - page.Origin.Y) > kOriginTolerance) {
        page.Origin.Y = p.Y;
        PB_Vert->update();
        changed = true;
    }
    if (!changed) return;
    editor->update();
    ShowOriginLabels();
}

void TForm1::SB_NullpunktDragEnd() {
    SetKeyHints(0, 0, 0);
    if (TEditor* editor = CurrentEditor()) {
        editor->SnapCursorForced = false;
        editor->SnapCursorState.Shown = false;
        editor->update();
    }
    PB_Horz->update();
    PB_Vert->update();
    L_DX->clear();
    L_DY->clear();
}

void TForm1::ConnectDrawingArea() {
    connect(ScrollBox_Editor, &TScrollBoxEx::Scrolled, this, &TForm1::EditorScrolled);
    connect(ScrollBox_Editor, &TScrollBoxEx::ClientResized, this,
            [this] { EditorScrolled(true, true); });
    connect(ScrollBox_Editor, &TScrollBoxEx::ZoomUp, this, [this] {
        if (TEditor* e = CurrentEditor()) e->ZoomInAtMouse();
    });
    connect(ScrollBox_Editor, &TScrollBoxEx::ZoomDown, this, [this] {
        if (TEditor* e = CurrentEditor()) e->ZoomOutAtMouse();
    });
    connect(SB_Nullpunkt, &TOriginButton::DragStarted, this, &TForm1::SB_NullpunktDragStart);
    connect(SB_Nullpunkt, &TOriginButton::DragMoved, this, &TForm1::SB_NullpunktDragMove);
    connect(SB_Nullpunkt, &TOriginButton::DragEnded, this, &TForm1::SB_NullpunktDragEnd);
    connect(SB_Nullpunkt, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { Popup_KoordinatenUrsprung->popup(SB_Nullpunkt->mapToGlobal(at)); });
    auto corner = [this](bool right, bool bottom) {
        TEditor* editor = CurrentEditor();
        if (!editor) return;
        const TPage& page = editor->Page();
        SetOrigin({right ? page.PageWidth * 10.0f : 0.0f, bottom ? page.PageHeight * 10.0f : 0.0f});
    };
    connect(Obenlinks1, &QAction::triggered, this, [corner] { corner(false, false); });
    connect(Untenlinks1, &QAction::triggered, this, [corner] { corner(false, true); });
    connect(Obenrechts1, &QAction::triggered, this, [corner] { corner(true, false); });
    connect(Untenrechts1, &QAction::triggered, this, [corner] { corner(true, true); });
}

namespace {
constexpr int kGridOptionsPage = 4; // the options dialog's grid page
} // namespace

// ---- grid menu -------------------------------------------------------------------------------

// The grid menu of the tool bar and the grid label: the current page's grid step.
void TForm1::BuildGridMenu(QToolButton* raster) {
    Popup_Raster = new QMenu(this);
    Popup_Raster->setObjectName(QStringLiteral("Popup_Raster"));
    auto* steps = new QActionGroup(Popup_Raster);
    for (int tag : kGridTags) {
        QAction* a = Popup_Raster->addAction(tag > 0 ? QString() : QStringLiteral("..."));
        a->setData(tag);
        a->setCheckable(tag > 0);
        if (tag > 0) steps->addAction(a);
    }
    connect(Popup_Raster, &QMenu::aboutToShow, this, [this] {
        const TEditor* editor = CurrentEditor();
        if (!editor) return;
        const TPage& page = editor->Page();
        for (QAction* a : Popup_Raster->actions()) {
            const int tag = a->data().toInt();
            if (tag < 1) continue;
            a->setText(GridStepText(tag, page.ScaleFactor, page.LengthUnitName()));
            a->setChecked(tag == page.GridStep);
        }
    });
    connect(Popup_Raster, &QMenu::triggered, this, [this](QAction* a) {
        TEditor* editor = CurrentEditor();
        if (!editor) return;
        int step = a->data().toInt();
        if (step < 1) {
            bool ok = false;
            const double mm = QInputDialog::getDouble(this, QStringLiteral("Velto"), GetText(5046),
                                                      editor->Page().GridStep / 10.0, kMinGridMm,
                                                      kMaxGridMm, 1, &ok);
            if (!ok) return;
            step = int(std::lround(mm * 10.0));
        }
        editor->Page().GridStep = std::max(step, 1);
        editor->FullRepaint();
        UpdateStatusTexts();
    });
    raster->setMenu(Popup_Raster);
    // The button itself opens the grid page of the options; its arrow keeps the grid menu.
    raster->setPopupMode(QToolButton::MenuButtonPopup);
    connect(raster, &QToolButton::clicked, this, [this] { Grundeinstellungen1Click(kGridOptionsPage); });
}

} // namespace velto
