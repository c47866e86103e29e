// The folders of src form layers: each includes only the folders below it, so the core builds
// without widgets and a change low down never needs one high up. docs/architecture.md explains
// the order; this test holds the code to it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The core, lowest first, then the widget folders, lowest first. A widget folder may include
// every core folder but the batch tool's.
const QStringList kCore = {"base", "raster", "model", "document", "render", "tools", "output", "cli"};
const QStringList kWidgets = {"ui", "editor", "library", "properties", "app"};

bool mayInclude(const QString& from, const QString& to) {
    if (kCore.contains(from)) return kCore.contains(to) && kCore.indexOf(to) <= kCore.indexOf(from);
    if (kWidgets.contains(to)) return kWidgets.indexOf(to) <= kWidgets.indexOf(from);
    return kCore.contains(to) && to != QLatin1String("cli");
}

// "src/model/text.h:12 includes document/page.h" for every include that goes up or sideways,
// and every folder of src that has no place in the order.
QStringList layerFaults(const QString& src) {
    QStringList faults;
    const QDir root(src);
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z_]+)/)"));
    for (const QString& folder : folders) {
        if (!kCore.contains(folder) && !kWidgets.contains(folder)) {
            faults << QStringLiteral("src/%1 has no place in the layer order").arg(folder);
            continue;
        }
        QDirIterator files(root.filePath(folder), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) {
                faults << QStringLiteral("%1 cannot be read").arg(file.fileName());
                continue;
            }
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                const QRegularExpressionMatch m = include.match(QString::fromUtf8(file.readLine()));
                if (!m.hasMatch() || !folders.contains(m.captured(1))) continue;
                if (mayInclude(folder, m.captured(1))) continue;
                faults << QStringLiteral("%1:%2 includes %3/").arg(root.relativeFilePath(file.fileName())).arg(line).arg(m.captured(1));
            }
        }
    }
    return faults;
}

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A small tree with one include of each direction, so the check is seen to catch what it must.
TEST(LayersTest, IncludesGoingUpAreFound) {
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    writeFile(src + "/base/a.h", "#pragma once\n");
    writeFile(src + "/model/b.h", "#include \"base/a.h\"\n#include \"model/c.h\"\n#include <QString>\n");
    writeFile(src + "/model/c.cpp", "// a comment\n  #  include \"document/d.h\"\n");
    writeFile(src + "/document/d.h", "#include \"model/b.h\"\n");
    writeFile(src + "/cli/e.cpp", "#include \"output/f.h\"\n#include \"app/g.h\"\n");
    writeFile(src + "/output/f.h", "#include \"editor/h.h\"\n");
    writeFile(src + "/app/g.h", "#include \"editor/h.h\"\n#include \"output/f.h\"\n#include \"cli/e.h\"\n");
    writeFile(src + "/editor/h.h", "#include \"app/g.h\"\n#include \"unknown/x.h\"\n");
    const QStringList faults = layerFaults(src);
    const QStringList expected = {
        "model/c.cpp:2 includes document/", // model is below the document
        "cli/e.cpp:2 includes app/",        // the batch tool has no widgets
        "output/f.h:1 includes editor/",    // the core has no widgets
        "app/g.h:3 includes cli/",          // the program does not build on the batch tool
        "editor/h.h:1 includes app/",       // the editor is below the main window
    };
    for (const QString& fault : expected)
        EXPECT_TRUE(faults.contains(fault)) << fault.toStdString() << " not found in\n" << faults.join('\n').toStdString();
    EXPECT_EQ(faults.size(), expected.size()) << faults.join('\n').toStdString();

    writeFile(src + "/gadgets/x.h", "\n");
    EXPECT_TRUE(layerFaults(src).contains("src/gadgets has no place in the layer order"));
}

TEST(LayersTest, EveryFolderOfSrcIncludesOnlyTheLayersBelowIt) {
    const QString src = QStringLiteral(VELTO_TEST_DATA "/../../src");
    ASSERT_TRUE(QDir(src + "/model").exists()) << src.toStdString();
    const QStringList faults = layerFaults(src);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
