#pragma once
// A window with a scroll box of 800 x 600 client pixels (no scroll bars) showing one page editor,
// as the page editor tests drive it.
#include "document/page.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "render/page_painter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace velto::test {

struct TEditorWindow {
    TPage page;
    TSurfaceSettings settings;
    QWidget window;
    TScrollBoxEx* box = nullptr;
    TEditor* editor = nullptr;

    // zoom: the page's zoom before it is shown (none: the page's own).
    explicit TEditorWindow(std::optional<float> zoom = std::nullopt) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        box = new TScrollBoxEx(&window);
        box->setFrameShape(QFrame::NoFrame);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(box);
        window.resize(800, 600);
        if (zoom) page.Zoom = *zoom;
        editor = new TEditor(page, *box, settings, nullptr);
        box->SetContent(editor);
        if (zoom) editor->SetZoom(*zoom);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Mouse events carry the buttons held, which QTest's mouse moves do not.
    void Send(QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = {}) {
        const QPointF local(pixel);
        QMouseEvent event(type, local, editor->mapToGlobal(local), button, held, keys);
        QApplication::sendEvent(editor, &event);
    }
};

} // namespace velto::test
