#include "CommandLineCheck.h"
#include "FocusRingStyle.h"
#include "HelperParent.h"
#include "InstanceStart.h"
#include "MenuAccessLetterFilter.h"
#include "MyQApplication.h"
#include "NoticeReach.h"
#include "ProgramInformation.h"
#include "RefusedHotkeyNotice.h"
#include "SettingsFileCheck.h"
#include "ShowRequestListener.h"
#include "StartUp.h"
#include "StoreFolderLock.h"
#include "StoreFolderQuestion.h"
#include "StoreLossNotice.h"
#include "StoreWriter.h"
#include "StoreWriterWait.h"
#include "TerminationSignals.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "WindowsKeptOnScreens.h"

#include <QPixmapCache>
#include <QScopeGuard>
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
    int exitStatus = 0;
    if (!InstanceStart::take(argc, argv, exitStatus))
        return exitStatus;
    StartUp::preferX11();
    // The thumbnail helpers it starts end with it, however it ends.
    HelperParent::announce();
    // Pictures drawn twice as large stand in for their own on a sharp screen.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Loads only the image plug-ins of the program's own pictures, gives Qt no icon folder
    // and answers termination signals (MyQApplication).
    MyQApplication app(argc, argv);
    MenuAccessLetterFilter::install();
    // Every notice and question has a letter on each button and comes to the user.
    NoticeReach::install();
    FocusRingStyle::install();
    // A panel whose monitor goes away comes onto one still there.
    WindowsKeptOnScreens keptOnScreens;

    StartUp::configureLibraryPaths(QCoreApplication::applicationDirPath());
    StartUp::nameProgram();
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmapCache::setCacheLimit(512);

    VorendaGlobal::initialize();
    QTranslator qtTranslator;
    QTranslator appTranslator;
    StartUp::installTranslators(qtTranslator, appTranslator, VorendaGlobal::appLanguage);
    // Later starts reach the program from here on, also while it asks a question before its
    // cabinets are made; their requests wait for the controller.
    ShowRequestListener laterStarts;
    laterStarts.listen(InstanceStart::showRequestName());
    // Another session on the same store (a shared home, a shared folder) would write over
    // this one's files: nothing is read or written before the store is ours.
    int refusal = 0;
    // A store the settings name that is not there is asked about before one is made.
    if (!StoreFolderQuestion::confirm(&refusal) || !StoreFolderLock::take(&refusal))
        return refusal;
    // Every write of the store goes to the folder confirmed and locked here, and only
    // while it is still there and still this session's.
    StoreFolderLock::open();
    // From here on only the writer's thread waits on the store, never a window.
    StoreWriter::ofProcess().start();
    // Nor on the settings folder: QSettings keeps a copy in memory, which the writer
    // writes back. The copy goes after the controller, whose settings end in it.
    SettingsFileCheck::writeBeside();
    const auto copyEnd = qScopeGuard([] { SettingsFileCheck::endWriteBeside(); });
    VorendaGlobal::load();

    // A hotkey another program holds is told, not lost in silence.
    RefusedHotkeyNotice::install();
    VorendaMain controller(&app);
    // A store that goes away or is taken while the program runs is told.
    StoreLossNotice lossNotice(&controller);
    QObject::connect(&laterStarts, &ShowRequestListener::showRequested, &controller,
                     &VorendaMain::bringCabinetsToFront);
    laterStarts.deliver();
    controller.keepWithinReach();
    return StoreWriterWait::releaseStore(app.exec());
}
