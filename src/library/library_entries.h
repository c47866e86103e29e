#pragma once
// What a library page holds besides plain components: clips (a selection of any elements kept
// as one entry), and the names of library files.
#include "model/bauteil.h"

#include <QString>
#include <memory>

namespace velto {

// A clip is recognised by its signature, since the component record has no byte for it:
// identifier and value labels both hidden, Identifier empty, value text empty, not in the
// parts list. Nothing else is a clip.
bool IsLibraryClip(const TBauteil& component);

// A new component holding members as its symbol, with the clip signature.
std::unique_ptr<TBauteil> MakeLibraryClip(TElementList members);

// Whether name (a file name or path) has the extension ".lib" in any letter case.
bool IsLibraryFileName(const QString& name);

// "LIB" + n + ".LIB" in folder with the smallest n from 1 upward for which no file of that name
// (in any letter case) exists there; the full path.
QString NewLibraryFileName(const QString& folder);

// The name an overwritten damaged library page gets: the name its header gives, unless that is
// the placeholder of an unreadable header ("* ..." and longer than 5 characters), which becomes
// "Neu", "New" or "Nouveau" by language.
QString RepairedLibraryPageName(const QString& headerName, int language);

// The question whether a damaged library file may be overwritten with an empty page, in the
// language (0 German, 1 English, 2 French).
QString LibraryLoadErrorQuestion(const QString& path, int language);

} // namespace velto
