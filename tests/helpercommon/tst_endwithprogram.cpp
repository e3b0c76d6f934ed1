#include "TestEnvironment.h"

#include "HelperParent.h"
#include "ProcessLimits.h"

#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// A helper ends with the program that started it, whichever way that ends: the kernel
// kills it once its parent is gone, and one whose program went before it asked does not
// run at all. Played out with forked processes: the test adopts the orphaned helper (a
// subreaper) and so sees how it ended.
class TestEndWithProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helperEndsWhenItsProgramIsKilled();
    void helperWhoseProgramWentFirstDoesNotRun();
    void helperOfAnotherProgramRunsOn();

private:
    // The result of endWithProgram() in a child whose environment names `program`
    // (none when 0), as its exit code: 1 true, 0 false.
    static int endWithProgramIn(qint64 program);
};

void TestEndWithProgram::initTestCase()
{
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestEndWithProgram::helperEndsWhenItsProgramIsKilled()
{
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t program = ::fork();
    QVERIFY(program >= 0);
    if (program == 0) {
        const pid_t helper = ::fork();
        if (helper == 0) {
            ::setenv(HelperParent::VARIABLE, QByteArray::number(qint64(::getppid())).constData(), 1);
            const char answer[2] = {ProcessLimits::endWithProgram() ? '1' : '0', 0};
            const qint64 self = ::getpid();
            char message[sizeof answer + sizeof self];
            std::memcpy(message, answer, sizeof answer);
            std::memcpy(message + sizeof answer, &self, sizeof self);
            [[maybe_unused]] const ssize_t written = ::write(ready[1], message, sizeof message);
            // Waits for ever, unless the kernel ends it.
            for (;;)
                ::pause();
        }
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char message[2 + sizeof(qint64)] = {};
    QCOMPARE(::read(ready[0], message, sizeof message), ssize_t(sizeof message));
    ::close(ready[0]);
    qint64 helper = 0;
    std::memcpy(&helper, message + 2, sizeof helper);
    pid_t ended = 0;
    // Left running when the test fails: ended then, so that the test leaves nothing behind.
    const auto ending = qScopeGuard([&] {
        if (ended != helper) {
            ::kill(pid_t(helper), SIGKILL);
            ::waitpid(pid_t(helper), nullptr, 0);
        }
    });
    QCOMPARE(message[0], '1');
    // The program killed: the helper, now the test's, ends by the kernel's SIGKILL.
    QCOMPARE(::kill(program, SIGKILL), 0);
    int status = 0;
    QCOMPARE(::waitpid(program, &status, 0), program);
    const auto reaped = [&] {
        if (ended <= 0)
            ended = ::waitpid(-1, &status, WNOHANG);
        return ended > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reaped(), 60000);
    QCOMPARE(qint64(ended), helper);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);
}

int TestEndWithProgram::endWithProgramIn(qint64 program)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (program)
            ::setenv(HelperParent::VARIABLE, QByteArray::number(program).constData(), 1);
        else
            ::unsetenv(HelperParent::VARIABLE);
        ::_exit(ProcessLimits::endWithProgram() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void TestEndWithProgram::helperWhoseProgramWentFirstDoesNotRun()
{
    // A process that ended and was reaped: its id names no one now.
    const pid_t gone = ::fork();
    QVERIFY(gone >= 0);
    if (gone == 0)
        ::_exit(0);
    int status = 0;
    QCOMPARE(::waitpid(gone, &status, 0), gone);
    QCOMPARE(endWithProgramIn(gone), 0);
}

void TestEndWithProgram::helperOfAnotherProgramRunsOn()
{
    // Started by hand, or by a program that got the name passed on from the program.
    QCOMPARE(endWithProgramIn(0), 1);
    QCOMPARE(endWithProgramIn(::getpid() == 1 ? 2 : 1), 1);
}

VORENDA_TEST_MAIN(TestEndWithProgram)
#include "tst_endwithprogram.moc"
