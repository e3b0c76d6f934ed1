/*
 * Sends key presses straight to a cabinet window and checks whether it accepted each one and what
 * followed: the search box text, whether the window hid, which paths were opened and the status
 * text. Opening goes through an xdg-open stub installed in initTestCase. Each run of the stub
 * appends its process id and arguments to a record file. init() deletes that file before every
 * test, and opened() reads it back in start order. press() reports whether the cabinet accepted
 * the event, so keys that should travel on show up as not accepted.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "DockableWidget.h"
#include "SearchBox.h"

#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

// Keys that reach the cabinet window itself: typing searches, Escape hides, Return
// opens the selection, everything else travels on.
class TestCabinetKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typingStartsASearch_data();
    void typingStartsASearch();
    void escapeHides_data();
    void escapeHides();
    void returnOpensTheSelection_data();
    void returnOpensTheSelection();
    void returnWithoutSelection();
    void otherKeysTravelOn();
    void f10OpensTheCabinetMenu();
    void escapeInTheSearchBoxClearsItFirst();

private:
    QStringList opened() const;
    static bool press(VorendaShelf& shelf, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = QString());

    // Path of the file the stub appends to; it is set once in initTestCase.
    QString record;
};

void TestCabinetKeyboard::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    record = TestEnvironment::instance()->root() + QStringLiteral("/opened.txt");
    // The path is embedded in the stub's script, so each call adds one line of the form "pid
    // arguments" to that file.
    TestEnvironment::instance()->installStub(
        QStringLiteral("xdg-open"), "printf '%s %s\\n' \"$$\" \"$*\" >> \"" + QFile::encodeName(record) + "\"\n");
}

void TestCabinetKeyboard::init()
{
    // Deleting the record before every test keeps earlier calls out of opened(); a missing file
    // reads as no calls.
    QFile::remove(record);
}

// The arguments of each call, in the order the calls were started: the stand-ins run
// side by side and may write in any order, but their process ids follow their starts.
QStringList TestCabinetKeyboard::opened() const
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<qint64, QString> calls;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each line is split at its first space into process id and arguments; QMap keeps its keys
        // ascending, so lines "812 b" and "805 a" come back as a, then b.
        const int space = line.indexOf(QLatin1Char(' '));
        calls.insert(line.left(space).toLongLong(), line.mid(space + 1));
    }
    return calls.values();
}

// True when the cabinet took the key.
bool TestCabinetKeyboard::press(VorendaShelf& shelf, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // A new QKeyEvent starts out accepted, and a widget that passes the key on calls ignore(), so
    // the flag after sendEvent tells whether the cabinet kept the key.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&shelf, &event);
    return event.isAccepted();
}

void TestCabinetKeyboard::typingStartsASearch_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("after");
    // Search text in square brackets is replaced whole by the typed letter, wherever the cursor
    // is. Other text gets the letter at the cursor, e.g. "ab" with the cursor at 0 becomes "xab".
    QTest::newRow("list word is replaced") << "[Ro]" << 1 << "" << "x";
    QTest::newRow("other list word in capitals") << "[MP]" << 4 << "" << "x";
    QTest::newRow("text grows at the cursor") << "ab" << 2 << "" << "abx";
    QTest::newRow("cursor at the start") << "ab" << 0 << "" << "xab";
    // With the search box or the top bar hidden, the key is still accepted (press is checked in
    // every row) but the text stays "ab".
    QTest::newRow("search box hidden") << "ab" << 2 << "searchbox" << "ab";
    QTest::newRow("top bar hidden") << "ab" << 2 << "topbar" << "ab";
}

void TestCabinetKeyboard::typingStartsASearch()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, hidden);
    QFETCH(QString, after);
    VorendaShelf shelf;
    // The window is shown first, and QTRY waits until it is visible before any key goes to it.
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    shelf.searchBox->setText(before);
    shelf.searchBox->setCursorPosition(cursor);
    shelf.hidesearchbox = hidden == QLatin1String("searchbox");
    shelf.hidetopbar = hidden == QLatin1String("topbar");

    QVERIFY(press(shelf, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QCOMPARE(shelf.searchBox->text(), after);
}

void TestCabinetKeyboard::escapeHides_data()
{
    QTest::addColumn<bool>("kiosk");
    QTest::newRow("hides") << false;
    QTest::newRow("kiosk mode stays") << true;
}

void TestCabinetKeyboard::escapeHides()
{
    QFETCH(bool, kiosk);
    VorendaShelf shelf;
    shelf.kiosk = kiosk;
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    // Escape is accepted in both rows. In kiosk mode the window must still be visible after 100
    // ms; otherwise QTRY waits until it hides.
    QVERIFY(press(shelf, Qt::Key_Escape));
    if (kiosk) {
        QTest::qWait(100);
        QVERIFY(shelf.isVisible());
    } else {
        QTRY_VERIFY(!shelf.isVisible());
    }
}

void TestCabinetKeyboard::returnOpensTheSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reveal");
    QTest::newRow("Return opens") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    // Enter comes from the keypad with KeypadModifier. Return with Alt also opens; only Shift
    // turns opening into showing the folder.
    QTest::newRow("Enter opens") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Alt+Return opens") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("Shift+Return reveals") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
}

void TestCabinetKeyboard::returnOpensTheSelection()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, reveal);
    const QString root = TestEnvironment::instance()->root();
    VorendaShelf shelf;
    QStringList targets;
    QList<MyThumbnailItem*> items;
    // Four items, each a file in its own folder under the test root; only the first three get
    // selected.
    for (const QString& name : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                QStringLiteral("not selected")}) {
        const QString folder = root + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/file ") + name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        MyThumbnailItem* item = addCabinetItem(shelf, -1, name);
        item->properties.target = path;
        items << item;
        // The expected record line is the file path when opening, or the folder as a fully encoded
        // file URL when revealing.
        targets << (reveal ? QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded) : path);
    }
    // The entry for the unselected fourth item is dropped, which leaves three expected calls.
    targets.removeLast();
    shelf.view->resetModel();
    for (int i = 0; i < 3; ++i)
        items[i]->setSelected(true);

    QVERIFY(press(shelf, key, Qt::KeyboardModifiers(modifiers)));

    // The stubs run as separate processes, so the test first waits for three lines; the order then
    // has to follow the selection.
    QTRY_COMPARE(opened().size(), 3);
    QCOMPARE(opened(), targets);
    // Opening raises each opened item's popularity to 1; revealing leaves it at 0, and so does the
    // unselected item.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(items[i]->properties.popularity, qint64(!reveal && i < 3 ? 1 : 0));
}

void TestCabinetKeyboard::returnWithoutSelection()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    shelf.view->clearSelection();
    QVERIFY(press(shelf, Qt::Key_Return));
    // Return is still accepted with nothing selected, but it only sets the status text; after 100
    // ms no call may be recorded.
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("No item is selected!"));
    QTest::qWait(100);
    QVERIFY(opened().isEmpty());
}

void TestCabinetKeyboard::otherKeysTravelOn()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    shelf.searchBox->setText(QStringLiteral("ab"));
    // Arrow, paging, F5 and Delete are left to other widgets: none is accepted, and the search
    // text stays "ab".
    for (int key : {int(Qt::Key_Left), int(Qt::Key_PageDown), int(Qt::Key_F5), int(Qt::Key_Delete)})
        QVERIFY(!press(shelf, key));
    QCOMPARE(shelf.searchBox->text(), QStringLiteral("ab"));
}

void TestCabinetKeyboard::f10OpensTheCabinetMenu()
{
    VorendaShelf shelf;
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    QStringList entries;
    // The menu runs its own loop: it is read and closed from inside that loop.
    QTimer watch;
    // Every 10 ms the timer looks for an active popup menu, copies its entry texts and closes it,
    // which lets the press below return.
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            entries << action->text();
        menu->close();
    });
    watch.start(10);
    QVERIFY(press(shelf, Qt::Key_F10));
    watch.stop();
    // On failure the collected entries are printed, joined by '|'.
    QVERIFY2(entries.contains(QStringLiteral("New Cabinet")), qPrintable(entries.join(QLatin1Char('|'))));
    // With a modifier the key is not the menus'.
    QVERIFY(!press(shelf, Qt::Key_F10, Qt::ControlModifier));
}

void TestCabinetKeyboard::escapeInTheSearchBoxClearsItFirst()
{
    VorendaShelf shelf;
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    shelf.searchBox->setText(QStringLiteral("ab"));
    // keyClick goes to the search box itself. The first Escape only clears the text and the window
    // stays; the second hides the window.
    QTest::keyClick(shelf.searchBox, Qt::Key_Escape);
    QVERIFY(shelf.searchBox->text().isEmpty());
    QTest::qWait(100);
    QVERIFY(shelf.isVisible());
    QTest::keyClick(shelf.searchBox, Qt::Key_Escape);
    QTRY_VERIFY(!shelf.isVisible());
}

VORENDA_TEST_MAIN(TestCabinetKeyboard)
#include "tst_cabinetkeyboard.moc"
