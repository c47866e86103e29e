/*
 * Renders the page's elements or its selection into an image and puts it on the clipboard.
 * RunCopyAsPicture prepares the dialog from the current selection, shows it modally and, on OK,
 * passes the chosen resolution and output choice to CopyAsPicture. CopyAsPicture renders through
 * ClipboardPicture and only then opens the clipboard.
 */
#include "editor/copy_as_picture.h"

#include "document/page.h"
#include "editor/clipboard_dlg.h"
#include "output/render_bitmap.h"

#include <QMimeData>

namespace velto {

QImage ClipboardPicture(TPage& page, int dpi, bool selectionOnly,
                        const TTextVariableResolver& resolve) {
    const std::optional<TExportArea> area = ElementsExportArea(page, selectionOnly);
    // Without an export area there is nothing to draw; the null image makes CopyAsPicture stop.
    if (!area) return {};
    TBitmapRequest request;
    request.AreaOrigin = area->Origin;
    request.Size = ExportPixelSize(*area, dpi);
    request.Dpi = dpi;
    request.Background = kWhite;
    request.SelectionOnly = selectionOnly;
    request.ResolveTextVariables = resolve;
    return RenderBitmap(page, request);
}

bool CopyAsPicture(TPage& page, int dpi, bool selectionOnly, const TClipboardEnv& env,
                   const TTextVariableResolver& resolve) {
    TBusyCursor busy;
    const QImage picture = ClipboardPicture(page, dpi, selectionOnly, resolve);
    if (picture.isNull()) return false;
    // The clipboard is opened only after rendering succeeds, so a failed render leaves the
    // clipboard untouched.
    TOpenClipboard clipboard(env);
    if (!clipboard.IsOpen()) return false;
    auto mime = std::make_unique<QMimeData>();
    mime->setImageData(picture);
    clipboard.Access().SetMimeData(std::move(mime));
    return true;
}

bool RunCopyAsPicture(TClipboardDlg& dialog, TPage& page, const TClipboardEnv& env,
                      const TTextVariableResolver& resolve) {
    dialog.Prepare(!page.SelectedElements().empty());
    if (dialog.exec() != QDialog::Accepted) return false;
    return CopyAsPicture(page, dialog.Resolution(), dialog.SelectionOnly(), env, resolve);
}

} // namespace velto
