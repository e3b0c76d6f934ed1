/*
 * Checks cpuQuotaCores against control-group trees built by hand in a temporary folder, and then
 * against the live machine. Each data row gives the text of a membership file and a map of files
 * relative to a fake mount root. quotaOfTheGroup writes those files under sys/fs/cgroup inside the
 * folder and passes both paths in, so no real cgroup mount is read. quotaHoldsTheProcess then
 * holds usableCores to whatever quota the host has.
 */
#include "TestEnvironment.h"

#include "UsableCores.h"

#include <QDir>
#include <QTemporaryDir>

// The CPU quota of a container, read from a fake tree of control-group files: the group
// the membership file names, in a cgroup v2 hierarchy or a v1 "cpu" one, and the
// groups above it.
class TestUsableCores : public QObject
{
    Q_OBJECT

private slots:
    void quotaOfTheGroup_data();
    void quotaOfTheGroup();
    void quotaHoldsTheProcess();
};

using Files = QMap<QByteArray, QByteArray>;
// Declaring the map as a metatype lets QTest carry it as a data column; addColumn<Files> needs a
// registered type.
Q_DECLARE_METATYPE(Files)

void TestUsableCores::quotaOfTheGroup_data()
{
    QTest::addColumn<QByteArray>("membership"); // empty: none
    QTest::addColumn<Files>("files"); // under the mount root; a cgroup v2 tree has cgroup.controllers
    QTest::addColumn<int>("cores");

    // The v2 membership names work.slice/job.scope, so that group's cpu.max lies at that path
    // under the root.
    const QByteArray v2 = "0::/work.slice/job.scope\n";
    const QByteArray job = "work.slice/job.scope/cpu.max";
    const QByteArray controllers = "cgroup.controllers";
    QTest::newRow("v2 two CPUs") << v2 << Files{{controllers, "cpu"}, {job, "200000 100000"}} << 2;
    QTest::newRow("v2 no quota") << v2 << Files{{controllers, "cpu"}, {job, "max 100000"}} << 0;
    // 150000 over a period of 100000 is 1.5 CPUs and the row expects 2, so a fraction counts as a
    // whole core; 5000 over 100000 in the next row still gives 1 rather than 0.
    QTest::newRow("v2 rounded up") << v2 << Files{{controllers, "cpu"}, {job, "150000 100000"}} << 2;
    QTest::newRow("v2 below one CPU") << v2 << Files{{controllers, "cpu"}, {job, "5000 100000"}} << 1;
    // The group allows 4 CPUs but its parent allows 1, and the row expects 1: the smallest quota
    // along the path wins.
    QTest::newRow("v2 the group above holds less")
        << v2 << Files{{controllers, "cpu"}, {job, "400000 100000"}, {"work.slice/cpu.max", "100000 100000"}} << 1;
    QTest::newRow("v2 container's own group at the top")
        << QByteArray("0::/\n") << Files{{controllers, "cpu"}, {"cpu.max", "300000 100000"}} << 3;
    QTest::newRow("v2 unreadable quota") << v2 << Files{{controllers, "cpu"}, {job, "some 100000 words"}} << 0;

    // The v1 line's controller list cpu,cpuacct is also the folder the hierarchy sits in; 250000
    // over 100000 is 2.5, rounded up to 3.
    QTest::newRow("v1 two and a half CPUs")
        << QByteArray("5:cpu,cpuacct:/batch\n0::/\n")
        << Files{{"cpu,cpuacct/batch/cpu.cfs_quota_us", "250000"}, {"cpu,cpuacct/batch/cpu.cfs_period_us", "100000"}}
        << 3;
    QTest::newRow("v1 no quota")
        << QByteArray("5:cpu,cpuacct:/batch\n")
        << Files{{"cpu,cpuacct/batch/cpu.cfs_quota_us", "-1"}, {"cpu,cpuacct/batch/cpu.cfs_period_us", "100000"}}
        << 0;
    // /proc/self/cgroup names the group from the machine's top; the container mounts it as its top.
    QTest::newRow("v1 container's own group mounted at the top")
        << QByteArray("3:cpu:/docker/0123abcd\n2:memory:/docker/0123abcd\n")
        << Files{{"cpu/cpu.cfs_quota_us", "200000"}, {"cpu/cpu.cfs_period_us", "100000"}} << 2;
    // v1 gives 4 CPUs and the unified tree gives 1, so the expected answer is 1.
    QTest::newRow("v1 and v2 both: the smaller")
        << QByteArray("3:cpu:/\n0::/\n")
        << Files{{"cpu/cpu.cfs_quota_us", "400000"}, {"cpu/cpu.cfs_period_us", "100000"},
                 {"unified/cpu.max", "100000 100000"}}
        << 1;
    // Only a memory hierarchy is named, so the quota file placed under memory/ must not count.
    QTest::newRow("no cpu hierarchy") << QByteArray("2:memory:/\n") << Files{{"memory/cpu.cfs_quota_us", "100000"}} << 0;
    // No membership file is written for an empty membership, so even the 1-CPU cpu.max at the top
    // gives 0.
    QTest::newRow("no membership") << QByteArray() << Files{{controllers, "cpu"}, {"cpu.max", "100000 100000"}} << 0;
}

void TestUsableCores::quotaOfTheGroup()
{
    QFETCH(QByteArray, membership);
    QFETCH(Files, files);
    QFETCH(int, cores);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("sys/fs/cgroup"));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each value is written with a trailing newline, so parsing is tried on whole lines.
        file.write(it.value() + '\n');
    }
    const QString membershipFile = dir.filePath(QStringLiteral("cgroup"));
    if (!membership.isEmpty()) {
        QFile file(membershipFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(membership);
    }
    QCOMPARE(cpuQuotaCores(root, membershipFile), cores);
}

void TestUsableCores::quotaHoldsTheProcess()
{
    // Whatever this machine's quota, the cores used keep to it.
    const int quota = cpuQuotaCores();
    // No assumption about the host: at least one core, and no more than the quota when there is
    // one (0 means none).
    QVERIFY(usableCores() >= 1);
    if (quota > 0)
        QVERIFY(usableCores() <= quota);
}

VORENDA_TEST_MAIN(TestUsableCores)
#include "tst_usablecores.moc"
