/*
 * Tests HotkeyManager's static interface against FakeBackend, which records each registration and
 * refuses chosen sequences instead of grabbing keys from the desktop. Each test installs a fresh
 * fake with installFake and keeps a raw pointer to inspect it, while the manager owns the backend.
 * The tests show that ids start at 1 and are never reused, that a refused sequence gets id 0 yet
 * stays bound, that one backend registration serves every target of a sequence, and that nested
 * suspend and resume re-register under the old ids. Tests that leave bindings behind end with
 * clear() so the next test starts empty.
 */
#include "HotkeyReceiver.h"
#include "TestEnvironment.h"

#include "GlobalHotkeyBackend.h"
#include "HotkeyManager.h"
#include "VorendaGlobal.h"

#include <QFile>

class TestHotkeyManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idsStartAtOneAndFailuresUseNone();
    void oneRegistrationIsShared();
    void destroyedReceiverReleasesRegistration();
    void refusedSequenceIsRetriedOnNextConnect();
    void unknownIdAndEmptySequenceDoNothing();
    void clearReleasesEverything();
    void suspendedRegistrationsComeBackUnderTheirIds();
    void withoutX11RegistrationFailsWithLogLine();
};

namespace {

// Stands in for the desktop: records registrations and refuses chosen sequences.
class FakeBackend : public GlobalHotkeyBackend
{
public:
    // Maps each id the manager registered to its sequence; entries are removed again on
    // unregister.
    QMap<int, QKeySequence> registered;
    // Sequences that registerHotkey turns down, as when another program holds the key.
    QList<QKeySequence> refused;
    // Counts every attempt, refused ones included, so tests can check how often the manager went
    // to the backend.
    int registerCalls = 0;

    bool registerHotkey(int id, const QKeySequence& sequence) override
    {
        ++registerCalls;
        if (refused.contains(sequence))
            return false;
        registered.insert(id, sequence);
        return true;
    }
    void unregisterHotkey(int id) override { registered.remove(id); }
    QString errorString() const override { return QStringLiteral("taken by a fake"); }
    // Looks up the id by sequence. An unregistered sequence emits -1, which the manager must
    // ignore.
    void press(const QKeySequence& sequence) { emit activated(registered.key(sequence, -1)); }
};

// The manager takes ownership, so the returned pointer is only used while this fake stays
// installed.
FakeBackend* installFake()
{
    auto backend = std::make_unique<FakeBackend>();
    FakeBackend* fake = backend.get();
    HotkeyManager::setBackend(std::move(backend));
    return fake;
}

} // namespace

void TestHotkeyManager::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
}

void TestHotkeyManager::idsStartAtOneAndFailuresUseNone()
{
    FakeBackend* fake = installFake();
    fake->refused.append(QKeySequence(QStringLiteral("Ctrl+F11")));
    HotkeyReceiver receiver;
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F10")), &receiver, SLOT(onHotkey())));
    // A refused connect returns false and takes no id, so the next success gets 2, not 3. The
    // sequence still counts as bound with id 0.
    QVERIFY(!HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F11")), &receiver, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Meta+Space")), &receiver, SLOT(onHotkey())));

    QCOMPARE(HotkeyManager::hotkeyId(QKeySequence(QStringLiteral("Ctrl+F10"))), 1);
    QCOMPARE(HotkeyManager::hotkeyId(QKeySequence(QStringLiteral("Ctrl+F11"))), 0);
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F11"))));
    QCOMPARE(HotkeyManager::hotkeyId(QKeySequence(QStringLiteral("Meta+Space"))), 2);

    // Rebinding gives a new id; old ones are never handed out again.
    HotkeyManager::disconnect(QKeySequence(QStringLiteral("Ctrl+F10")), &receiver, SLOT(onHotkey()));
    // After disconnecting, Ctrl+F10 gets a fresh id 3 rather than its old 1.
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F10")), &receiver, SLOT(onHotkey())));
    QCOMPARE(HotkeyManager::hotkeyId(QKeySequence(QStringLiteral("Ctrl+F10"))), 3);
    HotkeyManager::clear();
}

