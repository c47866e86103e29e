/*
 * Builds the load-error message and the repair question for a damaged drawing from fixed text
 * tables in three languages. Each table holds the same fragments in the same order. The two
 * functions join them around the path and the page counts, so each fragment carries its own spaces
 * and punctuation. RepairQuestionText begins with the complete LoadErrorText.
 */
#include "document/damaged_file_text.h"

namespace velto {
namespace {

struct TTexts {
    const char16_t* LoadError;
    const char16_t* TheFile;
    const char16_t* IsCorrupt;
    const char16_t* AtLeastFirst;
    const char16_t* OfTotal;
    const char16_t* CanBeReconstructed;
    const char16_t* ShouldRepair;
    const char16_t* WhatHappens;
};

constexpr TTexts kGerman = {
    u"*** LADEFEHLER ***",
    u"Die Datei ",
    u" ist beschädigt.",
    u"Eine Analyse hat ergeben, dass mindestens die ersten ",
    u" von insgesamt ",
    u" Blättern wiederhergestellt werden können.",
    u"Soll Velto versuchen, die Datei zu reparieren?",
    u"Es wird eine neue Datei erstellt, Velto wird beendet und danach mit der neuen Datei neu "
    u"gestartet.",
};

constexpr TTexts kEnglish = {
    u"*** LOAD ERROR ***",
    u"The file ",
    u" is corrupt.",
    u"An analysis has shown that at least the first ",
    u" of a total of ",
    u" pages can be reconstructed.",
    u"Should Velto try to repair the file?",
    u"A new file will be created, Velto will be terminated and then restarted with the new file.",
};

// The French word order differs, so AtLeastFirst and OfTotal split the sentence at other points
// than the English. The two numbers still go into the same slots.
constexpr TTexts kFrench = {
    u"*** ERREUR DE CHARGEMENT ***",
    u"Le fichier ",
    u" est endommagé.",
    u"Une analyse a montré qu'au moins les ",
    u" premières pages sur un total de ",
    u" peuvent être reconstruites.",
    u"Velto doit-il essayer de réparer le fichier ?",
    u"Un nouveau fichier sera créé, Velto sera fermé puis redémarré avec le nouveau fichier.",
};

// Index 0 gives German and 2 gives French. Any other index, including 1, negative or out-of-range
// values, gives English.
const TTexts& Texts(int languageIndex) {
    switch (languageIndex) {
    case 0:
        return kGerman;
    case 2:
        return kFrench;
    default:
        return kEnglish;
    }
}

QString Text(const char16_t* text) {
    // The u"" literals are UTF-16, so the accented letters survive the conversion.
    return QString::fromUtf16(text);
}

} // namespace

QString LoadErrorText(int languageIndex, const QString& path) {
    const TTexts& t = Texts(languageIndex);
    // The path is quoted, and the text ends with an empty line so that RepairQuestionText can
    // append its sentences directly.
    return Text(t.LoadError) + QStringLiteral("\n\n") + Text(t.TheFile) + QLatin1Char('"') + path +
           QLatin1Char('"') + Text(t.IsCorrupt) + QStringLiteral("\n\n");
}

QString RepairQuestionText(int languageIndex, const QString& path, int pagesRead,
                           int64_t pagesInFile) {
    const TTexts& t = Texts(languageIndex);
    // For example, English with pagesRead 3 and pagesInFile 10 gives "An analysis has shown that
    // at least the first 3 of a total of 10 pages can be reconstructed."
    return LoadErrorText(languageIndex, path) + Text(t.AtLeastFirst) + QString::number(pagesRead) +
           Text(t.OfTotal) + QString::number(pagesInFile) + Text(t.CanBeReconstructed) +
           QStringLiteral("\n\n") + Text(t.ShouldRepair) + QStringLiteral("\n\n") +
           Text(t.WhatHappens);
}

} // namespace velto
