#pragma once
// Helpers shared by the test suites: temporary folders, whole-file reads and running the
// batch tool as a user would.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velto::test {

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs velto-cli with the given arguments and waits for it.
ProcessResult runCli(const QStringList& args);

QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& data);

// Path of a file in tests/data.
QString dataPath(const QString& name);

// The text tests measure with fonts that scripts/deps.sh installs. Returns what is missing of
// the families (empty when all are installed), with the package to install; "Arial" is also
// satisfied by Liberation Sans, which has the same metrics and stands in for it.
QString missingFonts(const QStringList& families);

} // namespace velto::test

#include <functional>
#include <memory>

namespace velto::test {

// Watches for application-modal message boxes while a test runs: each one that appears is
// recorded and closed, so code that shows a message can be driven without a person.
class MessageBoxWatcher {
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();
    const QStringList& Texts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Lowers the largest file this process may write to `bytes` for the lifetime of the object, with
// SIGXFSZ ignored: a write beyond it fails as on a full disk. Unlike locked folders it works for
// root too. Everything the process writes meanwhile is limited, settings files included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    long long saved_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

// Sets VELTO_SETTINGS_DIR to a fresh temporary folder for the lifetime of the object.
class TemporarySettingsFolder {
public:
    TemporarySettingsFolder();
    ~TemporarySettingsFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace velto::test
