#include "EarlierInput.h"
#include "HotkeyReceiver.h"
#include "PageKeys.h"
#include "RunningVorenda.h"
#include "TabWalk.h"
#include "TestEnvironment.h"

#include "HotkeyManager.h"
#include "HotkeyWidget.h"
#include "PreferencesWidget.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QSettings>

#include <memory>

// The preferences panel on a real X server: key presses from the X keyboard in a
// hotkey field (X reports a modifier key's own press with the state before it), a
// picture of each of its two panels, and each language's name whole in its list. The
// keyboard walks only the page shown and turns the pages; a hotkey field records keys
// the program holds on the whole screen.
class TestPreferencesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hotkeyFieldTakesRealKeys_data();
    void hotkeyFieldTakesRealKeys();
    void heldModifierShowsUntilReleased();
    void screenshotsOfBothPanels();
    void languageNamesShowWhole();
    void tabWalksTheShownPageOnly_data();
    void tabWalksTheShownPageOnly();
    void spaceAfterThePageChangesNoOtherPage_data();
    void spaceAfterThePageChangesNoOtherPage();
    void keysTurnThePages_data();
    void keysTurnThePages();
    void hotkeyInUseIsRecordedAndRefused();

private:
    static PreferencesWidget* panel() { return PreferencesWidget::instance(); }
    static bool xdotool(const QStringList& arguments) { return RunningVorenda::xdotool(arguments); }
    // Focuses the Show All field and starts a recording there by Space.
    bool recordInField();
    // Shows page `page` and waits until it alone is in view.
    bool showPage(int page);
    static QWidget* page(int index);
    static PageKeys::Pages slidingPages() { return {panel()->panelsFrame, panel()->buttonGroup, {page(0), page(1)}}; }

    std::unique_ptr<VorendaMain> controller;
};

void TestPreferencesX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
    controller = std::make_unique<VorendaMain>(nullptr);
    panel()->show(controller.get(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
}

void TestPreferencesX11::cleanupTestCase()
{
    controller.reset();
}

bool TestPreferencesX11::recordInField()
{
    panel()->activateWindow();
    if (!QTest::qWaitForWindowActive(panel()))
        return false;
    panel()->showAllLineEdit->setFocus();
    return QTest::qWaitFor([] { return panel()->showAllLineEdit->hasFocus(); })
        && xdotool({QStringLiteral("key"), QStringLiteral("space")})
        && QTest::qWaitFor([] { return HotkeyManager::isSuspended(); });
}

void TestPreferencesX11::hotkeyFieldTakesRealKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ctrl+F9") << "ctrl+F9" << "Ctrl+F9";
    QTest::newRow("F5 alone") << "F5" << "";
    QTest::newRow("Home") << "Home" << "Home";
    QTest::newRow("ctrl+shift+a") << "ctrl+shift+a" << "Ctrl+Shift+A";
    QTest::newRow("shift+1") << "shift+1" << "";
    QTest::newRow("ctrl+alt+1") << "ctrl+alt+1" << "Ctrl+Alt+1";
    // Not Meta+Space: the program holds that one for the quick search.
    QTest::newRow("super+F2") << "super+F2" << "Meta+F2";
    QTest::newRow("Control alone") << "Control_L" << "";
    QTest::newRow("ctrl+Escape clears") << "ctrl+Escape" << "";
}

void TestPreferencesX11::hotkeyFieldTakesRealKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, kept);
    panel()->showAllLineEdit->setText(QStringLiteral("Ctrl+F12"));
    QVERIFY(recordInField());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}));
    QTRY_COMPARE(panel()->showAllLineEdit->text(), kept);
    // The keys' releases change nothing.
    QVERIFY(EarlierInput::arrived(panel()));
    QCOMPARE(panel()->showAllLineEdit->text(), kept);
}

void TestPreferencesX11::heldModifierShowsUntilReleased()
{
    QVERIFY(recordInField());
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("Control_L")}));
    QTRY_COMPARE(panel()->showAllLineEdit->text(), QStringLiteral("Ctrl+"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("F9")}));
    QTRY_COMPARE(panel()->showAllLineEdit->text(), QStringLiteral("Ctrl+F9"));
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("Control_L")}));
    QVERIFY(EarlierInput::arrived(panel()));
    QCOMPARE(panel()->showAllLineEdit->text(), QStringLiteral("Ctrl+F9"));
}

