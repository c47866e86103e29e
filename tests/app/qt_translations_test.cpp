// Qt's own button texts follow the program's language.
#include "app/qt_translations.h"
#include "base/translation_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace velto {
namespace {

QString YesButton() {
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

TEST(QtTranslations, StandardButtonsFollowTheLanguage) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's translations are not installed";
    InstallQtTranslations(kLanguageGerman);
    EXPECT_EQ(YesButton(), QStringLiteral("&Ja"));
    InstallQtTranslations(kLanguageFrench);
    EXPECT_EQ(YesButton(), QStringLiteral("&Oui"));
    // English replaces the one before by Qt's own texts.
    InstallQtTranslations(kLanguageEnglish);
    EXPECT_EQ(YesButton(), QStringLiteral("&Yes"));
}

} // namespace
} // namespace velto
