/*
 * Installs the build with cmake into a temporary prefix and checks the tree it leaves. bin must
 * hold one entry, vorenda. libexec/vorenda must hold exactly five named helper files. The desktop
 * entry, icons, URL file and manual page must exist as regular files. The metainfo file must pass
 * appstreamcli validation without network access, and the scalable icon must hold vector markup
 * with no embedded image element. run() starts each external tool and reports whether it
 * succeeded.
 */
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The build installed into a fresh prefix, as a distribution packages it: only vorenda on
// the PATH, the helpers and data in their own folders, and what desktops and software
// centres read beside them.
class TestInstallLayout : public QObject
{
    Q_OBJECT

private slots:
    void installsInItsPlace();

private:
    static bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
};

// Stdout and stderr are merged into one text, which goes to output when one is given, even when
// the exit failed. A nonzero exit or a crash returns false and logs the program name with its
// output.
bool TestInstallLayout::run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Covers a program that never starts as well as one running past 240 s; it returns before
    // anything is read, so *output stays untouched and nothing is logged.
    if (!process.waitForFinished(240000))
        return false;
    const QString text = QString::fromUtf8(process.readAll());
    if (output)
        *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), qPrintable(text));
        return false;
    }
    return true;
}

void TestInstallLayout::installsInItsPlace()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    // CMAKE_COMMAND_PATH and VORENDA_BUILD_DIR must expand to string literals for QStringLiteral;
    // the installed tree goes away with prefix at the end of the test.
    QVERIFY(run(QStringLiteral(CMAKE_COMMAND_PATH),
                {QStringLiteral("--install"), QStringLiteral(VORENDA_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()}));
    const QDir root(prefix.path());

    // AllEntries with NoDotAndDotDot counts folders and links too, so anything besides the program
    // in bin fails the comparison.
    QCOMPARE(QDir(root.filePath(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("vorenda")});
    // Only files are listed, and they are sorted so the comparison does not depend on the order
    // the folder returns.
    QStringList helpers = QDir(root.filePath(QStringLiteral("libexec/vorenda"))).entryList(QDir::Files);
    helpers.sort();
    QCOMPARE(helpers, (QStringList{QStringLiteral("dovalin"), QStringLiteral("kestrim"), QStringLiteral("kestrim-page"),
                                   QStringLiteral("sarnek"), QStringLiteral("tulmar")}));
    // Each path is checked on its own, with the path as the failure message, so a missing one is
    // named.
    for (const char* file : {"share/vorenda/vorenda.url", "share/applications/vorenda.desktop",
                             "share/icons/hicolor/256x256/apps/vorenda.png",
                             "share/icons/hicolor/scalable/apps/vorenda.svg", "share/man/man1/vorenda.1"})
        QVERIFY2(QFileInfo(root.filePath(QLatin1String(file))).isFile(), file);

    const QString metainfo = root.filePath(QStringLiteral("share/metainfo/org.vorenda.Vorenda.metainfo.xml"));
    QString said;
    // said receives appstreamcli's merged output, which becomes the failure message when
    // validation fails.
    QVERIFY2(run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo}, &said),
             qPrintable(said));
    // The scalable icon is a drawing, not a picture wrapped in one.
    QFile svg(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/vorenda.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    // A text search over the raw bytes: the file must contain an svg element and no image element
    // anywhere.
    QVERIFY(drawing.contains("<svg"));
    QVERIFY(!drawing.contains("<image"));
}

QTEST_GUILESS_MAIN(TestInstallLayout)
#include "tst_installlayout.moc"
