/*
 * Puts this process's id into the variable its helpers look for.
 */
#include "HelperParent.h"

#include "ChildEnvironment.h"

#include <QByteArray>

#include <unistd.h>

namespace HelperParent {

void announce()
{
    ChildEnvironment::setForThisProcessOnly(VARIABLE, QByteArray::number(qint64(::getpid())));
}

} // namespace HelperParent
