#pragma once

#include "ShowRequest.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

// Whether this start becomes the program: one program runs for each user, holding the
// single-instance lock. A start that finds it running asks it to show its cabinets and
// ends; a start that cannot tell, or whose request reaches nothing, says why and ends
// with a failure status, never silently.
class InstanceStart
{
    Q_DECLARE_TR_FUNCTIONS(InstanceStart)

public:
    // The socket on which the running program takes the requests of later starts.
    static QString showRequestName() { return QStringLiteral("vorenda.show"); }

    // True when this process holds the lock and goes on. Otherwise `exitStatus` is what
    // it ends with: 0 when the running program took the request; 1 after saying why on
    // standard error and, where there is a display, in a message. Runs before the
    // application object exists.
    static bool take(int& argc, char** argv, int& exitStatus);

    // The message for a request that reached no running program.
    static QString notReachedText(const ShowRequest::Result& request);
    // The message for a start that found no private place for the lock.
    static QString noLockText();

private:
    // Writes `line` on standard error, then shows the message `text` makes (after the
    // user's language is known) where a display can be reached.
    static void tell(int& argc, char** argv, const QString& line, const std::function<QString()>& text);
};
