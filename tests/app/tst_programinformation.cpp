/*
 * Checks that each of six programs answers --help, -h and --version with exit code 0 when started
 * with every display variable removed from its environment. The data function builds, for each
 * program and option, a regular expression that the whole standard output must match. The test
 * function starts the program from VORENDA_BIN_DIR, waits for it, and matches its output against
 * that pattern.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// Every program answers --help and --version from its command line alone: without a
// display, without starting, with exit code 0.
class TestProgramInformation : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void TestProgramInformation::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("answer"); // a pattern of the whole output
    // The name, a space, three dotted numbers and a single newline, e.g. "tulmar 1.4.0\n".
    const QString version = QStringLiteral("%1 \\d+\\.\\d+\\.\\d+\\n");
    // A usage line, a second line beginning with the starter text, a blank line, "Options:", then
    // --help somewhere before --version.
    const QString help = QStringLiteral("Usage: %1[^\\n]*\\n%2[^\\n]*\\n\\nOptions:\\n.*--help.*--version.*");
    for (const char* program : {"vorenda", "dovalin", "kestrim", "kestrim-page", "tulmar", "sarnek"}) {
        const QString name = QString::fromLatin1(program);
        // The helpers say who starts them, and with what.
        const QString starter = name == QLatin1String("vorenda") ? QStringLiteral("Vorenda keeps")
            : name == QLatin1String("kestrim-page")                ? QStringLiteral(".*started by Kestrim|.*Kestrim, which starts it")
                                                                   : QStringLiteral(".*started by Vorenda with a job file");
        // The non-capturing group keeps the "|" of kestrim-page's starter inside the second line;
        // bare, it would split the whole pattern in two.
        QTest::addRow("%s --help", program) << name << "--help" << help.arg(name, QStringLiteral("(?:%1)").arg(starter));
        QTest::addRow("%s -h", program) << name << "-h" << help.arg(name, QStringLiteral("(?:%1)").arg(starter));
        QTest::addRow("%s --version", program) << name << "--version" << version.arg(name);
    }
}

void TestProgramInformation::answersWithoutADisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, answer);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these, no platform plugin can reach a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORENDA_BIN_DIR "/") + program, {option});
    // A program still running after two minutes fails the row instead of hanging the run.
    QVERIFY(process.waitForFinished(120000));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(QString::fromUtf8(process.readAllStandardError())));
    // Anchoring rejects any extra output, and DotMatchesEverythingOption lets ".*" span lines.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(answer),
                                     QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(pattern.match(output).hasMatch(), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestProgramInformation)
#include "tst_programinformation.moc"
