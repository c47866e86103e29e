#pragma once
// Program and file-format identity.
#include <QString>

namespace velto {

inline constexpr int kFileFormatVersion = 80;       // version every file is written in
inline constexpr char kFileMagic[] = "VELTO80";      // first bytes of a drawing file
inline const QString kProgramCaption = QStringLiteral("Velto 8.0");
inline const QString kProgramVersion = QStringLiteral("8.0");

} // namespace velto
