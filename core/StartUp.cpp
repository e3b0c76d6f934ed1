/*
 * Start-up steps that run before the program's windows exist: the X11 platform under Wayland, the
 * names settings are stored under, a bundle's plug-in folder and the translators.
 */
#include "StartUp.h"

#include "ChildEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace StartUp {

void preferX11()
{
    // Only this program needs X11 (window placement, hotkeys): the user's own programs it
    // starts keep the platform they would choose.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        ChildEnvironment::setForThisProcessOnly("QT_QPA_PLATFORM", "xcb");
}

void nameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vorenda"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vorenda.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorenda"));
}

void configureLibraryPaths(const QString& executableFolder)
{
    QDir folder(executableFolder);
    // Only an executable inside a folder named "MacOS" has a sibling "PlugIns" folder; anywhere
    // else Qt's paths stay as they are.
    if (folder.dirName() != QLatin1String("MacOS"))
        return;
    if (folder.cdUp() && folder.cd(QStringLiteral("PlugIns")))
        QCoreApplication::addLibraryPath(folder.absolutePath());
}

void installTranslators(QTranslator& qtTranslator, QTranslator& appTranslator, const QString& language)
{
    if (language != QLatin1String("en")) {
        // Qt's texts come from the installed Qt translations, or from the program's resources
        // where those are missing.
        if (!qtTranslator.load(QStringLiteral("qtbase_") + language, QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            qtTranslator.load(QStringLiteral(":/Translations/qt_") + language);
        QCoreApplication::installTranslator(&qtTranslator);
    }
    // Loaded and installed for English too; a language without a file leaves the program's texts
    // as written.
    appTranslator.load(QStringLiteral(":/Translations/Vorenda_") + language);
    QCoreApplication::installTranslator(&appTranslator);
}

} // namespace StartUp
