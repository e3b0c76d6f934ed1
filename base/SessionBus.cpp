#include "SessionBus.h"

#include "ChildEnvironment.h"


#include <sys/stat.h>
#include <unistd.h>

namespace SessionBus {

namespace {

// Where the D-Bus library looks when no address is given: a socket of this user's
// named "bus" in the runtime folder.
bool usersBusListens()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat status {};
    return ::stat((runtime + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::getuid();
}

} // namespace

void useOnlyAnExistingOne()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") || usersBusListens())
        return;
    ChildEnvironment::setForThisProcessOnly("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace SessionBus