void TestHotkeyManager::oneRegistrationIsShared()
{
    FakeBackend* fake = installFake();
    const QKeySequence sequence(QStringLiteral("Ctrl+1"));
    HotkeyReceiver first;
    HotkeyReceiver second;
    QVERIFY(HotkeyManager::connect(sequence, &first, SLOT(onHotkey())));
    // A target may be a signal as well as a slot. Repeating the same slot connection adds no
    // second call, and the backend is asked only once.
    QVERIFY(HotkeyManager::connect(sequence, &second, SIGNAL(relayed())));
    QVERIFY(HotkeyManager::connect(sequence, &second, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::connect(sequence, &second, SLOT(onHotkey()))); // twice: still one call
    QSignalSpy relayed(&second, &HotkeyReceiver::relayed);
    QCOMPARE(fake->registerCalls, 1);
    QCOMPARE(fake->registered.size(), 1);

    fake->press(sequence);
    QCOMPARE(first.calls, 1);
    QCOMPARE(second.calls, 1);
    QCOMPARE(relayed.size(), 1);

    HotkeyManager::disconnect(sequence, &first, SLOT(onHotkey()));
    HotkeyManager::disconnect(sequence, &second, SIGNAL(relayed()));
    // The backend registration stays while any target remains; it is released only with the last
    // one.
    QCOMPARE(fake->registered.size(), 1);
    fake->press(sequence);
    QCOMPARE(first.calls, 1);
    QCOMPARE(second.calls, 2);

    HotkeyManager::disconnect(sequence, &second, SLOT(onHotkey()));
    QVERIFY(fake->registered.isEmpty());
    QVERIFY(!HotkeyManager::isBound(sequence));
}

void TestHotkeyManager::destroyedReceiverReleasesRegistration()
{
    FakeBackend* fake = installFake();
    auto* doomed = new HotkeyReceiver;
    HotkeyReceiver survivor;
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F5")), doomed, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F6")), doomed, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F6")), &survivor, SLOT(onHotkey())));
    // Deleting a receiver drops its targets: Ctrl+F5 loses its only one and is unregistered, while
    // Ctrl+F6 keeps the survivor.
    delete doomed;

    QCOMPARE(fake->registered.values(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+F6"))});
    fake->press(QKeySequence(QStringLiteral("Ctrl+F6")));
    QCOMPARE(survivor.calls, 1);
    HotkeyManager::clear();
}

void TestHotkeyManager::refusedSequenceIsRetriedOnNextConnect()
{
    FakeBackend* fake = installFake();
    const QKeySequence sequence(QStringLiteral("Ctrl+Alt+V"));
    fake->refused.append(sequence);
    HotkeyReceiver receiver;
    QVERIFY(!HotkeyManager::connect(sequence, &receiver, SLOT(onHotkey())));
    fake->refused.clear(); // the other program let it go
    // A sequence refused earlier is asked for again on the next connect, not remembered as failed.
    QVERIFY(HotkeyManager::connect(sequence, &receiver, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::hotkeyId(sequence) > 0);
    fake->press(sequence);
    QCOMPARE(receiver.calls, 1);
    HotkeyManager::clear();
}

void TestHotkeyManager::unknownIdAndEmptySequenceDoNothing()
{
    FakeBackend* fake = installFake();
    HotkeyReceiver receiver;
    // An empty sequence fails before the backend is called.
    QVERIFY(!HotkeyManager::connect(QKeySequence(), &receiver, SLOT(onHotkey())));
    QCOMPARE(fake->registerCalls, 0);
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("F9")), &receiver, SLOT(onHotkey())));
    // Ids never handed out, and 0 (the id of refused keys), reach no receiver.
    emit fake->activated(9999);
    emit fake->activated(0);
    QCOMPARE(receiver.calls, 0);
    // Disconnecting an empty or never-bound sequence leaves the F9 registration alone.
    HotkeyManager::disconnect(QKeySequence(), &receiver, SLOT(onHotkey()));
    HotkeyManager::disconnect(QKeySequence(QStringLiteral("F8")), &receiver, SLOT(onHotkey()));
    QCOMPARE(fake->registered.size(), 1);
    HotkeyManager::clear();
}