void TestPreferencesX11::screenshotsOfBothPanels()
{
    panel()->show(controller.get(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    QTRY_COMPARE(panel()->panelsFrame->x(), 0);
    const QImage general = RunningVorenda::settledGrab(panel()->geometry());
    QCOMPARE(general.size(), panel()->size());
    QVERIFY(RunningVorenda::saveScreenshot(general, QStringLiteral("preferences-general.png")));

    panel()->show(controller.get(), 1);
    QTRY_COMPARE(panel()->panelsFrame->x(), -panel()->width());
    const QImage cabinet = RunningVorenda::settledGrab(panel()->geometry());
    QVERIFY(RunningVorenda::saveScreenshot(cabinet, QStringLiteral("preferences-cabinet.png")));
    QVERIFY(general != cabinet);
}

void TestPreferencesX11::languageNamesShowWhole()
{
    panel()->show(controller.get(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    QTRY_COMPARE(panel()->panelsFrame->x(), 0);
    QComboBox* list = panel()->languageComboBox;
    const int kept = list->currentIndex();
    for (int entry = 0; entry < list->count(); ++entry) {
        list->setCurrentIndex(entry);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.currentText = list->currentText();
        option.currentIcon = list->itemIcon(entry);
        option.iconSize = list->iconSize();
        // What the box paints its entry into: the flag, a gap, the name.
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        const int needed = list->iconSize().width() + 4 + list->fontMetrics().horizontalAdvance(list->currentText());
        QVERIFY2(field.width() >= needed, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                          .arg(list->currentText())
                                                          .arg(field.width())
                                                          .arg(needed)));
    }
    // Opened, the list is as wide as its entries need.
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    QTRY_VERIFY2(view->viewport()->width() >= view->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(view->viewport()->width()).arg(view->sizeHintForColumn(0))));
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::settledGrab(panel()->frameGeometry()),
                                           QStringLiteral("preferences-language.png")));
    list->hidePopup();
    list->setCurrentIndex(kept);
}

bool TestPreferencesX11::showPage(int index)
{
    // Without a window manager a window mapped again does not get the X focus back: a
    // closed panel is made anew.
    if (!panel()->isVisible())
        delete PreferencesWidget::instance();
    panel()->show(controller.get(), index);
    if (!QTest::qWaitForWindowExposed(panel()))
        return false;
    return QTest::qWaitFor([index] { return slidingPages().showsAlone(index); });
}

QWidget* TestPreferencesX11::page(int index)
{
    return index == 0 ? static_cast<QWidget*>(panel()->generalFrame) : panel()->cabinetsFrame;
}

void TestPreferencesX11::tabWalksTheShownPageOnly_data()
{
    PageKeys::addWalkColumns();
    const QStringList general{QStringLiteral("showAllLineEdit"), QStringLiteral("hideAllLineEdit"),
                              QStringLiteral("quickSearchLineEdit"), QStringLiteral("changeStoreFolderButton"),
                              QStringLiteral("generalButton"), QStringLiteral("okButton")};
    const QStringList cabinet{QStringLiteral("maxThumbSizeLineEdit"), QStringLiteral("animateOpeningCheckBox"),
                              QStringLiteral("cabinetsButton"), QStringLiteral("cancelButton")};
    QTest::newRow("General, Tab") << 0 << "Tab" << general;
    QTest::newRow("General, Shift+Tab") << 0 << "shift+Tab" << general;
    QTest::newRow("Cabinet, Tab") << 1 << "Tab" << cabinet;
    QTest::newRow("Cabinet, Shift+Tab") << 1 << "shift+Tab" << cabinet;
}

