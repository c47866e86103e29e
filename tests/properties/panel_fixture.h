#pragma once
// The real main window with its properties panel, offscreen, for the panel's tests: elements
// put on the current page and selected, fields found by name, typing that leaves the field as
// a user does, and mouse events sent to the page editor.
#include "app/main_window.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "properties/properties_panel.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace velto::test {

class PanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
        ASSERT_NE(window_->PropertiesPanel(), nullptr);
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        if (window_) window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }

    TForm1& Window() const { return *window_; }
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }
    TEigenschaftenPanel& Panel() const { return *window_->PropertiesPanel(); }
    int Undos() const { return Editor().UndoHistory().UndoCount(); }

    template <class T = QWidget> T* Field(const char* name) const {
        T* field = Window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    QAction* Command(const char* name) const {
        QAction* a = window_->Command(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void Trigger(const char* name) const {
        if (QAction* a = Command(name)) a->trigger();
    }

    // Appends the element to the current page, selected.
    template <class T> T* AddSelected(std::unique_ptr<T> element) const {
        element->SetSelected(true);
        return static_cast<T*>(Page().Append(std::move(element)));
    }
    // The page editor tells the main window that the selection changed.
    void SelectionChanged() const { emit Editor().SelectionChanged(); }
    bool Shown(TCategoryId id) const {
        TPropertyCategory* category = Panel().Category(id);
        return category && Panel().CategoryVisible(id) && category->isVisible();
    }

    // Types text into a field as a user does (its content selected first) and leaves it for the
    // page editor, which applies a number field.
    void TypeAndLeave(QWidget* field, const QString& text) const {
        Type(field, text);
        Editor().setFocus();
        QApplication::processEvents();
    }
    void Type(QWidget* field, const QString& text) const {
        // The field gets the focus anew (each typing is a change of its own) and its content
        // is selected, so the typed text replaces it.
        Editor().setFocus();
        field->setFocus();
        QApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
        QTest::keyClicks(field, text);
    }

    // Mouse events as the page editor gets them, at drawing points.
    void Mouse(QEvent::Type type, TRPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) const {
        const QPointF pixel = Editor().DrawingToPixel(at);
        const QPointF global = Editor().mapToGlobal(pixel);
        QMouseEvent event(type, pixel, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(&Editor(), &event);
    }
    void Click(TRPoint at) const {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void Drag(TRPoint from, TRPoint to) const {
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, Qt::NoButton,
              Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void DoubleClick(TRPoint at) const {
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Clicks a check box with the mouse, as the user does.
    void Tick(const char* name) const {
        if (auto* box = Field<QWidget>(name))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Presses the tool button of the tool column.
    void ChooseTool(const char* name) const {
        if (auto* button = Field<QAbstractButton>(name)) button->click();
    }

    // Runs answer on the next modal window (a dialog or a message box) once it is shown.
    static void AnswerModal(std::function<void(QWidget*)> answer) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            answer(modal);
        });
        timer->start();
    }

    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
};

} // namespace velto::test
