/*
 * Checks how the CPU quota, as whole cores, and the memory limit in bytes are read from a
 * control-group tree. Each data row is written by writeTree into a temporary folder: files under
 * sys/fs/cgroup and a membership file beside that root. cpuQuotaCores and memoryLimit are then
 * pointed at both paths. The rows cover v2 and v1 hierarchies, a stricter group higher up, a
 * container's own group mounted as the top, both kinds at once, and a missing membership file; 0
 * means no limit. The last two tests call the functions with no paths, on the running machine, and
 * check the cores and memory used keep to what they find.
 */
#include "TestEnvironment.h"

#include "MemoryGiven.h"
#include "UsableCores.h"

#include <QDir>
#include <QTemporaryDir>

using Files = QMap<QByteArray, QByteArray>;
// Lets the map of relative path to content serve as a QTest data column.
Q_DECLARE_METATYPE(Files)

// The CPU quota and the memory limit of a container, read from a fake tree of
// control-group files: the group the membership file names, in a cgroup v2 hierarchy or
// a v1 one of the controller, and the groups above it.
class TestControlGroups : public QObject
{
    Q_OBJECT

private slots:
    void quotaOfTheGroup_data();
    void quotaOfTheGroup();
    void quotaHoldsTheProcess();
    void memoryLimitOfTheGroup_data();
    void memoryLimitOfTheGroup();
    void memoryGivenHoldsTheProcess();

private:
    // Writes `files` under `root`'s sys/fs/cgroup and `membership` as its membership file.
    static bool writeTree(const QTemporaryDir& dir, const QByteArray& membership, const Files& files);
    // The membership file lies outside this root, so no Files key can overwrite it.
    static QString root(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("sys/fs/cgroup")); }
    static QString membershipFile(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("cgroup")); }
};

void TestControlGroups::quotaOfTheGroup_data()
{
    QTest::addColumn<QByteArray>("membership"); // empty: none
    QTest::addColumn<Files>("files"); // under the mount root; a cgroup v2 tree has cgroup.controllers
    QTest::addColumn<int>("cores");

    // In a v2 membership line the hierarchy id is 0 and the controller list is empty; the group
    // path follows the second colon.
    const QByteArray v2 = "0::/work.slice/job.scope\n";
    const QByteArray job = "work.slice/job.scope/cpu.max";
    const QByteArray controllers = "cgroup.controllers";
    QTest::newRow("v2 two CPUs") << v2 << Files{{controllers, "cpu"}, {job, "200000 100000"}} << 2;
    QTest::newRow("v2 no quota") << v2 << Files{{controllers, "cpu"}, {job, "max 100000"}} << 0;
    // 150000 over a 100000 period is 1.5 CPUs, rounded up to 2 cores.
    QTest::newRow("v2 rounded up") << v2 << Files{{controllers, "cpu"}, {job, "150000 100000"}} << 2;
    // 5000 over 100000 is 0.05 CPUs, still counted as 1 core, not as no quota.
    QTest::newRow("v2 below one CPU") << v2 << Files{{controllers, "cpu"}, {job, "5000 100000"}} << 1;
    // The job allows 4 CPUs but work.slice allows 1, so the smaller value up the chain, 1, is
    // expected.
    QTest::newRow("v2 the group above holds less")
        << v2 << Files{{controllers, "cpu"}, {job, "400000 100000"}, {"work.slice/cpu.max", "100000 100000"}} << 1;
    QTest::newRow("v2 container's own group at the top")
        << QByteArray("0::/\n") << Files{{controllers, "cpu"}, {"cpu.max", "300000 100000"}} << 3;
    QTest::newRow("v2 unreadable quota") << v2 << Files{{controllers, "cpu"}, {job, "some 100000 words"}} << 0;

    // 250000 over 100000 is 2.5 CPUs, rounded up to 3; the v1 folder name keeps the comma-joined
    // controller list.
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
    QTest::newRow("v1 and v2 both: the smaller")
        << QByteArray("3:cpu:/\n0::/\n")
        << Files{{"cpu/cpu.cfs_quota_us", "400000"}, {"cpu/cpu.cfs_period_us", "100000"},
                 {"unified/cpu.max", "100000 100000"}}
        << 1;
    // The membership names only a memory hierarchy, so the quota file under memory/ is not read.
    QTest::newRow("no cpu hierarchy") << QByteArray("2:memory:/\n") << Files{{"memory/cpu.cfs_quota_us", "100000"}} << 0;
    // A cpu.max exists at the top, but with no membership file nothing is read and 0 is expected.
    QTest::newRow("no membership") << QByteArray() << Files{{controllers, "cpu"}, {"cpu.max", "100000 100000"}} << 0;
}

