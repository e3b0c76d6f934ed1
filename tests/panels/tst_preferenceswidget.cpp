/*
 * Tests the preferences panel against a real controller and real cabinets, without a window
 * manager or real keys. initTestCase loads the globals once and keeps the starting store folder;
 * init then resets the store folder, the settings, the data files, the preferences and the
 * language, and builds a fresh controller; cleanup destroys it and the cabinets again. Each test
 * shows the panel through the controller, edits its controls, closes it with accept, OK, Cancel,
 * Escape or Return, and checks the globals, the controller, the settings and the files on disk.
 * Three helper classes let a test act at exact moments: ShownWindowHook runs code whenever a
 * window is shown, ProbingCabinetLink runs a probe while a cabinet applies a new thumbnail size,
 * and SizeTranslator gives the size label another text. The store-folder tests go through
 * changeStoreFolderTo, which answers the folder chooser and every message box and keeps their
 * texts in messages.
 */
#include "TestEnvironment.h"

#include "AutostartEntry.h"
#include "CabinetLink.h"
#include "CabinetTestFixtures.h"
#include "ControllerFixture.h"
#include "FailedSaves.h"
#include "HeldStoreCopy.h"
#include "HotkeyManager.h"
#include "HotkeyWidget.h"
#include "PathFunctions.h"
#include "PreferencesWidget.h"
#include "QuestionDriver.h"
#include "StoreFolderChange.h"
#include "StoreOwner.h"
#include "QuickSearchWidget.h"
#include "VorendaMain.h"

#include <QAction>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

// Runs `shown` with every window as it is shown, within its show().
class ShownWindowHook : public QObject
{
public:
    // Installed on the application object, it sees the events of every object, not only the
    // panel's; Qt removes a filter when its object is destroyed, so the hook's scope decides how
    // long it watches.
    explicit ShownWindowHook(std::function<void(QWidget*)> shown)
        : shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    // The filter sees every QObject, so isWidgetType is checked before the cast; the base call
    // returns false, so the event is never swallowed and the window still shows.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            shown(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    // May capture the test's locals by reference, so the hook must not outlive them.
    std::function<void(QWidget*)> shown;
};

// The preferences panel with the real controller and cabinets: its size from the
// translated size label, filling and applying every option, the larger thumbnail size
// and its busy state, the language list, the sliding panels, and the store-folder
// commands with their refusals, failures and Cancel.
class TestPreferencesWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Each _data slot declares columns and adds rows; QtTest then runs the slot of the same name
    // once per row, and that slot reads the row with QFETCH.
    void sizeFollowsTheSizeLabel_data();
    void sizeFollowsTheSizeLabel();
    void showFillsTheControls();
    void okAppliesEverything();
    void cancelAndEscapeDropEdits();
    void thumbnailSize_data();
    void thumbnailSize();
    void largerSizeIsBusyUntilClosed();
    void unlistedLanguageIsKept();
    void otherLanguageAsksForRestart_data();
    void otherLanguageAsksForRestart();
    void panelsSlide();
    void showStoreFolderOpensTheFileManager();
    void showStoreFolderMakesNoStoreWhereOneWent();
    void targetHoldingAStoreIsTakenFromTheNextStart();
    void targetHoldingAStoreIsNamedBeforeItIsChosen_data();
    void targetHoldingAStoreIsNamedBeforeItIsChosen();
    void storeFolderMovesWithItsStyles();
    void targetInsideTheStoreIsRefused_data();
    void targetInsideTheStoreIsRefused();
    void failedCopyKeepsTheOldFolder();
    void cancelledCopyKeepsTheOldFolder();
    void targetHoldingAStoreTellsWhatIsUnsaved();

private:
    static PreferencesWidget* panel() { return PreferencesWidget::instance(); }
    VorendaShelf* newShelf();
    // Answers the folder chooser with `folder`, then every message box with OK,
    // noting their texts.
    void changeStoreFolderTo(const QString& folder, const QString& answer = QStringLiteral("Use That Store"));
    static QString makeFolder(const QString& path);
    static QByteArray readFile(const QString& path);

    // Built anew by init for every test and reset by cleanup; the panels go with it.
    std::unique_ptr<VorendaMain> controller;
    // Texts of the message boxes a store-folder change showed, in order; init empties it.
    QStringList messages;
    // The store folder as it was when the test case began; it ends with a separator, as the paths
    // built below by appending "Data/..." require.
    QString originalStore;
};

// Hands its calls on to the cabinets and runs a probe while a cabinet applies a new size.
class ProbingCabinetLink : public CabinetLink
{
public:
    // The link installed before is saved first: installing this one earlier would make real point
    // to itself, and every forwarded call would loop.
    explicit ProbingCabinetLink(std::function<void()> probe)
        : real(CabinetLink::installed())
        , probe(std::move(probe))
    {
        CabinetLink::install(this);
    }
    // Puts the saved link back, so the probe only covers the scope of the object that holds it.
    ~ProbingCabinetLink() override { CabinetLink::install(real); }

