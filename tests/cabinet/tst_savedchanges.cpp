#include "TestEnvironment.h"

#include "CabinetCommands.h"
#include "CabinetTestFixtures.h"
#include "CategoryCommands.h"
#include "DockableWidget.h"
#include "EditorItem.h"
#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "ItemCommands.h"
#include "QuestionDriver.h"
#include "RecoveryNotices.h"
#include "RemoveWarningDialog.h"
#include "ShelfModes.h"
#include "ShelfParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ShelfDataFile& dataFile(VorendaShelf& shelf)
{
    return ShelfParts::of(shelf).dataFile;
}

QStringList logLines()
{
    return TestEnvironment::logLines(VorendaGlobal::getLogFileName());
}

void typeInPlace(QWidget* editor, const QString& text)
{
    QVERIFY(editor);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else
        editor->setProperty("plainText", text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void renameCategoryInPlace(VorendaShelf& shelf, int key, const QString& name)
{
    CategoryHeaderItem* header = shelf.view->getCategoryHeader(key);
    header->editText();
    typeInPlace(header->getTextItem()->editorWidget(), name);
    QCOMPARE(header->getText(), name);
}

// Drags `data` over the view and drops it low in it, below every item.
void dropLow(AbstractThumbnailView& view, const QMimeData* data)
{
    const QPoint low(view.viewport()->width() / 2, view.viewport()->height() - 5);
    QDragEnterEvent enter(low, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(low, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(low, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
}

MyThumbnailItem* firstItem(VorendaShelf& shelf)
{
    return static_cast<MyThumbnailItem*>(shelf.view->getItems(-1).first());
}

// One change a user makes to a cabinet, through the path the program takes for it.
struct Change
{
    const char* name;
    void (*make)(VorendaShelf& shelf);
};

const Change changes[] = {
    {"category renamed in place", [](VorendaShelf& s) { renameCategoryInPlace(s, 0, QStringLiteral("Papers")); }},
    {"new category named in place",
     [](VorendaShelf& s) {
         CategoryCommands(s).add(-1);
         // Made, and saved as "Category": the name typed afterwards is a change of its own.
         dataFile(s).save();
         QVERIFY(!dataFile(s).isSavePending());
         const int key = s.view->getLastCategoryKey();
         CategoryHeaderItem* header = s.view->getCategoryHeader(key);
         QVERIFY(header->isEditing());
         typeInPlace(header->getTextItem()->editorWidget(), QStringLiteral("Photos"));
         QCOMPARE(header->getText(), QStringLiteral("Photos"));
     }},
    {"item renamed in place",
     [](VorendaShelf& s) {
         MyThumbnailItem* item = firstItem(s);
         item->editLabel();
         typeInPlace(item->getEditor()->editorWidget(), QStringLiteral("Renamed"));
         QCOMPARE(item->properties.name, QStringLiteral("Renamed"));
     }},
    {"category collapsed", [](VorendaShelf& s) { CategoryCommands(s).toggle(2); }},
    {"category moved", [](VorendaShelf& s) { CategoryCommands(s).move(2, 0, CategoryCommands::Before); }},
    {"category removed", [](VorendaShelf& s) { s.view->removeCategory(2, false, true, true); }},
    {"items sorted", [](VorendaShelf& s) { ItemCommands(s).sort(-1, true, Qt::DescendingOrder); }},
    {"item moved to a category", [](VorendaShelf& s) { ItemCommands(s).move({firstItem(s)}, 2); }},
    {"item dropped in another place",
     [](VorendaShelf& s) {
         static_cast<QWidget&>(s).show();
         QVERIFY(QTest::qWaitForWindowExposed(&s));
         std::unique_ptr<QMimeData> data(s.view->getDragMimeData({firstItem(s)}));
         dropLow(*s.view, data.get());
     }},
    {"item name label hidden", [](VorendaShelf& s) { s.onShowItemLabel(); }},
    {"category's name labels hidden",
     [](VorendaShelf& s) {
         ItemCommands commands(s);
         commands.showLabels(commands.categoryItems(0, true), false, false);
     }},
    {"item removed", [](VorendaShelf& s) { s.view->deleteItems({firstItem(s)}); }},
    {"links pasted",
     [](VorendaShelf& s) {
         QMimeData data;
         data.setUrls({QUrl(QStringLiteral("https://example.org/"))});
         s.view->paste(&data);
     }},
    {"style changed",
     [](VorendaShelf& s) {
         for (auto it = VorendaGlobal::shelfStyles.cbegin(); it != VorendaGlobal::shelfStyles.cend(); ++it) {
             if (it.value().id != s.style.id) {
                 CabinetCommands(s).changeStyle(it.key());
                 return;
             }
         }
     }},
    {"docked to an edge", [](VorendaShelf& s) { ShelfModes(s).dockTo(1); }},
    {"stays on top", [](VorendaShelf& s) { s.onStayOnTop(!s.frame->staysOnTop()); }},
    {"auto hide switched", [](VorendaShelf& s) { s.onAutoHide(!s.frame->isAutoHide()); }},
    {"kiosk mode on", [](VorendaShelf& s) { s.onToggleKioskMode(); }},
    {"top bar hidden", [](VorendaShelf& s) { s.onShowTopBar(); }},
    {"menu bar hidden", [](VorendaShelf& s) { s.onShowMenuBar(); }},
    {"bottom bar hidden", [](VorendaShelf& s) { s.onShowBottomBar(); }},
    {"category paths shown", [](VorendaShelf& s) { s.onShowCatFullPath(); }},
    {"search by tags", [](VorendaShelf& s) { s.searchTagsOnlyAction->trigger(); }},
    {"window moved",
     [](VorendaShelf& s) {
         static_cast<QWidget&>(s).show();
         QVERIFY(QTest::qWaitForWindowExposed(&s));
         // Shown is no change: the place it shows at is taken as saved.
         dataFile(s).save();
         s.move(s.pos() + QPoint(40, 30));
     }},
    {"thumbnail size of the selection",
     [](VorendaShelf& s) {
         static_cast<QWidget&>(s).show();
         QVERIFY(QTest::qWaitForWindowExposed(&s));
         QApplication::setActiveWindow(&s);
         s.thumbSizeSlider->setFocus();
         QTRY_VERIFY(s.thumbSizeSlider->hasFocus());
         dataFile(s).save();
         s.thumbSizeSlider->setValue(s.thumbSizeSlider->value() == s.thumbSizeSlider->minimum()
                                         ? s.thumbSizeSlider->maximum()
                                         : s.thumbSizeSlider->minimum());
     }},
};

} // namespace

// Every change a user makes to a cabinet reaches its file within moments, so that a
// crash costs no more than those; and items that go from one cabinet to another are
// on disk in one of them, or in both, at every moment.
class TestSavedChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyChangeIsSaved_data();
    void everyChangeIsSaved();
    void cutItemsStayInTheirFileUntilPastedElsewhere_data();
    void cutItemsStayInTheirFileUntilPastedElsewhere();
    void cutItemsLeaveWithTheClipboard();
    void cutItemsLeaveOnceTheTargetHoldsThem_data();
    void cutItemsLeaveOnceTheTargetHoldsThem();
    void cutItemsStayThroughADragToAnotherCabinet();
    void itemsDroppedOnAnotherCabinetAreSavedThereFirst();
    void movedItemsStayWhereTheTargetCannotSaveThem_data();
    void movedItemsStayWhereTheTargetCannotSaveThem();

private:
    // A cabinet read from its (missing) file, with three categories and ten items, saved;
    // `unreadable`: a folder stands where its file goes when it is read.
    std::unique_ptr<VorendaShelf> savedCabinet(const QString& name, bool unreadable = false);
    // Selects the items named, cuts them and answers Remove.
    static void cut(VorendaShelf& shelf, const QStringList& names);
    static QStringList savedNames(const VorendaShelf& shelf);

    QList<VorendaShelf*> listed;
};

void TestSavedChanges::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    QVERIFY(VorendaGlobal::shelfStyles.size() >= 2);
}

void TestSavedChanges::init()
{
    QDir(VorendaGlobal::getDataLocation()).removeRecursively();
    QVERIFY(QDir().mkpath(VorendaGlobal::getDataLocation()));
    QFile::remove(VorendaGlobal::getLogFileName());
    VorendaGlobal::logEnabled = true;
}

void TestSavedChanges::cleanup()
{
    for (VorendaShelf* shelf : qAsConst(listed))
        FailedSaves::instance().saved(ShelfDataFile::path(*shelf));
    for (VorendaShelf* shelf : qAsConst(listed))
        VorendaGlobal::shelves.removeAll(shelf);
    listed.clear();
    VorendaGlobal::logEnabled = false;
    QApplication::clipboard()->clear();
}

std::unique_ptr<VorendaShelf> TestSavedChanges::savedCabinet(const QString& name, bool unreadable)
{
    auto shelf = std::make_unique<VorendaShelf>();
    static int count = 0;
    shelf->id = QStringLiteral("%1").arg(++count, 32, 16, QLatin1Char('d'));
    shelf->fileName = shelf->id + QStringLiteral(".dat");
    shelf->name = name;
    if (unreadable)
        QDir().mkpath(ShelfDataFile::path(*shelf));
    shelf->initialize();
    fillCabinet(*shelf);
    // Names of its own: a paste skips an item the cabinet holds already.
    for (AbstractThumbnailItem* item : shelf->view->getAllItems()) {
        MyThumbnailItem::Properties& properties = static_cast<MyThumbnailItem*>(item)->properties;
        properties.name = name + properties.name.mid(properties.name.indexOf(QLatin1Char(' ')));
    }
    dataFile(*shelf).save();
    VorendaGlobal::shelves.append(shelf.get());
    listed << shelf.get();
    return shelf;
}

void TestSavedChanges::cut(VorendaShelf& shelf, const QStringList& names)
{
    shelf.view->clearSelection();
    for (AbstractThumbnailItem* item : shelf.view->getAllItems())
        item->setSelected(names.contains(static_cast<MyThumbnailItem*>(item)->properties.name));
    QuestionDriver driver(QuestionDriver::visible<RemoveWarningDialog>(), [](QWidget* window) {
        static_cast<RemoveWarningDialog*>(window)->okButton->click();
    });
    shelf.cutAction->trigger();
    QVERIFY(driver.ran());
}

QStringList TestSavedChanges::savedNames(const VorendaShelf& shelf)
{
    QStringList names;
    QFile file(ShelfDataFile::path(shelf));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Item"))
            names << xml.attributes().value(QStringLiteral("name")).toString();
    }
    names.sort();
    return names;
}

void TestSavedChanges::everyChangeIsSaved_data()
{
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(sizeof(changes) / sizeof(changes[0])); ++i)
        QTest::newRow(changes[i].name) << i;
}

