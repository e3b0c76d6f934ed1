/*
 * Drives the VorendaMain controller in the test process: each test builds a new controller through
 * start(), makes cabinets through onCreateNewShelf or the menus, and checks their names, show
 * keys, menu entries, dialogs and the cabinet list saved on disk. The tests share VorendaGlobal's
 * static state (shelves, kioskPasswordHash, readOnlyConfig), QSettings and the data files. init
 * clears the data and marks the welcome as shown, and cleanup destroys the controller before the
 * remaining shelves. Modal dialogs are answered by answerWindow, whose polling timer must be armed
 * before the call that opens the dialog. Links the program opens go to onOpenUrl and are only
 * recorded in `opened`.
 */
#include "TestEnvironment.h"

#include "AboutDialog.h"
#include "ControllerFixture.h"
#include "DockableWidget.h"
#include "DynamicAction.h"
#include "GetPasswordDialog.h"
#include "HelpWidget.h"
#include "HotkeyManager.h"
#include "HotkeyWidget.h"
#include "NewVersionDialog.h"
#include "QuitKey.h"
#include "QuickStartDialog.h"
#include "RunningVorenda.h"
#include "StartUp.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "VorendaShelf.h"
#include "WelcomeDialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

// The controller: first run, cabinet hotkeys and names, the status menu, saving at
// once, quitting once, and the answers of the update check.
class TestVorendaMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstRunMakesCabinetOneAndSavesIt();
    void firstRunOnlyOnce();
    void newCabinetsTakeFirstFreeHotkeyAndName();
    void eleventhCabinetGetsNoHotkey();
    void knownIdGivesTheListedCabinet();
    void deletedCabinetIsSavedAtOnce();
    void kioskPasswordIsOnDiskNoLaterThanTheFlag();
    void newCabinetOpensQuickStartWithIt();
    void newCabinetMenuHasOneEntryPerStyle();
    void kioskMenuOffersOnlyAboutAndQuit();
    void kioskCabinetsShownAtStart_data();
    void kioskCabinetsShownAtStart();
    void globalHotkeysAreBound();
    void quitSavesAndEndsCabinetsOnce();
    void newVersionNotice();
    void upToDateMessage();
    void failedCheckSaysSo();
    void menuTextsInGerman();
    void hotkeyLabelsInEveryLanguage_data();
    void hotkeyLabelsInEveryLanguage();
    void aboutShowsTheVersion();
    void quitKeyAndTheFieldsThatTakeIt_data();
    void quitKeyAndTheFieldsThatTakeIt();


public slots:
    void onOpenUrl(const QUrl& url) { opened << url; }

private:
    VorendaMain& start();
    VorendaShelf* newShelf() { return controller->onCreateNewShelf(QString(), 0, -1); }
    QStringList listedIds() const;
    // Runs `answer` on the first top-level window of type T once it shows.
    template<typename T, typename F> void answerWindow(F answer);
    static QStringList visibleEntries(QMenu* menu);

    std::unique_ptr<VorendaMain> controller;
    QList<QUrl> opened;
};

void TestVorendaMain::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    // Loaded once for the whole run; the update URL set next overrides whatever load left there.
    VorendaGlobal::load();
    // Nothing leaves the machine: the update server is a closed local port.
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    // The browser stands outside: links the program opens are only recorded.
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, this, "onOpenUrl");
}

void TestVorendaMain::init()
{
    QFile::remove(VorendaMain::dataFilePath());
    // Cabinet files left by a test would be taken in by the next start as unlisted.
    QDir(VorendaGlobal::getDataLocation()).removeRecursively();
    opened.clear();
    // Keeps the welcome wizard from opening at each start; only the first-run test sets this back
    // to false.
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
}

void TestVorendaMain::cleanup()
{
    controller.reset();
    ControllerFixture::deleteShelves();
    // Reset so a read-only configuration cannot carry over into the next test.
    VorendaGlobal::readOnlyConfig = false;
}

