/*
 * Drives the personalization panel with real key presses sent by xdotool and checks where focus
 * lands and which page is in view. Each slot first calls showPage, which shows the panel for the
 * one cabinet made in initTestCase and waits until PageKeys reports the requested page alone in
 * the sliding frame. The checks then go through PageKeys and TabWalk, which step focus and read
 * widget state. Data rows give a page index (0 General, 1 Appearance, 2 Style), keys in xdotool's
 * key names and widgets by their object names.
 */
#include "PageKeys.h"
#include "RunningVorenda.h"
#include "TabWalk.h"
#include "TestEnvironment.h"

#include "GetPasswordDialog.h"
#include "PersonalizationFixtures.h"
#include "QuestionDriver.h"
#include "SetPasswordDialog.h"
#include "TextFunctions.h"

#include <QTranslator>

#include <memory>

// The personalization panel by keyboard on a real X server: Tab and Shift+Tab walk only
// the page shown, the hotkey field among its stops; Tab and Space after a page's last
// stop change nothing on another page; Ctrl+Tab, Ctrl+PageUp and the arrow keys on the
// page buttons turn the pages; the password button keeps its access letter in every
// language, whichever text the panel gives it.
class TestPersonalizationKeysX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabWalksTheShownPageOnly_data();
    void tabWalksTheShownPageOnly();
    void spaceAfterThePageChangesNoOtherPage_data();
    void spaceAfterThePageChangesNoOtherPage();
    void keysTurnThePages_data();
    void keysTurnThePages();
    void passwordButtonKeepsItsLetter_data();
    void passwordButtonKeepsItsLetter();

private:
    static PersonalizationWidget* panel() { return PersonalizationWidget::instance(); }
    static QList<QWidget*> pages() { return {panel()->generalFrame, panel()->appearanceFrame, panel()->styleFrame}; }
    // Bundles the sliding frame, the page buttons and the three pages in the form the PageKeys
    // checks take; it is built again on each call, so it follows a panel that showPage has made
    // anew.
    static PageKeys::Pages slidingPages() { return {panel()->panelsFrame, panel()->buttonGroup, pages()}; }
    // Shows page `index` for the cabinet and waits until it alone is in view.
    bool showPage(int index);

    PanelCabinets cabinets;
    // Made once in initTestCase and reused by every row; showPage always opens the panel on it.
    VorendaShelf* shelf = nullptr;
};

void TestPersonalizationKeysX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    PersonalizationWidget::installCabinetLink();
    shelf = cabinets.add(QStringLiteral("Mine"));
}

void TestPersonalizationKeysX11::cleanupTestCase()
{
    delete PersonalizationWidget::instance();
}

bool TestPersonalizationKeysX11::showPage(int index)
{
    // Without a window manager a window mapped again does not get the X focus back: a
    // closed panel is made anew.
    if (!panel()->isVisible())
        delete PersonalizationWidget::instance();
    panel()->show(shelf, index, AllElements);
    if (!QTest::qWaitForWindowExposed(panel()))
        return false;
    // The page slides into place; the wait succeeds once showsAlone sees only page index in view,
    // and returns false after qWaitFor's default timeout.
    return QTest::qWaitFor([index] { return slidingPages().showsAlone(index); });
}

void TestPersonalizationKeysX11::tabWalksTheShownPageOnly_data()
{
    PageKeys::addWalkColumns();
    // Object names the walk has to reach while on General: the page's fields, its page button and
    // a command button. The same list serves for Tab and Shift+Tab.
    const QStringList general{QStringLiteral("nameLineEdit"), QStringLiteral("hotkeyLineEdit"),
                              QStringLiteral("setKioskPasswordButton"), QStringLiteral("generalButton"),
                              QStringLiteral("okButton")};
    QTest::newRow("General, Tab") << 0 << "Tab" << general;
    QTest::newRow("General, Shift+Tab") << 0 << "shift+Tab" << general;
    QTest::newRow("Appearance, Tab")
        << 1 << "Tab"
        << QStringList{QStringLiteral("hideTopBarCheckBox"), QStringLiteral("textDecorationComboBox"),
                       QStringLiteral("appearanceButton"), QStringLiteral("cancelButton")};
    QTest::newRow("Style, Shift+Tab")
        << 2 << "shift+Tab"
        << QStringList{QStringLiteral("styleComboBox"), QStringLiteral("darknessLevelSlider"),
                       QStringLiteral("styleButton"), QStringLiteral("okButton")};
}

