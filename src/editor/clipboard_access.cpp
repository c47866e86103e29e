/*
 * Connects the clipboard commands to Qt's application clipboard and provides their shared helpers.
 * It supplies message display by number with optional hooks, an opener that retries a busy
 * clipboard, and a wait cursor tied to scope. Without a GUI application there is no clipboard, and
 * the busy cursor does nothing.
 */
#include "editor/clipboard_access.h"

#include "ui/message_box.h"
#include "base/translation_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

namespace velto {
namespace {

QGuiApplication* guiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

class TQtClipboard : public TClipboardAccess {
public:
    // Succeeds whenever a GUI application's clipboard exists; Close keeps the base class's empty
    // body.
    bool Open() override { return clipboard() != nullptr; }
    const QMimeData* MimeData() const override {
        QClipboard* board = clipboard();
        return board ? board->mimeData() : nullptr;
    }
    void SetMimeData(std::unique_ptr<QMimeData> data) override {
        QClipboard* board = clipboard();
        if (!board) return;
        // Qt's QClipboard takes ownership of the released data; a null pointer empties the
        // clipboard instead.
        if (data)
            board->setMimeData(data.release());
        else
            board->clear();
    }

private:
    static QClipboard* clipboard() {
        return guiApplication() ? QGuiApplication::clipboard() : nullptr;
    }
};

} // namespace

TClipboardAccess& SystemClipboard() {
    static TQtClipboard clipboard;
    return clipboard;
}

void TClipboardEnv::Show(int message) const {
    // The hook, when set, replaces both message boxes; otherwise 5460 is shown as an error and
    // every other number as a warning.
    if (ShowMessage) {
        ShowMessage(message);
    } else if (message == kMsgPictureFailed) {
        ShowError(MessageParent, GetText(message));
    } else {
        ShowWarning(MessageParent, GetText(message));
    }
}

TOpenClipboard::TOpenClipboard(const TClipboardEnv& env) : access_(env.Access()) {
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        open_ = access_.Open();
        if (open_) return;
        if (attempt == kOpenAttempts) break;
        // The waits after attempts 1 to 4 are 100, 200, 300 and 400 ms, one second in all; the
        // fifth failure shows the message without waiting.
        const int wait = attempt * kRetryStepMs;
        if (env.Sleep)
            env.Sleep(wait);
        else
            QThread::msleep(wait);
    }
    env.Show(kMsgClipboardBusy);
}

TOpenClipboard::~TOpenClipboard() {
    // Close is called only after a successful Open.
    if (open_) access_.Close();
}

TBusyCursor::TBusyCursor() {
    // Without a GUI application shown_ stays false, so the destructor restores nothing.
    if (!guiApplication()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    shown_ = true;
}

TBusyCursor::~TBusyCursor() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
}

} // namespace velto