void TestPreferencesX11::tabWalksTheShownPageOnly()
{
    QFETCH(int, shown);
    QFETCH(QString, keys);
    QFETCH(QStringList, reached);
    QVERIFY(showPage(shown));
    // Twice round the panel's Tab stops.
    const QString fault = PageKeys::walkStaysOnPage(slidingPages(), shown, panel()->okButton, keys, 30, reached);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPreferencesX11::spaceAfterThePageChangesNoOtherPage_data()
{
    QTest::addColumn<int>("shown");
    QTest::newRow("General") << 0;
    QTest::newRow("Cabinet") << 1;
}

void TestPreferencesX11::spaceAfterThePageChangesNoOtherPage()
{
    QFETCH(int, shown);
    QVERIFY(showPage(shown));
    const QStringList other = TabWalk::stateOf(page(1 - shown));
    const bool singleClick = VorendaGlobal::singleClickOpen;
    // From the page's last Tab stop, Tab and Space: Cancel, not a box on the other page.
    QVERIFY(TabWalk::focus(panel()->cancelButton));
    QWidget* last = TabWalk::step(QStringLiteral("shift+Tab"));
    QVERIFY(last && page(shown)->isAncestorOf(last));
    QCOMPARE(TabWalk::step(QStringLiteral("Tab")), panel()->cancelButton);
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QTRY_VERIFY(!panel()->isVisible());
    QCOMPARE(TabWalk::stateOf(page(1 - shown)), other);
    QCOMPARE(VorendaGlobal::singleClickOpen, singleClick);
}

void TestPreferencesX11::keysTurnThePages_data()
{
    PageKeys::addTurnColumns();
    const QString general = QStringLiteral("updatesCheckBox");
    const QString cabinet = QStringLiteral("maxThumbSizeLineEdit");
    QTest::newRow("Ctrl+Tab") << 0 << general << "ctrl+Tab" << 1;
    QTest::newRow("Ctrl+Tab from the last page") << 1 << cabinet << "ctrl+Tab" << 0;
    QTest::newRow("Ctrl+Shift+Tab") << 1 << cabinet << "ctrl+shift+Tab" << 0;
    QTest::newRow("Ctrl+PageDown") << 0 << general << "ctrl+Next" << 1;
    QTest::newRow("Ctrl+PageUp") << 1 << cabinet << "ctrl+Prior" << 0;
    QTest::newRow("Ctrl+Tab in a hotkey field") << 0 << "showAllLineEdit" << "ctrl+Tab" << 1;
    QTest::newRow("Right on the buttons") << 0 << "generalButton" << "Right" << 1;
    QTest::newRow("Left on the buttons") << 1 << "cabinetsButton" << "Left" << 0;
    QTest::newRow("Left on the first button") << 0 << "generalButton" << "Left" << 0;
}

void TestPreferencesX11::keysTurnThePages()
{
    QFETCH(int, from);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(int, to);
    QVERIFY(showPage(from));
    auto* focused = panel()->findChild<QWidget*>(start);
    QVERIFY(focused);
    const QString text = panel()->showAllLineEdit->text();
    const QString fault = PageKeys::turnsThePage(slidingPages(), focused, keys, to);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(panel()->shownPanel(), to);
    QCOMPARE(panel()->showAllLineEdit->text(), text);
}

void TestPreferencesX11::hotkeyInUseIsRecordedAndRefused()
{
    // Hide All's key, held on the whole screen: the program's and this receiver's.
    const QKeySequence hideAll(Qt::CTRL | Qt::Key_F11);
    HotkeyReceiver receiver;
    HotkeyManager::connect(hideAll, &receiver, SLOT(onHotkey()));
    QVERIFY(HotkeyManager::hotkeyId(hideAll) != 0);
    QVERIFY(showPage(0));
    HotkeyWidget* field = panel()->quickSearchLineEdit;
    const QString before = field->text();
    QVERIFY(!before.isEmpty());
    QVERIFY(TabWalk::focus(field));
    // The focus alone records nothing; Space starts a recording.
    QVERIFY(EarlierInput::arrived(panel()));
    QVERIFY(!HotkeyManager::isSuspended());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QTRY_VERIFY(HotkeyManager::isSuspended());

    // The key reaches the field, which says why it cannot have it; nothing else runs.
    // The first key ends the recording.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+F11")}));
    QTRY_COMPARE(field->text(), QStringLiteral("Ctrl+F11"));
    QTRY_VERIFY(!HotkeyManager::isSuspended());
    QTRY_VERIFY(panel()->hotkeyErrorLabel->isVisible());
    QCOMPARE(panel()->hotkeyErrorLabel->text(), QStringLiteral("Ctrl+F11 is already the hotkey of “Hide All Cabinets”."));
    QCOMPARE(receiver.calls, 0);

    // Escape cancels: the hotkey the field had is back and the panel stays.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE(field->text(), before);
    QTRY_VERIFY(!panel()->hotkeyErrorLabel->isVisible());
    QVERIFY(panel()->isVisible());
    // Backspace clears.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")}));
    QTRY_COMPARE(field->text(), QString());

    // Tab moves on, and the key is the program's again.
    QWidget* next = TabWalk::step(QStringLiteral("Tab"));
    QVERIFY(next && !qobject_cast<HotkeyWidget*>(next));
    QTRY_VERIFY(!HotkeyManager::isSuspended());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+F11")}));
    QTRY_COMPARE(receiver.calls, 1);
    QCOMPARE(field->text(), QString());

    // Closing the panel while a field records gives the keys back too.
    QVERIFY(TabWalk::focus(field));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY(HotkeyManager::isSuspended());
    panel()->reject();
    QTRY_VERIFY(!HotkeyManager::isSuspended());
    HotkeyManager::disconnect(hideAll, &receiver, SLOT(onHotkey()));
}

VORENDA_TEST_MAIN(TestPreferencesX11)
#include "tst_preferences_x11.moc"
