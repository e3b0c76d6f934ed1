/*
 * Drives the clipboard-owner program as a child process: start writes each target's bytes to a
 * file in a private temporary folder, passes target names and file paths as arguments, then waits
 * for the child to print "owning". The child's output is gathered in `said`, which lines() splits
 * into whole lines and waitForLine polls. One owner is held at a time, and the destructor kills
 * it.
 */
#include "ClipboardOwnerRun.h"

#include <QFile>
#include <QTest>

ClipboardOwnerRun::~ClipboardOwnerRun()
{
    stop();
}

bool ClipboardOwnerRun::start(const Targets& targets, const QStringList& options)
{
    QStringList arguments = options;
    for (const QPair<QString, QByteArray>& target : targets) {
        // `offered` grows across calls, so a later start never overwrites files an earlier owner
        // may still serve.
        QFile file(files.filePath(QStringLiteral("target-%1").arg(offered++)));
        if (!file.open(QIODevice::WriteOnly) || file.write(target.second) != target.second.size()) {
            qWarning("cannot write %s", qPrintable(file.fileName()));
            return false;
        }
        arguments << target.first << file.fileName();
    }
    // The last owner ends when the new one takes the clipboard.
    const std::unique_ptr<QProcess> previous = std::move(owner);
    said.clear();
    owner = std::make_unique<QProcess>();
    owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    owner->start(QStringLiteral(VORENDA_BUILD_DIR "/tests/clipboard-owner"), arguments);
    if (!owner->waitForStarted(10000)) {
        qWarning("the clipboard owner did not start");
        return false;
    }
    return waitForLine("owning", 10000) && (!previous || previous->waitForFinished(10000));
}

bool ClipboardOwnerRun::startSilent(QString* offeredPath)
{
    QFile offered(files.filePath(QStringLiteral("offered.txt")));
    if (!offered.open(QIODevice::WriteOnly)) {
        qWarning("cannot write %s", qPrintable(offered.fileName()));
        return false;
    }
    offered.close();
    if (offeredPath)
        *offeredPath = offered.fileName();
    // The offered text is the empty file's own path, encoded as file names are.
    return start({{QStringLiteral("UTF8_STRING"), QFile::encodeName(offered.fileName())}}, {QStringLiteral("--silent")});
}

bool ClipboardOwnerRun::waitForLine(const QByteArray& line, int timeout)
{
    if (!owner)
        return false;
    if (QTest::qWaitFor([&] { return lines().contains(line); }, timeout))
        return true;
    qWarning("the clipboard owner did not say \"%s\"; it said: %s", line.constData(), said.constData());
    return false;
}

QList<QByteArray> ClipboardOwnerRun::lines()
{
    if (owner)
        said += owner->readAllStandardOutput();
    // A line is whole once its line feed has come.
    QList<QByteArray> whole = said.split('\n');
    // The last piece is dropped as unfinished: "owning\npart" gives ["owning"]; output ending in a
    // line feed leaves an empty last piece, and empty output gives no lines.
    whole.removeLast();
    return whole;
}

void ClipboardOwnerRun::stop()
{
    if (!owner)
        return;
    owner->kill();
    owner->waitForFinished(10000);
    owner.reset();
}

void ClipboardOwnerRun::addSilentOwnerRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    QTest::newRow("English") << "en"
                             << "Nothing was pasted: the program that holds the clipboard does not answer.";
    QTest::newRow("German") << "de"
                            << "Nichts wurde eingefügt: Das Programm, das die Zwischenablage hält, antwortet nicht.";
    QTest::newRow("Spanish") << "es" << "No se pegó nada: el programa que tiene el portapapeles no responde.";
}