    AbstractThumbnailView* itemView(VorendaShelf* shelf) const override { return real->itemView(shelf); }
    // The probe runs before the real cabinet applies the size, so it observes the panel while
    // accept is still working; in largerSizeIsBusyUntilClosed it checks the busy state and tries
    // Escape and Cancel there.
    void applyMaxThumbSize(VorendaShelf* shelf) override
    {
        probe();
        real->applyMaxThumbSize(shelf);
    }
    void applyPreferences(VorendaShelf* shelf) override { real->applyPreferences(shelf); }
    void rebaseStyles(VorendaShelf* shelf, const QString& from, const QString& to) override
    {
        real->rebaseStyles(shelf, from, to);
    }
    void rebaseDataFile(VorendaShelf* shelf, const QString& from, const QString& to) override
    {
        real->rebaseDataFile(shelf, from, to);
    }

private:
    // The link that does the real work; this object does not own it.
    CabinetLink* real;
    std::function<void()> probe;
};

// Gives the size label another text, as a translation may.
class SizeTranslator : public QTranslator
{
public:
    // The text is returned for the size label in place of the form's own.
    explicit SizeTranslator(const QString& size)
        : size(size)
    {
    }
    // A QTranslator with no loaded file counts as empty; this one answers from code, so it reports
    // itself as not empty.
    bool isEmpty() const override { return false; }
    // Only the size label of the form's context gets the new text, for example "500x560" for the
    // source "425x500"; every other string gets a null QString, which Qt takes as no translation.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "PreferencesWidgetClass") == 0 && qstrcmp(source, "425x500") == 0)
            return size;
        return QString();
    }

private:
    QString size;
};

// Run once before all tests; the version check is pointed at the local machine, so no test reaches
// the network.
void TestPreferencesWidget::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    // Kept so that init can put the store folder back after a test has moved it.
    originalStore = VorendaGlobal::storeFolder;
}

void TestPreferencesWidget::init()
{
    messages.clear();
    VorendaGlobal::storeFolder = originalStore;
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), originalStore);
    // With the data file gone, the new controller does not start from the cabinets an earlier test
    // saved.
    QFile::remove(VorendaMain::dataFilePath());
    // A cabinet an earlier test made has its file at once: the next start would take it in.
    QDir(VorendaGlobal::getDataLocation()).removeRecursively();
    // Set before the controller is built, so it treats the welcome as already shown.
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
    ControllerFixture::resetPreferences();
    // Tests expect English as the starting language unless they set another; the panel's list
    // selects index 0 for it.
    VorendaGlobal::appLanguage = QStringLiteral("en");
    // Built last, after the files, settings and globals it starts from have been reset.
    controller = std::make_unique<VorendaMain>(nullptr);
}

// The shelves are deleted after the controller, which otherwise still refers to them.
void TestPreferencesWidget::cleanup()
{
    // The controller takes the panels with it.
    controller.reset();
    ControllerFixture::deleteShelves();
}

// Makes a cabinet holding three items, "Item 0" to "Item 2", and resets the view's model so the
// items appear; tests read its first item and its thumbnail slider.
VorendaShelf* TestPreferencesWidget::newShelf()
{
    VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
    for (int i = 0; i < 3; ++i)
        addCabinetItem(*shelf, -1, QStringLiteral("Item %1").arg(i));
    shelf->view->resetModel();
    return shelf;
}

// Returns the path so it can be used inline; whether mkpath succeeded is not checked here.
QString TestPreferencesWidget::makeFolder(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

// A file that cannot be opened reads as an empty array, so a missing file fails any comparison
// with expected contents.
QByteArray TestPreferencesWidget::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The global helper with the same name does the driving, hence the :: qualifier. A failing QVERIFY
// here returns only from this helper; the test is marked failed but the caller carries on.
void TestPreferencesWidget::changeStoreFolderTo(const QString& folder, const QString& answer)
{
    bool chooserShown = false;
    messages = ::changeStoreFolderTo(panel(), folder, &chooserShown, answer);
    QVERIFY(chooserShown);
}

// The empty label means no translator is installed, so the form's own size, 425 by 500, is
// expected.
void TestPreferencesWidget::sizeFollowsTheSizeLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    QTest::newRow("the form's") << QString() << QSize(425, 500);
    QTest::newRow("a translation's") << "500x560" << QSize(500, 560);
}

