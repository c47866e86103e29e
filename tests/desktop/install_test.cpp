// `make install` into a temporary DESTDIR: the tree, the programs running from it, the desktop
// entry, the metadata and the manual pages checked by their own validators, the file types
// recognised by shared-mime-info's database, and the uninstall taking everything away again.
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using velto::test::writeAll;

// The outcome of one child process. ExitCode stays -1 when the process did not finish in time,
// failed to start or crashed, so each of these fails a check for 0.
struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs the program with the given environment (by default the test's own) and waits up to two
// minutes. If waitForFinished fails, the output is left empty. A crash is turned into -1, because
// exitCode() means nothing after an abnormal exit.
TRun run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    TRun r;
    if (!p.waitForFinished(120000)) return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Looks the tool up on PATH. A missing tool records a non-fatal failure but still returns the
// empty path, so the caller's run cannot start it and reports ExitCode -1.
QString tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is missing (scripts/deps.sh installs it)";
    return path;
}

// One install for all tests of this file, under a prefix of /usr.
class InstallTest : public ::testing::Test {
protected:
    // Runs once before the first test. With DESTDIR set, the install writes under the temporary
    // root with the prefix appended, so /usr/bin/velto lands at <root>/usr/bin/velto, which is
    // where usr() points.
    static void SetUpTestSuite() {
        root_ = new QTemporaryDir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", root_->path());
        // The component of every install rule: its manifest is a file of its own, so the test
        // never replaces the install_manifest.txt that `make uninstall` of a real install reads.
        const TRun r = run(QStringLiteral(VELTO_CMAKE), {"--install", VELTO_BUILD_DIR, "--prefix", "/usr", "--component", "Unspecified"}, env);
        // An assertion here would not fail the tests one by one, so the result is kept, and SetUp
        // fails each test with the install's output.
        installed_ = r.ExitCode == 0;
        if (!installed_) log_ = r.Out + r.Err;
    }
    // Deleting the QTemporaryDir removes the whole installed tree with it.
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << log_.toStdString(); }

    // For example, "bin/velto" becomes "<root>/usr/bin/velto". This is only valid between
    // SetUpTestSuite and TearDownTestSuite, while root_ is set.
    static QString usr(const QString& path) { return root_->path() + "/usr/" + path; }

    static inline QTemporaryDir* root_ = nullptr;
    static inline bool installed_ = false;
    static inline QString log_;
};

TEST_F(InstallTest, EveryPartLandsInItsStandardPlace) {
    const char* files[] = {
        "bin/velto", "bin/velto-cli",
        "share/velto/velto80.jpg",
        "share/velto/help/index.html", "share/velto/help/style.css",
        "share/velto/help/images/motor-starter-1.png", "share/velto/help/images/led-flasher.png",
        "share/velto/examples/motor-starter.spl8", "share/velto/examples/led-flasher.spl8",
        "share/velto/examples/element-kinds.spl8",
        "share/applications/org.velto.Velto.desktop",
        "share/metainfo/org.velto.Velto.metainfo.xml",
        "share/mime/packages/org.velto.Velto.xml",
        "share/icons/hicolor/scalable/apps/org.velto.Velto.svg",
        "share/man/man1/velto.1", "share/man/man1/velto-cli.1",
    };
    for (const char* file : files)
        EXPECT_TRUE(QFileInfo(usr(file)).isFile()) << file;
    for (const char* program : {"bin/velto", "bin/velto-cli"})
        EXPECT_TRUE(QFileInfo(usr(program)).isExecutable()) << program;
    // A missing or unreadable icon loads as a null QImage of size 0x0, so the size check catches
    // it as well as a wrong size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QImage icon(usr(QStringLiteral("share/icons/hicolor/%1x%1/apps/org.velto.Velto.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
    // The manual holds its pages and pictures and nothing of the build.
    for (QDirIterator it(usr("share/velto/help"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        EXPECT_TRUE(file.endsWith(".html") || file.endsWith(".css") || file.contains("/images/")) << file.toStdString();
    }
    // Nothing lands outside the prefix.
    EXPECT_EQ(QDir(root_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"usr"});
}

TEST_F(InstallTest, InstalledProgramsRunAndTheManualHasNoDeadLinks) {
    const TRun cli = run(usr("bin/velto-cli"), {"--version"});
    EXPECT_EQ(cli.ExitCode, 0);
    EXPECT_TRUE(cli.Out.startsWith("velto-cli 8.0")) << cli.Out.toStdString();
    const TRun velto = run(usr("bin/velto"), {"--version"});
    EXPECT_EQ(velto.ExitCode, 0);
    EXPECT_TRUE(velto.Out.startsWith("velto 8.0")) << velto.Out.toStdString();
    const TRun check = run(usr("bin/velto-cli"), {"check", usr("share/velto/examples/motor-starter.spl8")});
    EXPECT_EQ(check.ExitCode, 0) << check.Err.toStdString();

    // Every picture and page the manual names is there.
    const QDir help(usr("share/velto/help"));
    // The capture stops at the first quote or '#', so "a.html#top" checks a.html. A value that
    // starts with '#' gives no match at all and is skipped.
    static const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#:]+)[^"]*")"));
    int links = 0;
    for (const QString& page : help.entryList({"*.html"})) {
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile()) << page.toStdString() << " -> " << target.toStdString();
            ++links;
        }
    }
    // A floor on the number of links found, so a pattern that matched nothing would not pass
    // silently.
    EXPECT_GT(links, 50);
}

