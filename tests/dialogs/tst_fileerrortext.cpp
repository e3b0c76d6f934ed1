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
// (or untranslated) for the rest.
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
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    QTest::newRow("English, full") << "en" << ENOSPC << "No space left on device";
    QTest::newRow("German, full") << "de" << ENOSPC << "Kein Speicherplatz mehr auf dem Gerät";
    QTest::newRow("German, read-only") << "de" << EROFS << "Das Dateisystem ist schreibgeschützt";
    QTest::newRow("German, denied") << "de" << EACCES << "Keine Berechtigung";
    QTest::newRow("Spanish, full") << "es" << ENOSPC << "No queda espacio en el dispositivo";
    QTest::newRow("Spanish, over the quota") << "es" << EDQUOT << "Cuota de disco superada";
}

void TestFileErrorText::systemWordsBecomeOurs()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QString, said);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    QCOMPARE(FileErrorText::forCode(code), said);
    const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QVERIFY(plain);
    const QString untranslated = QString::fromLocal8Bit(strerror_l(code, plain));
    freelocale(plain);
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