VorendaMain& TestVorendaMain::start()
{
    // The controller has no parent, so the unique_ptr alone owns it, and cleanup's reset destroys
    // it; each test calls start once.
    controller = std::make_unique<VorendaMain>(nullptr);
    return *controller;
}

QStringList TestVorendaMain::listedIds() const
{
    // Reads the ids from the list file on disk, so a comparison shows what the controller has
    // already written, not what it holds in memory.
    return RunningVorenda::cabinetIdsIn(VorendaMain::dataFilePath(), {QStringLiteral("<no file>")});
}

template<typename T, typename F> void TestVorendaMain::answerWindow(F answer)
{
    // Parented to the test object, so a timer whose window never shows still goes away with it; it
    // polls every 20 ms from inside the dialog's own event loop.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only a visible window of type T counts; a hidden instance left from earlier is
            // passed over.
            if (auto* window = qobject_cast<T*>(widget); window && window->isVisible()) {
                // deleteLater only deletes on a later pass of the event loop, and the timer is
                // stopped before `answer` runs, so an answer that spins its own loop cannot make
                // the timer fire and answer twice.
                timer->deleteLater();
                timer->stop();
                answer(window);
                return;
            }
        }
    });
    timer->start(20);
}

QStringList TestVorendaMain::visibleEntries(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

void TestVorendaMain::firstRunMakesCabinetOneAndSavesIt()
{
    // Overrides the true set in init so that this one start counts as a first run.
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), false);
    // The welcome wizard offers to fill the first cabinet; the user declines.
    QPointer<VorendaShelf> welcomed;
    bool quickStartShown = true;
    // Armed before start, because the wizard shows once the event loop turns after start returns.
    answerWindow<WelcomeDialog>([&](WelcomeDialog* wizard) {
        // Captured while the wizard shows, which proves the first cabinet already exists by then.
        welcomed = VorendaGlobal::shelves.value(0);
        quickStartShown = QuickStartDialog::visible();
        wizard->finishButton->click();
    });
    start();
    QVERIFY(VorendaGlobal::shelves.isEmpty()); // made once the event loop runs
    QTRY_COMPARE(VorendaGlobal::shelves.size(), 1);
    QTRY_VERIFY(welcomed);
    QVERIFY(!quickStartShown);
    QVERIFY(HelpWidget::visible());

    VorendaShelf* shelf = VorendaGlobal::shelves.first();
    QCOMPARE(welcomed.data(), shelf);
    QVERIFY(shelf->view->getAllItems().isEmpty());
    QCOMPARE(controller->firstShelf, shelf);
    QCOMPARE(shelf->name, QStringLiteral("Cabinet 1"));
    QCOMPARE(shelf->frame->showHotkey(), QKeySequence(QStringLiteral("Ctrl+1")));
    // The id is 32 lowercase hex digits, and the cabinet's file name is built from it.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(shelf->id).hasMatch());
    QCOMPARE(shelf->fileName, shelf->id + QStringLiteral(".dat"));
    QCOMPARE(shelf->style.name, ShelfStyle::translatedName(QStringLiteral("Wood #2")));
    QVERIFY(!controller->emptyAction->isVisible());
    QCOMPARE(listedIds(), QStringList{shelf->id});
    QVERIFY(QSettings().value(QStringLiteral("Main/WelcomeShown")).toBool());
}

void TestVorendaMain::firstRunOnlyOnce()
{
    // A user who deleted every cabinet gets no new one at the next start.
    start();
    // A short wait lets the deferred first-run step run, so the empty list is checked after the
    // point where a cabinet would have been made.
    QTest::qWait(50);
    QVERIFY(VorendaGlobal::shelves.isEmpty());
    QVERIFY(controller->emptyAction->isVisible());
    QVERIFY(controller->showShelfMenu->actions().contains(controller->emptyAction));
}

