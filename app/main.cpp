#include "CommandLineCheck.h"
#include "ImagePluginAllowList.h"
#include "MenuAccessLetterFilter.h"
#include "MyQApplication.h"
#include "ProgramInformation.h"
#include "ShowRequest.h"
#include "ShowRequestListener.h"
#include "StartUp.h"
#include "StartupActivation.h"
#include "StoreFolderLock.h"
#include "TerminationSignals.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"

#include <QPixmapCache>
#include <QTranslator>

int main(int argc, char** argv)
{
    // A mistyped option is told before anything starts (help asked for beside it too), also without a display.
    const QByteArray unknown = CommandLineCheck::unknownOption(argc, argv);
    if (!unknown.isEmpty())
        return CommandLineCheck::refuse("vorenda", unknown);
    if (ProgramInformation("vorenda", "[options]",
                           "Vorenda keeps the files, folders, applications and web links you open often "
                           "as thumbnails in cabinets.")
            .answered(argc, argv))
        return 0;
    // Termination requests from the first moment on end the program the orderly way.
    TerminationSignals::install();
    if (!MyQApplication::oneInstance(QStringLiteral("vorenda.mutex"))) {
        // Started again from a menu or a launcher: the running program shows its cabinets.
        // The launcher's token goes along, so the window manager lets the cabinets take the focus.
        ShowRequest::send(QStringLiteral("vorenda.show"), StartupActivation::fromEnvironment());
        return 0;
    }
    StartUp::preferX11();
    ImagePluginAllowList::apply(ImagePluginAllowList::ownPictureFiles());
    // Pictures drawn twice as large stand in for their own on a sharp screen.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    MyQApplication app(argc, argv);
    MenuAccessLetterFilter::install();
    ImagePluginAllowList::applyAgain();
    app.installSessionEndHandlers();

    StartUp::configureLibraryPaths(QCoreApplication::applicationDirPath());
    QCoreApplication::setOrganizationName(QStringLiteral("Vorenda"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vorenda.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorenda"));
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmapCache::setCacheLimit(512);

    VorendaGlobal::initialize();
    QTranslator qtTranslator;
    QTranslator appTranslator;
    StartUp::installTranslators(qtTranslator, appTranslator, VorendaGlobal::appLanguage);
    // Another session on the same store (a shared home, a shared folder) would write over
    // this one's files: nothing is read or written before the store is ours.
    if (!StoreFolderLock::take())
        return 0;
    VorendaGlobal::load();

    VorendaMain controller(&app);
    ShowRequestListener laterStarts;
    QObject::connect(&laterStarts, &ShowRequestListener::showRequested, &controller,
                     &VorendaMain::bringCabinetsToFront);
    laterStarts.listen(QStringLiteral("vorenda.show"));
    controller.keepWithinReach();
    return app.exec();
}
