/*
 * Turns a failed detached start into one sentence for the user. The step that failed picks the
 * text, and a failure at the program itself is told by its error code. A missing program that does
 * exist as a file is looked at further, through the interpreter named in its first line.
 */
#include "StartFailureText.h"

#include "FileErrorText.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// The interpreter the first line of the script at `path` names ("#!/usr/bin/python3 -u"
// names "/usr/bin/python3"); empty for a file that names none.
QString interpreterOf(const QString& path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return QString();
    const QByteArray line = file.readLine(4096);
    if (!line.startsWith("#!"))
        return QString();
    // simplified() drops the line end and the spaces around the path before the split, so value(0)
    // is the path alone; arguments after it are dropped.
    return QFile::decodeName(line.mid(2).simplified().split(' ').value(0));
}

} // namespace

QString StartFailureText::reason(const DetachedStart::Result& start)
{
    // The bare file name for texts where the program only needs naming; the full path is shown
    // where the user must find the file.
    const QString program = QFileInfo(start.program).fileName();
    switch (start.failedAt) {
    case DetachedStart::Step::None:
        return QString();
    case DetachedStart::Step::Folder:
        return tr("its working folder \"%1\" cannot be entered (%2).")
            .arg(QDir::toNativeSeparators(start.folder), FileErrorText::forCode(start.error));
    case DetachedStart::Step::Program:
        break;
    case DetachedStart::Step::System:
        return tr("the system could not make a process for it (%1).").arg(FileErrorText::forCode(start.error));
    }
    // Only a failure at the Program step reaches here; the other steps have returned above.
    switch (start.error) {
    case ENOENT: {
        // A name without a slash cannot be checked as a file here, so it is told as not found, as
        // is a path with no file behind it.
        const bool byPath = start.program.contains(QLatin1Char('/'));
        if (!byPath || !QFileInfo::exists(start.program))
            return tr("the program \"%1\" was not found.").arg(QDir::toNativeSeparators(start.program));
        // A file that is there: what is missing is what it needs to run.
        const QString interpreter = interpreterOf(start.program);
        if (!interpreter.isEmpty())
            return tr("the interpreter \"%1\" that the program \"%2\" names in its first line is not installed.")
                .arg(QDir::toNativeSeparators(interpreter), program);
        return tr("the program \"%1\" was not found, or the interpreter that its first line names is not "
                  "installed.")
            .arg(program);
    }
    case EACCES:
        return tr("the program \"%1\" is not executable: give it the right to run (in its properties in the file "
                  "manager, or with \"chmod +x\"), or move it off a drive that runs no programs.")
            .arg(QDir::toNativeSeparators(start.program));
    case ENOEXEC:
        return tr("\"%1\" is no program this computer can run: it may be made for another kind of computer, "
                  "or damaged.")
            .arg(program);
    default:
        return tr("\"%1\" could not be run (%2).").arg(program, FileErrorText::forCode(start.error));
    }
}
