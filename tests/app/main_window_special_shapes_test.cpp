// The special-shape tool on the real main window: choosing a shape in the tool button's menu
// (with its parameter dialog), dragging its frame on the page, the undo step it leaves, the
// frame that is too small, and every shape of the menu drawn once.
#include "app/main_window.h"
#include "app/stock_shape_dlg.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/stock_shapes.h"
#include "editor/undo_history.h"
#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/text.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Each test gets a fresh main window whose settings live in a temporary folder. The window is
// shown and its delayed start is run, so the editor exists before any test step.
class SpecialShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
        // Fixed zoom, so that the drawing-to-pixel mapping used by Send is the same in every test.
        Editor().SetZoom(1.0f);
        // The chosen shape is held by a free function rather than by the window, so it outlives
        // each window. It is reset here so that a shape or parameters chosen by an earlier test do
        // not carry over.
        CurrentSpecialShape() = {};
    }
    void TearDown() override {
        // Answers yes to the hook that can refuse closing, as the closing test in the next file
        // shows, so destroying a window that holds a drawn shape is not held up.
        window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }

    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }

    // Chooses a shape of the menu; drive sets up the parameter dialog and says whether it is
    // confirmed (shapes without parameters open no dialog).
    int Choose(const char* entry, const std::function<bool(TVieleckDlg&)>& drive = {}) {
        // Counts the dialogs opened while the action runs. Shapes without parameters return 0.
        int dialogs = 0;
        // Replaces running the dialog. The result is Accepted only when a drive function was given
        // and it returns true; with no drive every dialog is rejected.
        window_->RunDialogHook = [&](QDialog& dialog) {
            ++dialogs;
            auto* shapes = dynamic_cast<TVieleckDlg*>(&dialog);
            EXPECT_NE(shapes, nullptr);
            return shapes && drive && drive(*shapes) ? int(QDialog::Accepted)
                                                     : int(QDialog::Rejected);
        };
        auto* menu = window_->findChild<QMenu*>("Pop_Spezialformen");
        EXPECT_NE(menu, nullptr);
        // Both the menu and the entry are looked up by object name, so entry must be the action's
        // object name.
        auto* action = menu ? menu->findChild<QAction*>(entry) : nullptr;
        EXPECT_NE(action, nullptr) << entry;
        // trigger runs synchronously, so the dialog hook has already been called by the next line.
        if (action) action->trigger();
        // The hook captures dialogs and drive by reference, which are locals of this call; it must
        // be cleared before returning so that no later dialog reaches them.
        window_->RunDialogHook = nullptr;
        return dialogs;
    }

    void Send(QEvent::Type type, TRPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys) {
        // The point is given in drawing units and converted through the editor, so the tests state
        // positions independently of zoom and scroll. The event carries both the widget and the
        // global position and is delivered synchronously.
        const QPointF pixel(Editor().DrawingToPixel(at));
        QMouseEvent event(type, pixel, Editor().mapToGlobal(pixel), button, held, keys);
        QApplication::sendEvent(&Editor(), &event);
    }
    void Drag(TRPoint from, TRPoint to, Qt::KeyboardModifiers keys = {}) {
        // A hover move, a press, a move to the midpoint with the button held, the move to the end
        // and the release. For (100, 100) to (300, 300) the midpoint is (200, 200).
        Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, keys);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, keys);
        Send(QEvent::MouseMove, {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, Qt::NoButton,
             Qt::LeftButton, keys);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, keys);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, keys);
    }

    // Declared before window_, so the folder is created first and destroyed last. The window
    // writes its settings when it closes, and the folder must still exist then.
    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
};

// Every node of the element and of its members.
void CollectPoints(const TElement& e, std::vector<TRPoint>& points, int& texts) {
    // Walks the element and, recursively, its members. It appends the nodes of every point figure
    // and counts the text elements.
    if (const auto* figure = dynamic_cast<const TPointFigure*>(&e))
        points.insert(points.end(), figure->Points.begin(), figure->Points.end());
    if (dynamic_cast<const TText*>(&e)) ++texts;
    if (const TElementList* members = e.Members())
        for (const TElementPtr& m : *members)
            CollectPoints(*m, points, texts);
}

