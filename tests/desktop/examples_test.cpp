// The example drawings the build makes from examples/*.json: opened in the window as a file
// manager opens them (the path on the command line), and exported by the batch tool.
#include "app/main_window.h"
#include "document/document.h"
#include "editor/editor.h"
#include "model/bauteil.h"
#include "test_support.h"

#include <QImage>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MessageBoxWatcher;
using test::runCli;
using test::TemporarySettingsFolder;

QString example(const char* name) {
    return QStringLiteral(VELTO_BUILD_DIR "/examples/") + QLatin1String(name) + QStringLiteral(".spl8");
}

// The components of the document with that identifier.
std::vector<const TBauteil*> components(const TDocument& doc, const QString& identifier) {
    std::vector<const TBauteil*> found;
    for (const TPagePtr& page : doc.Pages())
        for (const TElementPtr& e : page->Elements())
            if (const auto* c = dynamic_cast<const TBauteil*>(e.get()); c && c->Identifier == identifier)
                found.push_back(c);
    return found;
}

class ExamplesTest : public ::testing::Test {
protected:
    // The window started with the drawing on its command line.
    TForm1& Open(const char* name) {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T", example(name)});
        window_->show();
        window_->SplashTimerTimer();
        return *window_;
    }

    TemporarySettingsFolder settings_;
    MessageBoxWatcher boxes_;
    std::unique_ptr<TForm1> window_;
};

TEST_F(ExamplesTest, MotorStarterOpensWithCoilsTiedToTheirContacts) {
    TForm1& w = Open("motor-starter");
    EXPECT_TRUE(boxes_.Texts().isEmpty()) << boxes_.Texts().join('\n').toStdString();
    EXPECT_EQ(w.CurrentFileName(), example("motor-starter"));
    const TDocument& doc = w.Document();
    ASSERT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(doc.Page(0).PageName, "Main circuit");
    EXPECT_EQ(doc.Page(1).PageName, "Control circuit");
    EXPECT_EQ(doc.Page(2).PageName, "Signals");

    // The coil K1 (page 2) is the parent of its main contacts, its hold contact and its signal
    // contact on all three pages; the overload relay F2 of its two contacts.
    for (const auto& [identifier, children] : {std::pair{"K1", 3}, std::pair{"F2", 2}}) {
        const auto all = components(doc, QString::fromLatin1(identifier));
        const auto parent = std::find_if(all.begin(), all.end(), [](const TBauteil* c) { return c->IsParent; });
        ASSERT_NE(parent, all.end()) << identifier;
        EXPECT_EQ((*parent)->Children().size(), size_t(children)) << identifier;
        for (const TBauteil* c : all)
            if (c != *parent) {
                EXPECT_EQ(c->Parent(), *parent) << identifier;
            }
    }
    // Every page shows in the window.
    for (int page = 0; page < 3; ++page) {
        w.findChild<QTabBar*>()->setCurrentIndex(page);
        ASSERT_NE(w.CurrentEditor(), nullptr);
        EXPECT_EQ(&w.CurrentEditor()->Page(), &doc.Page(page));
        EXPECT_FALSE(w.CurrentEditor()->grab().isNull());
    }
}

TEST_F(ExamplesTest, EveryExampleOpensAndExportsEachPage) {
    QTemporaryDir out;
    for (const char* name : {"motor-starter", "led-flasher", "element-kinds"}) {
        TForm1& w = Open(name);
        EXPECT_TRUE(boxes_.Texts().isEmpty()) << name;
        const int pages = w.Document().PageCount();
        EXPECT_GE(pages, 1) << name;
        EXPECT_GT(w.Document().Page(0).ElementCount(), 10) << name;
        for (int page = 1; page <= pages; ++page) {
            const QString picture = out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name)).arg(page));
            const auto r = runCli({"export", example(name), "-o", picture, "--page", QString::number(page), "--dpi", "50"});
            ASSERT_EQ(r.exitCode, 0) << name << " page " << page << ": " << r.err.constData();
            const QImage image(picture);
            ASSERT_EQ(image.size(), QSize(585, 413)) << name; // A4 landscape at 50 dpi
            // Something is drawn: the picture is not one colour.
            const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
            int dark = 0;
            for (int y = 0; y < grey.height(); ++y)
                for (int x = 0; x < grey.width(); ++x)
                    dark += grey.pixelColor(x, y).value() < 128;
            EXPECT_GT(dark, 500) << name << " page " << page;
        }
    }
}

} // namespace
} // namespace velto
