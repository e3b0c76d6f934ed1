/*
 * Tests what happens when an item is clicked, opened, revealed, moved, renamed or resized, and how
 * onNextShelf and onPreviousShelf step through VorendaGlobal::shelves. RecordingOpener::install
 * gives a record file that gets each address the cabinet asks the desktop to open, and opened()
 * reads it back. init deletes the record before every test, so each test sees only its own
 * requests. An open that goes through raises popularity by one and sets accessed to the current
 * time, while every failed or refused open must leave both as they were. Tests that check hiding
 * first show the shelf with auto-hide on and wait until it is visible.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "DockableWidget.h"
#include "PersonalizationWidget.h"
#include "QuestionDriver.h"
#include "RecordingOpener.h"

#include <QFile>
#include <QMessageBox>
#include <QSlider>
#include <QTranslator>

// Opening, revealing, renaming and adapting items, the slider following the
// selection, and stepping between cabinets. A stand-in xdg-open writes down what the
// cabinet asked the desktop to open.
class TestItemOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clicksOpenOrReveal_data();
    void clicksOpenOrReveal();
    void failedOpenChangesNothing();
    void programThatDoesNotStartIsTold_data();
    void programThatDoesNotStartIsTold();
    void messagesSayWhy_data();
    void messagesSayWhy();
    void cabinetHidesAfterOpening_data();
    void cabinetHidesAfterOpening();
    void movedItemIsFitted_data();
    void movedItemIsFitted();
    void selectionMovesSlider_data();
    void selectionMovesSlider();
    void kioskRefusesChanges();
    void nextAndPreviousWrap();

private:
    QStringList opened() const;
    // popularity defaults to zero, which cabinetHidesAfterOpening relies on when it expects one
    // after a single open.
    MyThumbnailItem* addTarget(VorendaShelf& shelf, const QString& target, qint64 popularity = 0);

    // Path of the record file returned by RecordingOpener::install.
    QString record;
    // The one target file that exists, made in initTestCase.
    QString target;
};

void TestItemOperations::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    PersonalizationWidget::installCabinetLink();
    VorendaGlobal::load();
    record = RecordingOpener::install();
    QVERIFY(QDir().mkpath(TestEnvironment::instance()->root() + QStringLiteral("/my files")));
    // The name holds a space, an apostrophe and double quotes, so the path written to the record
    // must keep them intact.
    target = TestEnvironment::instance()->root() + QStringLiteral("/my files/Tom's \"best\" notes.txt");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestItemOperations::init()
{
    QFile::remove(record);
    // singleClickOpen is global: rows set it, and init and cleanup reset it so no test inherits
    // another's setting.
    VorendaGlobal::singleClickOpen = false;
}

void TestItemOperations::cleanup()
{
    // nextAndPreviousWrap fills the list with shelves on its own stack, which are gone once it
    // returns, so the list is emptied.
    VorendaGlobal::shelves.clear();
    VorendaGlobal::singleClickOpen = false;
}

QStringList TestItemOperations::opened() const
{
    return RecordingOpener::opened(record);
}

MyThumbnailItem* TestItemOperations::addTarget(VorendaShelf& shelf, const QString& path, qint64 popularity)
{
    MyThumbnailItem* item = addCabinetItem(shelf, -1, QFileInfo(path).fileName());
    item->properties.target = path;
    item->properties.popularity = popularity;
    // resetModel lets the view know the new item, since clicks and selection go through the view.
    shelf.view->resetModel();
    return item;
}

void TestItemOperations::clicksOpenOrReveal_data()
{
    QTest::addColumn<bool>("singleClick");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    // singleClick sets the global, doubleClick picks onItemDoubleClicked over onItemClicked, and
    // result says what the record must show: the file, its folder or nothing.
    QTest::newRow("double click opens") << false << true << int(Qt::NoModifier) << "open";
    QTest::newRow("single click only tidies") << false << false << int(Qt::NoModifier) << "";
    QTest::newRow("single click opens when set") << true << false << int(Qt::NoModifier) << "open";
    QTest::newRow("double click ignored when single is set") << true << true << int(Qt::NoModifier) << "";
    // The record holds only addresses, so the Alt row can only check that the file is still
    // opened.
    QTest::newRow("Alt asks for a maximized window") << false << true << int(Qt::AltModifier) << "open";
    QTest::newRow("Shift reveals") << false << true << int(Qt::ShiftModifier) << "reveal";
    QTest::newRow("Alt+Shift reveals") << false << true << int(Qt::ShiftModifier | Qt::AltModifier) << "reveal";
}

void TestItemOperations::clicksOpenOrReveal()
{
    QFETCH(bool, singleClick);
    QFETCH(bool, doubleClick);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    VorendaGlobal::singleClickOpen = singleClick;
    VorendaShelf shelf;
    MyThumbnailItem* item = addTarget(shelf, target, 4);
    // Set so the test can see that every click, acted on or not, clears the anchor.
    shelf.thumbSizeAnchor = item;
    shelf.showStatusMessage(QStringLiteral("Auto Hide mode is now ON!"));

    // Seconds since the epoch taken before the click; accessed must fall between this and the time
    // read afterwards.
    const uint before = uint(QDateTime::currentSecsSinceEpoch());
    const auto keys = Qt::KeyboardModifiers(modifiers);
    if (doubleClick)
        shelf.onItemDoubleClicked(item, keys);
    else
        shelf.onItemClicked(item, keys);

    QVERIFY(!shelf.thumbSizeAnchor);
    // Only a single click ends a passing message.
    QCOMPARE(shelf.statusMessageShown, doubleClick);
    if (result == QLatin1String("open")) {
        // An open raises popularity from 4 to 5.
        QCOMPARE(item->properties.popularity, qint64(5));
        QVERIFY(item->properties.accessed >= before);
        QVERIFY(item->properties.accessed <= uint(QDateTime::currentSecsSinceEpoch()));
        QTRY_COMPARE(opened(), QStringList{target});
    } else if (result == QLatin1String("reveal")) {
        QCOMPARE(item->properties.popularity, qint64(4));
        // Reveal opens the containing folder, written as a fully encoded file URL, and does not
        // count as an open.
        const QString folder = QUrl::fromLocalFile(QFileInfo(target).absolutePath()).toString(QUrl::FullyEncoded);
        QTRY_COMPARE(opened(), QStringList{folder});
    } else {
        QCOMPARE(item->properties.popularity, qint64(4));
        QCOMPARE(item->properties.accessed, 0u);
        // Nothing is expected, so the test waits 200 ms to give any open that did start time to
        // reach the record.
        QTest::qWait(200);
        QVERIFY(opened().isEmpty());
    }
}

void TestItemOperations::failedOpenChangesNothing()
{
    VorendaShelf shelf;
    // Auto-hide is on, so an open taken as a success would hide the cabinet; it must still be
    // visible at the end.
    shelf.frame->setAutoHide(true);
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    MyThumbnailItem* missing =
        addTarget(shelf, TestEnvironment::instance()->root() + QStringLiteral("/deleted.txt"), 4);
    // An empty target and, below, a null item are treated like the missing file: nothing is opened
    // and no counter changes.
    MyThumbnailItem* empty = addTarget(shelf, QString(), 4);
    for (MyThumbnailItem* item : {missing, empty}) {
        shelf.onOpenItem(item);
        QCOMPARE(item->properties.popularity, qint64(4));
        QCOMPARE(item->properties.accessed, 0u);
    }
    shelf.onOpenItem(nullptr);
    QTest::qWait(200);
    QVERIFY(opened().isEmpty());
    QVERIFY(shelf.isVisible());
}

void TestItemOperations::programThatDoesNotStartIsTold_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << "en"
                             << "'Broken Tool' could not be started: the interpreter \"/nowhere/no-such-shell\" that "
                                "the program \"orphan\" names in its first line is not installed.";
    QTest::newRow("German") << "de"
                            << QString::fromUtf8("„Broken Tool“ konnte nicht gestartet werden: Der Interpreter "
                                                 "„/nowhere/no-such-shell“, den das Programm „orphan“ in seiner "
                                                 "ersten Zeile nennt, ist nicht installiert.");
}

void TestItemOperations::programThatDoesNotStartIsTold()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QTranslator translator;
    // The translations are loaded from the program's resources under the row's language code.
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    // An entry the user made executable (trusted) whose program's interpreter is missing.
    const QString root = TestEnvironment::instance()->root();
    QFile script(root + QStringLiteral("/orphan"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script's first line names an interpreter that does not exist, so starting the entry's
    // Exec fails.
    script.write("#!/nowhere/no-such-shell\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    QFile entry(root + QStringLiteral("/broken.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Broken Tool\nExec=" + QFile::encodeName(script.fileName())
                + "\n");
    entry.close();
    // Both the script and the entry get the owner's execute bit.
    QVERIFY(entry.setPermissions(entry.permissions() | QFileDevice::ExeOwner));

    VorendaShelf shelf;
    shelf.frame->setAutoHide(true);
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    MyThumbnailItem* item = addTarget(shelf, entry.fileName(), 4);
    item->properties.name = QStringLiteral("Broken Tool");
    shelf.onOpenItem(item);
    // The translator is removed right after onOpenItem, so the status text must already be set
    // when the call returns.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shelf.statusLabel->text(), text);
    // Not opened: not counted, and the cabinet stays to show why.
    QCOMPARE(item->properties.popularity, qint64(4));
    QCOMPARE(item->properties.accessed, 0u);
    QVERIFY(shelf.isVisible());
}

void TestItemOperations::messagesSayWhy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("hides");
    // The folder does not exist either, so reveal has nowhere to go.
    const QString gone = TestEnvironment::instance()->root() + QStringLiteral("/gone folder/it's gone.txt");
    QTest::newRow("missing target revealed")
        << gone << int(ThumbIcon) << int(Qt::ShiftModifier)
        << QStringLiteral("Could not locate '%1', make sure the file that this item refers to has not been deleted "
                          "or moved!")
               .arg(gone)
        << int(QMessageBox::Critical) << true;
    // A data: address may be megabytes long; the message shows its ends. Not opened, the
    // item is neither counted nor does the cabinet hide.
    const QString address = QStringLiteral("data:text/html,") + QString(5000, QLatin1Char('x')) + QStringLiteral("end");
    // The message shows the first 60 characters, an ellipsis (U+2026) and the last 60.
    QTest::newRow("address refused")
        << address << int(ThumbWebPage) << int(Qt::NoModifier)
        << QStringLiteral("'%1' was not opened: only web addresses (http, https, ftp), mail addresses (mailto) and "
                          "local files and folders are opened.")
               .arg(address.left(60) + QChar(0x2026) + address.right(60))
        << int(QMessageBox::Warning) << false;
}

void TestItemOperations::messagesSayWhy()
{
    QFETCH(QString, target);
    QFETCH(int, type);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(bool, hides);
    VorendaShelf shelf;
    shelf.frame->setAutoHide(true);
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    MyThumbnailItem* item = addTarget(shelf, target, 4);
    // The kind is set by hand; the data: row is a web page.
    item->properties.type = type;

    QString shown;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    bool busyWhileAsking = false;
    QuestionDriver driver(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        shown = box->text();
        shownIcon = box->icon();
        // Read inside the handler: dialogOpen must be true while the box is up.
        busyWhileAsking = shelf.dialogOpen;
        // Clicking OK closes the box so onItemDoubleClicked can return.
        box->button(QMessageBox::Ok)->click();
    });
    shelf.onItemDoubleClicked(item, Qt::KeyboardModifiers(modifiers));

    QVERIFY(driver.ran());
    QCOMPARE(shown, text);
    QCOMPARE(int(shownIcon), icon);
    QVERIFY(busyWhileAsking);
    QVERIFY(!shelf.dialogOpen);
    QCOMPARE(item->properties.popularity, qint64(4));
    QCOMPARE(item->properties.accessed, 0u);
    // After its message, the missing target still hides the auto-hide cabinet, while the refused
    // address leaves it shown.
    if (hides)
        QTRY_VERIFY(!shelf.isVisible());
    else
        QVERIFY(shelf.isVisible());
    QVERIFY(opened().isEmpty());
}

void TestItemOperations::cabinetHidesAfterOpening_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("staysShown");
    // Auto-hide is on in every row but none; the kiosk and panel rows show what keeps the cabinet
    // up despite it.
    QTest::newRow("auto hide on") << "autohide" << false;
    QTest::newRow("auto hide off") << "none" << true;
    QTest::newRow("kiosk mode") << "kiosk" << true;
    QTest::newRow("personalization panel open") << "panel" << true;
}

void TestItemOperations::cabinetHidesAfterOpening()
{
    QFETCH(QString, setting);
    QFETCH(bool, staysShown);
    VorendaShelf shelf;
    shelf.frame->setAutoHide(setting != QLatin1String("none"));
    shelf.kiosk = setting == QLatin1String("kiosk");
    shelf.show();
    QTRY_VERIFY(shelf.isVisible());
    // Opens the personalization panel for this shelf.
    if (setting == QLatin1String("panel"))
        PersonalizationWidget::instance()->show(&shelf, 0, AllElements);
    MyThumbnailItem* item = addTarget(shelf, target);

    shelf.onOpenItem(item, false);
    // Popularity starts at the default of 0, so one open gives 1 in every row.
    QCOMPARE(item->properties.popularity, qint64(1));
    if (staysShown) {
        // The wait gives a hide that should not come time to happen before visibility is checked.
        QTest::qWait(100);
        QVERIFY(shelf.isVisible());
    } else {
        QTRY_VERIFY(!shelf.isVisible());
    }
    if (setting == QLatin1String("panel")) {
        PersonalizationWidget::instance()->close();
        // The panel is closed and its shelf pointer cleared, since this shelf is destroyed when
        // the test returns.
        PersonalizationWidget::instance()->shelf = nullptr;
    }
}

void TestItemOperations::movedItemIsFitted_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("width");
    // SHELF_ICONSIZE is read when the rows are made; the kinds capped here are the ones
    // iconsAreCapped holds to 256.
    QTest::newRow("icon capped") << 0 << false << VorendaGlobal::SHELF_ICONSIZE;
    QTest::newRow("custom picture kept") << 0 << true << 300;
    QTest::newRow("image kept") << 1 << false << 300;
    QTest::newRow("web page kept") << 4 << false << 300;
    QTest::newRow("audio capped") << 5 << false << VorendaGlobal::SHELF_ICONSIZE;
}

void TestItemOperations::movedItemIsFitted()
{
    QFETCH(int, type);
    QFETCH(bool, custom);
    QFETCH(int, width);
    VorendaShelf source;
    VorendaShelf shelf;
    MyThumbnailItem* item = addCabinetItem(source, -1, QStringLiteral("Moved"));
    // A 400 x 400 picture, larger than either expected width, with a stored size of 300.
    item->setImage(cardPicture(400, 400, Qt::darkGreen));
    item->properties.type = type;
    item->properties.customthumb = custom;
    item->properties.thumbsize = 300;

    bool ok = false;
    // ok reports whether the shelf took the item from source.
    shelf.onMoveItem(item, -1, shelf.view, &ok);
    QVERIFY(ok);
    QCOMPARE(item->getImageSize(), QSize(width, width));
}

void TestItemOperations::selectionMovesSlider_data()
{
    QTest::addColumn<int>("thumbsize");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("slider");
    // The slider's starting value: half of SHELF_THUMBSIZE, held between 32 and
    // SHELF_MAXTHUMBSIZE; the deselection row expects it unchanged.
    const int start = qBound(32, VorendaGlobal::SHELF_THUMBSIZE / 2, VorendaGlobal::SHELF_MAXTHUMBSIZE);
    QTest::newRow("own size") << 64 << true << 64;
    // A stored size of 0 gives 128, capped by the maximum.
    QTest::newRow("no size: half the default") << 0 << true << qMin(128, VorendaGlobal::SHELF_MAXTHUMBSIZE);
    QTest::newRow("bounded above") << 5000 << true << VorendaGlobal::SHELF_MAXTHUMBSIZE;
    // Sizes are held to at least 32 and at most SHELF_MAXTHUMBSIZE.
    QTest::newRow("bounded below") << 8 << true << 32;
    QTest::newRow("deselection leaves it") << 64 << false << start;
}

void TestItemOperations::selectionMovesSlider()
{
    QFETCH(int, thumbsize);
    QFETCH(bool, on);
    QFETCH(int, slider);
    VorendaShelf shelf;
    MyThumbnailItem* item = addCabinetItem(shelf, -1, QStringLiteral("Sized"));
    item->properties.thumbsize = thumbsize;
    shelf.onItemSelected(item, on);
    QCOMPARE(shelf.thumbSizeSlider->value(), slider);
}

void TestItemOperations::kioskRefusesChanges()
{
    VorendaShelf shelf;
    // The checks below use the first three items, of which the first two are selected.
    fillCabinet(shelf);
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    auto* first = static_cast<MyThumbnailItem*>(items.at(0));
    auto* second = static_cast<MyThumbnailItem*>(items.at(1));
    first->setSelected(true);
    second->setSelected(true);

    // In kiosk mode the label, info and rename requests change nothing and a move is refused.
    shelf.kiosk = true;
    shelf.onShowItemLabel();
    shelf.onShowItemInfo();
    shelf.onRenameItem();
    QVERIFY(first->isLabelShown());
    QVERIFY(!first->isInfoShown());
    QVERIFY(!first->getEditor());
    // ok starts true so the test sees onMoveItem set it to false.
    bool ok = true;
    shelf.onMoveItem(first, -1, shelf.view, &ok);
    QVERIFY(!ok);

    shelf.kiosk = false;
    // Out of kiosk mode the label toggle acts only on the two selected items; the third keeps its
    // label.
    shelf.onShowItemLabel();
    QVERIFY(!first->isLabelShown());
    QVERIFY(!second->isLabelShown());
    QVERIFY(static_cast<MyThumbnailItem*>(items.at(2))->isLabelShown());
    shelf.onShowItemInfo();
    QVERIFY(first->isInfoShown());
    shelf.onRenameItem();
    // Rename opens an editor on one of the selected items; the test does not pin which.
    QVERIFY(first->getEditor() || second->getEditor());

    shelf.onSelectAll();
    QCOMPARE(shelf.view->getSelectedItems().size(), items.size());
}

void TestItemOperations::nextAndPreviousWrap()
{
    VorendaShelf a;
    VorendaShelf b;
    VorendaShelf c;
    VorendaGlobal::shelves = {&a, &b, &c};
    // From the last shelf, next wraps round to the first and shows it.
    c.onNextShelf();
    QTRY_VERIFY(a.isVisible());
    QVERIFY(!b.isVisible());
    QVERIFY(!c.isVisible());
    // From the first shelf, previous wraps round to the last.
    a.onPreviousShelf();
    QTRY_VERIFY(c.isVisible());
    QVERIFY(!b.isVisible());
    // Showing another cabinet leaves this one as it is.
    QVERIFY(a.isVisible());

    VorendaShelf alone;
    VorendaGlobal::shelves = {&alone};
    // The only listed shelf has no other to step to, and a shelf missing from the list steps
    // nowhere; neither gets shown.
    alone.onNextShelf();
    alone.onPreviousShelf();
    VorendaShelf unlisted;
    unlisted.onNextShelf();
    QTest::qWait(100);
    QVERIFY(!alone.isVisible());
    QVERIFY(!unlisted.isVisible());
}

VORENDA_TEST_MAIN(TestItemOperations)
#include "tst_itemoperations.moc"
