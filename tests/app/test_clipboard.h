#pragma once
// A clipboard of the test's own for the main window: it can be busy, and it keeps what was put
// on it, so tests never touch the system clipboard.
#include "editor/clipboard_access.h"

#include <QMimeData>
#include <memory>

namespace velto::test {

class TTestClipboard : public TClipboardAccess {
public:
    bool Busy = false;
    int OpenAttempts = 0;
    bool Open() override {
        ++OpenAttempts;
        return !Busy;
    }
    const QMimeData* MimeData() const override { return data_.get(); }
    void SetMimeData(std::unique_ptr<QMimeData> data) override { data_ = std::move(data); }

private:
    std::unique_ptr<QMimeData> data_;
};

} // namespace velto::test
