#pragma once
// How the clipboard commands reach the clipboard: through an accessor that a test can replace,
// with the retry rule for a clipboard that another program holds, and with the messages shown
// by message number so that a test can see them without a message box.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace velto {

// MIME type of the private clipboard format: exactly the element stream of the copied elements.
inline constexpr char kVeltoMimeType[] = "application/x-velto8";

// The clipboard as the commands see it. Open is one attempt to get hold of it; every other
// call comes between a successful Open and Close.
class TClipboardAccess {
public:
    virtual ~TClipboardAccess() = default;
    virtual bool Open() = 0;
    virtual void Close() {}
    // The current content; null when the clipboard holds nothing.
    virtual const QMimeData* MimeData() const = 0;
    // Replaces the content (the clipboard takes the data over); null empties it.
    virtual void SetMimeData(std::unique_ptr<QMimeData> data) = 0;
};

// The application's clipboard (QGuiApplication::clipboard()); Open fails without one.
TClipboardAccess& SystemClipboard();

// Message numbers shown by the clipboard commands.
inline constexpr int kMsgClipboardBusy = 5065; // "The clipboard cannot be opened at the moment."
inline constexpr int kMsgPictureFailed = 5460; // "Error while loading the bitmap"
inline constexpr int kOpenAttempts = 5;
inline constexpr int kRetryStepMs = 100;

struct TClipboardEnv {
    TClipboardAccess* Clipboard = nullptr;        // null: the system clipboard
    std::function<void(int milliseconds)> Sleep;  // null: the thread sleeps
    std::function<void(int message)> ShowMessage; // null: a message box over MessageParent
    QWidget* MessageParent = nullptr;
    bool CompressPictures = true; // setting BMPZLib: pictures in the copied stream

    TClipboardAccess& Access() const { return Clipboard ? *Clipboard : SystemClipboard(); }
    void Show(int message) const;
};

// Holds the clipboard open while it lives. Opening is tried up to five times, sleeping n x 100 ms
// after the failed attempt n (1..4); after the fifth failure message 5065 is shown and IsOpen is
// false.
class TOpenClipboard {
public:
    explicit TOpenClipboard(const TClipboardEnv& env);
    ~TOpenClipboard();
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;

    bool IsOpen() const { return open_; }
    TClipboardAccess& Access() const { return access_; }

private:
    TClipboardAccess& access_;
    bool open_ = false;
};

// The hourglass while a clipboard command runs (only when a GUI application exists).
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool shown_ = false;
};

} // namespace velto