// Six points at depth 50 give an outer and an inner node per point, so 12 nodes. The frame (100,
// 100)-(300, 300) has its centre at (200, 200) and a radius of 100, so inner nodes lie at 50.
TEST_F(SpecialShapeTest, StarOfSixPointsFillsTheFrameInOneUndoStep) {
    EXPECT_EQ(Choose("Stern1",
                     [](TVieleckDlg& d) {
                         d.SE_SternZacken->setValue(6);
                         d.SE_SternZackenTiefe->setValue(50);
                         return true;
                     }),
              1);
    EXPECT_EQ(Editor().Mode(), TToolMode::SpecialShape);
    Drag({100, 100}, {300, 300});

    ASSERT_EQ(Page().ElementCount(), 1);
    auto* star = dynamic_cast<TPolygon*>(Page().ElementAt(0));
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->Points.size(), 12u);
    EXPECT_TRUE(star->Selected);
    bool aboveCentre = false;
    for (size_t i = 0; i < star->Points.size(); ++i) {
        const TRPoint p = star->Points[i];
        const double r = std::hypot(p.X - 200.0, p.Y - 200.0);
        // Odd points are the outer ones, even points lie at half the radius (depth 50).
        EXPECT_NEAR(r, i % 2 == 1 ? 100.0 : 50.0, 0.01) << i;
        // Records whether some node sits straight above the centre (same x, smaller y), so at
        // least one point faces upward.
        aboveCentre = aboveCentre || (std::fabs(p.X - 200) < 0.01 && p.Y < 200);
    }
    EXPECT_TRUE(aboveCentre);
    // The whole drag leaves a single undo step, and undoing it removes the star.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);

    window_->Command("Undo")->trigger();
    EXPECT_EQ(Page().ElementCount(), 0);
}

TEST_F(SpecialShapeTest, AFrameBelowTwoUnitsLeavesNothingAndNoUndoStep) {
    Choose("Dreieck1");
    // Ctrl: no grid snap, so that the frame keeps its height of 1 and then 2 units.
    Drag({100, 100}, {300, 101}, Qt::ControlModifier);
    // A frame 200 wide but only 1 high draws nothing and adds no undo step. The next drag, 1 wide,
    // behaves the same.
    EXPECT_EQ(Page().ElementCount(), 0);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 0);
    Drag({100, 100}, {101, 300}, Qt::ControlModifier);
    EXPECT_EQ(Page().ElementCount(), 0);
    // A height of exactly 2 (100 to 102) is enough for the triangle to be drawn.
    Drag({100, 100}, {300, 102}, Qt::ControlModifier);
    EXPECT_EQ(Page().ElementCount(), 1);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
}

TEST_F(SpecialShapeTest, ShiftMakesTheFrameSquareKeepingItsDirection) {
    Choose("N4Eck1");
    // The drag goes up and left by 100 and 60. The result is a 100 by 100 square from x 300 to 200
    // and y 300 to 200, so the smaller side is enlarged and both directions are kept.
    Drag({300, 300}, {200, 240}, Qt::ShiftModifier);
    auto* square = dynamic_cast<TPolygon*>(Page().ElementAt(0));
    ASSERT_NE(square, nullptr);
    const std::vector<TRPoint> expected{{300, 300}, {200, 300}, {200, 200}, {300, 200}};
    EXPECT_EQ(square->Points, expected);
}

TEST_F(SpecialShapeTest, GridOfTwentySevenColumnsIsLabelledUpToAA) {
    Choose("Gitter1", [](TVieleckDlg& d) {
        d.SE_TabSpalten->setValue(27);
        d.SE_TabZeilen->setValue(2);
        d.CB_TabText->setChecked(true);
        return true;
    });
    // The frame is 540 wide for 27 columns.
    Drag({100, 100}, {640, 300});
    ASSERT_EQ(Page().ElementCount(), 1);
    const TElementList* members = Page().ElementAt(0)->Members();
    ASSERT_NE(members, nullptr);
    QStringList texts;
    for (const TElementPtr& m : *members)
        if (const auto* text = dynamic_cast<const TText*>(m.get())) texts << text->SourceText;
    // 27 columns times 2 rows give 54 labels, listed column by column: A1, A2, ... then column 27
    // labelled AA.
    ASSERT_EQ(texts.size(), 54);
    EXPECT_EQ(texts.front(), QStringLiteral("A1"));
    EXPECT_EQ(texts.at(1), QStringLiteral("A2"));
    EXPECT_EQ(texts.at(52), QStringLiteral("AA1"));
    EXPECT_EQ(texts.last(), QStringLiteral("AA2"));
    // Frame, 26 column lines and one row line come before the texts.
    EXPECT_EQ(members->size(), size_t(1 + 26 + 1 + 54));
}

TEST_F(SpecialShapeTest, CancelledDialogReturnsToSelectAndKeepsTheShape) {
    // The rhombus opens no dialog and becomes the chosen shape.
    Choose("Raute1");
    EXPECT_EQ(CurrentSpecialShape().Type, shapeRhombus);
    EXPECT_EQ(Choose("Schwingung1", [](TVieleckDlg& d) {
                  d.SE_SchwingungAnz->setValue(7);
                  return false;
              }),
              1);
    // The cancelled dialog switches the editor back to Select and discards both the wave shape and
    // its count of 7. The rhombus stays chosen, with the default wave count of 1.
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    EXPECT_EQ(CurrentSpecialShape().Type, shapeRhombus);
    EXPECT_EQ(CurrentSpecialShape().Params.Waves, 1);
    // The page shown at OK decides: the star dialog confirmed on the grid page draws a grid.
    Choose("Stern1", [](TVieleckDlg& d) {
        // Index 2 of the dialog's pages is the grid page here.
        d.PageControl1->setCurrentIndex(2);
        return true;
    });
    EXPECT_EQ(CurrentSpecialShape().Type, shapeGrid);
    EXPECT_EQ(Editor().Mode(), TToolMode::SpecialShape);
}

