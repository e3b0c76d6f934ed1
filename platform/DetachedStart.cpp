#include "DetachedStart.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace DetachedStart {

bool start(const QString& executable, const QStringList& arguments, const QString& workingDirectory)
{
    if (!QFileInfo(executable).isExecutable())
        return false;
    // setsid -f starts the program in a session of its own, as Qt does, and ends at once:
    // the program goes to the system, and setsid is the only child to wait for.
    static const QByteArray setsid = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("setsid")));
    if (setsid.isEmpty())
        return QProcess::startDetached(executable, arguments, workingDirectory);
    // posix_spawn runs nothing of ours in the child: every byte it needs is made here.
    QList<QByteArray> words{"setsid", "-f", QFile::encodeName(executable)};
    for (const QString& argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    const QByteArray folder = QFile::encodeName(workingDirectory);
    bool started = workingDirectory.isEmpty() || posix_spawn_file_actions_addchdir_np(&actions, folder.constData()) == 0;
    pid_t starter = 0;
    started = started && posix_spawn(&starter, setsid.constData(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return false;
    int status = 0;
    while (::waitpid(starter, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace DetachedStart
