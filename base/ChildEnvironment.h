#pragma once

#include <QByteArray>
#include <QList>

// Variables this process sets for itself alone. The programs it starts get the
// environment as the user gave it: a setting that guards this process must not change
// how the user's own programs behave.
namespace ChildEnvironment {

// Sets `name` to `value` in this process; the programs it starts get the value `name` had
// before the first such call, or none.
void setForThisProcessOnly(const char* name, const QByteArray& value);
// The "NAME=value" entries of the environment the programs this process starts get.
QList<QByteArray> entries();

} // namespace ChildEnvironment
