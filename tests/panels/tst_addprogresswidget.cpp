/*
 * Drives the single add-progress window with one shelf shared by all tests. Each test takes the
 * window from AddProgressWidget::instance() and shows it for the shelf made in initTestCase. Pause
 * and Continue are checked through the paused flag, the button text and QSignalSpy counts of ready
 * and aborted. The ending test runs one data row per way the window goes away. cleanup closes the
 * window after every test, so each test starts from a hidden, unpaused window. The language test
 * builds a separate window while a translator is installed.
 */
#include "TestEnvironment.h"

#include "AddProgressWidget.h"
#include "QuestionDriver.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QWindow>

// The add-progress window: its form, Pause and Continue, Abort and Escape, and every
// way of closing it.
class TestAddProgressWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void oneWindowWithItsForm();
    void pauseAndContinue();
    void returnPressesOnlyTheFocusedButton();
    void endingTheWindow_data();
    void endingTheWindow();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();

private:
    // Made once in initTestCase and handed to every show(). Tests compare window->shelf against
    // this pointer, so it must live through all tests.
    std::unique_ptr<VorendaShelf> shelf;
};

// Runs once before any test. The shelf made here is the one every show() in this file receives.
void TestAddProgressWidget::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    shelf = std::make_unique<VorendaShelf>();
}

void TestAddProgressWidget::cleanup()
{
    // Runs after every test and every data row. As endingTheWindow shows, closing hides the
    // window, drops its shelf and clears any pause, so the next test starts clean.
    AddProgressWidget::instance()->close();
}

void TestAddProgressWidget::oneWindowWithItsForm()
{
    AddProgressWidget* window = AddProgressWidget::instance();
    // Two calls give the same pointer: there is one window. Until show() it has no shelf and is
    // not paused.
    QCOMPARE(AddProgressWidget::instance(), window);
    QVERIFY(!AddProgressWidget::visible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Adding items to Vorenda"));
    QVERIFY(isOwnedDialogWindow(window));
    // Equal minimum and maximum pin the thumbnail at 60 by 60, so the layout can neither grow nor
    // shrink it.
    QCOMPARE(window->thumbnail->minimumSize(), QSize(60, 60));
    QCOMPARE(window->thumbnail->maximumSize(), QSize(60, 60));
    // Pause is the default button. Even so, returnPressesOnlyTheFocusedButton shows that Return
    // with nothing focused does not press it.
    QVERIFY(window->pauseButton->isDefault());
    QCOMPARE(window->pauseButton->text(), QStringLiteral("Pause"));
    QCOMPARE(window->abortButton->text(), QStringLiteral("Abort"));
    QVERIFY(!window->shelf);
    QVERIFY(!window->paused);

    window->show(shelf.get());
    QVERIFY(AddProgressWidget::visible());
    QCOMPARE(window->shelf, shelf.get());
    // The window keeps the size it was shown at.
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

void TestAddProgressWidget::pauseAndContinue()
{
    AddProgressWidget* window = AddProgressWidget::instance();
    window->show(shelf.get());
    // The spy starts after show(), so it counts only what the two clicks below emit.
    QSignalSpy ready(window, &AddProgressWidget::ready);

    window->pauseButton->click();
    QVERIFY(window->paused);
    QCOMPARE(window->pauseButton->text(), QStringLiteral("Continue"));
    QCOMPARE(ready.count(), 0);

    // ready fires on Continue only: the count is 0 after the first click and 1 after this second
    // one.
    window->pauseButton->click();
    QVERIFY(!window->paused);
    QCOMPARE(window->pauseButton->text(), QStringLiteral("Pause"));
    QCOMPARE(ready.count(), 1);

    // Showing again for a cabinet leaves a pause as it is.
    window->pause();
    window->show(shelf.get());
    QVERIFY(window->paused);
}

// Return and Enter press the button that has the focus, as Space does; with none focused
// they do nothing, not even through the default button.
void TestAddProgressWidget::returnPressesOnlyTheFocusedButton()
{
    AddProgressWidget* window = AddProgressWidget::instance();
    window->show(shelf.get());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSignalSpy ready(window, &AddProgressWidget::ready);
    QSignalSpy aborted(window, &AddProgressWidget::aborted);
    // Clearing the focus leaves no button focused, so the two key clicks below test the case with
    // nothing focused.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Enter);
    QVERIFY(!window->paused);
    QCOMPARE(ready.count() + aborted.count(), 0);

    // With the focus on Pause, Return pauses and Enter continues, each acting as a click on that
    // button.
    window->pauseButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->pauseButton, Qt::Key_Return);
    QVERIFY(window->paused);
    QCOMPARE(window->pauseButton->text(), QStringLiteral("Continue"));
    QTest::keyClick(window->pauseButton, Qt::Key_Enter);
    QVERIFY(!window->paused);
    QCOMPARE(ready.count(), 1);
    // Return on the focused Abort button emits aborted once and hides the window.
    window->abortButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->abortButton, Qt::Key_Return);
    QCOMPARE(aborted.count(), 1);
    QVERIFY(!window->isVisible());

    // Escape from a focused button still aborts.
    window->show(shelf.get());
    QTest::keyClick(window->pauseButton, Qt::Key_Escape);
    QCOMPARE(aborted.count(), 2);
}