void TestVorendaMain::newCabinetsTakeFirstFreeHotkeyAndName()
{
    start();
    // Spied after start, so only the three creations below are counted.
    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    VorendaShelf* first = newShelf();
    VorendaShelf* second = newShelf();
    VorendaShelf* third = newShelf();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(third->name, QStringLiteral("Cabinet 3"));
    QCOMPARE(third->frame->showHotkey(), QKeySequence(QStringLiteral("Ctrl+3")));
    QVERIFY(first->id != second->id);

    // The signal is how the controller learns of a removal; the delete only frees the widget.
    // Afterwards "Cabinet 2" and Ctrl+2 are free and are reused by the next cabinet.
    emit second->shelfRemoved(second);
    delete second;
    VorendaShelf* fourth = newShelf();
    QCOMPARE(fourth->name, QStringLiteral("Cabinet 2"));
    QCOMPARE(fourth->frame->showHotkey(), QKeySequence(QStringLiteral("Ctrl+2")));

    // A renamed cabinet keeps its show key: the next one is named by its own key's
    // number, not by the renamed one's; "Show Cabinet" lists them in order.
    first->name = QStringLiteral("Work");
    // Ctrl+1 (now "Work"), Ctrl+3 and Ctrl+2 are in use, so the new cabinet takes Ctrl+4 and is
    // named after it.
    VorendaShelf* fifth = newShelf();
    QCOMPARE(fifth->name, QStringLiteral("Cabinet 4"));
    QCOMPARE(fifth->frame->showHotkey(), QKeySequence(QStringLiteral("Ctrl+4")));
    // The first entry still reads "Cabinet 1": assigning the name field directly leaves the menu
    // text as it was, and entries stay in creation order.
    QStringList entries = visibleEntries(controller->showShelfMenu);
    QCOMPARE(entries, (QStringList{QStringLiteral("Cabinet 1"), QStringLiteral("Cabinet 3"),
                                   QStringLiteral("Cabinet 2"), QStringLiteral("Cabinet 4")}));
    // Its key's name taken by a renamed one, it takes the first free number.
    third->name = QStringLiteral("Cabinet 5");
    // Ctrl+1 to Ctrl+4 are taken, so the key is Ctrl+5, but "Cabinet 5" is already used by the
    // renamed third cabinet; the name falls to the first free number, 1, free since the first
    // cabinet became "Work".
    VorendaShelf* sixth = newShelf();
    QCOMPARE(sixth->frame->showHotkey(), QKeySequence(QStringLiteral("Ctrl+5")));
    QCOMPARE(sixth->name, QStringLiteral("Cabinet 1"));
    // Entry 0 is the hidden "<Empty>" action, so entry 1 is the first cabinet's; the text after
    // its tab is still its key, Ctrl+1, in native form.
    QCOMPARE(controller->showShelfMenu->actions().at(1)->text().section(QLatin1Char('\t'), 1),
             QKeySequence(QStringLiteral("Ctrl+1")).toString(QKeySequence::NativeText));
}

void TestVorendaMain::eleventhCabinetGetsNoHotkey()
{
    start();
    // Ten cabinets take Ctrl+1 to Ctrl+9, then Ctrl+0 for the tenth.
    for (int i = 0; i < 10; ++i)
        newShelf();
    QCOMPARE(VorendaGlobal::shelves.at(9)->frame->showHotkey(), QKeySequence(QStringLiteral("Ctrl+0")));
    // With no key left the eleventh has none, but its name still follows the count.
    VorendaShelf* eleventh = newShelf();
    QVERIFY(eleventh->frame->showHotkey().isEmpty());
    QCOMPARE(eleventh->name, QStringLiteral("Cabinet 11"));
}

