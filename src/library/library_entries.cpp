/*
 * Helpers for library pages. Clips are components marked only by a blank, hidden, unlisted
 * identity, which MakeLibraryClip produces and IsLibraryClip checks. Library files are recognised
 * and newly named by their ".lib" extension. The last two functions give localized texts for a
 * damaged library file: language 0 is German, 2 is French and any other value is English.
 */
#include "library/library_entries.h"

#include <QDir>
#include <QFileInfo>

namespace velto {

// All five conditions must hold; any visible label, identifier, value text or parts-list entry
// makes it a plain component.
bool IsLibraryClip(const TBauteil& component) {
    return !component.IdentifierVisible && !component.ValueVisible &&
           component.Identifier.isEmpty() && component.ValueText.SourceText.isEmpty() &&
           !component.InPartsList;
}

std::unique_ptr<TBauteil> MakeLibraryClip(TElementList members) {
    auto clip = std::make_unique<TBauteil>();
    // The members are moved into the clip's symbol, so the list passed in is left with empty
    // pointers.
    for (TElementPtr& member : members) clip->Symbol.Add(std::move(member));
    clip->IdentifierVisible = false;
    clip->ValueVisible = false;
    clip->AutoNumber = false;
    // The identifier is cleared directly and again through SetIdentifier, and AutoNumber is turned
    // off as well, beyond what IsLibraryClip checks.
    clip->Identifier.clear();
    clip->SetIdentifier(QString());
    clip->ValueText.SetText(QString());
    clip->InPartsList = false;
    clip->UpdateOwningReferences();
    return clip;
}

bool IsLibraryFileName(const QString& name) {
    return QFileInfo(name).suffix().compare(QLatin1String("lib"), Qt::CaseInsensitive) == 0;
}

QString NewLibraryFileName(const QString& folder) {
    const QDir dir(folder);
    // Hidden and system files count as taken too, so an existing hidden LIB1.LIB is not reused.
    const QStringList existing = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Counts up with no upper bound until a name is free. For example, existing lib1.lib and
    // LIB2.LIB give LIB3.LIB.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("LIB%1.LIB").arg(n);
        const bool taken = std::any_of(existing.begin(), existing.end(), [&](const QString& e) {
            return e.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken) return dir.filePath(name);
    }
}

QString RepairedLibraryPageName(const QString& headerName, int language) {
    // "* abc" (5 characters) is kept as it is, while "* abcd" becomes the new-page name.
    if (headerName.size() > 5 && headerName.startsWith(QLatin1String("* "))) {
        switch (language) {
        case 0:
            return QStringLiteral("Neu");
        case 2:
            return QStringLiteral("Nouveau");
        default:
            return QStringLiteral("New");
        }
    }
    return headerName;
}

QString LibraryLoadErrorQuestion(const QString& path, int language) {
    const QString p = QDir::toNativeSeparators(path);
    switch (language) {
    case 0:
        return QStringLiteral("*** LADEFEHLER ***\n\nDie Bibliotheksdatei \"") + p +
               QStringLiteral("\" ist defekt.\n\nSoll Velto die defekte Datei mit einer leeren "
                              "Datei überschreiben?");
    case 2:
        return QStringLiteral("*** CHARGEMENT ERROR ***\n\nLe librairie \"") + p +
               QStringLiteral("\" est corrompu.\n\nSi Velto remplacer le fichier corrompu avec "
                              "un fichier vide?");
    default:
        return QStringLiteral("*** LOAD ERROR ***\n\nThe library file \"") + p +
               QStringLiteral("\" is corrupt.\n\nShould Velto overwrite the corrupt file with an "
                              "empty file?");
    }
}

} // namespace velto
