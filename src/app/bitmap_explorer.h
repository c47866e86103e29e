#pragma once
// TBitmapExplorer: a window listing every picture of the drawing with its page, size in pixels,
// colour depth and memory. Choosing a row shows its page with the picture selected; the picture
// operations apply to the chosen picture, each as one undo step of its page.
#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velto {

class TPixelBitmap;

// A picture of the drawing: its page and its place among that page's pictures.
struct TPictureRef {
    int Page = -1;
    int Ordinal = -1;
    friend bool operator==(const TPictureRef&, const TPictureRef&) = default;
};

enum class TPictureOperation { Reduce, Normalize, Rotate, Brighten };

struct TBitmapExplorerHooks {
    std::function<int()> PageCount;
    std::function<QString(int page)> PageName;
    // The pictures of a page, in drawing order (inside groups and components too).
    std::function<std::vector<TPixelBitmap*>(int page)> Pictures;
    // Shows the page with the picture selected.
    std::function<void(const TPictureRef& picture)> ShowPicture;
    // Applies the operation as one undo step of the picture's page; false when it changed
    // nothing.
    std::function<bool(const TPictureRef& picture, TPictureOperation operation)> Apply;
};

class TBitmapExplorer : public QDialog {
    Q_OBJECT
public:
    explicit TBitmapExplorer(QWidget* parent = nullptr);

    // The drawing changed: the list is made anew, the chosen row kept where it still exists.
    void SetHooks(TBitmapExplorerHooks hooks);
    void Refresh();
    int RowCount() const;
    TPictureRef Chosen() const;
    void Choose(int row);
    // Runs an operation on the chosen picture and lists the pictures again.
    void ApplyToChosen(TPictureOperation operation);

    QTreeWidget* LV_Bitmaps;
    QLabel* L_Total;
    QPushButton* B_Show;
    QPushButton* B_Reduce;
    QPushButton* B_Normalize;
    QPushButton* B_Rotate;
    QPushButton* B_Brighten;
    QPushButton* B_Close;

protected:
    // Coming back to the window shows the pictures as they are now.
    bool event(QEvent* event) override;

private:
    void UpdateButtons();

    TBitmapExplorerHooks hooks_;
    std::vector<TPictureRef> rows_;
};

// "512 Byte", "12.5 kB", "3.2 MB".
QString PictureMemoryText(qint64 bytes);

} // namespace velto
