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

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace velto::test {

struct MessageBoxWatcher::Impl {
    QTimer timer;
    QStringList texts;
};

MessageBoxWatcher::MessageBoxWatcher() : impl_(std::make_unique<Impl>()) {
    impl_->timer.setInterval(20);
    QObject::connect(&impl_->timer, &QTimer::timeout, [impl = impl_.get()] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            impl->texts.append(box->text());
            box->done(QMessageBox::Ok);
        }
    });
    impl_->timer.start();
}

MessageBoxWatcher::~MessageBoxWatcher() = default;

const QStringList& MessageBoxWatcher::Texts() const { return impl_->texts; }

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
