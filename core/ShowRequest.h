#pragma once

#include <QByteArray>
#include <QString>

// A second start's call to the running program (ShowRequestListener): show your
// cabinets, as the answer to the start of `token` (the launcher's start-up token, see
// StartupActivation; may be empty). Works before the application object exists.
namespace ShowRequest {

// Connects to the socket `name` in the user's runtime folder, waiting up to
// `timeoutMs` for a program that is still starting to listen. True when the running
// program was reached.
bool send(const QString& name, const QByteArray& token, int timeoutMs = 10000);

} // namespace ShowRequest