// The translator is installed before the panel is deleted, so the panel that panel() makes anew
// reads the translated label; for "500x560" the panel is fixed at 500 by 560, the frame holding
// both pages is 1000 wide and each page 500.
void TestPreferencesWidget::sizeFollowsTheSizeLabel()
{
    QFETCH(QString, label);
    QFETCH(QSize, size);
    std::unique_ptr<SizeTranslator> translator;
    if (!label.isEmpty()) {
        translator = std::make_unique<SizeTranslator>(label);
        QCoreApplication::installTranslator(translator.get());
    }
    delete PreferencesWidget::instance();
    panel()->show(controller.get(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    QCOMPARE(panel()->size(), size);
    QCOMPARE(panel()->minimumSize(), size);
    QCOMPARE(panel()->maximumSize(), size);
    QCOMPARE(panel()->panelsFrame->width(), 2 * size.width());
    QCOMPARE(panel()->panelFrame->width(), size.width());
    QVERIFY(!panel()->widgetSizeLabel->isVisible());
    QVERIFY(isOwnedDialogWindow(panel()));
    // Destroying the QTranslator also removes it from the application, so a failed check above
    // leaves no translator behind either.
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
}

// The globals and the controller's fields are set first, because show reads them into the
// controls; "es" is the second of the three listed languages, so the list's index is 1.
void TestPreferencesWidget::showFillsTheControls()
{
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 160;
    VorendaGlobal::singleClickOpen = true;
    VorendaGlobal::showLabelMode = 1;
    VorendaGlobal::searchBoxOption = 2;
    VorendaGlobal::animHover = false;
    VorendaGlobal::appLanguage = QStringLiteral("es");
    controller->runAtStartup = false;
    controller->autoUpdates = true;
    controller->showKiosk = false;
    controller->setHotkeys(QKeySequence(QStringLiteral("Ctrl+F7")), QKeySequence(),
                           QKeySequence(QStringLiteral("Meta+F")));

    panel()->show(controller.get(), 0);
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->maxThumbSizeLineEdit->text(), QStringLiteral("160"));
    QVERIFY(!panel()->startupCheckBox->isChecked());
    QVERIFY(panel()->updatesCheckBox->isChecked());
    QVERIFY(!panel()->showKioskCheckBox->isChecked());
    QCOMPARE(panel()->languageComboBox->count(), 3);
    QCOMPARE(panel()->languageComboBox->currentIndex(), 1);
    QVERIFY(panel()->singleClickRadioButton->isChecked());
    QCOMPARE(panel()->singleClickRadioButton->text(), QStringLiteral("Single-click to open. Ctrl+click to select."));
    QCOMPARE(panel()->showLabelComboBox->currentIndex(), 1);
    // A search-box option of 2 is shown as the last-search choice.
    QVERIFY(panel()->lastSearchButton->isChecked());
    QVERIFY(!panel()->animateHoveringCheckBox->isChecked());
    QVERIFY(panel()->animateOpeningCheckBox->isChecked());
    QCOMPARE(panel()->showAllLineEdit->text(), QStringLiteral("Ctrl+F7"));
    QCOMPARE(panel()->hideAllLineEdit->text(), QString());
    QCOMPARE(panel()->quickSearchLineEdit->text(), QStringLiteral("Meta+F"));
    QCOMPARE(panel()->okButton->text(), QStringLiteral("OK"));
}

// OK writes every control back to the globals, the controller, the hotkeys, the cabinets and the
// main data file, and hides the panel.
void TestPreferencesWidget::okAppliesEverything()
{
    // A login entry is written only for a program the PATH finds: this one, here.
    const QByteArray path = qgetenv("PATH");
    // The program's own folder is put first on the PATH, with a colon as Unix separator, so the
    // login entry can be written; the scope guard puts the old PATH back even when a check fails
    // early.
    qputenv("PATH", QFile::encodeName(QCoreApplication::applicationDirPath()) + ':' + path);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    VorendaShelf* shelf = newShelf();
    panel()->show(controller.get(), 0);
    panel()->startupCheckBox->setChecked(true);
    panel()->updatesCheckBox->setChecked(false);
    panel()->showKioskCheckBox->setChecked(false);
    panel()->doubleClickRadioButton->setChecked(true);
    panel()->showLabelComboBox->setCurrentIndex(0);
    panel()->mostRecentRadioButton->setChecked(true);
    panel()->animateHoveringCheckBox->setChecked(false);
    panel()->animateOpeningCheckBox->setChecked(false);
    panel()->showAllLineEdit->setText(QStringLiteral("Ctrl+F8"));
    panel()->hideAllLineEdit->setText(QString());
    panel()->quickSearchLineEdit->setText(QStringLiteral("Ctrl+Alt+Q"));
    QTest::mouseClick(panel()->okButton, Qt::LeftButton);

    QVERIFY(!panel()->isVisible());
    QVERIFY(!VorendaGlobal::singleClickOpen);
    QCOMPARE(VorendaGlobal::showLabelMode, 0);
    QCOMPARE(VorendaGlobal::searchBoxOption, 0);
    QVERIFY(!VorendaGlobal::animHover);
    QVERIFY(!VorendaGlobal::animClick);
    QVERIFY(controller->runAtStartup);
    QVERIFY(!controller->autoUpdates);
    QVERIFY(!controller->showKiosk);

    // The login entry follows the switch.
    QVERIFY(QFile::exists(AutostartEntry::path()));

    // The hotkeys are rebound; an empty one stays unbound.
    QCOMPARE(controller->showAllKey, QKeySequence(QStringLiteral("Ctrl+F8")));
    QVERIFY(controller->hideAllKey.isEmpty());
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F8"))));
    // None of these keys is among the fields' new values, so none may stay bound after the rebind.
    QVERIFY(!HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F10"))));
    QVERIFY(!HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+F11"))));
    QVERIFY(!HotkeyManager::isBound(QKeySequence(QStringLiteral("Meta+Space"))));
    QVERIFY(HotkeyManager::isBound(QKeySequence(QStringLiteral("Ctrl+Alt+Q"))));
    // The menu action shows its new shortcut after a tab, in the platform's own notation.
    QCOMPARE(controller->quickSearchAction->text(),
             QStringLiteral("Quick Search\t") + QKeySequence(QStringLiteral("Ctrl+Alt+Q")).toString(QKeySequence::NativeText));

    // The cabinet's items follow the animation switches; the main data file holds it all.
    const auto* item = qobject_cast<MyThumbnailItem*>(shelf->view->getAllItems().first());
    // The item comes from the cabinet made before the panel was shown, so this shows the switches
    // reach existing cabinets.
    QVERIFY(!item->isHoverAnimationEnabled());
    QVERIFY(!item->isClickAnimationEnabled());
    const QByteArray saved = readFile(VorendaMain::dataFilePath());
    QVERIFY(saved.contains("autoupdates=\"0\""));
    QVERIFY(saved.contains("animhover=\"0\""));
    QVERIFY(saved.contains("quicksearch=\"Ctrl+Alt+Q\""));

    // Switched off again, the entry goes.
    panel()->show(controller.get(), 0);
    panel()->startupCheckBox->setChecked(false);
    // accept takes the same path as the OK button.
    panel()->accept();
    QVERIFY(!QFile::exists(AutostartEntry::path()));
}

// Cancel and Escape both close without applying, so the globals keep their values; Return acts as
// OK and applies the change.
void TestPreferencesWidget::cancelAndEscapeDropEdits()
{
    panel()->show(controller.get(), 0);
    panel()->animateHoveringCheckBox->setChecked(false);
    QTest::mouseClick(panel()->cancelButton, Qt::LeftButton);
    QVERIFY(!panel()->isVisible());
    QVERIFY(VorendaGlobal::animHover);

    panel()->show(controller.get(), 0);
    QVERIFY(panel()->animateHoveringCheckBox->isChecked());
    panel()->updatesCheckBox->setChecked(false);
    QTest::keyClick(panel(), Qt::Key_Escape);
    QVERIFY(!panel()->isVisible());
    QVERIFY(controller->autoUpdates);

    // Return is OK.
    panel()->show(controller.get(), 0);
    panel()->updatesCheckBox->setChecked(false);
    QTest::keyClick(panel(), Qt::Key_Return);
    QVERIFY(!panel()->isVisible());
    QVERIFY(!controller->autoUpdates);
}

// From these rows, a size below 32 or text that is no number is stored as 32 and one above 256 as
// 256; typing the current size, 128, tells no cabinet, and only a size larger than the current one
// makes the panel busy. For example, "999" becomes 256, which is larger than 128, so the cabinets
// are told and the panel is busy.
void TestPreferencesWidget::thumbnailSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("cabinetsTold");
    QTest::addColumn<bool>("busy");
    QTest::newRow("10") << "10" << 32 << true << false;
    QTest::newRow("empty") << "" << 32 << true << false;
    QTest::newRow("no number") << "abc" << 32 << true << false;
    QTest::newRow("smaller") << "64" << 64 << true << false;
    QTest::newRow("current") << "128" << 128 << false << false;
    QTest::newRow("larger") << "200" << 200 << true << true;
    QTest::newRow("above the range") << "999" << 256 << true << true;
}

void TestPreferencesWidget::thumbnailSize()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, cabinetsTold);
    QFETCH(bool, busy);
    VorendaShelf* shelf = newShelf();
    // A mark the cabinet's slider loses only when the new size reaches the cabinet.
    shelf->thumbSizeSlider->setMaximum(100);

    panel()->show(controller.get(), 1);
    panel()->maxThumbSizeLineEdit->setText(typed);
    panel()->accept();
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, stored);
    QCOMPARE(shelf->thumbSizeSlider->maximum(), cabinetsTold ? stored : 100);
    // The busy state and the "Wait" text remain after the panel hides; the next show resets them,
    // as checked below.
    QCOMPARE(panel()->isBusy(), busy);
    QCOMPARE(panel()->okButton->text(), busy ? QStringLiteral("Wait") : QStringLiteral("OK"));
    QVERIFY(!panel()->isVisible());

    // The next show is ready again.
    panel()->show(controller.get(), 0);
    QVERIFY(!panel()->isBusy());
    QVERIFY(panel()->okButton->isEnabled());
    QCOMPARE(panel()->okButton->text(), QStringLiteral("OK"));
    QCOMPARE(panel()->maxThumbSizeLineEdit->text(), QString::number(stored));
}

