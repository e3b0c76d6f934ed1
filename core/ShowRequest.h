#pragma once

#include <QString>

// A second start's call to the running program (ShowRequestListener): show your
// cabinets. Works before the application object exists.
namespace ShowRequest {

// Connects to the socket `name` in the user's runtime folder, waiting up to
// `timeoutMs` for a program that is still starting to listen. True when the running
// program was reached.
bool send(const QString& name, int timeoutMs = 10000);

} // namespace ShowRequest
