#include "TestEnvironment.h"

#include "SourceFacts.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

// The facts a helper keeps with a thumbnail, as the attribute of its cache file holds them
// for this version, an older and a newer one.
class TestSourceFacts : public QObject
{
    Q_OBJECT

private slots:
    void keptFactsAreReadAcrossVersions_data();
    void keptFactsAreReadAcrossVersions();
};

void TestSourceFacts::keptFactsAreReadAcrossVersions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "+1": the number one higher; empty: the key left out
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("same");
    QTest::newRow("as written") << QString() << QString() << true << true;
    QTest::newRow("a fact a later version adds") << "later" << "7" << true << true;
    // A network mount's or a subvolume's device number is handed out at each mount.
    QTest::newRow("another device number, the same file system") << "device" << "+1" << true << true;
    QTest::newRow("another file system") << "filesystem" << "+1" << true << false;
    QTest::newRow("another size") << "size" << "+1" << true << false;
    QTest::newRow("another status change") << "changed" << "+1" << true << false;
    QTest::newRow("no inode") << "inode" << QString() << false << false;
    QTest::newRow("a size that is no number") << "size" << "many" << false << false;
}

void TestSourceFacts::keptFactsAreReadAcrossVersions()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, readable);
    QFETCH(bool, same);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("picture.png"));
    const QString thumbnail = dir.filePath(QStringLiteral("thumbnail"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("picture") == 7);
    file.close();
    const SourceFacts facts = SourceFacts::of(source);
    QVERIFY(facts.isValid());

    QByteArray text = facts.toText();
    const QRegularExpression fact(QStringLiteral("\\b%1=(\\S+)").arg(key));
    const QRegularExpressionMatch found = fact.match(QString::fromLatin1(text));
    if (key == QLatin1String("filesystem") && found.captured(1) == QLatin1String("0"))
        QSKIP("this file system gives itself no id");
    if (key == QLatin1String("later"))
        text += ' ' + key.toLatin1() + '=' + value.toLatin1();
    else if (!key.isEmpty()) {
        QVERIFY(found.hasMatch());
        QString replaced;
        if (value == QLatin1String("+1"))
            replaced = key + QLatin1Char('=') + QString::number(found.captured(1).toULongLong() + 1);
        else if (!value.isEmpty())
            replaced = key + QLatin1Char('=') + value;
        text = QString::fromLatin1(text).replace(found.capturedStart(), found.capturedLength(), replaced).toLatin1();
        // Another file system is another device too.
        if (key == QLatin1String("filesystem"))
            text.replace("device=", "device=1");
    }

    // Kept with the thumbnail as a helper keeps it, on the file before it takes its name.
    const int fd = ::open(QFile::encodeName(thumbnail).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QVERIFY(facts.attachTo(fd) || (::close(fd), false));
    ::close(fd);
    QVERIFY(SourceFacts::recordedWith(thumbnail).isValid());
    QCOMPARE(SourceFacts::recordedWith(thumbnail).comparedWith(source), SourceFacts::Now::Same);

    const SourceFacts read = SourceFacts::fromText(text);
    QCOMPARE(read.isValid(), readable);
    if (readable)
        QCOMPARE(read.comparedWith(source) == SourceFacts::Now::Same, same);
}

VORENDA_TEST_MAIN(TestSourceFacts)
#include "tst_sourcefacts.moc"