// A larger size keeps the panel busy while the cabinets apply it: Escape and Cancel do nothing
// then, and accept hides the panel only when the work is done.
void TestPreferencesWidget::largerSizeIsBusyUntilClosed()
{
    newShelf();
    panel()->show(controller.get(), 0);
    bool probed = false;
    // Captured by reference and run inside accept; a failing check in the lambda returns only from
    // the lambda, and probed then still shows that it ran.
    ProbingCabinetLink probe([&] {
        probed = true;
        // While the cabinets work, Escape and Cancel leave the panel as it is.
        QVERIFY(panel()->isBusy());
        QCOMPARE(panel()->okButton->text(), QStringLiteral("Wait"));
        QVERIFY(!panel()->cancelButton->isEnabled());
        QTest::keyClick(panel(), Qt::Key_Escape);
        panel()->reject();
        QVERIFY(panel()->isVisible());
    });
    panel()->maxThumbSizeLineEdit->setText(QStringLiteral("256"));
    panel()->accept();
    QVERIFY(probed);
    QVERIFY(!panel()->isVisible());
    QCOMPARE(VorendaGlobal::SHELF_MAXTHUMBSIZE, 256);
}

// A language not in the list is shown as no entry, index -1, and OK leaves it as it is.
void TestPreferencesWidget::unlistedLanguageIsKept()
{
    VorendaGlobal::appLanguage = QStringLiteral("fr");
    panel()->show(controller.get(), 0);
    QCOMPARE(panel()->languageComboBox->currentIndex(), -1);
    panel()->updatesCheckBox->setChecked(false);
    // Every 10 ms any visible message box is recorded and closed, so an unexpected question cannot
    // block accept; none is expected here, and the timer stops when it goes out of scope.
    QTimer answers;
    connect(&answers, &QTimer::timeout, this, [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                messages << box->text();
                box->close();
            }
        }
    });
    answers.start(10);
    panel()->accept();
    // Another change is kept; the language stays and nobody is asked to restart.
    QVERIFY(!controller->autoUpdates);
    QCOMPARE(VorendaGlobal::appLanguage, QStringLiteral("fr"));
    QVERIFY(messages.isEmpty());
    QVERIFY(readFile(VorendaMain::dataFilePath()).contains("language=\"fr\""));
}

