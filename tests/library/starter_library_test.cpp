// The starter library on a first start: copied into the empty library folder, folders named in
// the chosen language, pages and descriptions in three languages; every part placed from its cell
// carries its prefix and the next number, has its leads' ends on the 2.5 mm grid and draws inside
// its cell; relay coils bring their contacts.
#include "library_fixture.h"

#include "document/multi_language.h"
#include "library/library_tree.h"
#include "model/gruppe.h"
#include "model/kreis.h"
#include "model/point_figure.h"
#include "model/polygon.h"
#include "model/text.h"

#include <QImage>
#include <QSet>
#include <cmath>

namespace velto {
namespace {

using test::LibraryWindowTest;

constexpr float kGrid = 25; // 2.5 mm

const QStringList kPrefixes = {"R", "C", "L", "T", "V", "K", "S", "F", "Q", "M", "H", "X", "G", "P"};

// The outlines of a symbol's members as segments (texts left out).
struct TSegment {
    TRPoint A, B;
};

void Outline(const TElement& e, std::vector<TSegment>& out) {
    if (const auto* line = dynamic_cast<const TPointFigure*>(&e)) {
        for (size_t i = 1; i < line->Points.size(); ++i) out.push_back({line->Points[i - 1], line->Points[i]});
        if (e.Kind == kindPolygon && line->Points.size() > 2) out.push_back({line->Points.back(), line->Points.front()});
    } else if (const auto* rect = dynamic_cast<const TRechteck*>(&e)) {
        for (int i = 0; i < 4; ++i) out.push_back({rect->Corners[i], rect->Corners[(i + 1) % 4]});
    } else if (const auto* circle = dynamic_cast<const TKreis*>(&e)) {
        const TRPointArray points = circle->OutlinePoints();
        for (size_t i = 0; i < points.size(); ++i) out.push_back({points[i], points[(i + 1) % points.size()]});
    }
}

double DistanceToSegment(TRPoint p, const TSegment& s) {
    const double dx = s.B.X - s.A.X, dy = s.B.Y - s.A.Y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.X - s.A.X) * dx + (p.Y - s.A.Y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (s.A.X + t * dx), p.Y - (s.A.Y + t * dy));
}

void Members(const TElementList& list, std::vector<const TElement*>& out) {
    for (const auto& e : list) {
        if (e->Kind == kindGruppe)
            Members(*e->Members(), out);
        else
            out.push_back(e.get());
    }
}

// The free ends of the leads: an end of a line whose last segment is vertical and ends on the
// top or bottom edge of the symbol, or is horizontal, at least 2 mm long, ends on the left or
// right edge and starts at a bend of its line or on another member (so that plates and bars
// spanning the symbol and the short strokes of actuators are not taken for leads).
std::vector<TRPoint> LeadEnds(const TBauteil& part) {
    std::vector<const TElement*> members;
    Members(*part.Symbol.Members(), members);
    TViewContext geometric;
    geometric.View.ScaleX = geometric.View.ScaleY = 1;
    geometric.Switches.GeometricBounds = true;
    TRRect bounds{};
    bool first = true;
    for (const TElement* e : members) {
        if (e->Kind == kindText || e->Kind == kindKontakt) continue;
        const TRRect b = NormalizedRect(e->GetBounds(geometric));
        bounds = first ? b : UniteRects(bounds, b);
        first = false;
    }
    std::vector<TRPoint> ends;
    for (const TElement* e : members) {
        const auto* line = dynamic_cast<const TPolyLine*>(e);
        if (!line || line->Points.size() < 2) continue;
        std::vector<TSegment> others;
        for (const TElement* other : members)
            if (other != e) Outline(*other, others);
        const auto touches = [&](TRPoint p) {
            return std::any_of(others.begin(), others.end(), [&](const TSegment& s) { return DistanceToSegment(p, s) < 1.0; });
        };
        const auto& pts = line->Points;
        for (bool atStart : {true, false}) {
            const TRPoint end = atStart ? pts.front() : pts.back();
            const TRPoint inner = atStart ? pts[1] : pts[pts.size() - 2];
            const bool bend = pts.size() > 2;
            if (end.X == inner.X && (end.Y == bounds.Top || end.Y == bounds.Bottom)) ends.push_back(end);
            if (end.Y == inner.Y && std::fabs(end.X - inner.X) >= 20 &&
                (end.X == bounds.Left || end.X == bounds.Right) && (bend || touches(inner)))
                ends.push_back(end);
        }
    }
    return ends;
}

bool OnGrid(float v) {
    return std::fmod(std::fabs(v), kGrid) < 1e-3f;
}

class StarterLibraryTest : public LibraryWindowTest {
protected:
    void SetUp() override {
        // The program's data folder of the build: the starter library lies in its "library".
        dataFolder_ = QFileInfo(QStringLiteral(VELTO_CLI_PATH)).absolutePath();
        ASSERT_TRUE(QFileInfo(dataFolder_ + "/library").isDir()) << "build the starter library first";
        previous_ = qgetenv("VELTO_DATA_DIR");
        qputenv("VELTO_DATA_DIR", dataFolder_.toLocal8Bit());
    }
    void TearDown() override {
        LibraryWindowTest::TearDown();
        if (previous_.isEmpty())
            qunsetenv("VELTO_DATA_DIR");
        else
            qputenv("VELTO_DATA_DIR", previous_);
    }
    QStringList Pages() const {
        QStringList pages;
        std::function<void(const TLibraryItem&)> walk = [&](const TLibraryItem& item) {
            for (const TLibraryItem& child : item.Children) {
                if (child.IsFolder) walk(child);
                else pages << child.Path;
            }
        };
        walk(Library().MenuTree());
        return pages;
    }

