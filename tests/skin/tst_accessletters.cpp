#include "TestEnvironment.h"

#include "AccessLetters.h"

#include <QMenu>

// Access letters chosen for menu texts in any language: a marked letter is kept while it
// is free, else a free letter that starts a word, else any free letter.
class TestAccessLetters : public QObject
{
    Q_OBJECT

private slots:
    void withLetter_data();
    void withLetter();
    void menuEntriesGetLettersOfTheirOwn();
};

void TestAccessLetters::withLetter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("lettered");
    QTest::newRow("first letter") << "Open" << "" << "&Open";
    QTest::newRow("first letter taken: next word") << "Show in File Manager" << "s" << "Show &in File Manager";
    QTest::newRow("every word's first taken: any letter") << "Open" << "o" << "O&pen";
    QTest::newRow("own mark kept") << "Re&name" << "r" << "Re&name";
    QTest::newRow("own mark taken: another") << "&Quit" << "q" << "Q&uit";
    QTest::newRow("the key after a tab keeps none") << "Quit\tCtrl+Q" << "q" << "Q&uit\tCtrl+Q";
    QTest::newRow("a plain ampersand stays") << "Help && Support" << "h" << "Help && &Support";
    QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("Über Vorenda") << "" << QString::fromUtf8("&Über Vorenda");
    QTest::newRow("a word in brackets") << "(here)" << "" << "(&here)";
    QTest::newRow("no letter free") << "Ab" << "ab" << "Ab";
    QTest::newRow("no letter at all") << "..." << "" << "...";
}

void TestAccessLetters::withLetter()
{
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QFETCH(QString, lettered);
    QSet<QChar> used;
    for (const QChar c : taken)
        used.insert(c);
    QCOMPARE(AccessLetters::withLetter(text, used), lettered);
    const QChar letter = AccessLetters::letterOf(lettered);
    if (lettered != text || !letter.isNull())
        QVERIFY(letter.isNull() || used.contains(letter));
}

// Entries with a letter of their own keep it; the rest, and the second of two that mark
// one letter, get free ones: no two entries share a letter, separators and hidden
// entries take none.
void TestAccessLetters::menuEntriesGetLettersOfTheirOwn()
{
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("Open All"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Paste"));
    menu.addAction(QStringLiteral("&Print"));
    menu.addAction(QStringLiteral("Hidden"))->setVisible(false);
    menu.addMenu(QStringLiteral("Properties"));
    AccessLetters::assign(&menu);
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Open"), QStringLiteral("Open &All"), QString(),
                                 QStringLiteral("&Paste"), QStringLiteral("P&rint"), QStringLiteral("Hidden"),
                                 QStringLiteral("Prop&erties")}));
}

VORENDA_TEST_MAIN(TestAccessLetters)
#include "tst_accessletters.moc"
