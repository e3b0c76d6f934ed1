#include "MyQApplication.h"

#include "CursorLibraryGuard.h"
#include "CursorThemeFolders.h"
#include "ImagePluginAllowList.h"
#include "QtIconFolders.h"
#include "SessionBus.h"
#include "TerminationSignals.h"
#include "VorendaGlobal.h"

#include <QDebug>

#include <cstdlib>

MyQApplication::MyQApplication(int& argc, char** argv)
    : QApplication(withSafeStartState(argc), argv)
{
    // Qt's constructor adds the program's own folder to the plug-in search, where an image
    // plug-in placed beside the program would be loaded.
    ImagePluginAllowList::applyAgain();
    QtIconFolders::closeAll();
    installSessionEndHandlers();
}

int& MyQApplication::withSafeStartState(int& argc)
{
    ImagePluginAllowList::apply(ImagePluginAllowList::ownPictureFiles());
    // A desktop's own file and colour choosers (GTK's, where its platform theme is
    // installed) would run in this process and draw the user's icon theme with their own
    // decoders: Qt's choosers use only what Qt was given.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    CursorThemeFolders::keepToSystemFolders();
    CursorLibraryGuard::install();
    // Qt's platform theme and accessibility reach for the session bus as it starts.
    SessionBus::useOnlyAnExistingOne();
    return argc;
}

SingleInstanceLock::Result MyQApplication::oneInstance(const QString& name)
{
    if (name.isEmpty())
        return SingleInstanceLock::Locked;
    // Held until the process ends; the kernel releases it even after a crash.
    static SingleInstanceLock lock;
    const SingleInstanceLock::Result result = lock.tryLock(name);
    if (result == SingleInstanceLock::Unavailable) {
        // Two instances would write over each other's files: better not start, and say why.
        qCritical("Vorenda: cannot take the single-instance lock \"%s\" in a private folder of this user; "
                  "not started",
                  qPrintable(lock.path().isEmpty() ? name : lock.path()));
    }
    return result;
}

bool MyQApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const char* text) {
        qDebug("Exception: %s", text);
        return false;
    } catch (...) {
        qDebug("Unknown exception!");
        std::abort();
    }
}

void MyQApplication::installSessionEndHandlers()
{
    if (terminationSignals)
        return;
    terminationSignals = new TerminationSignals(this);
    connect(terminationSignals, &TerminationSignals::terminationRequested, this,
            [this](int signalNumber) {
                VorendaGlobal::addToLog(QStringLiteral("MyQApplication: Signal %1 received").arg(signalNumber));
                endSessionAndQuit();
            });
    connect(this, &QGuiApplication::commitDataRequest, this, [this] { endSessionAndQuit(); });
}

void MyQApplication::endSessionAndQuit()
{
    if (endingSession)
        return;
    endingSession = true;
    emit aboutToEndSession();
    quit();
}
