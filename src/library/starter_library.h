#pragma once
// The starter library: the library pages Velto brings along (IEC symbols in folders named in
// three languages), copied into an empty library folder on a first start.
#include <QString>

namespace velto {

// The folder the starter library lies in below the program's data folder.
inline const QString kStarterLibraryFolder = QStringLiteral("library");

// Copies dataFolder + "library/" with its sub-folders into libraryFolder when that folder is
// missing or holds nothing (names beginning with "." aside). Returns the number of files copied;
// nothing is copied when there is no starter library.
int InstallStarterLibrary(const QString& dataFolder, const QString& libraryFolder);

} // namespace velto