void TestVorendaMain::knownIdGivesTheListedCabinet()
{
    start();
    VorendaShelf* shelf = newShelf();
    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    // An id already in use returns that same cabinet and makes no new one.
    QCOMPARE(controller->onCreateNewShelf(shelf->id, 0, -1), shelf);

    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    // An unknown id makes a listed cabinet with no name, no key and the default style, kept
    // hidden, and it does not emit shelvesChanged; the menu shows it as "<No Name>".
    VorendaShelf* listed = controller->onCreateNewShelf(id, 0, 987654);
    QCOMPARE(listed->id, id);
    QVERIFY(listed->name.isEmpty());
    QVERIFY(listed->frame->showHotkey().isEmpty());
    QVERIFY(!listed->isVisible());
    QCOMPARE(listed->style.name, VorendaGlobal::defaultShelfStyle.name);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(VorendaGlobal::shelves.size(), 2);
    QVERIFY(controller->showShelfMenu->actions().last()->text().startsWith(QStringLiteral("<No Name>\t")));
}

void TestVorendaMain::deletedCabinetIsSavedAtOnce()
{
    start();
    VorendaShelf* kept = newShelf();
    VorendaShelf* gone = newShelf();
    // Both ids are on disk straight after creation, so making a cabinet saves the list.
    QCOMPARE(listedIds(), (QStringList{kept->id, gone->id}));
    QSignalSpy changed(controller.get(), &VorendaMain::shelvesChanged);
    // The list is rewritten as soon as the signal arrives, not at quit.
    emit gone->shelfRemoved(gone);
    QCOMPARE(listedIds(), QStringList{kept->id});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(controller->showShelfMenu->actions().size(), 2); // the hidden "<Empty>" and one entry

    // A cabinet destroyed without a word is dropped from the list all the same.
    delete gone;
    delete kept;
    // With the last cabinet gone, the hidden "<Empty>" entry shows again.
    QVERIFY(VorendaGlobal::shelves.isEmpty());
    QVERIFY(controller->emptyAction->isVisible());
}

// The cabinet's save that writes its kiosk flag writes the password first, not at the
// quit: killed after it, the cabinet stays locked.
void TestVorendaMain::kioskPasswordIsOnDiskNoLaterThanTheFlag()
{
    start();
    VorendaShelf* shelf = newShelf();
    const QString id = shelf->id;
    const QString hash = QStringLiteral("5ebe2294ecd0e0f08eab7690d2a6ee69");
    VorendaGlobal::kioskPasswordHash = hash;
    shelf->kiosk = true;
    // Saving the cabinet with its kiosk flag also writes the password hash into General's
    // kioskpassword attribute of the list file.
    shelf->save();
    const QString list = VorendaMain::dataFilePath();
    QCOMPARE(RunningVorenda::attributeValues(list, QStringLiteral("General"), QStringLiteral("kioskpassword")),
             QStringList{hash});
    QCOMPARE(listedIds(), QStringList{id});
    // Cleared so the password does not carry into later tests.
    VorendaGlobal::kioskPasswordHash.clear();
}

// The quick-start panel lists the cabinets as the controller changes them and shows a
// new cabinet chosen; its own command opens it with none chosen.
void TestVorendaMain::newCabinetOpensQuickStartWithIt()
{
    start();
    // One panel serves the whole run; it stays hidden until a cabinet is made.
    QuickStartDialog* panel = QuickStartDialog::instance();
    QVERIFY(!panel->isVisible());
    VorendaShelf* first = newShelf();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->currentShelf.data(), first);
    QCOMPARE(panel->selectCabinetComboBox->currentText(), QStringLiteral("Cabinet 1"));
    VorendaShelf* second = newShelf();
    QCOMPARE(panel->currentShelf.data(), second);
    QCOMPARE(panel->selectCabinetComboBox->currentText(), QStringLiteral("Cabinet 2"));

    // While shown, Quick Start leaves it as it is.
    controller->onQuickStart();
    QCOMPARE(panel->currentShelf.data(), second);

    // Deleting the cabinet it works on leaves it with none, also for the last cabinet.
    emit second->shelfRemoved(second);
    delete second;
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->currentShelf);
    QCOMPARE(panel->selectCabinetComboBox->count(), 1);
    // Chooses the first cabinet again, so its deletion checks the case of the last cabinet.
    panel->show(first);
    emit first->shelfRemoved(first);
    delete first;
    QVERIFY(!panel->currentShelf);
    QCOMPARE(panel->selectCabinetComboBox->count(), 0);

    // Closed before and after the new cabinet, so the later Quick Start opens a hidden panel
    // rather than leaving a shown one as it is.
    panel->close();
    newShelf();
    panel->close();
    controller->onQuickStart();
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->currentShelf);
    // Opened through its own command, the panel has no cabinet chosen and no current combo entry.
    QCOMPARE(panel->selectCabinetComboBox->currentIndex(), -1);
}

