#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "WindowManagerPing.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <future>

#include <sys/stat.h>

namespace {

const QByteArray pictureCabinetId = "0123456789abcdef0123456789abcdef";
const QByteArray clockId = "fedcba9876543210fedcba9876543210";
const QRect clockPlace(900, 100, 300, 300);

// A file as it stands: a write gives it another inode (written aside and renamed) or
// other bytes at another time.
struct FileState
{
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    QByteArray bytes;
    bool operator==(const FileState& other) const
    {
        return inode == other.inode && modifiedNs == other.modifiedNs && bytes == other.bytes;
    }
    bool operator!=(const FileState& other) const { return !(*this == other); }
};

FileState fileState(const QString& path)
{
    FileState state;
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return state;
    state.inode = file.st_ino;
    state.modifiedNs = qint64(file.st_mtim.tv_sec) * 1000000000 + file.st_mtim.tv_nsec;
    QFile bytes(path);
    if (bytes.open(QIODevice::ReadOnly))
        state.bytes = bytes.readAll();
    return state;
}

} // namespace

// The real program on a real X server with a cabinet of a thousand pictures and an empty
// picture cache, pinged from outside as a window manager pings it: while the pictures its
// image helper made come in by the hundred, it answers the ping, a second start and
// SIGTERM before it has shown them all.
class TestColdCacheX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void answersWhileMadePicturesAreShown();
    void picturesShownLeaveTheCabinetFileAlone();

private:
    // A kiosk cabinet of `count` pictures, none of them in the cache.
    void seedCabinet(int count);
    // How many of the items' thumbnails the image helper has written.
    int thumbnailsMade() const;

    RunningVorenda vorenda;
    QStringList targets;
};

void TestColdCacheX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestColdCacheX11::cleanup()
{
    vorenda.stop();
}

void TestColdCacheX11::seedCabinet(int count)
{
    // Noise, so that each thumbnail costs a real decode; the helper makes one of each file.
    QImage noise(300, 300, QImage::Format_RGB32);
    QRandomGenerator random(96);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    const QString folder = TestEnvironment::instance()->root() + QStringLiteral("/pictures");
    QVERIFY(QDir().mkpath(folder));
    const QString first = folder + QStringLiteral("/picture-0.png");
    QVERIFY(noise.save(first, "PNG"));
    QByteArray items;
    targets.clear();
    for (int i = 0; i < count; ++i) {
        const QString target = folder + QStringLiteral("/picture-%1.png").arg(i);
        QVERIFY(i == 0 || QFile::exists(target) || QFile::copy(first, target));
        // Cold: none made by an earlier run.
        QFile::remove(vorenda.thumbnailPath(target));
        targets << target;
        items += "<Item name=\"picture " + QByteArray::number(i) + "\" type=\"1\"><target>"
            + QFile::encodeName(target) + "</target></Item>";
    }
    // Apart from any other cabinet's window, and told from it by its place.
    QVERIFY(vorenda.seedCabinet(pictureCabinetId,
                                "<Window name=\"Pictures\" kiosk=\"1\">"
                                    + RunningVorenda::rectElement("Undocked", QRect(0, 0, 760, 700)) + "</Window>",
                                items));
}

int TestColdCacheX11::thumbnailsMade() const
{
    int made = 0;
    for (const QString& target : targets)
        made += QFileInfo::exists(vorenda.thumbnailPath(target)) ? 1 : 0;
    return made;
}

void TestColdCacheX11::answersWhileMadePicturesAreShown()
{
    // As many as the lines of the image helper that its pipe holds: they come at once.
    constexpr int count = 900;
    seedCabinet(count);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(vorenda.start());
    const QString cabinet = RunningVorenda::waitForCabinet(120000);
    QVERIFY(!cabinet.isEmpty());
    // The first item goes to the helper alone; the rest follow in one batch once it ends.
    QTRY_VERIFY_WITH_TIMEOUT(thumbnailsMade() >= 2, 120000);

    // The program stands still while the helper makes the rest: their lines then come
    // together, as they do where the helper is faster than the program.
    QVERIFY(vorenda.pause());
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailsMade(), count, 300000);
    WindowManagerPing ping;
    QVERIFY(ping.usable());
    std::future<bool> second = std::async(std::launch::async, [] { return RunningVorenda::startAgain(); });
    QVERIFY(vorenda.resume());
    QVERIFY2(ping.roundTrip(xcb_window_t(cabinet.toULong()), 120000), "the ping went unanswered");
    QVERIFY2(second.get(), "the second start was not answered");
    QVERIFY(vorenda.terminate());

    // Each answer came while pictures were still to be shown: the end found some not shown.
    int shown = 0;
    const QList<RunningVorenda::SavedItem> saved = vorenda.savedItems();
    QCOMPARE(saved.size(), count);
    for (const RunningVorenda::SavedItem& item : saved)
        shown += QFileInfo(item.thumbnail).fileName() == QFileInfo(vorenda.thumbnailPath(item.target)).fileName();
    qInfo("%d of %d pictures shown when the program ended", shown, count);
    QVERIFY2(shown < count, "every picture was shown before the program answered");
}