void TestSavedChanges::everyChangeIsSaved()
{
    QFETCH(int, change);
    auto shelf = savedCabinet(QStringLiteral("Changes"));
    firstItem(*shelf)->setSelected(true);
    dataFile(*shelf).save();
    QVERIFY(!dataFile(*shelf).isSavePending());
    const QString path = ShelfDataFile::path(*shelf);
    const QByteArray before = readAll(path);
    QVERIFY(!before.isEmpty());

    changes[change].make(*shelf);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(dataFile(*shelf).isSavePending());
    // The timer's save, at once: the change is in the file.
    dataFile(*shelf).save();
    QVERIFY(readAll(path) != before);
}

void TestSavedChanges::cutItemsStayInTheirFileUntilPastedElsewhere_data()
{
    QTest::addColumn<bool>("sourceSavedBeforePaste");
    QTest::newRow("the cut saved before the paste") << true;
    QTest::newRow("the paste before the cut's save") << false;
}

void TestSavedChanges::cutItemsStayInTheirFileUntilPastedElsewhere()
{
    QFETCH(bool, sourceSavedBeforePaste);
    auto source = savedCabinet(QStringLiteral("Source"));
    auto target = savedCabinet(QStringLiteral("Target"));
    const QStringList all = savedNames(*source);
    QCOMPARE(all.size(), 10);
    const QStringList moved{QStringLiteral("Source 4"), QStringLiteral("Source 8")};

    cut(*source, moved);
    QCOMPARE(source->view->getAllItems().size(), 8);
    QVERIFY(dataFile(*source).isSavePending());
    if (sourceSavedBeforePaste) {
        // The cut items are still written where they stood: the clipboard alone holds them.
        dataFile(*source).save();
        QCOMPARE(savedNames(*source), all);
    }
    const QStringList before = savedNames(*target);

    QFile::remove(VorendaGlobal::getLogFileName());
    target->onPaste();
    QTRY_COMPARE(target->view->getAllItems().size(), 12);
    // Both are on disk at once: the target with the items, then the source without them.
    QStringList expected = before + moved;
    expected.sort();
    QCOMPARE(savedNames(*target), expected);
    QStringList left = all;
    for (const QString& name : moved)
        left.removeOne(name);
    QCOMPARE(savedNames(*source), left);
    const QStringList log = logLines();
    const int targetDone = log.indexOf(QStringLiteral("VorendaShelf (Target): Done!"));
    const int sourceSaving = log.indexOf(QStringLiteral("VorendaShelf (Source): Saving..."));
    QVERIFY2(targetDone >= 0 && targetDone < sourceSaving, qPrintable(log.join(QLatin1Char('\n'))));
    // The source's next save keeps them out.
    dataFile(*source).save();
    QCOMPARE(savedNames(*source), left);
}

