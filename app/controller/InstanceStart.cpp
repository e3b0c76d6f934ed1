#include "InstanceStart.h"

#include "FileErrorText.h"
#include "MessageDialog.h"
#include "MyQApplication.h"
#include "NoticeReach.h"
#include "StartUp.h"
#include "StartupActivation.h"
#include "TerminationSignals.h"
#include "VorendaGlobal.h"

#include <QTextStream>
#include <QTranslator>

#include <xcb/xcb.h>

namespace {

const QString lockName = QStringLiteral("vorenda.mutex");

// Whether the X server the program would show its windows on answers. Asked here, as Qt
// ends the program when it cannot reach it.
bool x11DisplayReachable()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace

bool InstanceStart::take(int& argc, char** argv, int& exitStatus)
{
    exitStatus = 0;
    SingleInstanceLock::Result instance = MyQApplication::oneInstance(lockName);
    if (instance == SingleInstanceLock::HeldElsewhere) {
        // Started again from a menu or a launcher: the running program shows its cabinets.
        const ShowRequest::Result request = ShowRequest::send(showRequestName(), StartupActivation::fromEnvironment());
        if (request.outcome == ShowRequest::Outcome::Reached)
            return false;
        // Ended while it waited for the answer (a logout): nothing more to say or show.
        if (TerminationSignals::requested()) {
            exitStatus = 1;
            return false;
        }
        // It may have ended meanwhile (a quit still saving its files): this start is then the program.
        instance = MyQApplication::oneInstance(lockName);
        if (instance == SingleInstanceLock::HeldElsewhere) {
            exitStatus = 1;
            tell(argc, argv, QStringLiteral("Vorenda: started again, but %1; nothing shown").arg(request.logText()),
                 [&request] { return notReachedText(request); });
            return false;
        }
    }
    if (instance == SingleInstanceLock::Locked)
        return true;
    // oneInstance has said so on standard error.
    exitStatus = 1;
    tell(argc, argv, QString(), &InstanceStart::noLockText);
    return false;
}

QString InstanceStart::notReachedText(const ShowRequest::Result& request)
{
    switch (request.outcome) {
    case ShowRequest::Outcome::Reached:
        break;
    case ShowRequest::Outcome::NoAnswer:
        return tr("Vorenda is running already, but it did not answer when it was asked to show its cabinets.\n\n"
                  "It may be busy, or it may hang. If none of its windows comes up, end it (in the system "
                  "monitor, for example) and start Vorenda again.");
    case ShowRequest::Outcome::Unreachable:
        if (request.socketPath.isEmpty())
            return noLockText();
        return tr("Vorenda is running already, but this start cannot reach it at %1 (%2).\n\nIf none of its "
                  "windows comes up, end it (in the system monitor, for example) and start Vorenda again.",
                  "where it was asked, then why it failed")
            .arg(request.socketPath, FileErrorText::forCode(request.error));
    }
    return QString();
}

QString InstanceStart::noLockText()
{
    return tr("Vorenda cannot start: it finds no folder of yours alone for the lock that keeps it from running "
              "twice.\n\nThe folder that XDG_RUNTIME_DIR names, or else one in the temporary folder or in your "
              "cache folder, must belong to you and be closed to other users.");
}

void InstanceStart::tell(int& argc, char** argv, const QString& line, const std::function<QString()>& text)
{
    if (!line.isEmpty())
        QTextStream(stderr) << line << Qt::endl;
    if (TerminationSignals::requested())
        return;
    StartUp::preferX11();
    // Without a display (a start from a text console, say) the line above says it all.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return;
    if ((platform.isEmpty() || platform.startsWith("xcb")) && !x11DisplayReachable())
        return;
    // Any other display that cannot be reached gives way to none rather than ending the program.
    qputenv("QT_QPA_PLATFORM", (platform.isEmpty() ? QByteArray("xcb") : platform) + ";offscreen");
    // Like the program's own, the message's application object gives Qt no icon folder of
    // the user's and ends its question on a termination signal (MyQApplication).
    MyQApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    NoticeReach::install();
    StartUp::nameProgram();
    VorendaGlobal::initialize();
    QTranslator qtTranslator;
    QTranslator appTranslator;
    StartUp::installTranslators(qtTranslator, appTranslator, VorendaGlobal::appLanguage);
    MessageDialog message;
    message.exec(nullptr, text(), MessageDialog::Warning, MessageDialog::OkButton);
}