void TestColdCacheX11::picturesShownLeaveTheCabinetFileAlone()
{
    // A picture shown changes nothing the cabinet's file holds: saving the whole cabinet
    // for each batch of them held a large cabinet's GUI thread for seconds at a time.
    QVERIFY(vorenda.configure(true));
    constexpr int count = 200;
    seedCabinet(count);
    if (QTest::currentTestFailed())
        return;
    // A second cabinet, whose saves tell the time: both wait the same delay after a change,
    // so a save its move asks for comes after any the pictures asked for before the move.
    QVERIFY(vorenda.seedCabinet(clockId, "<Window name=\"Clock\">"
                                             + RunningVorenda::rectElement("Undocked", clockPlace) + "</Window>"));
    QFile list(vorenda.store() + QStringLiteral("Vorenda.dat"));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(list.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets>"
                       "<Cabinet id=\"" + pictureCabinetId + "\"/><Cabinet id=\"" + clockId
                           + "\"/></Cabinets></Root>\n")
            > 0);
    list.close();
    const QString saving = QStringLiteral("VorendaShelf (Pictures): Saving...");
    const QString clockSaving = QStringLiteral("VorendaShelf (Clock): Saving...");
    QVERIFY(vorenda.start());
    QVERIFY(QTest::qWaitFor([] { return !RunningVorenda::cabinetWindows().isEmpty(); }, 120000));
    if (RunningVorenda::cabinetWindows().size() != 2)
        QVERIFY(RunningVorenda::pressUntil(QStringLiteral("ctrl+F10"),
                                           [] { return RunningVorenda::cabinetWindows().size() == 2; }));
    QString pictures;
    QString clock;
    for (const QString& window : RunningVorenda::cabinetWindows())
        (RunningVorenda::windowGeometry(window).x() >= clockPlace.x() ? clock : pictures) = window;
    QVERIFY(!pictures.isEmpty() && !clock.isEmpty());

    // The helper's lines wait while the program stands still; once it goes on, the
    // pictures still to be shown come together, each of which would ask for a save of its
    // own, had showing it changed the cabinet's file.
    QTRY_VERIFY_WITH_TIMEOUT(thumbnailsMade() >= 2, 120000);
    QVERIFY(vorenda.pause());
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailsMade(), count, 300000);
    const QImage waiting = RunningVorenda::grabWindow(pictures);
    QVERIFY(!waiting.isNull());
    QVERIFY(vorenda.resume());
    // A picture taken in place of its icon: the window is drawn anew.
    QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::grabWindow(pictures) != waiting; }, 120000));
    // Two of the clock's saves in turn: the first may come a little early, as timers of
    // that length may, but the second is a whole delay after every picture shown so far.
    FileState before;
    for (int round = 1; round <= 2; ++round) {
        const QRect place = RunningVorenda::windowGeometry(clock);
        QVERIFY(place.isValid());
        const int saves = RunningVorenda::logLines().filter(clockSaving).size();
        const FileState clockBefore = fileState(vorenda.dataFile(QString::fromLatin1(clockId)));
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowmove"), clock, QString::number(place.x() + 40),
                                         QString::number(place.y() + 40)}));
        QTRY_VERIFY_WITH_TIMEOUT(RunningVorenda::logLines().filter(clockSaving).size() > saves, 60000);
        // On the disk: the writer wrote what was asked before it, the pictures' file too.
        QTRY_VERIFY_WITH_TIMEOUT(fileState(vorenda.dataFile(QString::fromLatin1(clockId))) != clockBefore, 60000);
        if (round == 1)
            before = fileState(vorenda.dataFile(QString::fromLatin1(pictureCabinetId)));
    }
    QCOMPARE(RunningVorenda::logLines().filter(saving).size(), 0);
    QVERIFY(fileState(vorenda.dataFile(QString::fromLatin1(pictureCabinetId))) == before);

    QVERIFY(vorenda.terminate());
    // Shown before the end: the quit's save names the helper's pictures.
    int shown = 0;
    for (const RunningVorenda::SavedItem& item :
         RunningVorenda::itemsOf(vorenda.dataFile(QString::fromLatin1(pictureCabinetId))))
        shown += QFileInfo(item.thumbnail).fileName() == QFileInfo(vorenda.thumbnailPath(item.target)).fileName();
    QVERIFY2(shown > 0, "no picture was shown");
    // Saved once, by the quit: the start writes no cabinet it read unchanged, and the
    // pictures shown meanwhile add no save.
    QCOMPARE(RunningVorenda::logLines().filter(saving).size(), 1);
    QFile::remove(vorenda.dataFile(QString::fromLatin1(clockId)));
}

VORENDA_TEST_MAIN(TestColdCacheX11)
#include "tst_coldcache_x11.moc"