void TestSavedChanges::cutItemsLeaveWithTheClipboard()
{
    auto source = savedCabinet(QStringLiteral("Source"));
    const QStringList all = savedNames(*source);
    cut(*source, {QStringLiteral("Source 1")});
    dataFile(*source).save();
    QCOMPARE(savedNames(*source), all);

    // Something else copied: the cut items are gone, as the cut said, and the file follows.
    QApplication::clipboard()->setText(QStringLiteral("other"));
    QVERIFY(dataFile(*source).isSavePending());
    dataFile(*source).save();
    QStringList left = all;
    left.removeOne(QStringLiteral("Source 1"));
    QCOMPARE(savedNames(*source), left);
}

void TestSavedChanges::cutItemsLeaveOnceTheTargetHoldsThem_data()
{
    QTest::addColumn<QStringList>("standingThere"); // the cut items the target holds before the paste
    QTest::addColumn<bool>("savedAtATick"); // the paste's own save fails, a later one holds them
    const QStringList moved{QStringLiteral("Source 4"), QStringLiteral("Source 8")};
    QTest::newRow("all standing there already") << moved << false;
    QTest::newRow("one standing there already") << QStringList{QStringLiteral("Source 8")} << false;
    QTest::newRow("all standing there already, saved at a tick") << moved << true;
}

