// The settings the page commands read.
#include "app/main_window.h"

#include "base/settings.h"

#include <QFileInfo>

namespace velto {

// The drawing folder when it exists, else the documents folder.
QString TForm1::PageFileFolder() const {
    const QString folder = settings_->General.SPL_Verz;
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : documentsFolder_;
}

// The form-sheet file every new page starts with (empty: none).
QString TForm1::DefaultFormSheetFile() const {
    return settings_->BlattDefault.Formblatt;
}

void TForm1::ForgetDefaultFormSheet() {
    settings_->BlattDefault.Formblatt.clear();
}

} // namespace velto
