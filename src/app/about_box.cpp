/*
 * Builds the modal about dialog from translated texts and program constants. It shows a title
 * picture from the program data folder, the program name in a larger bold font, the version, the
 * licence, the libraries with their versions, and the settings and program folders. Each label
 * gets an object name and mouse-selectable text, and the single close button accepts the dialog.
 */
#include "app/about_box.h"

#include "base/paths.h"
#include "base/translation_table.h"
#include "base/version.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <jpeglib.h>
#include <zip.h>
#include <zlib.h>

namespace velto {
namespace {

const QString kTitlePicture = QStringLiteral("velto80.jpg");

// With libjpeg-turbo, its version number is split into major, minor and patch by dividing by a
// million and by a thousand; otherwise the plain libjpeg version macro is shown.
QString jpegVersion() {
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
    const int n = LIBJPEG_TURBO_VERSION_NUMBER; // 2001005 is 2.1.5
    return QStringLiteral("libjpeg-turbo %1.%2.%3").arg(n / 1000000).arg(n / 1000 % 1000).arg(n % 1000);
#else
    return QStringLiteral("libjpeg %1").arg(JPEG_LIB_VERSION);
#endif
}

QLabel* label(const QString& text, QWidget* parent, const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Qt, zlib and libzip report their versions at run time, while the JPEG entry comes from header
// macros at build time; each entry names its licence.
QStringList BuiltOnLibraries() {
    return {
        QStringLiteral("Qt %1 (LGPL-3.0)").arg(QString::fromLatin1(qVersion())),
        QStringLiteral("zlib %1 (Zlib)").arg(QString::fromLatin1(zlibVersion())),
        jpegVersion() + QStringLiteral(" (IJG, BSD-3-Clause)"),
        QStringLiteral("libzip %1 (BSD-3-Clause)").arg(QString::fromLatin1(zip_libzip_version())),
    };
}

TAboutBox::TAboutBox(const QString& settingsFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setModal(true);
    setWindowTitle(GetText(150));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image_Titel"));
    const QPixmap pixmap(GetProgramDataFolder() + kTitlePicture);
    // A missing or unreadable picture leaves the label empty instead of failing.
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
    layout->addWidget(picture);

    QLabel* name = label(kProgramCaption, this, QStringLiteral("L_Name"));
    QFont big = name->font();
    big.setBold(true);
    // The bold name is one and a half times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    name->setFont(big);
    layout->addWidget(name);
    layout->addWidget(label(GetText(151) + QLatin1Char(' ') + kProgramVersion, this, QStringLiteral("L_Version")));
    layout->addWidget(label(GetText(152), this, QStringLiteral("L_Licence")));
    layout->addWidget(label(GetText(118) + QLatin1Char('\n') + BuiltOnLibraries().join(QLatin1Char('\n')), this,
                            QStringLiteral("L_Libraries")));
    // Both folders are shown with native separators, as the platform writes them.
    layout->addWidget(label(GetText(153) + QLatin1Char(' ') + QDir::toNativeSeparators(settingsFolder) +
                                QLatin1Char('\n') + GetText(154) + QLatin1Char(' ') +
                                QDir::toNativeSeparators(GetProgramFolder()),
                            this, QStringLiteral("L_Folders")));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(GetText(116), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("B_OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace velto
