#include "SmallFilesystem.h"
#include "TestEnvironment.h"

#include "StoreCopyFixtures.h"
#include "StoreFolderCopy.h"
#include "StoreOwner.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The copy of a store folder to a new place: all or nothing, hard links kept, its
// progress, and a cancel or a failure at any file leaving the target as it was.
class TestStoreFolderCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedCopyPutsBackWhatItReplaced();
    void hardLinksStayLinked();
    void progressCountsEveryFile();
    void cancelLeavesTheTargetAsItWas_data();
    void cancelLeavesTheTargetAsItWas();
    void vanishedOriginalFailsTheCopy();
    void storeReplacedWhileCopiedFailsTheCopy();
    void placementFailureTakesBackWhatWasPlaced();

private:
    // A store of six files (two names of one cached picture among them) and an empty
    // folder, and a target holding older copies of two of them and a file of the user's.
    void seedStoreAndTarget();

    QString from;
    QString to;
    QString mounted;
};

void TestStoreFolderCopy::init()
{
    from = TestEnvironment::instance()->root() + QStringLiteral("/copy source");
    to = TestEnvironment::instance()->root() + QStringLiteral("/copy target");
    QDir(from).removeRecursively();
    QDir(to).removeRecursively();
}

void TestStoreFolderCopy::cleanup()
{
    StoreOwner::ofProcess().close();
    if (!mounted.isEmpty())
        SmallFilesystem::unmount(mounted);
    mounted.clear();
}

void TestStoreFolderCopy::seedStoreAndTarget()
{
    QVERIFY(writeFile(from + QStringLiteral("/Vorenda.dat"), "main list"));
    QVERIFY(writeFile(from + QStringLiteral("/Data/a.dat"), "a now"));
    QVERIFY(writeFile(from + QStringLiteral("/Data/b.dat"), "b now"));
    QVERIFY(writeFile(from + QStringLiteral("/Styles/Mine.xml"), "style now"));
    QVERIFY(writeFile(from + QStringLiteral("/Cache/first."), "one picture"));
    QVERIFY(::link(QFile::encodeName(from + QStringLiteral("/Cache/first.")).constData(),
                   QFile::encodeName(from + QStringLiteral("/Cache/second.")).constData())
            == 0);
    QVERIFY(QDir().mkpath(from + QStringLiteral("/Empty")));
    QVERIFY(writeFile(to + QStringLiteral("/Data/a.dat"), "a before"));
    QVERIFY(writeFile(to + QStringLiteral("/Styles/Mine.xml"), "style before"));
    QVERIFY(writeFile(to + QStringLiteral("/notes.txt"), "notes"));
}

void TestStoreFolderCopy::failedCopyPutsBackWhatItReplaced()
{
    QVERIFY(writeFile(from + QStringLiteral("/Data/a.dat"), "a now"));
    QVERIFY(writeFile(from + QStringLiteral("/Data/b.dat"), "b now"));
    QVERIFY(writeFile(from + QStringLiteral("/Styles/Mine.xml"), "style now"));
    QVERIFY(writeFile(from + QStringLiteral("/Cache/big."), bigPicture()));
    // What an earlier copy left, files of the same names, and the user's own.
    QVERIFY(writeFile(to + QStringLiteral("/Data/a.dat"), "a before"));
    QVERIFY(writeFile(to + QStringLiteral("/Styles/Mine.xml"), "style before"));
    QVERIFY(writeFile(to + QStringLiteral("/notes.txt"), "notes"));
    QVERIFY(writeFile(to + QStringLiteral("/.vorenda-copy-Ab12Cd/Data/a.dat"), "half a copy"));
    QMap<QString, QByteArray> before = filesBelow(to);
    before.remove(QStringLiteral(".vorenda-copy-Ab12Cd/Data/a.dat"));

    QString reason;
    QStringList failed;
    {
        FileSizeLimit limit(128 * 1024);
        QVERIFY(limit.isActive());
        failed = StoreFolderCopy::copy(from, to, &reason);
    }
    QCOMPARE(failed, QStringList{to + QStringLiteral("/Cache/big.")});
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The target as it was, without the earlier copy's remains.
    QCOMPARE(filesBelow(to), before);
    QCOMPARE(QDir(to).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral("Data"), QStringLiteral("Styles"), QStringLiteral("notes.txt")}));

    QVERIFY(StoreFolderCopy::copy(from, to, &reason).isEmpty());
    QMap<QString, QByteArray> after = filesBelow(from);
    after.insert(QStringLiteral("notes.txt"), "notes");
    QCOMPARE(filesBelow(to), after);
}

