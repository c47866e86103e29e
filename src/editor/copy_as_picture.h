#pragma once
// "Copy as picture": the page's elements (or its selection) as a bitmap on the clipboard, rendered
// like the picture export with a white background and a margin of 4 mm on every side.
#include "editor/clipboard_access.h"
#include "model/view_context.h"

#include <QImage>

namespace velto {

class TClipboardDlg;
class TPage;

// The picture at dpi: the bounds of the selection (or of all elements) widened by 40 units on
// every side, round((width + 80) / 254 x dpi) x round((height + 80) / 254 x dpi) pixels. A null
// image when there is nothing to show (or it would be too large).
QImage ClipboardPicture(TPage& page, int dpi, bool selectionOnly,
                        const TTextVariableResolver& resolve = {});

// Puts ClipboardPicture on the clipboard as an image. False when there was nothing to copy or the
// clipboard could not be had (message 5065).
bool CopyAsPicture(TPage& page, int dpi, bool selectionOnly, const TClipboardEnv& env,
                   const TTextVariableResolver& resolve = {});

// The command: prepares the dialog for the page's selection, shows it, and copies on OK.
bool RunCopyAsPicture(TClipboardDlg& dialog, TPage& page, const TClipboardEnv& env,
                      const TTextVariableResolver& resolve = {});

} // namespace velto
