/*
 * Builds the login autostart file and keeps it in step with a setting. path() places the file
 * under the XDG config folder. launcher() decides how the entry names the program, and contents()
 * writes fixed keys with a quoted Exec line. apply() compares the result with what is on disk and
 * writes it through QSaveFile, or removes the file.
 */
#include "AutostartEntry.h"

#include "SaveFileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString configHome()
{
    // A relative or empty XDG_CONFIG_HOME is treated like an unset one.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Exec values are quoted whole and the characters the desktop entry format reserves escaped.
QString quotedExec(const QString& executable)
{
    // Example: a$b becomes a\$b, then a\\$b once backslashes are doubled, and is written as
    // "a\\$b". Percent signs are doubled after escaping, so 50% is written as 50%%.
    QString escaped;
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped.replace(QLatin1String("%"), QLatin1String("%%"));
    // The desktop entry parser unescapes backslashes once more for string values.
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

namespace AutostartEntry {

QString path()
{
    return configHome() + QStringLiteral("/autostart/vorenda.desktop");
}

QString launcher(const QString& executable, const QString& installedBinFolder)
{
    const QFileInfo program(executable);
    // Empty when the file does not exist, so no entry can name a missing program.
    const QString canonical = program.canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    const QString onPath = QStandardPaths::findExecutable(program.fileName());
    // Canonical paths are compared, so a symlink on the PATH that leads to this program also
    // counts.
    if (!onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == canonical)
        return program.fileName();
    const QString installed = QFileInfo(installedBinFolder + QLatin1Char('/') + program.fileName()).canonicalFilePath();
    return installed == canonical ? program.absoluteFilePath() : QString();
}

QByteArray contents(const QString& executable)
{
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Vorenda\n");
    text += QStringLiteral("Comment=Desktop organiser\n");
    text += QStringLiteral("Exec=%1\n").arg(quotedExec(executable));
    text += QStringLiteral("Icon=vorenda\n");
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

bool apply(bool on, const QString& executable)
{
    const QString file = path();
    // A missing file counts as removed.
    if (!on)
        return !QFile::exists(file) || QFile::remove(file);

    const QByteArray wanted = contents(executable);
    QFile current(file);
    // If the file cannot be opened, the code goes on to write it; an unchanged file keeps its time
    // stamp.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == wanted)
        return true;
    current.close();

    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write is cancelled, so the old file stays as it was.
    if (out.write(wanted) != wanted.size()) {
        out.cancelWriting();
        return false;
    }
    return commitSaveFile(out);
}

} // namespace AutostartEntry