void TestVorendaMain::newCabinetMenuHasOneEntryPerStyle()
{
    start();
    // Called twice: the style menu is rebuilt each time, so its size must still equal the number
    // of styles.
    controller->onAboutToShowTrayIconMenu();
    controller->onAboutToShowTrayIconMenu(); // refilled, not appended
    const QList<QAction*> entries = controller->newShelfMenu->actions();
    QCOMPARE(entries.size(), VorendaGlobal::shelfStyles.size());
    const ShelfStyle last = VorendaGlobal::shelfStyles.last();
    // Each entry reads "<style name> Style".
    QCOMPARE(entries.last()->text(), QStringLiteral("%1 Style").arg(last.name));

    // Triggering an entry makes a cabinet of that style and saves the list.
    entries.last()->trigger();
    QCOMPARE(VorendaGlobal::shelves.size(), 1);
    QCOMPARE(VorendaGlobal::shelves.first()->style.key, last.key);
    QCOMPARE(listedIds(), QStringList{VorendaGlobal::shelves.first()->id});
}

void TestVorendaMain::kioskMenuOffersOnlyAboutAndQuit()
{
    start();
    VorendaShelf* shelf = newShelf();
    controller->onAboutToShowTrayIconMenu();
    // Thirteen visible entries in normal use, separators counted as "-".
    QCOMPARE(visibleEntries(controller->trayMenu).size(), 13);

    shelf->kiosk = true;
    // One kiosk cabinet is enough to cut the tray menu down to About, a separator and Quit.
    controller->onAboutToShowTrayIconMenu();
    QCOMPARE(visibleEntries(controller->trayMenu),
             (QStringList{QStringLiteral("About Vorenda..."), QStringLiteral("-"), QStringLiteral("Quit")}));

    // "Quit" asks for the kiosk password; a cancel keeps the program running.
    VorendaGlobal::kioskPasswordHash = QStringLiteral("0c9669ec677a29edba9daea8a68227df");
    QString title;
    // Armed before the trigger, since the password dialog blocks inside it; closing the dialog
    // counts as a cancel.
    answerWindow<GetPasswordDialog>([&title](GetPasswordDialog* dialog) {
        title = dialog->windowTitle();
        dialog->close();
    });
    QSignalSpy quitting(controller.get(), &VorendaMain::aboutToQuit);
    controller->quitAction->trigger();
    // Cleared as soon as the trigger returns, so the hash cannot reach the next test.
    VorendaGlobal::kioskPasswordHash.clear();
    QCOMPARE(title, QStringLiteral("Enter Kiosk Password"));
    QCOMPARE(quitting.count(), 0);

    shelf->kiosk = false;
    controller->onAboutToShowTrayIconMenu();
    QCOMPARE(visibleEntries(controller->trayMenu).size(), 13);
}

void TestVorendaMain::kioskCabinetsShownAtStart_data()
{
    QTest::addColumn<QByteArray>("showKiosk");
    QTest::addColumn<bool>("shown");
    QTest::newRow("switch on") << QByteArray("1") << true;
    QTest::newRow("switch off") << QByteArray("0") << false;
}