// Cut items leave their cabinet's file once the cabinet they were pasted into holds them
// on disk, whichever save puts them there: also those the paste skipped because the
// target held them already, and never while its file does not hold them.
void TestSavedChanges::cutItemsLeaveOnceTheTargetHoldsThem()
{
    QFETCH(QStringList, standingThere);
    QFETCH(bool, savedAtATick);
    const FailedSavesHold noMessages;
    auto source = savedCabinet(QStringLiteral("Source"));
    auto target = savedCabinet(QStringLiteral("Target"));
    // Copied there before, where a paste puts them.
    if (!standingThere.isEmpty()) {
        source->view->clearSelection();
        for (AbstractThumbnailItem* item : source->view->getAllItems())
            item->setSelected(standingThere.contains(static_cast<MyThumbnailItem*>(item)->properties.name));
        source->view->copy();
        target->onPaste();
        QTRY_COMPARE(target->view->getAllItems().size(), 10 + standingThere.size());
        dataFile(*target).save();
    }
    const QStringList all = savedNames(*source);
    const QStringList moved{QStringLiteral("Source 4"), QStringLiteral("Source 8")};
    QStringList expected = savedNames(*target);
    for (const QString& name : moved) {
        if (!standingThere.contains(name))
            expected << name;
    }
    expected.sort();
    QStringList left = all;
    for (const QString& name : moved)
        left.removeOne(name);

    cut(*source, moved);
    dataFile(*source).save();
    QCOMPARE(savedNames(*source), all);
    const QString path = ShelfDataFile::path(*target);
    if (savedAtATick) {
        // A folder in the file's place: the paste's own save fails.
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
    }
    target->onPaste();
    if (savedAtATick) {
        // Held by no file there: the source keeps them through its own saves.
        QTRY_COMPARE(source->view->getAllItems().size(), 10 - standingThere.size());
        QCOMPARE(savedNames(*source), all);
        dataFile(*source).save();
        QCOMPARE(savedNames(*source), all);
        QVERIFY(QDir(path).removeRecursively());
        dataFile(*target).save();
    }
    QTRY_COMPARE(savedNames(*target), expected);
    QCOMPARE(savedNames(*source), left);
    // And so they stay while the clipboard still holds them.
    dataFile(*source).save();
    QCOMPARE(savedNames(*source), left);
}

