#pragma once

// What the benchmarks that start the real program share: the program to start, its
// environment on a home of its own (prepareProgramHome), the stall probe loaded into it,
// its end, and the file types a cabinet of files with icons of their own is made of.

#include <QCoreApplication>
#include <QList>
#include <QMimeDatabase>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>

// The program a benchmark starts: its second argument, else the vorenda built with it.
inline QString programToStart(int argc, char** argv)
{
    return argc > 2 ? QString::fromLocal8Bit(argv[2])
                    : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vorenda");
}

// The environment of a program started on `home`: its settings, data and runtime folders
// there, on the X server, without OpenGL.
inline QProcessEnvironment programEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

#ifdef VORENDA_BENCH_PLUGIN_DIR
// Loads the stall probe (bench/support/stallprobe) into the program started with
// `environment`; it writes the GUI thread's stalls to `file`.
inline void addStallProbe(QProcessEnvironment& environment, const QString& file)
{
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VORENDA_BENCH_PLUGIN_DIR));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vorendastallprobe"));
    environment.insert(QStringLiteral("VORENDA_STALL_PROBE"), file);
}
#endif

// Ends `program` by SIGTERM, as a log-out does; killed when it has not ended within a
// minute. Whether SIGTERM ended it.
inline bool endProgram(QProcess& program)
{
    ::kill(pid_t(program.processId()), SIGTERM);
    if (program.waitForFinished(60000))
        return true;
    program.kill();
    program.waitForFinished(5000);
    return false;
}

// The first `count` file types of the system's database that are known by a suffix of
// their own and have icons of their own names: (suffix, icon name); fewer when it knows
// fewer. With `byContentToo`, only types a file "x\n" with the suffix is still taken for.
inline QList<QPair<QString, QString>> fileTypesWithIcons(int count, bool byContentToo)
{
    QList<QPair<QString, QString>> types;
    QStringList icons;
    const QMimeDatabase database;
    const QList<QMimeType> all = database.allMimeTypes();
    for (const QMimeType& type : all) {
        const QString suffix = type.preferredSuffix();
        if (suffix.isEmpty() || suffix.contains(QLatin1Char('.')) || icons.contains(type.iconName())
            || database.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension) != type
            || (byContentToo
                && database.mimeTypeForFileNameAndData(QStringLiteral("x.") + suffix, QByteArray("x\n")) != type))
            continue;
        icons << type.iconName();
        types << qMakePair(suffix, type.iconName());
        if (types.size() == count)
            break;
    }
    return types;
}