void TestHotkeyManager::clearReleasesEverything()
{
    FakeBackend* fake = installFake();
    HotkeyReceiver receiver;
    HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F1")), &receiver, SLOT(onHotkey()));
    HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F2")), &receiver, SLOT(onHotkey()));
    HotkeyManager::clear();
    QVERIFY(fake->registered.isEmpty());
    QVERIFY(!HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F1"))));
}

void TestHotkeyManager::withoutX11RegistrationFailsWithLogLine()
{
    // The tests run on the offscreen platform: no X server to grab keys on.
    HotkeyManager::setBackend(GlobalHotkeyBackend::create());
    VorendaGlobal::logEnabled = true;
    HotkeyReceiver receiver;
    QVERIFY(!HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F10")), &receiver, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F10"))));
    // Logging is switched off again before the log is read, so this test's lines are the last
    // written.
    VorendaGlobal::logEnabled = false;

    QFile log(VorendaGlobal::getLogFileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QStringLiteral("HotkeyManager: Could not register the hotkey \"Ctrl+F10\"")), qPrintable(text));
    // The logged reason names the platform, here "offscreen".
    QVERIFY(text.contains(QStringLiteral("offscreen")));
    HotkeyManager::clear();
}

void TestHotkeyManager::suspendedRegistrationsComeBackUnderTheirIds()
{
    FakeBackend* fake = installFake();
    HotkeyReceiver receiver;
    const QKeySequence showAll(QStringLiteral("Ctrl+F10"));
    const QKeySequence hideAll(QStringLiteral("Ctrl+F11"));
    const QKeySequence search(QStringLiteral("Meta+Space"));
    QVERIFY(HotkeyManager::connect(showAll, &receiver, SLOT(onHotkey())));
    QVERIFY(HotkeyManager::connect(hideAll, &receiver, SLOT(onHotkey())));
    const int showAllId = HotkeyManager::hotkeyId(showAll);
    QCOMPARE(fake->registered.size(), 2);

    // Nested: only the last resume registers again.
    HotkeyManager::suspend();
    // Suspends nest: two suspends need two resumes before anything is registered again.
    HotkeyManager::suspend();
    QVERIFY(HotkeyManager::isSuspended());
    QVERIFY(fake->registered.isEmpty());
    // A key bound meanwhile is tried, so the caller learns whether it is free, and let go.
    QVERIFY(HotkeyManager::connect(search, &receiver, SLOT(onHotkey())));
    QVERIFY(fake->registered.isEmpty());
    HotkeyManager::resume();
    // The first of the two resumes only counts down, so nothing is registered yet.
    QVERIFY(fake->registered.isEmpty());

    // One taken by another program meanwhile is told like any key refused, and tried
    // again by a later connect.
    QSignalSpy refusals(HotkeyManager::instance(), &HotkeyManager::registrationRefused);
    fake->refused.append(hideAll);
    // The last resume re-registers each binding under its old id. hideAll is refused this time, so
    // registrationRefused fires once with that sequence, and hideAll stays bound with id 0.
    HotkeyManager::resume();
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().first().value<QKeySequence>(), hideAll);
    QVERIFY(!HotkeyManager::isSuspended());
    const int searchId = HotkeyManager::hotkeyId(search);
    QVERIFY(searchId != 0);
    QCOMPARE(HotkeyManager::hotkeyId(showAll), showAllId);
    QCOMPARE(fake->registered, (QMap<int, QKeySequence>{{showAllId, showAll}, {searchId, search}}));
    QCOMPARE(HotkeyManager::hotkeyId(hideAll), 0);
    QVERIFY(HotkeyManager::isBound(hideAll));
    fake->press(showAll);
    QCOMPARE(receiver.calls, 1);

    // A resume without a suspend does nothing.
    HotkeyManager::resume();
    QVERIFY(!HotkeyManager::isSuspended());
    HotkeyManager::clear();
}

VORENDA_TEST_MAIN(TestHotkeyManager)
#include "tst_hotkeymanager.moc"
