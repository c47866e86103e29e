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
