// The settings the picture export and the print preview use.
#include "app/main_window.h"

#include "base/settings.h"

namespace velto {

// A reference into the settings is returned, so the export can assign the last folder through it.
QString& TForm1::ExportFolderSetting() {
    return settings_->General.Export_Verz;
}

} // namespace velto

namespace velto {

// Size and position are restored first; the maximized flag is then added on top of the stored
// geometry.
void TForm1::PlacePreview(QWidget& preview) const {
    const TPrintPreviewSettings& p = settings_->Print;
    preview.resize(p.WindowW, p.WindowH);
    preview.move(p.WindowX, p.WindowY);
    if (p.WindowMax) preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
}

void TForm1::RememberPreview(const QWidget& preview) {
    TPrintPreviewSettings& p = settings_->Print;
    p.PreviewCreated = true;
    p.WindowMax = preview.isMaximized();
    // While the preview is maximized, the stored geometry is left alone, so the last normal size
    // survives.
    if (p.WindowMax) return;
    const QRect frame = preview.geometry();
    p.WindowX = frame.x();
    p.WindowY = frame.y();
    p.WindowW = frame.width();
    p.WindowH = frame.height();
}

} // namespace velto
