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
