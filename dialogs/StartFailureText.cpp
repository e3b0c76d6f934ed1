#include "StartFailureText.h"

#include "FileErrorText.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

QString StartFailureText::reason(const DetachedStart::Result& start)
{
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
    switch (start.error) {
    // The file was there when it was looked for: what is missing is what it needs to run.
    case ENOENT:
        return tr("the program \"%1\" was not found, or the interpreter that its first line names is not "
                  "installed.")
            .arg(program);
    case ENOEXEC:
        return tr("\"%1\" is no program this computer can run: it may be made for another kind of computer, "
                  "or damaged.")
            .arg(program);
    default:
        return tr("\"%1\" could not be run (%2).").arg(program, FileErrorText::forCode(start.error));
    }
}