// Each row starts in one language, checks its entry and name in the list, and picks another;
// German to English checks that a user can get back from a listed language.
void TestPreferencesWidget::otherLanguageAsksForRestart_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("to");
    QTest::newRow("English to Spanish") << "en" << 0 << "English" << 1 << "es";
    // German is listed, so a user who left it finds the way back.
    QTest::newRow("German to English") << "de" << 2 << "Deutsch" << 0 << "en";
    QTest::newRow("Spanish to German") << "es" << 1 << "Español" << 2 << "de";
}

void TestPreferencesWidget::otherLanguageAsksForRestart()
{
    QFETCH(QString, from);
    QFETCH(int, shown);
    QFETCH(QString, shownName);
    QFETCH(int, chosen);
    QFETCH(QString, to);
    VorendaGlobal::appLanguage = from;
    panel()->show(controller.get(), 0);
    QCOMPARE(panel()->languageComboBox->currentIndex(), shown);
    QCOMPARE(panel()->languageComboBox->currentText(), shownName);
    panel()->languageComboBox->setCurrentIndex(chosen);
    // Answers the restart warning with OK and records its text, so accept can go on.
    QuestionDriver driver(QuestionDriver::visible<QMessageBox>(), [this](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        messages << box->text();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    });
    panel()->accept();
    QVERIFY(driver.ran());
    QCOMPARE(messages, QStringList{QStringLiteral("Please restart the program to apply the new language.")});
    // Both the global and the stored setting take the new language at once, although a restart is
    // asked for.
    QCOMPARE(VorendaGlobal::appLanguage, to);
    QCOMPARE(QSettings().value(QStringLiteral("Main/Language")).toString(), to);
}

