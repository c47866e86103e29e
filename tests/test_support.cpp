/*
 * Helpers for tests that reach outside the code under test: running the command-line tool,
 * whole-file reads and writes, paths in the test data folder and a check for the fonts text tests
 * measure with. Three guards change process-wide state for their own lifetime and undo it in their
 * destructors: a lowered file-size limit, a temporary settings folder in an environment variable,
 * and a timer that records and closes message boxes. The guards are meant to live on a test's
 * stack, so what they change is restored when the test ends.
 */
#include "test_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>

namespace velto::test {

// Each call starts a separate process of the tool whose path is built into the tests.
ProcessResult runCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VELTO_CLI_PATH), args);
    ProcessResult r;
    // After 60 seconds without an end the default result comes back: exit code -1 and no output.
    if (!p.waitForFinished(60000)) return r;
    // A crash also reports -1, since a crash gives no exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A short write counts as failure, so a write cut off by FileSizeLimit returns false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString dataPath(const QString& name) {
    return QStringLiteral(VELTO_TEST_DATA) + QLatin1Char('/') + name;
}

QString missingFonts(const QStringList& families) {
    QStringList missing;
    for (const QString& family : families) {
        // Liberation Sans is accepted only for Arial, and only Arial's entry in the message names
        // it.
        const bool arial = family == QLatin1String("Arial");
        if (QFontDatabase::hasFamily(family) ||
            (arial && QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))))
            continue;
        missing << (arial ? QStringLiteral("Arial (or Liberation Sans)") : family);
    }
    if (missing.isEmpty()) return {};
    return missing.join(QStringLiteral(", ")) +
           QStringLiteral(" not installed: scripts/deps.sh installs the test fonts");
}

} // namespace velto::test

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

namespace velto::test {

FileSizeLimit::FileSizeLimit(long long bytes) {
    rlimit limit{};
    // If the current limit cannot be read, active_ stays false and neither the limit nor the
    // signal handler is touched.
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
    saved_ = static_cast<long long>(limit.rlim_cur);
    // SIGXFSZ is ignored before the limit drops, so an oversized write fails with an error instead
    // of ending the process; the old handler comes back if the limit cannot be set.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!active_) std::signal(SIGXFSZ, savedHandler_);
}

FileSizeLimit::~FileSizeLimit() {
    if (!active_) return;
    rlimit limit{};
    // The limit is read again so that only the soft limit goes back and the hard limit is kept as
    // it is now.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(saved_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}

struct MessageBoxWatcher::Impl {
    QTimer timer;
    QStringList texts;
};

// The timer fires only while an event loop runs, such as that of a shown message box; it lives
// inside Impl, so it stops together with the watcher.
MessageBoxWatcher::MessageBoxWatcher() : impl_(std::make_unique<Impl>()) {
    impl_->timer.setInterval(20);
    QObject::connect(&impl_->timer, &QTimer::timeout, [impl = impl_.get()] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            impl->texts.append(box->text());
            // Ending the box with Ok also returns from any exec() that is waiting on it.
            box->done(QMessageBox::Ok);
        }
    });
    impl_->timer.start();
}

MessageBoxWatcher::~MessageBoxWatcher() = default;

const QStringList& MessageBoxWatcher::Texts() const { return impl_->texts; }

// The old value is read before the variable is overwritten; an empty old value is removed rather
// than restored.
TemporarySettingsFolder::TemporarySettingsFolder() : previous_(qgetenv("VELTO_SETTINGS_DIR")) {
    qputenv("VELTO_SETTINGS_DIR", dir_.path().toLocal8Bit());
}

TemporarySettingsFolder::~TemporarySettingsFolder() {
    if (previous_.isEmpty())
        qunsetenv("VELTO_SETTINGS_DIR");
    else
        qputenv("VELTO_SETTINGS_DIR", previous_);
}

} // namespace velto::test
