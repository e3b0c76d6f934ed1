/*
 * Keeps two views of the environment: this process's own, changed through qputenv, and the list
 * handed to the programs it starts. That list is rebuilt from environ, with each variable set here
 * replaced by the value recorded before its first change. The record lives in one function-local
 * static map, which only setForThisProcessOnly fills.
 */
#include "ChildEnvironment.h"

#include <QMap>

#include <optional>

extern char** environ;

namespace ChildEnvironment {

namespace {

// The user's value of each variable set for this process alone; none where it was unset.
QMap<QByteArray, std::optional<QByteArray>>& usersValues()
{
    static QMap<QByteArray, std::optional<QByteArray>> values;
    return values;
}

} // namespace

void setForThisProcessOnly(const char* name, const QByteArray& value)
{
    auto& values = usersValues();
    // Only the first call for a name records a value. A later call would otherwise save this
    // process's own value as the user's.
    if (!values.contains(name)) {
        values.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                            : std::nullopt);
    }
    qputenv(name, value);
}

QList<QByteArray> entries()
{
    const auto& values = usersValues();
    QList<QByteArray> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray text(*entry);
        if (!values.contains(text.left(text.indexOf('='))))
            result << text;
    }
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        // A variable that was unset before its first change here stays out of the list.
        if (value.value())
            result << value.key() + '=' + *value.value();
    }
    return result;
}

} // namespace ChildEnvironment