// Page 0 sits at x 0 of the sliding frame and page 1 at minus the panel's width; switching pages
// animates between the two.
void TestPreferencesWidget::panelsSlide()
{
    panel()->show(controller.get(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    QCOMPARE(panel()->shownPanel(), 1);
    QVERIFY(panel()->cabinetsButton->isChecked());
    QTRY_COMPARE(panel()->panelsFrame->x(), -panel()->width());

    // Back to General: it slides, so it is not there at once.
    QElapsedTimer clock;
    clock.start();
    panel()->show(controller.get(), 0);
    QVERIFY(panel()->generalButton->isChecked());
    // Straight after show the frame is still where page 1 put it, and reaching 0 takes at least
    // half a second.
    QCOMPARE(panel()->panelsFrame->x(), -panel()->width());
    QTRY_COMPARE(panel()->panelsFrame->x(), 0);
    QVERIFY(clock.elapsed() >= 500);

    // The panel already shown does not move or take the focus back.
    panel()->maxThumbSizeLineEdit->setFocus();
    // Asking for the page already shown moves nothing and leaves the focus where it was.
    panel()->showPanel(0, true);
    QCOMPARE(panel()->panelsFrame->x(), 0);
    QVERIFY(!panel()->startupCheckBox->hasFocus());

    // The tab buttons slide too; unknown panels are ignored.
    QTest::mouseClick(panel()->cabinetsButton, Qt::LeftButton);
    QCOMPARE(panel()->shownPanel(), 1);
    QTRY_COMPARE(panel()->panelsFrame->x(), -panel()->width());
    // An index beyond the two pages leaves the page and the frame as they were.
    panel()->showPanel(5, false);
    QCOMPARE(panel()->shownPanel(), 1);
    QCOMPARE(panel()->panelsFrame->x(), -panel()->width());
}

// A stub xdg-open writes each argument it gets on its own line into opened.txt, so the test can
// read what the button asked to open.
void TestPreferencesWidget::showStoreFolderOpensTheFileManager()
{
    const QString record = TestEnvironment::instance()->root() + QStringLiteral("/opened.txt");
    TestEnvironment::instance()->installStub(
        QStringLiteral("xdg-open"), "printf '%s\\n' \"$@\" >> \"" + QFile::encodeName(record) + "\"\n");
    // The folder's name holds a space and ends with a separator; the button makes the folder, and
    // the opener gets its URL without the trailing separator and with the space percent-encoded.
    const QString store = TestEnvironment::instance()->root() + QStringLiteral("/fresh store/");
    VorendaGlobal::storeFolder = store;
    panel()->show(controller.get(), 0);
    QTest::mouseClick(panel()->showStoreFolderButton, Qt::LeftButton);
    QVERIFY(QFileInfo(store).isDir());
    // Without a file manager on the bus, the desktop's opener shows the folder.
    const QByteArray folder = QUrl::fromLocalFile(removeTrailingSeparator(store)).toEncoded();
    // QTRY because the opener runs as a separate process and writes the record later.
    QTRY_COMPARE(readFile(record).trimmed(), folder);
    QFile::remove(record);
}

// The store this session holds was renamed away (or its drive unmounted): no new,
// empty store is made at its name by showing it.
void TestPreferencesWidget::showStoreFolderMakesNoStoreWhereOneWent()
{
    // The session's StoreOwner opens the store before it is renamed, so the button sees a store it
    // holds that is no longer at its path.
    const QString store = TestEnvironment::instance()->root() + QStringLiteral("/held store");
    QVERIFY(QDir().mkpath(store));
    VorendaGlobal::storeFolder = store + QLatin1Char('/');
    StoreOwner& owner = StoreOwner::ofProcess();
    QVERIFY(owner.open(store));
    QVERIFY(QDir().rename(store, store + QStringLiteral(" (renamed)")));
    // Back in place, the store is the session's again for the tests that follow.
    const auto back = qScopeGuard([&owner, store] {
        QDir().rename(store + QStringLiteral(" (renamed)"), store);
        owner.isStillOurs();
        owner.close();
    });
    panel()->show(controller.get(), 0);
    QTest::mouseClick(panel()->showStoreFolderButton, Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(store));
}

// A target that already holds a store is not copied over: the setting points to it from the next
// start, while this run goes on saving to the old folder.
void TestPreferencesWidget::targetHoldingAStoreIsTakenFromTheNextStart()
{
    const QString target = makeFolder(TestEnvironment::instance()->root() + QStringLiteral("/other store"));
    const QString otherCabinet = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QByteArray other = "<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets><Cabinet id=\""
        + otherCabinet.toLatin1() + "\"/></Cabinets></Root>\n";
    QVERIFY(writeFile(target + QStringLiteral("/Vorenda.dat"), other));
    QVERIFY(writeFile(originalStore + QStringLiteral("Data/a.dat"), "cabinet"));
    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target);

    // Nothing is copied over it, and this run goes on in the old folder.
    const QString newRoot = target + QLatin1Char('/');
    // Two messages: the question about the existing store, then the request to restart.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last(), QStringLiteral("Please restart the application to use the configuration from the "
                                             "selected Store Folder."));
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), newRoot);
    QCOMPARE(readFile(target + QStringLiteral("/Vorenda.dat")), other);
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Vorenda.dat")});
    controller->save();
    QVERIFY(QFile::exists(originalStore + QStringLiteral("Vorenda.dat")));
    QCOMPARE(readFile(target + QStringLiteral("/Vorenda.dat")), other);

    // The next start uses that store's configuration.
    controller.reset();
    ControllerFixture::deleteShelves();
    VorendaGlobal::initialize();
    QCOMPARE(VorendaGlobal::storeFolder, newRoot);
    controller = std::make_unique<VorendaMain>(nullptr);
    QCOMPARE(VorendaGlobal::shelves.size(), 1);
    QCOMPARE(VorendaGlobal::shelves.first()->id, otherCabinet);
}

// Each row answers the question about the existing store with one of its two buttons.
void TestPreferencesWidget::targetHoldingAStoreIsNamedBeforeItIsChosen_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("used") << QStringLiteral("Use That Store");
    QTest::newRow("cancelled") << QStringLiteral("Cancel");
}

// Before a folder that holds a store is chosen, the user is told what becomes of the
// cabinets shown now and which ones take their place: when that store's list was saved
// and how many cabinets it names. Cancel keeps everything as it was.
void TestPreferencesWidget::targetHoldingAStoreIsNamedBeforeItIsChosen()
{
    QFETCH(QString, answer);
    const QString target = makeFolder(TestEnvironment::instance()->root() + QStringLiteral("/older store"));
    QByteArray list = "<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets>";
    for (const char* id : {"0123456789abcdef0123456789abcdef", "1123456789abcdef0123456789abcdef",
                           "2123456789abcdef0123456789abcdef"})
        list += QByteArray("<Cabinet id=\"") + id + "\"/>";
    list += "</Cabinets></Root>\n";
    const QString listFile = target + QStringLiteral("/Vorenda.dat");
    QVERIFY(writeFile(listFile, list));
    // A fixed modification time, so the question's "last saved on" text can be built with the same
    // locale format.
    const QDateTime saved(QDate(2025, 3, 14), QTime(9, 26));
    {
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(saved, QFileDevice::FileModificationTime));
    }
    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target, answer);

    QVERIFY(!messages.isEmpty());
    const QString question = messages.first();
    QVERIFY2(question.startsWith(QStringLiteral("The folder %1 holds a store of its own.").arg(target)),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("last saved on %1 and names 3 cabinet")
                                   .arg(QLocale().toString(saved, QLocale::ShortFormat))),
             qPrintable(question));
    // The current folder is named without its trailing separator, as cleanPath returns it.
    QVERIFY2(question.contains(QStringLiteral("they stay in the current Store Folder %1.")
                                   .arg(QDir::cleanPath(originalStore))),
             qPrintable(question));
    const bool used = answer == QLatin1String("Use That Store");
    // Cancel ends the change after the question, with one message and the setting unchanged; "Use
    // That Store" adds the restart message and sets the setting to the target with a trailing
    // separator. Either way this run keeps the old folder and the target's list file is untouched.
    QCOMPARE(messages.size(), used ? 2 : 1);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(),
             used ? target + QLatin1Char('/') : originalStore);
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    QCOMPARE(readFile(listFile), list);
}