void TestVorendaMain::kioskCabinetsShownAtStart()
{
    QFETCH(QByteArray, showKiosk);
    QFETCH(bool, shown);
    const QByteArray kioskId = "0123456789abcdef0123456789abcdef";
    const QByteArray plainId = "fedcba98765432100123456789abcdef";
    QDir().mkpath(VorendaGlobal::getDataLocation());
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Only the kiosk cabinet gets a data file, with the name "Shop" and the kiosk flag.
    QVERIFY(write(
        VorendaGlobal::getDataLocation() + QStringLiteral("/") + QString::fromLatin1(kioskId) + QStringLiteral(".dat"),
        "<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings><Window name=\"Shop\" kiosk=\"1\"/></Settings></Root>\n"));
    // The list names both ids, with the kiosk switch set from the data row.
    QVERIFY(write(VorendaMain::dataFilePath(), "<!DOCTYPE Vorenda-Data>\n<Root><Preferences><General showkiosk=\""
                                                   + showKiosk + "\"/></Preferences><Cabinets><Cabinet id=\"" + kioskId
                                                   + "\"/><Cabinet id=\"" + plainId + "\"/></Cabinets></Root>\n"));
    // At start the kiosk cabinet is shown only when showkiosk is "1"; the cabinet without a file
    // stays hidden either way.
    start();
    QCOMPARE(VorendaGlobal::shelves.size(), 2);
    VorendaShelf* kiosk = VorendaGlobal::shelves.first();
    QVERIFY(kiosk->kiosk);
    QCOMPARE(kiosk->name, QStringLiteral("Shop"));
    QCOMPARE(kiosk->isVisible(), shown);
    QVERIFY(!VorendaGlobal::shelves.last()->isVisible());
    QVERIFY(controller->hasAnyKiosk());
    // Removed here as well as by the next init, which clears the whole data folder.
    QFile::remove(VorendaGlobal::getDataLocation() + QStringLiteral("/") + QString::fromLatin1(kioskId)
                  + QStringLiteral(".dat"));
}

void TestVorendaMain::globalHotkeysAreBound()
{
    start();
    // The three global keys are bound during start, before any cabinet exists.
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F10"))));
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F11"))));
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Meta+Space"))));
    QCOMPARE(controller->showAllAction->text(),
             QStringLiteral("Show All\t") + QKeySequence(QStringLiteral("Ctrl+F10")).toString(QKeySequence::NativeText));
    // The key is only shown in the text after a tab; the action has no shortcut of its own and is
    // reached through the global binding.
    QVERIFY(controller->showAllAction->shortcut().isEmpty());

    VorendaShelf* shelf = newShelf();
    QVERIFY(shelf->isVisible());
    // Emitted as the hide-all key would emit it; the waits allow for hiding and showing that
    // happen later.
    emit controller->hideAll();
    QTRY_VERIFY(!shelf->isVisible());
    controller->showAllAction->trigger();
    QTRY_VERIFY(shelf->isVisible());
}

void TestVorendaMain::quitSavesAndEndsCabinetsOnce()
{
    start();
    VorendaShelf* shelf = newShelf();
    // The list is removed so that finding the id in it again proves the quit wrote it.
    QFile::remove(VorendaMain::dataFilePath());
    QSignalSpy quitting(controller.get(), &VorendaMain::aboutToQuit);
    QSignalSpy ending(controller.get(), &VorendaMain::aboutToEndSession);

    // The session's end runs the quit, and the application's quit then comes too late.
    controller->endSession();
    // Each repeat after the first is ignored: ending and quitting are each signalled only once.
    controller->quit();
    controller->endSession();
    QCOMPARE(ending.count(), 1);
    QCOMPARE(quitting.count(), 1);
    // The cabinet is told the session is ending, and the list holds its id again.
    QVERIFY(shelf->sessionEnding);
    QCOMPARE(listedIds(), QStringList{shelf->id});
}

