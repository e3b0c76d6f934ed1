#include "TestEnvironment.h"

#include "FeedbackMail.h"

#include <QTranslator>
#include <QUrlQuery>

// The feedback mail: a well-formed mailto: address whose subject speaks the user's
// language and whose body a mail program reads, whatever characters they hold.
class TestFeedbackMail : public QObject
{
    Q_OBJECT

private slots:
    void addressIsEncoded_data();
    void addressIsEncoded();
};

void TestFeedbackMail::addressIsEncoded_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("subject");
    QTest::newRow("English") << "en" << "Customer Feedback";
    QTest::newRow("German") << "de" << "Rückmeldung zu Vorenda";
    QTest::newRow("Spanish") << "es" << "Comentarios sobre Vorenda";
}

void TestFeedbackMail::addressIsEncoded()
{
    QFETCH(QString, language);
    QFETCH(QString, subject);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    const QUrl address = FeedbackMail::address();
    QCoreApplication::removeTranslator(&translator);

    QVERIFY(address.isValid());
    QCOMPARE(address.scheme(), QStringLiteral("mailto"));
    QCOMPARE(address.path(), QStringLiteral("support@vorenda.org"));
    // Blanks, line feeds and letters beyond ASCII are percent-encoded.
    const QByteArray encoded = address.toEncoded();
    QVERIFY2(!encoded.contains(' ') && !encoded.contains('\n') && !encoded.contains('\''), encoded.constData());
    const QUrlQuery query(address);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QVERIFY(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).contains(QLatin1String("Vorenda ")));
    QCOMPARE(query.queryItems().size(), 2);
}

VORENDA_TEST_MAIN(TestFeedbackMail)
#include "tst_feedbackmail.moc"
