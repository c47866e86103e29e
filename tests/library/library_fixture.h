#pragma once
// The library tests' common ground: library pages written with Velto's own library writer into a
// library folder below a fresh settings folder, and the real main window started on them with
// its questions and dialogs answered by the test.
#include "app/main_window.h"
#include "base/ini_file.h"
#include "document/drawing_file.h"
#include "document/library_file.h"
#include "document/page.h"
#include "editor/editor.h"
#include "library/bibo.h"
#include "library/library_drag.h"
#include "library/library_panel.h"
#include "model/bauteil.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <deque>
#include <gtest/gtest.h>

namespace velto::test {

// A component as the library keeps one: a 10 x 5 mm rectangle symbol.
inline std::unique_ptr<TBauteil> LibraryPart(const QString& prefix, const QString& description,
                                             bool autoNumber = true, int32_t number = 0) {
    auto part = std::make_unique<TBauteil>();
    part->Symbol.Add(std::make_unique<TRechteck>(TRRect{0, 0, 100, 50}));
    part->AutoNumber = autoNumber;
    part->Number = number;
    part->LibraryName = description;
    part->SetIdentifier(prefix);
    part->UpdateOwningReferences();
    return part;
}

// Writes a library page named name with the elements.
inline void WriteLibraryPage(const QString& path, const QString& name,
                             std::vector<std::unique_ptr<TElement>> elements) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    TPage page(name);
    for (auto& e : elements) page.Append(std::move(e));
    ASSERT_TRUE(WriteFileBytes(path, WriteLibraryFile(page))) << path.toStdString();
}

template <typename... T>
std::vector<std::unique_ptr<TElement>> Elements(T... parts) {
    std::vector<std::unique_ptr<TElement>> list;
    (list.push_back(std::move(parts)), ...);
    return list;
}

// The library page of a file as Velto reads it.
inline std::unique_ptr<TPage> ReadLibraryPage(const QString& path) {
    auto page = std::make_unique<TPage>();
    const auto bytes = ReadFileBytes(path);
    if (!bytes || !ReadLibraryFile(*bytes, *page).Succeeded()) return nullptr;
    return page;
}

class LibraryWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (window_) window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }

    QString Root() const { return settings_.file(QStringLiteral("BIBO")); }
    QString InRoot(const QString& relative) const { return QDir(Root()).filePath(relative); }

    // Starts the real main window in the language (0 German, 1 English, 2 French).
    void Start(int language = 1) {
        TMemIniFile languageFile(settings_.file(QStringLiteral("SPRACHE.INI")));
        languageFile.WriteInteger(QStringLiteral("Sprache"), QStringLiteral("Sprache"), language);
        ASSERT_TRUE(languageFile.UpdateFile());
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        TLibraryHooks& hooks = Library().Hooks;
        hooks.Ask = [this](const QString& text, QMessageBox::Icon, QMessageBox::StandardButtons buttons) {
            asked_ << text;
            if (!answers_.empty()) {
                const auto answer = answers_.front();
                answers_.pop_front();
                return answer;
            }
            return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
        };
        hooks.AskPageName = [this](const QString& preset) -> std::optional<QString> {
            presetNames_ << preset;
            if (pageNames_.empty()) return std::nullopt;
            const QString name = pageNames_.front();
            pageNames_.pop_front();
            return name;
        };
        hooks.AskValueText = [this](const QString& title, const QString& text) -> std::optional<QString> {
            valueRequests_ << title + QLatin1Char('|') + text;
            if (values_.empty()) return std::nullopt;
            const QString value = values_.front();
            values_.pop_front();
            return value;
        };
        hooks.OpenFolder = [](const QString&) {};
        window_->show();
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
    }

    TLibraryPanel& Library() const { return *window_->Library(); }
    TBibo& Bibo() const { return Library().Bibo(); }
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }

    QPoint CellGlobal(int cell) const {
        return Bibo().mapToGlobal(Bibo().CellRect(cell).ToQRect().center());
    }
    QPoint PageGlobal(TRPoint at) const { return Editor().mapToGlobal(Editor().DrawingToPixel(at)); }

    // Drags the cell to the global point (through the drag controller the mouse drives).
    void DragCell(int cell, QPoint target) {
        TLibraryDrag& drag = Bibo().Drag();
        const QPoint from = CellGlobal(cell);
        drag.Press(cell, from);
        drag.Move(from + QPoint(5, 5));
        drag.Move(target);
        drag.Release(target);
    }

    // The components of the drawing page.
    std::vector<TBauteil*> PageComponents() const {
        std::vector<TBauteil*> out;
        for (const auto& e : Page().Elements())
            if (auto* c = dynamic_cast<TBauteil*>(e.get())) out.push_back(c);
        return out;
    }

    TemporarySettingsFolder settings_;
    std::unique_ptr<TForm1> window_;
    QStringList asked_;
    std::deque<QMessageBox::StandardButton> answers_;
    QStringList presetNames_;
    std::deque<QString> pageNames_;
    QStringList valueRequests_;
    std::deque<QString> values_;
};

} // namespace velto::test