// A drag from a cabinet that keeps a cut for its paste leaves that cut in its file.
void TestSavedChanges::cutItemsStayThroughADragToAnotherCabinet()
{
    auto source = savedCabinet(QStringLiteral("Source"));
    auto target = savedCabinet(QStringLiteral("Target"));
    for (VorendaShelf* shelf : {source.get(), target.get()}) {
        static_cast<QWidget&>(*shelf).show();
        QVERIFY(QTest::qWaitForWindowExposed(shelf));
    }
    const QString cutName = QStringLiteral("Source 4");
    cut(*source, {cutName});
    dataFile(*source).save();
    QVERIFY(savedNames(*source).contains(cutName));
    AbstractThumbnailItem* dragged = nullptr;
    for (AbstractThumbnailItem* item : source->view->getAllItems()) {
        if (static_cast<MyThumbnailItem*>(item)->properties.name != cutName)
            dragged = item;
    }
    QVERIFY(dragged);
    const QString name = static_cast<MyThumbnailItem*>(dragged)->properties.name;
    std::unique_ptr<QMimeData> data(source->view->getDragMimeData({dragged}));
    dropLow(*target->view, data.get());

    QVERIFY(savedNames(*target).contains(name));
    QVERIFY(!savedNames(*source).contains(name));
    QVERIFY(savedNames(*source).contains(cutName));
}

void TestSavedChanges::itemsDroppedOnAnotherCabinetAreSavedThereFirst()
{
    auto source = savedCabinet(QStringLiteral("Source"));
    auto target = savedCabinet(QStringLiteral("Target"));
    for (VorendaShelf* shelf : {source.get(), target.get()}) {
        static_cast<QWidget&>(*shelf).show();
        QVERIFY(QTest::qWaitForWindowExposed(shelf));
        dataFile(*shelf).save();
    }
    QFile::remove(VorendaGlobal::getLogFileName());
    AbstractThumbnailItem* dragged = firstItem(*source);
    const QString name = static_cast<MyThumbnailItem*>(dragged)->properties.name;
    std::unique_ptr<QMimeData> data(source->view->getDragMimeData({dragged}));
    dropLow(*target->view, data.get());
    QCOMPARE(target->view->getAllItems().size(), 11);

    // Saved at once, the target first: no moment finds the item in neither file.
    QVERIFY(savedNames(*target).contains(name));
    QVERIFY(!savedNames(*source).contains(name));
    QVERIFY(!dataFile(*target).isSavePending());
    QVERIFY(!dataFile(*source).isSavePending());
    const QStringList log = logLines();
    const int targetDone = log.indexOf(QStringLiteral("VorendaShelf (Target): Done!"));
    const int sourceSaving = log.indexOf(QStringLiteral("VorendaShelf (Source): Saving..."));
    QVERIFY2(targetDone >= 0 && targetDone < sourceSaving, qPrintable(log.join(QLatin1Char('\n'))));
}