void TestPersonalizationKeysX11::tabWalksTheShownPageOnly()
{
    QFETCH(int, shown);
    QFETCH(QString, keys);
    QFETCH(QStringList, reached);
    // A page that never shows alone fails the row before any key is sent.
    QVERIFY(showPage(shown));
    // Past every Tab stop of the panel, the ones of all its pages together.
    const QString fault = PageKeys::walkStaysOnPage(slidingPages(), shown, panel()->okButton, keys, 50, reached);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPersonalizationKeysX11::spaceAfterThePageChangesNoOtherPage_data()
{
    QTest::addColumn<int>("shown");
    QTest::newRow("General") << 0;
    QTest::newRow("Appearance") << 1;
}

void TestPersonalizationKeysX11::spaceAfterThePageChangesNoOtherPage()
{
    QFETCH(int, shown);
    QVERIFY(showPage(shown));
    QMap<int, QStringList> others;
    // Only pages 0 and 1 are recorded, so the Style page is left out of the comparison; stateOf
    // gives one string list per page, and an equal list after the panel closes means Space changed
    // nothing there.
    for (int page = 0; page < 2; ++page) {
        if (page != shown)
            others.insert(page, TabWalk::stateOf(pages().at(page)));
    }
    // From the page's last Tab stop, Tab and Space: Cancel, not a box on another page.
    QVERIFY(TabWalk::focus(panel()->cancelButton));
    // Shift+Tab from Cancel lands on the page's last stop, which must belong to the shown page;
    // the Tab that follows then proves Cancel comes right after it and not a box on another page.
    QWidget* last = TabWalk::step(QStringLiteral("shift+Tab"));
    QVERIFY(last && pages().at(shown)->isAncestorOf(last));
    QCOMPARE(TabWalk::step(QStringLiteral("Tab")), panel()->cancelButton);
    // Space on the focused Cancel closes the panel, and QTRY_VERIFY waits for that before the
    // pages are compared.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QTRY_VERIFY(!panel()->isVisible());
    for (auto page = others.cbegin(); page != others.cend(); ++page)
        QCOMPARE(TabWalk::stateOf(pages().at(page.key())), page.value());
}

void TestPersonalizationKeysX11::keysTurnThePages_data()
{
    PageKeys::addTurnColumns();
    // Columns are the start page, the object name of the focused widget, the keys and the expected
    // page. Ctrl+Tab from page 2 wraps to 0 and Ctrl+PageUp (xdotool's Prior) from page 0 wraps to
    // 2, while Right on the last page button stays on 2.
    QTest::newRow("Ctrl+Tab") << 0 << "nameLineEdit" << "ctrl+Tab" << 1;
    QTest::newRow("Ctrl+Tab from the last page") << 2 << "styleComboBox" << "ctrl+Tab" << 0;
    QTest::newRow("Ctrl+PageUp from the first page") << 0 << "nameLineEdit" << "ctrl+Prior" << 2;
    QTest::newRow("Ctrl+Shift+Tab") << 1 << "hideTopBarCheckBox" << "ctrl+shift+Tab" << 0;
    QTest::newRow("Ctrl+Tab in the hotkey field") << 0 << "hotkeyLineEdit" << "ctrl+Tab" << 1;
    QTest::newRow("Right on the buttons") << 1 << "appearanceButton" << "Right" << 2;
    QTest::newRow("Right on the last button") << 2 << "styleButton" << "Right" << 2;
}

void TestPersonalizationKeysX11::keysTurnThePages()
{
    QFETCH(int, from);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(int, to);
    QVERIFY(showPage(from));
    auto* focused = panel()->findChild<QWidget*>(start);
    QVERIFY(focused);
    // The hotkey field's text is read first, so a Ctrl+Tab pressed inside it can be shown to turn
    // the page without being recorded as a hotkey.
    const QString hotkey = panel()->hotkeyLineEdit->text();
    const QString fault = PageKeys::turnsThePage(slidingPages(), focused, keys, to);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(panel()->hotkeyLineEdit->text(), hotkey);
}

void TestPersonalizationKeysX11::passwordButtonKeepsItsLetter_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("passwordSet");
    QTest::addColumn<QString>("keys");
    // Columns are the translation, whether a kiosk password is already set, and the access key
    // sent. English and German rows use alt+p and the Spanish row alt+c.
    QTest::newRow("English, Set Password") << "en" << false << "alt+p";
    QTest::newRow("English, Change Password") << "en" << true << "alt+p";
    QTest::newRow("German, Set Password") << "de" << false << "alt+p";
    QTest::newRow("German, Change Password") << "de" << true << "alt+p";
    QTest::newRow("Spanish, Set Password") << "es" << false << "alt+c";
}

void TestPersonalizationKeysX11::passwordButtonKeepsItsLetter()
{
    QFETCH(QString, language);
    QFETCH(bool, passwordSet);
    QFETCH(QString, keys);
    QTranslator translator;
    // English needs no translator; other languages load a .qm file from the resources, and the row
    // fails if it is missing.
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
        QApplication::installTranslator(&translator);
    }
    // A stored hash makes the button offer to change the password instead of setting one.
    VorendaGlobal::kioskPasswordHash = passwordSet ? getHash(QStringLiteral("secret")) : QString();
    // Made anew in the language.
    delete PersonalizationWidget::instance();
    // The translator is removed right after the panel is built, while it is still in scope, so
    // only the texts made during the build are translated.
    const bool shown = showPage(0);
    QApplication::removeTranslator(&translator);
    QVERIFY(shown);
    QVERIFY(TabWalk::focus(panel()->nameLineEdit));
    // A set password is asked for before a new one; either window answers the letter.
    bool asked = false;
    // Either dialog appearing shows the access letter worked; it is cancelled so no password
    // changes, and asked records that it came.
    const auto cancel = [&asked](QWidget* window) {
        asked = true;
        if (auto* current = qobject_cast<GetPasswordDialog*>(window))
            current->cancelButton->click();
        else if (auto* next = qobject_cast<SetPasswordDialog*>(window))
            next->cancelButton->click();
    };
    std::unique_ptr<QuestionDriver> question;
    // With a password set, GetPasswordDialog is expected first, otherwise SetPasswordDialog; the
    // driver runs cancel on that window when it becomes visible, within 30 seconds.
    if (passwordSet)
        question = std::make_unique<QuestionDriver>(QuestionDriver::visible<GetPasswordDialog>(), cancel, 30000);
    else
        question = std::make_unique<QuestionDriver>(QuestionDriver::visible<SetPasswordDialog>(), cancel, 30000);
    // --clearmodifiers stops modifiers still held from an earlier key from joining the access key.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}));
    QTRY_VERIFY_WITH_TIMEOUT(asked, 30000);
    panel()->close();
    // The global hash is cleared so later rows and slots start with no password.
    VorendaGlobal::kioskPasswordHash.clear();
}

VORENDA_TEST_MAIN(TestPersonalizationKeysX11)
#include "tst_personalizationkeys_x11.moc"