// The cache links one picture under the names of every item that shows it: the copy
// keeps one file with all those names, not a file for each.
void TestStoreFolderCopy::hardLinksStayLinked()
{
    QVERIFY(QDir().mkpath(to));
    QVERIFY(writeFile(from + QStringLiteral("/Cache/first."), "one picture"));
    QVERIFY(QDir().mkpath(from + QStringLiteral("/Cache/More")));
    const QStringList names{QStringLiteral("Cache/first."), QStringLiteral("Cache/second."),
                            QStringLiteral("Cache/More/third.")};
    for (const QString& name : names.mid(1))
        QVERIFY(::link(QFile::encodeName(from + QStringLiteral("/Cache/first.")).constData(),
                       QFile::encodeName(from + QLatin1Char('/') + name).constData())
                == 0);
    QVERIFY(writeFile(from + QStringLiteral("/Cache/alone."), "another picture"));

    QString reason;
    const QStringList failed = StoreFolderCopy::copy(from, to, &reason);
    QVERIFY2(failed.isEmpty(), qPrintable(reason + QLatin1Char(' ') + failed.join(QLatin1Char(' '))));
    QCOMPARE(filesBelow(to), filesBelow(from));
    const auto inodeOf = [&](const QString& name) {
        struct stat info;
        return ::stat(QFile::encodeName(to + QLatin1Char('/') + name).constData(), &info) == 0 ? qint64(info.st_ino)
                                                                                              : qint64(-1);
    };
    const qint64 shared = inodeOf(names.first());
    QVERIFY(shared >= 0);
    for (const QString& name : names)
        QCOMPARE(inodeOf(name), shared);
    QVERIFY(inodeOf(QStringLiteral("Cache/alone.")) != shared);
}

// Every file counts once, a second name of a file too, folders not: the count starts at
// 0 and ends at the total.
void TestStoreFolderCopy::progressCountsEveryFile()
{
    seedStoreAndTarget();
    QList<QPair<int, int>> steps;
    StoreFolderCopy copy(from, to);
    QVERIFY(copy.run([&](int done, int total) { steps.append({done, total}); }));
    QList<QPair<int, int>> expected;
    for (int done = 0; done <= 6; ++done)
        expected.append({done, 6});
    QCOMPARE(steps, expected);
    QVERIFY(copy.failed().isEmpty());
    QCOMPARE(QFile(to + QStringLiteral("/Styles/Mine.xml")).size(), qint64(9));
}

void TestStoreFolderCopy::cancelLeavesTheTargetAsItWas_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("before the first file") << 0;
    QTest::newRow("after the first file") << 1;
    QTest::newRow("midway") << 3;
    QTest::newRow("after the last file") << 6;
    // What a quit does when the copy ended before its end was reported.
    QTest::newRow("after it completed") << -1;
}

void TestStoreFolderCopy::cancelLeavesTheTargetAsItWas()
{
    QFETCH(int, cancelAt);
    seedStoreAndTarget();
    const QMap<QString, QByteArray> source = filesBelow(from);
    const QStringList sourceEntries = entriesBelow(from);
    const QMap<QString, QByteArray> target = filesBelow(to);
    const QStringList targetEntries = entriesBelow(to);

    {
        StoreFolderCopy copy(from, to);
        const bool complete = copy.run([&](int done, int) {
            if (done == cancelAt)
                copy.cancel();
        });
        if (cancelAt < 0) {
            QVERIFY(complete);
            QCOMPARE(filesBelow(to).value(QStringLiteral("Data/a.dat")), QByteArray("a now"));
            QVERIFY(copy.undo());
        } else {
            QVERIFY(!complete);
            QVERIFY(copy.isCancelled());
        }
        QVERIFY(!copy.isComplete());
        QCOMPARE(copy.failed(), QStringList());
        QCOMPARE(filesBelow(to), target);
        // Only the hidden staging folder stays while the copy lives.
        QCOMPARE(entriesBelow(to).filter(QRegularExpression(QStringLiteral("^(?!\\.vorenda-copy-)"))),
                 targetEntries);
    }
    QCOMPARE(entriesBelow(to), targetEntries);
    QCOMPARE(filesBelow(from), source);
    QCOMPARE(entriesBelow(from), sourceEntries);
    QVERIFY(!QSettings().contains(QStringLiteral("Main/StoreFolderCopyTarget")));
}