// Every shape of the menu (the wave in each of its kinds, polygon and star also as lines),
// drawn into the frame (100, 100)-(300, 200).
struct ShapeCase {
    // The object name of the menu action.
    const char* Entry;
    // Optional adjustment of the dialog, applied after its parameters are reset.
    std::function<void(TVieleckDlg&)> Setup;
    uint8_t Kind;  // of the element put on the page
    size_t Points; // nodes of the element and its members
    TRRect Bounds; // of those nodes
};

TEST_F(SpecialShapeTest, EveryShapeHasItsNodesInsideTheFrame) {
    const auto wave = [](int kind) {
        return [kind](TVieleckDlg& d) { d.CB_SchwingungTyp->setCurrentIndex(kind); };
    };
    // The drag frame. Most shapes reach all four of its sides.
    const TRRect full{100, 100, 300, 200};
    // The pentagon and the star, in both forms, share these bounds. They touch the frame's top,
    // are symmetric about x = 200 (200 ± 95.11) and stop short of its bottom. Their line forms
    // have one node more than the polygon forms.
    const TRRect pentagon{104.89f, 100, 295.11f, 190.45f};
    const std::vector<ShapeCase> cases = {
        {"Vieleck1", {}, kindPolygon, 5, pentagon},
        {"Vieleck1", [](TVieleckDlg& d) { d.RB_VieleckLinie->setChecked(true); }, kindPolyLine, 6,
         pentagon},
        {"Stern1", {}, kindPolygon, 10, pentagon},
        {"Stern1", [](TVieleckDlg& d) { d.RB_SternLinie->setChecked(true); }, kindPolyLine, 11,
         pentagon},
        {"Gitter1", {}, kindGruppe, 5 + 4 * 2, full},
        {"Schwingung1", wave(waveSine), kindBezier, 7, full},
        {"Schwingung1", wave(waveSquare), kindPolyLine, 6, full},
        {"Schwingung1", wave(waveTrapezoid), kindPolyLine, 6, full},
        {"Schwingung1", wave(waveTriangle), kindPolyLine, 3, full},
        {"Schwingung1", wave(waveSawtooth), kindPolyLine, 3, full},
        {"GeschweifteKlammer1", {}, kindGruppe, 8, full},
        {"Klammer1", {}, kindBezier, 4, full},
        {"Dreieck1", {}, kindPolygon, 3, full},
        {"DreieckRechtwinklig1", {}, kindPolygon, 3, full},
        {"N4Eck1", {}, kindPolygon, 4, full},
        {"Raute1", {}, kindPolygon, 4, full},
        {"Parallelogramm1", {}, kindPolygon, 4, full},
        {"N6Eck1", {}, kindPolygon, 6, {100, 106.70f, 300, 193.30f}},
        {"N8Eck1", {}, kindPolygon, 8, full},
        {"Pfeilwaagerecht1", {}, kindPolygon, 7, full},
        {"Pfeilsenkrecht1", {}, kindPolygon, 7, full},
        {"Sprechblase1", {}, kindPolygon, 7, full},
        {"Blitz1", {}, kindPolygon, 11, full},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.Entry);
        // Resets the dialog to default parameters on its current page before each case. Without
        // this, the persistent shape settings chosen by the previous case would apply.
        Choose(c.Entry, [&c](TVieleckDlg& d) {
            d.SetParams({}, d.PageIndex());
            if (c.Setup) c.Setup(d);
            return true;
        });
        // Elements accumulate on the page across cases, so the new one is the element at index
        // before.
        const int before = Page().ElementCount();
        Drag({100, 100}, {300, 200});
        ASSERT_EQ(Page().ElementCount(), before + 1);
        const TElement* shape = Page().ElementAt(before);
        EXPECT_EQ(shape->Kind, c.Kind);
        std::vector<TRPoint> points;
        int texts = 0;
        CollectPoints(*shape, points, texts);
        EXPECT_EQ(points.size(), c.Points);
        // No shape with default parameters adds text. The grid only labels its cells when asked
        // to.
        EXPECT_EQ(texts, 0);
        // Starts inverted, so the first node sets all four sides.
        TRRect box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const TRPoint p : points) {
            box.Left = std::min(box.Left, p.X);
            box.Top = std::min(box.Top, p.Y);
            box.Right = std::max(box.Right, p.X);
            box.Bottom = std::max(box.Bottom, p.Y);
        }
        EXPECT_NEAR(box.Left, c.Bounds.Left, 0.02);
        EXPECT_NEAR(box.Top, c.Bounds.Top, 0.02);
        EXPECT_NEAR(box.Right, c.Bounds.Right, 0.02);
        EXPECT_NEAR(box.Bottom, c.Bounds.Bottom, 0.02);
    }
    // One undo step per case, 23 in all.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), int(cases.size()));
}

} // namespace
