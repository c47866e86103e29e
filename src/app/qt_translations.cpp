/*
 * Swaps the Qt translator installed for the program's language, keeping the one in force in a
 * function-local static pointer so the next call can remove it first.
 */
#include "app/qt_translations.h"

#include "base/translation_table.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace velto {

namespace {

// Only German and French map to a Qt locale; English and any other index give an empty string,
// which means no Qt translator is installed.
QString QtLocaleOf(int languageIndex) {
    switch (languageIndex) {
    case kLanguageGerman:
        return QStringLiteral("de");
    case kLanguageFrench:
        return QStringLiteral("fr");
    default:
        return {}; // Qt's own texts are English
    }
}

} // namespace

void InstallQtTranslations(int languageIndex) {
    // Holds the translator currently installed; it is removed and deleted before anything new is
    // loaded, so a failed load or an English choice leaves Qt's English texts in place.
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString locale = QtLocaleOf(languageIndex);
    if (locale.isEmpty() || !QCoreApplication::instance()) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
}

} // namespace velto