// An original removed while the copy runs (after three files, before its own turn)
// fails the copy, which leaves nothing in the target.
void TestStoreFolderCopy::vanishedOriginalFailsTheCopy()
{
    seedStoreAndTarget();
    const QMap<QString, QByteArray> target = filesBelow(to);
    const QStringList targetEntries = entriesBelow(to);
    const QString vanishing = from + QStringLiteral("/Styles/Mine.xml");

    StoreFolderCopy copy(from, to);
    QVERIFY(!copy.run([&](int done, int) {
        if (done == 3)
            QVERIFY(QFile::remove(vanishing));
    }));
    QCOMPARE(copy.failed(), QStringList{to + QStringLiteral("/Styles/Mine.xml")});
    QVERIFY2(copy.reason().startsWith(vanishing + QStringLiteral(" cannot be read")), qPrintable(copy.reason()));
    QCOMPARE(filesBelow(to), target);
    QCOMPARE(entriesBelow(to), targetEntries);
}

// The store this session holds is renamed away while it is copied, and a copy of it put
// in its place: nothing more is read from the folder at its name, the copy fails and
// leaves the target as it was.
void TestStoreFolderCopy::storeReplacedWhileCopiedFailsTheCopy()
{
    seedStoreAndTarget();
    QVERIFY(StoreOwner::ofProcess().open(from));
    const QMap<QString, QByteArray> target = filesBelow(to);
    const QString away = from + QStringLiteral(" renamed");
    QDir(away).removeRecursively();

    StoreFolderCopy copy(from, to);
    QVERIFY(!copy.run([&](int done, int) {
        if (done == 2) {
            QVERIFY(QDir().rename(from, away));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), away, from}), 0);
        }
    }));
    QVERIFY(!copy.failed().isEmpty());
    QVERIFY2(copy.reason().contains(QStringLiteral("is not there any more")), qPrintable(copy.reason()));
    QCOMPARE(filesBelow(to), target);
    QDir(away).removeRecursively();
}

// The target's "Styles" is another filesystem, which a rename cannot reach: the copy
// fails after it moved the cache and the cabinets into place, and takes them back out,
// the older cabinet file it had replaced put back.
void TestStoreFolderCopy::placementFailureTakesBackWhatWasPlaced()
{
    seedStoreAndTarget();
    const QString styles = to + QStringLiteral("/Styles");
    const QByteArray olderStyle = filesBelow(styles).value(QStringLiteral("Mine.xml"));
    QVERIFY(QFile::remove(styles + QStringLiteral("/Mine.xml")));
    if (!SmallFilesystem::mount(styles, 256 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mounted = styles;
    QVERIFY(writeFile(styles + QStringLiteral("/Mine.xml"), olderStyle));
    const QMap<QString, QByteArray> target = filesBelow(to);
    const QStringList targetEntries = entriesBelow(to);

    StoreFolderCopy copy(from, to);
    QVERIFY(!copy.run());
    QCOMPARE(copy.failed(), QStringList{styles + QStringLiteral("/Mine.xml")});
    QVERIFY2(copy.reason().endsWith(QString::fromLocal8Bit(std::strerror(EXDEV))), qPrintable(copy.reason()));
    QCOMPARE(filesBelow(to), target);
    QCOMPARE(entriesBelow(to), targetEntries);
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestStoreFolderCopy)

#include "tst_storefoldercopy.moc"
