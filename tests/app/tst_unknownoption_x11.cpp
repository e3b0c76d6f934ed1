#include <QProcess>
#include <QtTest>

// The real program given an option it does not know: it says so on standard error with
// the way to its help and ends with status 2, with or without a display, before anything
// starts. Qt's own options before it are passed over with their values.
class TestUnknownOption : public QObject
{
    Q_OBJECT

private slots:
    void refusedBeforeAnythingStarts_data();
    void refusedBeforeAnythingStarts();
};

void TestUnknownOption::refusedBeforeAnythingStarts_data()
{
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("unknown");
    const auto words = [](const char* line) { return QString::fromLatin1(line).split(QLatin1Char(' ')); };
    for (const bool display : {false, true}) {
        const char* where = display ? "display" : "no display";
        QTest::addRow("%s, long", where) << display << words("--bogus-option") << "--bogus-option";
        QTest::addRow("%s, short", where) << display << words("-x") << "-x";
        QTest::addRow("%s, after Qt's", where)
            << display << words("-style Fusion --reverse --bogus-option --help")
            << "--bogus-option";
    }
}

void TestUnknownOption::refusedBeforeAnythingStarts()
{
    QFETCH(bool, withDisplay);
    QFETCH(QStringList, arguments);
    QFETCH(QString, unknown);
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!withDisplay)
        environment.remove(QStringLiteral("DISPLAY"));
    // A program that started anyway would write here.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORENDA_BIN_DIR "/vorenda"), arguments);
    QVERIFY(process.waitForFinished(120000));
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 2, qPrintable(QString::number(process.exitCode()) + QLatin1Char(' ') + error));
    QCOMPARE(error, QStringLiteral("vorenda: unknown option '%1'\nTry 'vorenda --help' for more information.\n")
                        .arg(unknown));
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestUnknownOption)
#include "tst_unknownoption_x11.moc"
