// The picture tool: choosing it asks for a picture file and inserts the picture in the middle
// of the visible part of the page; then the tool has done its work.
#include "ui/message_box.h"
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor/undo_recorder.h"
#include "model/pixel_bitmap.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace velto {
namespace {

// The message number GetText looks up for the text shown when a picture file cannot be loaded.
constexpr int kMsgPictureLoadFailed = 5460;

// Creating tool that does all its work in Enter; it draws no snap cursor and only reacts to a
// right press while it is the active tool.
class TPictureTool : public TCreatingTool {
public:
    TPictureTool(TEditor& editor) : TCreatingTool(editor, TToolMode::Picture) {}

    bool ShowsSnapCursor() const override { return false; }

    void Enter() override {
        TCreatingTool::Enter();
        // The request signal goes out before the file is chosen; an empty answer, as from a
        // cancelled dialog, inserts nothing.
        emit editor_.PictureFileRequested();
        const QString file = ChooseFile();
        if (!file.isEmpty()) Insert(file);
        // Tool finished is raised once SetMode has returned: the answer replaces this tool.
        QPointer<TEditor> editor(&editor_);
        // A zero-delay timer runs after the current call chain, so ToolFinished reaches the editor
        // only once Enter and SetMode have returned; the QPointer and the mode check skip it when
        // the editor is gone or another tool has taken over.
        QTimer::singleShot(0, &editor_, [editor] {
            if (editor && editor->Mode() == TToolMode::Picture) emit editor->ToolFinished();
        });
    }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) editor_.FinishCreation(); // the tool may be gone afterwards
    }

private:
    QString ChooseFile() {
        // When the editor supplies ChoosePictureFile, its answer is used instead of the file
        // dialog.
        if (editor_.ChoosePictureFile) return editor_.ChoosePictureFile();
        return QFileDialog::getOpenFileName(editor_.window(), GetText(5116), QString(),
                                            PictureFileFilter());
    }

    TPictureViewport Viewport() const {
        TPictureViewport view;
        const QSize client = editor_.ScrollBox().ClientSize();
        view.VisiblePixels = QSize(std::min(client.width(), editor_.width()),
                                   std::min(client.height(), editor_.height()));
        // The scroll box's client area meets the editor's geometry and is then taken into editor
        // pixels; with the editor at (-100, -50), client 800x600 gives (100, 50) to (899, 649).
        const QRect visible = QRect(QPoint(0, 0), client).intersected(editor_.geometry());
        const QRect inControl = visible.translated(-editor_.pos());
        const TRPoint topLeft = editor_.PixelToDrawing(inControl.topLeft());
        // QRect's bottom-right corner is inclusive, so one pixel is added to cover the last pixel
        // fully: (900, 650) in the example.
        const TRPoint bottomRight = editor_.PixelToDrawing(inControl.bottomRight() + QPoint(1, 1));
        view.VisiblePage = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
        view.Zoom = editor_.GetZoom();
        return view;
    }

    void Insert(const QString& file) {
        auto picture = std::make_unique<TPixelBitmap>();
        // On failure the file name is quoted under the message and nothing is recorded or changed.
        if (picture->LoadPictureFile(file, Viewport()) != TPictureError::None) {
            const QString text = GetText(kMsgPictureLoadFailed) + QStringLiteral("\n\n\"") +
                                 file + QLatin1Char('"');
            if (editor_.ShowToolMessage)
                editor_.ShowToolMessage(text);
            else
                ShowInformation(editor_.window(), text);
            return;
        }
        // The undo state is taken before the page changes, and the old selection is cleared so the
        // new picture is the only selected element.
        editor_.Undo().RecordUndo();
        ClearPageSelection();
        TElement* added = AddElement(std::move(picture));
        added->SetSelected(true);
        editor_.InvalidateSnapIndex();
        editor_.ElementsChanged();
        emit editor_.SelectionChanged();
    }
};

} // namespace

std::unique_ptr<TEditorTool> MakePictureTool(TEditor& editor) {
    return std::make_unique<TPictureTool>(editor);
}

} // namespace velto