void TestVorendaMain::newVersionNotice()
{
    start();
    QString intro;
    answerWindow<NewVersionDialog>([&intro](NewVersionDialog* dialog) {
        intro = dialog->introLabel->text();
        dialog->autoUpdatesCheckBox->setChecked(true);
        dialog->okButton->click();
    });
    // Major 1 and minor 3607 are shown as 1.36.07; the https download link is opened and the https
    // check URL is stored in the settings.
    controller->onNewVersionAvailable(true, 1, 3607, true, QStringLiteral("Faster."), QString(),
                                      QStringLiteral("https://www.vorenda.org/download"), QString(), QString(),
                                      QStringLiteral("https://updates.vorenda.org/check.xml"));
    QVERIFY(intro.contains(QStringLiteral("1.36.07")));
    QVERIFY(!controller->autoUpdates);
    QCOMPARE(controller->settings.value(QStringLiteral("VerCheckUrl")).toString(),
             QStringLiteral("https://updates.vorenda.org/check.xml"));
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.vorenda.org/download"))});

    // Links of other kinds are neither stored nor opened.
    opened.clear();
    answerWindow<NewVersionDialog>([](NewVersionDialog* dialog) { dialog->okButton->click(); });
    // A file link and an ftp check URL are both refused: nothing opens and the stored URL stays
    // the earlier one.
    controller->onNewVersionAvailable(true, 1, 3700, false, QString(), QString(),
                                      QStringLiteral("file:///etc/passwd"), QString(), QString(),
                                      QStringLiteral("ftp://elsewhere/check.xml"));
    QVERIFY(!controller->autoUpdates); // the box stays as the user left it
    QVERIFY(opened.isEmpty());
    QCOMPARE(controller->settings.value(QStringLiteral("VerCheckUrl")).toString(),
             QStringLiteral("https://updates.vorenda.org/check.xml"));
}

void TestVorendaMain::upToDateMessage()
{
    start();
    QString text;
    answerWindow<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    // No newer version: the message names the running version, 1.35.00.
    controller->onNewVersionAvailable(false, 0, 0, false, QString(), QString(), QString(), QString(), QString(),
                                      QString());
    QCOMPARE(text, QStringLiteral("You're up to date! Vorenda 1.35.00 is currently the newest version available."));
}

void TestVorendaMain::failedCheckSaysSo()
{
    start();
    QString text;
    answerWindow<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    controller->checkUpdatesAction->trigger(); // delayed: runs once the menu would have closed
    // The long timeout leaves time for the check against the closed local port set in initTestCase
    // to fail.
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 20000);
    QVERIFY(text.startsWith(QStringLiteral("Vorenda could not check for updates.")));
}

void TestVorendaMain::menuTextsInGerman()
{
    // Installed before start, so the texts made when the controller and cabinet are built are
    // German; removing it later leaves those texts as they are.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_de")));
    QCoreApplication::installTranslator(&translator);
    start();
    VorendaShelf* shelf = newShelf();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(shelf->name, QStringLiteral("Schrank 1"));
    QCOMPARE(controller->showAllAction->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Alle anzeigen"));
    QCOMPARE(controller->showShelfMenu->actions().last()->text().section(QLatin1Char('\t'), 0, 0),
             QStringLiteral("Schrank 1"));
    QCOMPARE(visibleEntries(controller->trayMenu).last(), QStringLiteral("Beenden"));
}

void TestVorendaMain::hotkeyLabelsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    // Each row is language code, then the expected labels in order, the last two built from the
    // cabinet's name and key.
    QTest::addColumn<QStringList>("expected"); // show all, hide all, quick search, the cabinet's entry and name
    QTest::newRow("en") << "en"
                        << QStringList{QStringLiteral("Show All\tCtrl+F10"), QStringLiteral("Hide All\tCtrl+F11"),
                                       QStringLiteral("Quick Search\tMeta+Space"), QStringLiteral("Cabinet 1\tCtrl+1"),
                                       QStringLiteral("Cabinet 1  (Ctrl+1)")};
    QTest::newRow("de") << "de"
                        << QStringList{QStringLiteral("Alle anzeigen\tStrg+F10"),
                                       QStringLiteral("Alle ausblenden\tStrg+F11"),
                                       QStringLiteral("Schnellsuche\tMeta+Leertaste"),
                                       QStringLiteral("Schrank 1\tStrg+1"), QStringLiteral("Schrank 1  (Strg+1)")};
    QTest::newRow("es") << "es"
                        << QStringList{QStringLiteral("Mostrar todos\tControl+F10"),
                                       QStringLiteral("Ocultar todos\tControl+F11"),
                                       QStringLiteral("Búsqueda rápida\tMeta+Espacio"),
                                       QStringLiteral("Armario 1\tControl+1"),
                                       QStringLiteral("Armario 1  (Control+1)")};
}