    QString dataFolder_;
    QByteArray previous_;
};

TEST_F(StarterLibraryTest, AFirstStartFillsTheEmptyLibraryFolderInTheChosenLanguage) {
    Start(1);
    const QStringList folders = QDir(Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(folders, (QStringList{"Machines and signalling", "Passive components", "Protection",
                                    "Relays and contactors", "Semiconductors", "Switches and push buttons",
                                    "Terminals and supply"}));
    const QStringList pages = Pages();
    EXPECT_EQ(pages.size(), 10);
    EXPECT_FALSE(Library().CurrentFile().isEmpty());
    for (const QString& path : pages) {
        const auto page = test::ReadLibraryPage(path);
        ASSERT_NE(page, nullptr) << path.toStdString();
        // Names in three languages that the menu can show.
        EXPECT_NE(ReadLibraryHeaderFile(path, 1, false).Name, CorruptedLibraryName(1)) << path.toStdString();
        for (int language : {0, 1, 2}) {
            const QString name = LanguageVariant(page->PageName, language);
            EXPECT_FALSE(name.isEmpty()) << path.toStdString();
            EXPECT_LE(name.size(), 30) << name.toStdString();
        }
        for (const auto& e : page->Elements()) {
            const auto* part = static_cast<const TBauteil*>(e.get());
            for (int language : {0, 1, 2})
                EXPECT_FALSE(LanguageVariant(part->LibraryName, language).isEmpty()) << path.toStdString();
        }
    }
}

TEST_F(StarterLibraryTest, ANonEmptyLibraryFolderIsLeftAlone) {
    test::WriteLibraryPage(InRoot("mine.lib"), "Mine", test::Elements(test::LibraryPart("R", "r")));
    Start(1);
    EXPECT_EQ(QDir(Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"mine.lib"});
}

TEST_F(StarterLibraryTest, EveryPartHasItsPrefixNumberGridAndCell) {
    Start(1);
    QMap<QString, int> placed; // per prefix
    QSet<QString> prefixesSeen;
    int coilsWithContacts = 0;
    for (const QString& path : Pages()) {
        const auto stored = test::ReadLibraryPage(path);
        ASSERT_NE(stored, nullptr);
        Library().LoadLibraryPage(path);
        const QImage shown = Bibo().grab().toImage();
        for (int cell = 0; cell < Bibo().CellCount(); ++cell) {
            const TBauteil* entry = Bibo().CellComponent(cell);
            const std::string where = (QFileInfo(path).fileName() + ": " + LanguageVariant(entry->LibraryName, 1)).toStdString();
            const bool device = entry->InPartsList;
            // The prefix, the leads on the grid (as stored in the file).
            const TBauteil* original = nullptr;
            for (const auto& e : stored->Elements())
                if (static_cast<TBauteil*>(e.get())->LibraryName == entry->LibraryName) original = static_cast<TBauteil*>(e.get());
            ASSERT_NE(original, nullptr) << where;
            const std::vector<TRPoint> leads = LeadEnds(*original);
            if (device) {
                EXPECT_TRUE(kPrefixes.contains(entry->Identifier)) << where;
                EXPECT_TRUE(entry->AutoNumber) << where;
                EXPECT_FALSE(leads.empty()) << where;
                prefixesSeen << entry->Identifier;
            } else {
                EXPECT_FALSE(entry->IdentifierVisible) << where;
            }
            for (const TRPoint& p : leads)
                EXPECT_TRUE(OnGrid(p.X - leads.front().X) && OnGrid(p.Y - leads.front().Y))
                    << where << " lead end " << p.X << "," << p.Y;
            // Inside its cell, and something drawn there.
            const TCellRect r = Bibo().CellRect(cell);
            TViewContext ctx;
            ctx.View.ScaleX = ctx.View.ScaleY = 1;
            const TRRect b = NormalizedRect(entry->GetBounds(ctx));
            const double s = Bibo().CellScaleOf(cell);
            EXPECT_LE((b.Right - b.Left) * s, r.Width() - 2 * Bibo().Margin() + 1) << where;
            EXPECT_LE((b.Bottom - b.Top) * s, r.Height() - Bibo().Band() - 2 * Bibo().Margin() + 1) << where;
            int dark = 0;
            for (int y = r.Top + 2; y < r.Bottom - Bibo().Band() - 1; ++y)
                for (int x = r.Left + 2; x < r.Right - 1; ++x)
                    if (qGray(shown.pixel(x, y)) < 100) ++dark;
            EXPECT_GT(dark, 20) << where;

            // Placed from its cell: the prefix and the next number of it on the page.
            const int before = Page().ElementCount();
            DragCell(cell, PageGlobal({1500, 1000}));
            ASSERT_GT(Page().ElementCount(), before) << where;
            auto* part = dynamic_cast<TBauteil*>(Page().ElementAt(before));
            ASSERT_NE(part, nullptr) << where;
            if (device) {
                const int number = ++placed[entry->Identifier];
                EXPECT_EQ(part->IdentifierText.DisplayText, entry->Identifier + QString::number(number)) << where;
            }
            if (!entry->Children().empty()) {
                ++coilsWithContacts;
                EXPECT_TRUE(part->IsParent) << where;
                EXPECT_EQ(part->Children().size(), entry->Children().size()) << where;
                for (const TBauteil* child : part->Children()) EXPECT_GE(Page().IndexOf(child), 0) << where;
            }
        }
    }
    EXPECT_EQ(prefixesSeen, QSet<QString>(kPrefixes.begin(), kPrefixes.end()));
    EXPECT_EQ(coilsWithContacts, 2); // the relay and the contactor
}

} // namespace
} // namespace velto
