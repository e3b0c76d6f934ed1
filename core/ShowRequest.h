#pragma once

#include <QByteArray>
#include <QString>

// A second start's call to the running program (ShowRequestListener): show your
// cabinets, as the answer to the start of `token` (the launcher's start-up token, see
// StartupActivation; may be empty). Works before the application object exists.
namespace ShowRequest {

enum class Outcome {
    Reached,    // the running program took the request
    NoAnswer,   // nothing took the request within the wait
    Unreachable // no private runtime folder, or the socket cannot be used
};

struct Result
{
    Outcome outcome = Outcome::Reached;
    int error = 0;      // the system's error number where it said one
    QString socketPath; // empty without a runtime folder

    // What happened, in English, for standard error.
    QString logText() const;
};

// Connects to the socket `name` in the user's runtime folder, waiting up to `timeoutMs`
// for a program that is still starting to listen, and for its answer; no longer once a
// termination signal came (TerminationSignals::requested()).
Result send(const QString& name, const QByteArray& token, int timeoutMs = 10000);

} // namespace ShowRequest