// The four ways the window can end: its Abort button, Escape, the window system's close through
// windowHandle(), and a plain close() from code, as at the end of a walk.
enum class Ending { AbortButton, Escape, TitleBarClose, Close };
Q_DECLARE_METATYPE(Ending)

void TestAddProgressWidget::endingTheWindow_data()
{
    // Each row gives the ending, whether the window is paused first, and the expected counts of
    // aborted and ready.
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("aborted");
    QTest::addColumn<int>("ready");
    QTest::newRow("Abort") << Ending::AbortButton << false << 1 << 0;
    QTest::newRow("Abort while paused") << Ending::AbortButton << true << 1 << 0;
    QTest::newRow("Escape while paused") << Ending::Escape << true << 1 << 0;
    // A title-bar close is not an abort, so no aborted signal is emitted in either paused state.
    QTest::newRow("title bar") << Ending::TitleBarClose << false << 0 << 0;
    // Nobody could continue a paused walk once the window is gone, so it goes on.
    QTest::newRow("title bar while paused") << Ending::TitleBarClose << true << 0 << 1;
    // A plain close() from code emits neither signal.
    QTest::newRow("end of the walk") << Ending::Close << false << 0 << 0;
}

void TestAddProgressWidget::endingTheWindow()
{
    QFETCH(Ending, ending);
    QFETCH(bool, paused);
    QFETCH(int, aborted);
    QFETCH(int, ready);

    AddProgressWidget* window = AddProgressWidget::instance();
    window->show(shelf.get());
    // The window must be on screen before the title-bar row closes its platform window.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (paused)
        window->pause();
    // The spies start after pause(), so the pause itself is never counted.
    QSignalSpy readySpy(window, &AddProgressWidget::ready);
    QSignalSpy abortedSpy(window, &AddProgressWidget::aborted);
    VorendaShelf* shelfWhenAborted = nullptr;
    // Captures window->shelf at the moment aborted is emitted. The checks below show that the
    // window has cleared its shelf by the time the spies are read.
    connect(window, &AddProgressWidget::aborted, this, [&] { shelfWhenAborted = window->shelf; });

    switch (ending) {
    case Ending::AbortButton:
        window->abortButton->click();
        break;
    case Ending::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Ending::TitleBarClose:
        window->windowHandle()->close();
        break;
    case Ending::Close:
        window->close();
        break;
    }
    // The lambda captures locals by reference. Disconnecting here keeps it from running after this
    // test returns.
    disconnect(window, &AddProgressWidget::aborted, this, nullptr);

    QCOMPARE(abortedSpy.count(), aborted);
    QCOMPARE(readySpy.count(), ready);
    if (aborted)
        QCOMPARE(shelfWhenAborted, shelf.get());  // receivers still see whose walk it was
    QVERIFY(!window->isVisible());
    // Every ending resets the window the same way: hidden, no shelf, not paused, and the button
    // back to Pause.
    QVERIFY(!window->shelf);
    QVERIFY(!window->paused);
    QCOMPARE(window->pauseButton->text(), QStringLiteral("Pause"));
    // The window stays for the next walk.
    QCOMPARE(AddProgressWidget::instance(), window);
}

void TestAddProgressWidget::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The texts are listed in the order compared below: window title, Abort, Pause, then the
    // Continue text shown after pause().
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("German") << "de"
                            << QStringList{QStringLiteral("Objekte werden zu Vorenda hinzugefügt"),
                                           QStringLiteral("Abbrechen"), QStringLiteral("Pause"),
                                           QStringLiteral("Fortsetzen")};
    QTest::newRow("Spanish") << "es"
                             << QStringList{QStringLiteral("Añadiendo elementos a Vorenda"), QStringLiteral("Detener"),
                                            QStringLiteral("Pausa"), QStringLiteral("Continuar")};
}

void TestAddProgressWidget::speaksTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);

    QTranslator translator;
    // The translation file is read from the resources; a failed load stops the row before anything
    // is installed.
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
    QApplication::installTranslator(&translator);
    // The window is built while the translator is installed. Both button texts are read, Continue
    // after pause(), before the translator is removed.
    AddProgressWidget window;
    const QString pause = window.pauseButton->text();
    window.pause();
    const QString resume = window.pauseButton->text();
    QApplication::removeTranslator(&translator);

    // The title and Abort text are read only after the translator is removed. The comparison
    // therefore also asserts that they stay translated.
    QCOMPARE((QStringList {window.windowTitle(), window.abortButton->text(), pause, resume}), texts);
}

VORENDA_TEST_MAIN(TestAddProgressWidget)
#include "tst_addprogresswidget.moc"
