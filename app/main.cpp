#include "ImagePluginAllowList.h"
#include "MyQApplication.h"
#include "ShowRequest.h"
#include "ShowRequestListener.h"
#include "StartUp.h"
#include "TerminationSignals.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"

#include <QPixmapCache>
#include <QTranslator>

int main(int argc, char** argv)
{
    // Termination requests from the first moment on end the program the orderly way.
    TerminationSignals::install();
    if (!MyQApplication::oneInstance(QStringLiteral("vorenda.mutex"))) {
        // Started again from a menu or a launcher: the running program shows its cabinets.
        ShowRequest::send(QStringLiteral("vorenda.show"));
        return 0;
    }
    StartUp::preferX11();
    ImagePluginAllowList::apply();
    MyQApplication app(argc, argv);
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
    VorendaGlobal::load();

    VorendaMain controller(&app);
    ShowRequestListener laterStarts;
    QObject::connect(&laterStarts, &ShowRequestListener::showRequested, &controller,
                     &VorendaMain::bringCabinetsToFront);
    laterStarts.listen(QStringLiteral("vorenda.show"));
    controller.keepWithinReach();
    return app.exec();
}