void TestSavedChanges::movedItemsStayWhereTheTargetCannotSaveThem_data()
{
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<bool>("unreadableAtLoad");
    QTest::newRow("dragged, a folder now in the target's place") << true << false;
    QTest::newRow("dragged, the target unreadable at load") << true << true;
    QTest::newRow("cut and pasted, a folder now in the target's place") << false << false;
    QTest::newRow("cut and pasted, the target unreadable at load") << false << true;
}

// Items moved to a cabinet whose file cannot take them are on no disk there: they go
// back to their cabinet, into the categories they left, its file keeps each of them once,
// and the user is told which items stayed where.
void TestSavedChanges::movedItemsStayWhereTheTargetCannotSaveThem()
{
    QFETCH(bool, dragged);
    QFETCH(bool, unreadableAtLoad);
    const FailedSavesHold noMessages;
    auto source = savedCabinet(QStringLiteral("Source"));
    auto target = savedCabinet(QStringLiteral("Target"), unreadableAtLoad);
    QCOMPARE(ShelfParts::of(*target).dataFile.unreadableDataFile().isEmpty(), !unreadableAtLoad);
    for (VorendaShelf* shelf : {source.get(), target.get()}) {
        static_cast<QWidget&>(*shelf).show();
        QVERIFY(QTest::qWaitForWindowExposed(shelf));
    }
    dataFile(*source).save();
    if (!unreadableAtLoad) {
        dataFile(*target).save();
        const QString path = ShelfDataFile::path(*target);
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    }
    const auto places = [](VorendaShelf& shelf) {
        QStringList found;
        for (AbstractThumbnailItem* item : shelf.view->getAllItems()) {
            found << QStringLiteral("%1 in %2").arg(static_cast<MyThumbnailItem*>(item)->properties.name)
                         .arg(item->getCategoryKey());
        }
        found.sort();
        return found;
    };
    const QStringList sourcePlaces = places(*source);
    const QStringList targetPlaces = places(*target);
    const QStringList all = savedNames(*source);
    const QStringList moved{QStringLiteral("Source 4"), QStringLiteral("Source 8")};
    // What the load of an unreadable target told is not what is looked for.
    RecoveryNotices::instance().forget();

    if (dragged) {
        QList<AbstractThumbnailItem*> items;
        for (AbstractThumbnailItem* item : source->view->getAllItems()) {
            if (moved.contains(static_cast<MyThumbnailItem*>(item)->properties.name))
                items << item;
        }
        std::unique_ptr<QMimeData> data(source->view->getDragMimeData(items));
        dropLow(*target->view, data.get());
    } else {
        cut(*source, moved);
        QCOMPARE(source->view->getAllItems().size(), 8);
        target->onPaste();
    }
    QTRY_COMPARE(places(*source), sourcePlaces);
    QCOMPARE(places(*target), targetPlaces);
    const QStringList told = RecoveryNotices::instance().told();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first(), QStringLiteral("The items were not moved: the cabinet \"Target\" cannot be saved. These "
                                          "stayed in the cabinet \"Source\": \"Source 4\", \"Source 8\"."));
    QVERIFY(FailedSaves::instance().contains(ShelfDataFile::path(*target)));

    // Their file holds them, once each, now and after the next change.
    QCOMPARE(savedNames(*source), all);
    QVERIFY(dataFile(*source).isSavePending());
    dataFile(*source).save();
    QCOMPARE(savedNames(*source), all);
    QApplication::clipboard()->setText(QStringLiteral("other"));
    dataFile(*source).save();
    QCOMPARE(savedNames(*source), all);
    QCOMPARE(places(*source), sourcePlaces);
}

VORENDA_TEST_MAIN(TestSavedChanges)

#include "tst_savedchanges.moc"
