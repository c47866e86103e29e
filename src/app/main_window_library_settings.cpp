// The library's settings: read into the library panel at start (with the starter library on a
// first start) and written back at exit.
#include "app/main_window.h"

#include "base/ini_file.h"
#include "base/paths.h"
#include "base/settings.h"
#include "document/file_names.h"
#include "library/library_panel.h"
#include "library/starter_library.h"

#include <QDir>
#include <QFileInfo>
#include <QSplitter>

namespace velto {

void TForm1::StartLibrary() {
    const TBiboSettings& s = settings_->Bibo;
    library_->SetLanguage(languageIndex_);
    library_->SetRootFolder(s.BiboDir);
    library_->BackupFolder = settings_->General.BiboBackupDir;
    library_->SetColumns(s.BiboSpalten);
    library_->SetShowDescriptions(s.BiboText);
    // A first start fills an empty library folder with the starter library; the default folder
    // is made when it is missing, as the settings folder is.
    const bool firstStart = !QFileInfo::exists(ini_->FileName());
    if (firstStart) InstallStarterLibrary(GetProgramDataFolder(), s.BiboDir);
    if (SameFolder(s.BiboDir, settingsFolder_ + QStringLiteral("BIBO/")))
        QDir().mkpath(s.BiboDir);
    library_->BuildLibraryMenu();
}

void TForm1::LoadStartLibraryPage() {
    library_->SearchWindowSize = QSize(settings_->BiboSearch.Width, settings_->BiboSearch.Height);
    library_->TreeWindowWidth = settings_->BiboTree.Width;
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() >= 2) {
        const int total = sizes[0] + sizes[1];
        sizes[0] = settings_->Bibo.BiboW;
        sizes[1] = std::max(0, total - sizes[0]);
        Splitter1->setSizes(sizes);
    }
    library_->LoadStartPage(settings_->Bibo.AktLibFile);
}

void TForm1::StoreLibrarySettings() {
    TBiboSettings& s = settings_->Bibo;
    s.BiboSpalten = library_->Columns();
    s.BiboText = library_->ShowDescriptions();
    s.BiboW = Bibo_panel->width();
    s.AktLibFile = library_->CurrentFile();
    s.BiboDir = library_->RootFolder();
    settings_->General.BiboBackupDir = library_->BackupFolder;
    settings_->BiboSearch.Width = library_->SearchWindowSize.width();
    settings_->BiboSearch.Height = library_->SearchWindowSize.height();
    settings_->BiboTree.Width = library_->TreeWindowWidth;
    settings_->BiboTree.Created = library_->TreeWindowCreated();
}

} // namespace velto