// The labels as a user has them: Qt's own translations name the keys.
void TestVorendaMain::hotkeyLabelsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    QTranslator qtTranslator;
    QTranslator appTranslator;
    // Installs both Qt's and the program's translators for `language`, so key names such as Strg
    // or Leertaste come from Qt's own translation.
    StartUp::installTranslators(qtTranslator, appTranslator, language);
    start();
    VorendaShelf* shelf = newShelf();
    // With this flag the frame update shows the name label as "name  (key)", with two spaces
    // before the bracket.
    shelf->shownamewithhotkey = true;
    shelf->updateFrames();
    const QStringList labels{controller->showAllAction->text(), controller->hideAllAction->text(),
                             controller->quickSearchAction->text(),
                             controller->showShelfMenu->actions().last()->text(), shelf->nameLabel->text()};
    // Removed only after every label has been read, since texts made later would not be
    // translated.
    QCoreApplication::removeTranslator(&appTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    QCOMPARE(labels, expected);
}

void TestVorendaMain::aboutShowsTheVersion()
{
    start();
    QString version;
    answerWindow<AboutDialog>([&version](AboutDialog* dialog) {
        version = dialog->versionLabel->text();
        // The version label is read before the dialog is closed by its own ok().
        dialog->ok();
    });
    controller->aboutAction->trigger(); // delayed: runs once the menu would have closed
    QTRY_VERIFY(!version.isEmpty());
    // The version is shown with a leading "v".
    QVERIFY2(version.contains(QStringLiteral("v1.35.00")), qPrintable(version));
}
void TestVorendaMain::quitKeyAndTheFieldsThatTakeIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inHotkeyField");
    QTest::addColumn<bool>("quits");
    // Only the exact Ctrl+Q quits; a missing Ctrl, an added Shift or another key does not.
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << false << true;
    QTest::newRow("without Ctrl") << int(Qt::Key_Q) << int(Qt::NoModifier) << false << false;
    QTest::newRow("with Shift too") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false;
    QTest::newRow("another key") << int(Qt::Key_W) << int(Qt::ControlModifier) << false << false;
    // The field records it as the hotkey it stands for.
    QTest::newRow("Ctrl+Q in a hotkey field") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true << false;
}

void TestVorendaMain::quitKeyAndTheFieldsThatTakeIt()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, inHotkeyField);
    QFETCH(bool, quits);
    // A separate QAction and QuitKey are used, with no controller involved, so only the key
    // handling is tested.
    QAction quit;
    int triggered = 0;
    connect(&quit, &QAction::triggered, this, [&] { ++triggered; });
    const QuitKey quitKey(QKeySequence(Qt::CTRL | Qt::Key_Q), &quit);
    QWidget window;
    HotkeyWidget* field = new HotkeyWidget(&window);
    if (inHotkeyField)
        QTest::keyClick(field, Qt::Key_Space); // the field records
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString());
    // Sent to the field while it records, and otherwise to a plain window holding it.
    QApplication::sendEvent(inHotkeyField ? static_cast<QWidget*>(field) : &window, &press);
    // The quit runs on the next turn of the event loop.
    QCoreApplication::sendPostedEvents();
    // Counted after the posted events run, so a quit that never came shows as zero.
    QCOMPARE(triggered, quits ? 1 : 0);
    if (inHotkeyField)
        QCOMPARE(field->text(), QKeySequence(Qt::CTRL | Qt::Key_Q).toString(QKeySequence::NativeText));
}

VORENDA_TEST_MAIN(TestVorendaMain)
#include "tst_vorendamain.moc"
