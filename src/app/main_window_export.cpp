// File > Export...: the current page, all its elements or the selected ones as a JPG, PNG or
// BMP picture, an EMF or an SVG drawing. (The settings are reached through accessors: the
// settings and the page model are kept apart in sources.)
#include "app/export_dlg.h"
#include "app/main_window.h"

#include "base/translation_table.h"
#include "document/document.h"
#include "editor/editor.h"
#include "output/metafile_export.h"
#include "output/picture_writers.h"
#include "output/svg_export.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace velto {
namespace {

// Message is the text number handed to GetText for the filter caption in the save dialog.
// Extension names the file type in that filter and is added to a chosen path that has no suffix.
struct TFormatFile {
    int Message; // the filter's name
    const char* Extension;
};

// Png leaves the switch and reaches the shared return, so Png, and any value the switch does not
// list, gets the PNG text and extension.
TFormatFile FormatFile(TExportFormat format) {
    switch (format) {
    case TExportFormat::Bmp: return {4306, "bmp"};
    case TExportFormat::Jpg: return {4307, "jpg"};
    case TExportFormat::Emf: return {4308, "emf"};
    case TExportFormat::Svg: return {4309, "svg"};
    case TExportFormat::Png: break;
    }
    return {4310, "png"};
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open or a
// short write returns false before commit, so an existing file at the path is left as it was.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// When RunDialogHook is set, its return value is taken as the dialog result and exec() is not
// called.
int TForm1::RunDialog(QDialog& dialog) {
    if (RunDialogHook) return RunDialogHook(dialog);
    return dialog.exec();
}

void TForm1::BitmapExport1Click() {
    TEditor* editor = CommandEditor();
    if (!editor) return;
    TPage& page = editor->Page();
    // The dialog is created once, owned by this window, and reused by later exports. ApplyLanguage
    // refreshes its texts on each run.
    if (!exportDlg_) exportDlg_ = new TExportDlg(this);
    TExportDlg& dialog = *exportDlg_;
    dialog.ApplyLanguage();
    // The dialog is offered three areas: the whole page, all elements (false) and only the
    // selected elements (true).
    dialog.SetAreas(PageExportArea(page), ElementsExportArea(page, false),
                    ElementsExportArea(page, true));
    if (RunDialog(dialog) != QDialog::Accepted) return;
    const TExportChoice choice = dialog.Choice();
    const TExportArea area = dialog.ChosenArea();
    const bool selectionOnly = choice.Area == TExportAreaChoice::Selection;

    const TFormatFile file = FormatFile(choice.Format);
    const QString extension = QString::fromLatin1(file.Extension);
    // For Png this gives GetText(4310) followed by " (*.png)".
    const QString filter =
        GetText(file.Message) + QStringLiteral(" (*.") + extension + QLatin1Char(')');
    QString folder = ExportFolderSetting();
    // A remembered folder that no longer exists is cleared, so the save dialog does not start
    // there.
    if (!QDir(folder).exists()) folder.clear();
    // completeBaseName drops only the last suffix: "plan.v2.spl" proposes "plan.v2".
    const QString proposed = QFileInfo(Document().FileName).completeBaseName();
    QString path = FileHooks.SaveFileName(folder, proposed, filter);
    if (path.isEmpty()) return;
    // With Png chosen, a typed "plan" becomes "plan.png", while "plan.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;

    const QSize size = dialog.ChosenSize();
    const bool picture = choice.Format == TExportFormat::Jpg ||
                         choice.Format == TExportFormat::Png || choice.Format == TExportFormat::Bmp;
    // Only picture formats are size-checked, and this happens before anything is rendered. The
    // product is taken in qint64, so 50000 x 50000 = 2.5e9 does not overflow int.
    if (picture && (size.isEmpty() || qint64(size.width()) * size.height() > kMaxExportPixels)) {
        ShowInformation(this, GetText(7415));
        return;
    }

    // No case in the switch returns, so the wait cursor is always restored below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = false;
    bool tooLarge = false;
    switch (choice.Format) {
    case TExportFormat::Svg: {
        TSvgRequest request = SvgRequestFor(area);
        // The SVG title is the chosen file's base name, not the drawing's name.
        request.Title = QFileInfo(path).completeBaseName();
        request.SelectionOnly = selectionOnly;
        request.ResolveTextVariables = editor->ResolveTextVariables;
        written = WriteFile(path, ExportSvg(page, request));
        break;
    }
    case TExportFormat::Emf: {
        TMetafileRequest request = MetafileRequestFor(area);
        request.SelectionOnly = selectionOnly;
        request.ResolveTextVariables = editor->ResolveTextVariables;
        written = WriteFile(path, RenderMetafile(page, request));
        break;
    }
    // This case handles Jpg, Png and Bmp.
    default: {
        TBitmapRequest request;
        request.AreaOrigin = area.Origin;
        request.Size = size;
        request.Dpi = choice.Dpi;
        request.SelectionOnly = selectionOnly;
        request.BlackAndWhite = choice.BlackAndWhite;
        // A transparent export fills the background with kTransparentKey, and the same key is
        // passed to WritePicture below.
        request.Background = choice.Transparent ? kTransparentKey : kWhite;
        request.ResolveTextVariables = editor->ResolveTextVariables;
        const QImage image = RenderBitmap(page, request);
        // A null image is taken as too large and nothing is written. The user gets the same
        // message as the size check above.
        tooLarge = image.isNull();
        const std::optional<int32_t> key =
            choice.Transparent ? std::optional<int32_t>(kTransparentKey) : std::nullopt;
        const TPictureFormat format = choice.Format == TExportFormat::Bmp   ? TPictureFormat::Bmp
                                      : choice.Format == TExportFormat::Jpg ? TPictureFormat::Jpg
                                                                            : TPictureFormat::Png;
        written = !tooLarge && WritePicture(path, image, format, key);
        break;
    }
    }
    QApplication::restoreOverrideCursor();
    // tooLarge is tested first because written is also false in that case; this way only one
    // message is shown.
    if (tooLarge) {
        ShowInformation(this, GetText(7415));
        return;
    }
    if (!written) {
        ShowInformation(this, JoinMessage(GetText(5004), QLatin1Char('"') +
                                                             QDir::toNativeSeparators(path) +
                                                             QLatin1Char('"')));
        return;
    }
    // The folder is remembered, with a trailing slash, only after a successful write.
    ExportFolderSetting() = QFileInfo(path).absolutePath() + QLatin1Char('/');
    UpdateCommandStates();
}

} // namespace velto
