#include "TestEnvironment.h"

#include "FileErrorText.h"
#include "SaveFileCommit.h"

#include <QScopeGuard>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <locale.h>

// A save's reason in the user's language, whichever part of the system worded it: Qt's
// own English for some error numbers, the C library's words in the system's language
// (or untranslated) for the rest, the system speaking another language than the program.
class TestFileErrorText : public QObject
{
    Q_OBJECT

private slots:
    void systemWordsBecomeOurs_data();
    void systemWordsBecomeOurs();
};

void TestFileErrorText::systemWordsBecomeOurs_data()
{
    QTest::addColumn<QString>("language");
    // The system's language, another than the program's: the C library words its
    // reasons in it, so a reason it gave in the C locale's words is recognised only by
    // those.
    QTest::addColumn<QString>("system");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    QTest::newRow("English, full") << "en" << "de" << ENOSPC << "No space left on device";
    QTest::newRow("English, read-only") << "en" << "es" << EROFS << "Read-only file system";
    QTest::newRow("German, full") << "de" << "es" << ENOSPC << "Kein Speicherplatz mehr auf dem Gerät";
    QTest::newRow("German, read-only") << "de" << "es" << EROFS << "Das Dateisystem ist schreibgeschützt";
    QTest::newRow("German, denied") << "de" << "es" << EACCES << "Keine Berechtigung";
    QTest::newRow("Spanish, full") << "es" << "de" << ENOSPC << "No queda espacio en el dispositivo";
    QTest::newRow("Spanish, over the quota") << "es" << "de" << EDQUOT << "Cuota de disco superada";
}

void TestFileErrorText::systemWordsBecomeOurs()
{
    QFETCH(QString, language);
    QFETCH(QString, system);
    QFETCH(int, code);
    QFETCH(QString, said);
    // The C library reads LANGUAGE at each message while the locale is not plain "C".
    const QByteArray inherited = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", system.toLatin1());
    const auto restoreLanguage = qScopeGuard([&] { qputenv("LANGUAGE", inherited); });
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    QCOMPARE(FileErrorText::forCode(code), said);
    const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QVERIFY(plain);
    const QString untranslated = QString::fromLocal8Bit(strerror_l(code, plain));
    freelocale(plain);
    // Else the system would speak as the C locale does, and prove nothing.
    QVERIFY2(QString::fromLocal8Bit(std::strerror(code)) != untranslated, qPrintable(untranslated));
    for (const QString& system : {qt_error_string(code), QString::fromLocal8Bit(std::strerror(code)), untranslated,
                                  QStringLiteral(" %1\n").arg(untranslated)})
        QVERIFY2(FileErrorText::translated(system) == said, qPrintable(system));

    // The save functions' own reasons are translated too; any other text stays as it is.
    const QString cutShort = QLatin1String(SaveFileReasons::cutShort);
    QVERIFY(FileErrorText::translated(cutShort) != cutShort || language == QLatin1String("en"));
    const QString other = QStringLiteral("The folder /store cannot be created.");
    QCOMPARE(FileErrorText::translated(other), other);
}

VORENDA_TEST_MAIN(TestFileErrorText)
#include "tst_fileerrortext.moc"