// A target without a store of its own receives a copy of the store, and the run switches to it at
// once; the old files stay where they were.
void TestPreferencesWidget::storeFolderMovesWithItsStyles()
{
    const QString oldRoot = originalStore;
    QVERIFY(writeFile(oldRoot + QStringLiteral("Data/a.dat"), "cabinet a"));
    QVERIFY(writeFile(oldRoot + QStringLiteral("Cache/pic."), "new picture"));
    QVERIFY(writeFile(oldRoot + QStringLiteral("Styles/Mine.xml"), "style"));
    QVERIFY(writeFile(oldRoot + QStringLiteral("Styles/tile.png"), "tile"));
    const QString target = makeFolder(TestEnvironment::instance()->root() + QStringLiteral("/moved store"));
    // A name already at the target is copied over; other files there stay.
    QVERIFY(writeFile(target + QStringLiteral("/Cache/pic."), "older picture"));
    QVERIFY(writeFile(target + QStringLiteral("/notes.txt"), "notes"));

    VorendaShelf* shelf = newShelf();
    // A user style whose file and shelf pattern lie inside the store, and whose cabinet pattern is
    // a resource; only the paths inside the store must change with the move.
    ShelfStyle mine = shelf->style;
    mine.name = QStringLiteral("Mine");
    mine.fileName = oldRoot + QStringLiteral("Styles/Mine.xml");
    mine.shelfPattern = oldRoot + QStringLiteral("Styles/tile.png");
    mine.cabinetPattern = QStringLiteral(":/Resources/Patterns/wood1.png");
    mine.key = VorendaGlobal::shelfStyles.size();
    VorendaGlobal::shelfStyles.insert(mine.key, mine);
    VorendaGlobal::userPatterns.append(mine.shelfPattern);
    shelf->onApplyStyleChange(mine);

    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target);

    const QString newRoot = target + QLatin1Char('/');
    QCOMPARE(messages, QStringList{QStringLiteral("The Store Folder was successfully moved to the new location!")});
    QCOMPARE(VorendaGlobal::storeFolder, newRoot);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), newRoot);
    QCOMPARE(readFile(newRoot + QStringLiteral("Data/a.dat")), QByteArray("cabinet a"));
    QCOMPARE(readFile(newRoot + QStringLiteral("Cache/pic.")), QByteArray("new picture"));
    QCOMPARE(readFile(newRoot + QStringLiteral("notes.txt")), QByteArray("notes"));
    // No temporary ".vorenda-copy-*" entries may be left in the target after the copy.
    QVERIFY(QDir(newRoot).entryList({QStringLiteral(".vorenda-copy-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    QCOMPARE(readFile(oldRoot + QStringLiteral("Data/a.dat")), QByteArray("cabinet a"));
    QCOMPARE(panel()->changeStoreFolderButton->text(), QStringLiteral("Change Store Folder..."));

    // The user's style now lives in the new folder, for the list and for the cabinet.
    const ShelfStyle moved = VorendaGlobal::shelfStyles.value(mine.key);
    QCOMPARE(moved.fileName, newRoot + QStringLiteral("Styles/Mine.xml"));
    QCOMPARE(moved.shelfPattern, newRoot + QStringLiteral("Styles/tile.png"));
    QCOMPARE(moved.cabinetPattern, mine.cabinetPattern);
    QCOMPARE(shelf->style.fileName, moved.fileName);
    QCOMPARE(shelf->committedStyle.shelfPattern, moved.shelfPattern);
    QVERIFY(VorendaGlobal::userPatterns.contains(moved.shelfPattern));
    QVERIFY(!VorendaGlobal::userPatterns.contains(mine.shelfPattern));
    // The style and its pattern are taken out of the globals again, so later tests do not see
    // them.
    VorendaGlobal::shelfStyles.remove(mine.key);
    VorendaGlobal::userPatterns.removeAll(moved.shelfPattern);

    // Saves go to the new folder from now on.
    controller->save();
    QVERIFY(QFile::exists(newRoot + QStringLiteral("Vorenda.dat")));
}

// The three rows point the change at the store itself, at a folder inside it, and at a symbolic
// link that leads to it.
void TestPreferencesWidget::targetInsideTheStoreIsRefused_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("the store itself") << "";
    QTest::newRow("a folder inside") << "Backups";
    QTest::newRow("a link to the store") << "@link";
}

void TestPreferencesWidget::targetInsideTheStoreIsRefused()
{
    QFETCH(QString, relative);
    const QString store = removeTrailingSeparator(originalStore);
    // For the link row the store is emptied and made again, then the link is made anew elsewhere;
    // QFile::link makes a symbolic link on Unix.
    QString target = relative.isEmpty() ? store : makeFolder(store + QLatin1Char('/') + relative);
    if (relative == QLatin1String("@link")) {
        QDir(store).removeRecursively(); // no folder of that name from an earlier row
        QDir().mkpath(store);
        target = TestEnvironment::instance()->root() + QStringLiteral("/store link");
        QFile::remove(target);
        QVERIFY(QFile::link(store, target));
    }
    QVERIFY(writeFile(originalStore + QStringLiteral("Data/a.dat"), "cabinet"));
    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target);

    // The refusal is the only message; neither the global nor the setting changes.
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().startsWith(QStringLiteral("The Store Folder cannot be moved into itself.")));
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), originalStore);
    // Nothing was copied into the store.
    QVERIFY(!QFile::exists(originalStore + QStringLiteral("Backups/Data")));
}

