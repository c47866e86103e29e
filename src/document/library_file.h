#pragma once
// Library files (".lib"): one library page in the drawing format without user variables, document
// settings and the page fields behind the element stream; and the quick header reader that lists
// library pages by name.
#include "model/record_context.h"
#include "document/load_result.h"
#include "document/page.h"

#include <QByteArray>

namespace velto {

// Header, int32 0, int32 0, the page block cut after the element stream.
QByteArray WriteLibraryFile(const TPage& page, const TWriteContext& ctx = {});

// Reads a library file into page (the library panel's page), replacing it completely on success;
// parents are resolved within the page and files below 80 get the text-link upgrade. On any
// failure (Foreign, Newer, Damaged) page is unchanged and the caller decides what to do.
TLoadResult ReadLibraryFile(QByteArrayView data, TPage& page);

struct TLibraryHeader {
    QString Name;         // display form (LocalizedName), or the placeholder
    int ElementCount = 0; // number of elements stored; 0 when not reached
};

// "* Defekt *", "* Corrupted *", "* Corrompu *" by language index 0, 1, 2.
QString CorruptedLibraryName(int language);

// Reads the name and element count without reading the elements. Never fails: an unreadable or
// foreign file gives the placeholder name of the language; a version-80 name of 100 or more
// characters leaves the placeholder (and the count then comes from the wrong place).
TLibraryHeader ReadLibraryHeader(QByteArrayView data, int language, bool multiLanguageDisplay);
TLibraryHeader ReadLibraryHeaderFile(const QString& fileName, int language,
                                     bool multiLanguageDisplay);

} // namespace velto