bool TestControlGroups::writeTree(const QTemporaryDir& dir, const QByteArray& membership, const Files& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root(dir) + QLatin1Char('/') + QString::fromUtf8(it.key());
        QFile file(path);
        // mkpath makes nested folders such as cpu,cpuacct/batch before the file inside them is
        // opened.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly))
            return false;
        // Each value is written with a trailing newline, so the readers must accept one at the
        // end.
        file.write(it.value() + '\n');
    }
    // An empty membership leaves no membership file at all, which is the "no membership" case.
    if (membership.isEmpty())
        return true;
    QFile file(membershipFile(dir));
    // Fails unless every byte of the membership was written.
    return file.open(QIODevice::WriteOnly) && file.write(membership) == membership.size();
}

void TestControlGroups::quotaOfTheGroup()
{
    QFETCH(QByteArray, membership);
    QFETCH(Files, files);
    QFETCH(int, cores);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeTree(dir, membership, files));
    QCOMPARE(cpuQuotaCores(root(dir), membershipFile(dir)), cores);
}

void TestControlGroups::quotaHoldsTheProcess()
{
    // Whatever this machine's quota, the cores used keep to it.
    const int quota = cpuQuotaCores();
    // At least one core is used even when the quota is 0, meaning none.
    QVERIFY(usableCores() >= 1);
    if (quota > 0)
        QVERIFY(usableCores() <= quota);
}

void TestControlGroups::memoryLimitOfTheGroup_data()
{
    QTest::addColumn<QByteArray>("membership");
    QTest::addColumn<Files>("files"); // as for the quota
    QTest::addColumn<quint64>("limitMB"); // 0: none

    const QByteArray v2 = "0::/work.slice/job.scope\n";
    const QByteArray job = "work.slice/job.scope/memory.max";
    const QByteArray controllers = "cgroup.controllers";
    // 2147483648 bytes is 2048 MB; the test compares 2048 << 20 against the bytes read.
    QTest::newRow("v2 two gigabytes") << v2 << Files{{controllers, "memory"}, {job, "2147483648"}} << quint64(2048);
    QTest::newRow("v2 none") << v2 << Files{{controllers, "memory"}, {job, "max"}} << quint64(0);
    QTest::newRow("v2 the group above holds less")
        << v2 << Files{{controllers, "memory"}, {job, "2147483648"}, {"work.slice/memory.max", "1073741824"}}
        << quint64(1024);
    // Without a namespace of its own, the container sees its group as the top but
    // /proc/self/cgroup names it from the machine's top.
    QTest::newRow("v2 container's own group at the top")
        << QByteArray("0::/system.slice/docker-0123abcd.scope\n")
        << Files{{controllers, "memory"}, {"memory.max", "536870912"}} << quint64(512);
    // A v1 memory line and a v2 line together: the v2 group is read under unified/, and its 1 GB
    // is expected.
    QTest::newRow("v2 beside v1 hierarchies")
        << QByteArray("4:memory:/\n0::/job\n") << Files{{"unified/job/memory.max", "1073741824"}} << quint64(1024);
    QTest::newRow("v1 one gigabyte")
        << QByteArray("4:memory:/batch\n") << Files{{"memory/batch/memory.limit_in_bytes", "1073741824"}}
        << quint64(1024);
    // This v1 value, near 2^63, counts as no limit, so 0 is expected.
    QTest::newRow("v1 none: a number near 2^63")
        << QByteArray("4:memory:/batch\n") << Files{{"memory/batch/memory.limit_in_bytes", "9223372036854771712"}}
        << quint64(0);
    QTest::newRow("v1 and v2 both: the smaller")
        << QByteArray("4:memory:/\n0::/\n")
        << Files{{"memory/memory.limit_in_bytes", "2147483648"}, {"unified/memory.max", "1073741824"}}
        << quint64(1024);
    QTest::newRow("no membership") << QByteArray() << Files{{controllers, "memory"}, {"memory.max", "1073741824"}}
                                   << quint64(0);
}

void TestControlGroups::memoryLimitOfTheGroup()
{
    QFETCH(QByteArray, membership);
    QFETCH(Files, files);
    QFETCH(quint64, limitMB);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeTree(dir, membership, files));
    // Shifting left by 20 turns megabytes into bytes, for example 1024 << 20 = 1073741824.
    QCOMPARE(memoryLimit(root(dir), membershipFile(dir)), limitMB << 20);
}

void TestControlGroups::memoryGivenHoldsTheProcess()
{
    // Whatever this machine's limit, the memory counted on keeps to it.
    const quint64 limit = memoryLimit();
    // A positive amount is expected even when no limit is found.
    QVERIFY(memoryGiven() > 0);
    if (limit > 0)
        QVERIFY(memoryGiven() <= limit);
}

VORENDA_TEST_MAIN(TestControlGroups)
#include "tst_controlgroups.moc"