// A failed copy keeps the old folder: one message gives the count of failed entries, and the
// target is left as it was.
void TestPreferencesWidget::failedCopyKeepsTheOldFolder()
{
    QVERIFY(writeFile(originalStore + QStringLiteral("Data/a.dat"), "cabinet a"));
    QVERIFY(writeFile(originalStore + QStringLiteral("Data/b.dat"), "cabinet b"));
    QVERIFY(writeFile(originalStore + QStringLiteral("Cache/pic."), "picture"));
    const QString target = makeFolder(TestEnvironment::instance()->root() + QStringLiteral("/blocked store"));
    // A file where the copy needs its "Data" folder: the folder and both files fail.
    QVERIFY(writeFile(target + QStringLiteral("/Data"), "in the way"));

    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target);

    QCOMPARE(messages.size(), 1);
    // The blocked Data folder and the two files that belonged in it make the count of 3.
    QVERIFY2(messages.first().contains(QStringLiteral("could not be copied: 3.")), qPrintable(messages.first()));
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), originalStore);
    // Nothing was written there.
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Data")});
}

// Cancel in the copy's window while the copy is at its second file: no message, the old
// folder stays in use and the target as it was.
void TestPreferencesWidget::cancelledCopyKeepsTheOldFolder()
{
    // The target already holds an older "Data/a.dat", so the check below shows that a cancelled
    // copy changes no file that was there.
    QVERIFY(writeFile(originalStore + QStringLiteral("Data/a.dat"), "cabinet a"));
    QVERIFY(writeFile(originalStore + QStringLiteral("Data/b.dat"), "cabinet b"));
    QVERIFY(writeFile(originalStore + QStringLiteral("Cache/pic."), "picture"));
    const QString target = makeFolder(TestEnvironment::instance()->root() + QStringLiteral("/cancelled store"));
    QVERIFY(writeFile(target + QStringLiteral("/Data/a.dat"), "older a"));
    const QMap<QString, QByteArray> before = filesBelow(target);
    const QStringList entriesBefore = entriesBelow(target);

    // The window is shown before its copy starts: the copy is held from its start.
    std::unique_ptr<HeldStoreCopy> held;
    // The hook acts on the first copy dialog only; the held copy stops at its second step and
    // clicks the dialog's Cancel.
    ShownWindowHook hook([&](QWidget* window) {
        if (auto* dialog = qobject_cast<StoreFolderCopyDialog*>(window); dialog && !held)
            held = std::make_unique<HeldStoreCopy>(*dialog, 2, [dialog] { dialog->cancelButton->click(); });
    });
    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target);

    QVERIFY(held && held->stepped);
    QCOMPARE(messages, QStringList());
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
    QCOMPARE(QSettings().value(QStringLiteral("Main/StoreFolder")).toString(), originalStore);
    QCOMPARE(filesBelow(target), before);
    QCOMPARE(entriesBelow(target), entriesBefore);
    // After the cancel the panel no longer counts as copying.
    QVERIFY(!panel()->isCopyingStoreFolder());
}

// A failed save is pending while the user picks a folder that holds a store: the restart
// message says which changes are not on the disk and that a quit before their save
// loses them.
void TestPreferencesWidget::targetHoldingAStoreTellsWhatIsUnsaved()
{
    // A save that failed and is still pending is recorded before the change, with its file, its
    // description and the system's text for a full disk.
    const QString target = makeFolder(TestEnvironment::instance()->root() + QStringLiteral("/store with a failure"));
    QVERIFY(writeFile(target + QStringLiteral("/Vorenda.dat"),
                      "<?xml version=\"1.0\"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets/></Root>\n"));
    const QString failing = originalStore + QStringLiteral("Data/0123456789abcdef0123456789abcdef.dat");
    FailedSaves::instance().failed(failing, QStringLiteral("the cabinet \"Work\""),
                                   QString::fromLocal8Bit(std::strerror(ENOSPC)));
    // Its own message was shown when it failed.
    FailedSaves::instance().markAllTold();
    // The guard marks the file saved again, so the pending failure does not leak into later tests.
    const auto forget = qScopeGuard([&] { FailedSaves::instance().saved(failing); });
    panel()->show(controller.get(), 0);
    changeStoreFolderTo(target);

    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.last().startsWith(QStringLiteral("Please restart the application")), qPrintable(messages.last()));
    // The restart message names the unsaved change by its description, its path and the error
    // text.
    QVERIFY2(messages.last().contains(QStringLiteral("the cabinet \"Work\" (%1): No space left on device").arg(failing)),
             qPrintable(messages.last()));
    QVERIFY2(messages.last().contains(QStringLiteral("if you quit before, they are lost.")), qPrintable(messages.last()));
    QCOMPARE(VorendaGlobal::storeFolder, originalStore);
}

VORENDA_TEST_MAIN(TestPreferencesWidget)
#include "tst_preferenceswidget.moc"
