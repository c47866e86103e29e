#include "test_support.h"

#include <QFile>
#include <QProcess>

namespace velto::test {

ProcessResult runCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VELTO_CLI_PATH), args);
    ProcessResult r;
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString dataPath(const QString& name) {
    return QStringLiteral(VELTO_TEST_DATA) + QLatin1Char('/') + name;
}

} // namespace velto::test
