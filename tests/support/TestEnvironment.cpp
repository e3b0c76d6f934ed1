/*
 * Gives a test a home of its own: the constructor makes home, config, data, cache and runtime
 * folders in dir and points HOME, the XDG variables and the session bus there, so the user's own
 * files and session stay untouched. instance() returns the last environment made, logLines reads
 * the text of a log, and installStub puts shell scripts ahead of PATH.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// The environment made last; nothing here clears it.
TestEnvironment* current = nullptr;
}

TestEnvironment::TestEnvironment()
{
    current = this;
    QDir root(dir.path());
    root.mkpath(QStringLiteral("home/Desktop"));
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("cache"));
    root.mkpath(QStringLiteral("runtime"));
    // Owner only, as the XDG rules ask of a runtime folder.
    QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(home()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder()));
    // Never the developer's session bus; and none the D-Bus library would start for the
    // display (dbus-launch), which would outlive the test.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // QStandardPaths then answers with its test locations.
    QStandardPaths::setTestModeEnabled(true);
}

TestEnvironment* TestEnvironment::instance()
{
    return current;
}

QStringList TestEnvironment::logLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    // Empty lines are skipped; each line keeps what follows its first " > ", so "12:00 > saved >
    // ok" gives "saved > ok" and a line without it gives an empty string.
    const QStringList raw = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : raw)
        lines << line.section(QStringLiteral(" > "), 1);
    return lines;
}

QString TestEnvironment::installStub(const QString& name, const QByteArray& script)
{
    const QString stubs = dir.path() + QStringLiteral("/stubs");
    QDir().mkpath(stubs);
    QFile stub(stubs + QLatin1Char('/') + name);
    // When the open fails, the path is still returned and PATH still changed.
    if (stub.open(QIODevice::WriteOnly)) {
        stub.write("#!/bin/sh\n" + script);
        stub.close();
        stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    const QByteArray prefix = QFile::encodeName(stubs) + ':';
    // Added once only, so "/usr/bin" becomes the stubs folder, a colon and "/usr/bin" however many
    // stubs follow.
    if (!path.startsWith(prefix))
        qputenv("PATH", prefix + path);
    return stub.fileName();
}