// The starter library: one page for every description of starter-library/, in the folders named
// with the language markers, each a library file Velto reads.
TEST_F(InstallTest, TheStarterLibraryIsInstalledInItsLanguageFolders) {
    // Each JSON description maps to the library file expected at the same relative path, for
    // example "x/motor.json" to "x/motor.lib".
    QStringList descriptions;
    const QDir sources(QStringLiteral(VELTO_SOURCE_DIR) + "/starter-library");
    for (QDirIterator it(sources.path(), {"*.json"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        descriptions << sources.relativeFilePath(it.next()).replace(".json", ".lib");
    descriptions.sort();
    ASSERT_FALSE(descriptions.isEmpty());
    QStringList pages;
    const QDir library(usr("share/velto/library"));
    // Every installed file must pass the command-line check. Both lists are sorted before
    // comparing because QDirIterator gives no order, and the comparison fails on a file that is
    // extra as well as on one that is missing.
    for (QDirIterator it(library.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString page = it.next();
        pages << library.relativeFilePath(page);
        const TRun check = run(usr("bin/velto-cli"), {"check", page});
        EXPECT_EQ(check.ExitCode, 0) << page.toStdString() << ": " << check.Err.toStdString();
    }
    pages.sort();
    EXPECT_EQ(pages, descriptions);
    for (const QString& page : pages) EXPECT_TRUE(page.contains("_UK=_") && page.contains("_FR=_")) << page.toStdString();
}

TEST_F(InstallTest, DesktopEntryMetadataAndManualPagesPassTheirValidators) {
    const TRun entry = run(tool("desktop-file-validate"), {usr("share/applications/org.velto.Velto.desktop")});
    EXPECT_EQ(entry.ExitCode, 0) << entry.Out.toStdString();
    // Besides the exit code, the word "error" must not appear anywhere in the validator's output.
    EXPECT_FALSE(entry.Out.contains("error")) << entry.Out.toStdString();
    const TRun metadata = run(tool("appstreamcli"), {"validate", "--no-net", usr("share/metainfo/org.velto.Velto.metainfo.xml")});
    EXPECT_EQ(metadata.ExitCode, 0) << metadata.Out.toStdString();
    for (const char* page : {"share/man/man1/velto.1", "share/man/man1/velto-cli.1"}) {
        // -z discards the formatted output and -ww turns on every warning, so any warning reaches
        // stderr and fails the empty check.
        const TRun man = run(tool("groff"), {"-man", "-ww", "-z", usr(page)});
        EXPECT_EQ(man.ExitCode, 0) << page;
        EXPECT_TRUE(man.Err.isEmpty()) << page << ": " << man.Err.toStdString();
    }
}

// The database built from the installed package by update-mime-database, asked through GIO's
// copy of the shared-mime-info reference code: by name, and by content where the name says
// nothing or another program's type claims it.
TEST_F(InstallTest, FileTypesAreKnownByNameAndContent) {
    QTemporaryDir files;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The installed share comes first and the system's /usr/share after it, so other programs'
    // types stay known. XDG_DATA_HOME points at a folder that does not exist, so no per-user
    // database takes part. GIO_USE_VFS=local makes gio use only the local file system.
    env.insert("XDG_DATA_DIRS", usr("share") + ":/usr/share");
    env.insert("XDG_DATA_HOME", files.filePath("no-home"));
    env.insert("GIO_USE_VFS", "local");
    const TRun update = run(tool("update-mime-database"), {usr("share/mime")}, env);
    ASSERT_EQ(update.ExitCode, 0) << update.Err.toStdString();
    EXPECT_TRUE(update.Err.isEmpty()) << update.Err.toStdString();

    const QString cli = QStringLiteral(VELTO_CLI_PATH);
    const QString description = files.filePath("d.json");
    // A one-junction description, made into each of the four file kinds by the output file's
    // extension, using the build tree's command-line tool.
    ASSERT_TRUE(writeAll(description, R"({"Pages": [{"Elements": [{"kind": "junction", "Position": [5, 5]}]}]})"));
    for (const char* out : {"plan.spl8", "page.blt", "sheet.sbk", "parts.lib"})
        ASSERT_EQ(run(cli, {"make", description, files.filePath(out)}).ExitCode, 0) << out;
    // The copies have no extension, so only their content can identify them.
    QFile::copy(files.filePath("plan.spl8"), files.filePath("renamed-drawing"));
    QFile::copy(files.filePath("parts.lib"), files.filePath("renamed-library"));
    QFile::copy(QStringLiteral(VELTO_TEST_DATA "/fuzz-corpus/old-60.spl"), files.filePath("old.spl"));
    // An ar archive header followed by one four-byte member, as a static library of another
    // toolchain begins, plus a plain text file; both carry the .lib extension that Velto's
    // libraries use.
    ASSERT_TRUE(writeAll(files.filePath("static.lib"), "!<arch>\nmember/         0           0     0     644     4         `\nabcd"));
    ASSERT_TRUE(writeAll(files.filePath("symbols.lib"), "symbols of another program\n"));

    struct Case {
        const char* file;
        const char* type;
    };
    const Case cases[] = {
        {"plan.spl8", "application/x-velto-drawing"},
        {"renamed-drawing", "application/x-velto-drawing"},
        {"old.spl", "application/x-velto-drawing"}, // *.spl names another format as well
        {"page.blt", "application/x-velto-page"},
        {"sheet.sbk", "application/x-velto-form-sheet"},
        {"parts.lib", "application/x-velto-library"},
        {"renamed-library", "application/x-velto-library"},
    };
    const QString gio = tool("gio");
    // Uses the same environment as the database update. When no content type is printed, it
    // returns stderr, so the failed expectation shows gio's message instead of an empty string.
    auto typeOf = [&](const QString& file) {
        const TRun r = run(gio, {"info", "-a", "standard::content-type", files.filePath(file)}, env);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("content-type: (\\S+)")).match(r.Out);
        return m.hasMatch() ? m.captured(1) : r.Err;
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeOf(QLatin1String(c.file)), QLatin1String(c.type)) << c.file;
    // ".lib" alone says nothing: files of other programs stay theirs.
    for (const char* file : {"static.lib", "symbols.lib"})
        EXPECT_FALSE(typeOf(QLatin1String(file)).startsWith("application/x-velto")) << file;
}

// A second install into its own DESTDIR, under /opt/velto, so the suite's tree stays in place. It
// rewrites install_manifest_Unspecified.txt with this install's paths, and the uninstall script
// then reads that manifest in script mode with the same DESTDIR.
TEST_F(InstallTest, UninstallRemovesEverythingInstalled) {
    QTemporaryDir second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", second.path());
    ASSERT_EQ(run(QStringLiteral(VELTO_CMAKE), {"--install", VELTO_BUILD_DIR, "--prefix", "/opt/velto", "--component", "Unspecified"}, env).ExitCode, 0);
    ASSERT_TRUE(QFileInfo(second.filePath("opt/velto/bin/velto")).isFile());
    const TRun r = run(QStringLiteral(VELTO_CMAKE), {"-DMANIFEST=" VELTO_BUILD_DIR "/install_manifest_Unspecified.txt", "-P", VELTO_SOURCE_DIR "/cmake/VeltoUninstall.cmake"}, env);
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    QStringList left;
    // Hidden files count too. The check on share/velto then shows that the emptied folders are
    // removed, not only the files in them.
    for (QDirIterator it(second.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        left << it.next();
    EXPECT_TRUE(left.isEmpty()) << left.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(second.filePath("opt/velto/share/velto")));
}

} // namespace
