/*
 * Drives the personalization panel in-process: its controls are set directly, it is ended by QTest
 * clicks and keys or by direct calls to accept, reject and close, and then the edited VorendaShelf
 * and the data file read back through PanelCabinets are checked. Each slot makes its cabinets with
 * cabinets.add and opens the panel with show(shelf, page, element). Password dialogs are answered
 * by QuestionDriver callbacks that act on each dialog as it appears. cleanup runs after each slot
 * and resets the panel, the cabinets and the global kiosk password hash.
 */
#include "TestEnvironment.h"

#include "DockableWidget.h"
#include "GetPasswordDialog.h"
#include "PersonalizationFixtures.h"
#include "PersonalizationLink.h"
#include "QuestionDriver.h"
#include "SetPasswordDialog.h"
#include "ShelfDataFile.h"

#include <QAction>
#include <QSignalSpy>

// The personalization panel's General and Appearance pages, its pages and its ways of
// ending: what it loads from a cabinet, what OK writes back, what Cancel, Escape and
// the title bar leave alone, and the kiosk password it guards.
class TestPersonalizationWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void builtHiddenOnTheGeneralPage();
    void showLoadsTheCabinet();
    void controlsFollowDockingAndShowing();
    void showModifiersKeepOne_data();
    void showModifiersKeepOne();
    void showDelayIsSeconds_data();
    void showDelayIsSeconds();
    void showCabinetEntryFollowsTheName_data();
    void showCabinetEntryFollowsTheName();
    void okWritesTheCabinetAndItsFile();
    void endingWithoutOkRestoresTheStyle_data();
    void endingWithoutOkRestoresTheStyle();
    void openingForAnotherCabinetCommitsTheFirst();
    void cabinetCommandsReloadTheControls();
    void tabButtonsSlideThePages();
    void changingThePasswordAsksForTheCurrentOne_data();
    void changingThePasswordAsksForTheCurrentOne();
    void leavingKioskModeAsksForThePassword_data();
    void leavingKioskModeAsksForThePassword();
    void lockedCabinetTakesNothing_data();
    void lockedCabinetTakesNothing();

private:
    PersonalizationWidget* panel() const { return PersonalizationWidget::instance(); }
    PanelCabinets cabinets;
};

void TestPersonalizationWidget::initTestCase()
{
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    PersonalizationWidget::installCabinetLink();
}

void TestPersonalizationWidget::cleanupTestCase()
{
    delete PersonalizationWidget::instance();
}

void TestPersonalizationWidget::cleanup()
{
    // The kiosk password hash is global; left set, it would change the next slot's password button
    // and dialogs.
    resetPanel();
    cabinets.clear();
    VorendaGlobal::kioskPasswordHash.clear();
}

void TestPersonalizationWidget::builtHiddenOnTheGeneralPage()
{
    PersonalizationWidget* p = panel();
    QVERIFY(!p->isVisible());
    // Before any show the panel holds no cabinet.
    QVERIFY(!p->shelf);
    QVERIFY(p->generalButton->isChecked());
    QVERIFY(p->CmdRadioButton->isChecked());
    // An x of 0 for the sliding frame puts the first page, General, in view.
    QCOMPARE(p->panelsFrame->x(), 0);
    // At least the size the form's label gives, and room for every page's texts.
    QVERIFY(p->width() >= 420 && p->height() >= 530);
    for (QFrame* page : {p->generalFrame, p->appearanceFrame, p->styleFrame}) {
        QCOMPARE(page->width(), p->width());
        QVERIFY2(page->layout()->minimumSize().width() <= page->width(), qPrintable(page->objectName()));
    }
    // The three pages sit side by side, each one panel wide, so the frame is three widths wide and
    // a page is brought into view by moving its x by whole page widths.
    QCOMPARE(p->panelsFrame->width(), 3 * p->width());
    QVERIFY(isOwnedDialogWindow(p));
    // The modifier keys read as the desktop names them; "Cmd" is the Control key.
    QCOMPARE(p->CmdRadioButton->text(), QStringLiteral("Ctrl"));
    // CtrlRadioButton therefore reads Meta.
    QCOMPARE(p->CtrlRadioButton->text(), QStringLiteral("Meta"));

    QStringList docking;
    // Each item is written as text=data, and an item without data, a separator, as "-"; the first
    // item, for example, reads "None (Floating)=0", and the docking modes run from 0 to 8.
    for (int i = 0; i < p->dockOptionComboBox->count(); ++i)
        docking << (p->dockOptionComboBox->itemData(i).isValid() ? p->dockOptionComboBox->itemText(i)
                            + QStringLiteral("=") + p->dockOptionComboBox->itemData(i).toString()
                                                                 : QStringLiteral("-"));
    QCOMPARE(
        docking,
        QStringList({QStringLiteral("None (Floating)=0"), QStringLiteral("-"), QStringLiteral("Top=1"),
                     QStringLiteral("Right=2"), QStringLiteral("Bottom=3"), QStringLiteral("Left=4"),
                     QStringLiteral("-"), QStringLiteral("Top (Maximized)=5"), QStringLiteral("Right (Maximized)=6"),
                     QStringLiteral("Bottom (Maximized)=7"), QStringLiteral("Left (Maximized)=8")}));
    QCOMPARE(p->textDecorationComboBox->count(), 4);
    QCOMPARE(p->textDecorationComboBox->itemText(3), QStringLiteral("Bold"));
    // No element is current before show; with none requested, show picks the first one (see
    // showLoadsTheCabinet).
    QCOMPARE(p->elementComboBox->count(), 16);
    QCOMPARE(p->elementComboBox->currentIndex(), -1);
}

void TestPersonalizationWidget::showLoadsTheCabinet()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Projects"));
    // Mode 6 is expected back as the docking box's data 6, "Right (Maximized)" in the list above.
    shelf->mode = 6;
    shelf->hidemenubar = true;
    shelf->showcatnumberofitems = true;
    shelf->textdecoration = 2;
    // The hotkey is parsed as portable text, the form the hotkey field then shows.
    shelf->frame->setShowHotkey(QKeySequence::fromString(QStringLiteral("Ctrl+F7"), QKeySequence::PortableText));
    shelf->frame->setShowDelay(3000);
    shelf->frame->setShowByMouse(true);

    panel()->show(shelf, 1, AllElements);
    PersonalizationWidget* p = panel();
    QVERIFY(p->isVisible());
    QCOMPARE(p->shelf.data(), shelf);
    QVERIFY(p->appearanceButton->isChecked());
    QCOMPARE(p->nameLineEdit->text(), QStringLiteral("Projects"));
    QCOMPARE(p->hotkeyLineEdit->text(), QStringLiteral("Ctrl+F7"));
    // 3000 milliseconds appears as 3 in the seconds field.
    QCOMPARE(p->showDelayLineEdit->text(), QStringLiteral("3"));
    QCOMPARE(p->dockOptionComboBox->currentData().toInt(), 6);
    QVERIFY(p->hideMenuBarCheckBox->isChecked());
    QVERIFY(p->showNumberOfItemsCheckBox->isChecked());
    QVERIFY(!p->hideTopBarCheckBox->isChecked());
    QCOMPARE(p->textDecorationComboBox->currentIndex(), 2);
    QVERIFY(p->textFontComboBox->count() > 0);
    // No kiosk password is set, so the button offers to set one; the & marks its access letter P.
    QCOMPARE(p->setKioskPasswordButton->text(), QStringLiteral("Set &Password..."));
    // With no element asked for, the first one is chosen.
    QCOMPARE(p->elementComboBox->currentData().toInt(), int(CabinetPattern));
    QCOMPARE(p->styleComboBox->currentText(), shelf->style.name);
}

void TestPersonalizationWidget::controlsFollowDockingAndShowing()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Docking"));
    shelf->frame->setShowByMouse(true);
    panel()->show(shelf, 0, AllElements);
    PersonalizationWidget* p = panel();
    // These widgets only apply when the cabinet shows at a screen edge by mouse; the second list
    // is the choice of modifier key.
    const QList<QWidget*> showing{p->showDelayLabel, p->showDelayLineEdit, p->secondsLabel, p->butOnlyCheckBox};
    const QList<QWidget*> keys{p->CtrlRadioButton, p->AltRadioButton, p->ShiftRadioButton, p->CmdRadioButton};

    // Floating: nothing about showing at the edge applies.
    for (QWidget* widget : QList<QWidget*>{p->whenDockedLabel, p->mousePointerCheckBox} + showing + keys)
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));

    // Data 1 is Top: once docked, the edge and showing controls turn on, while the modifier
    // buttons stay off until butOnlyCheckBox is checked.
    p->dockOptionComboBox->setCurrentIndex(p->dockOptionComboBox->findData(1));
    for (QWidget* widget : QList<QWidget*>{p->whenDockedLabel, p->mousePointerCheckBox} + showing)
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
    for (QWidget* widget : keys)
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));

    p->butOnlyCheckBox->setChecked(true);
    for (QWidget* widget : keys)
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
    // Unchecking the mouse-pointer option turns off both the showing controls and the modifier
    // buttons, whatever butOnlyCheckBox holds.
    p->mousePointerCheckBox->setChecked(false);
    for (QWidget* widget : showing + keys)
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
}

void TestPersonalizationWidget::showModifiersKeepOne_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("written");
    // stored is the saved modifier set, checked the radio button show selects, and written what
    // accepting saves. Only one modifier survives: Control over Alt and Shift, Meta over all; Cmd
    // is Control and Ctrl is Meta. With nothing stored, butOnlyCheckBox stays off and nothing is
    // written, even though the Meta button is checked.
    QTest::newRow("Control and Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << "CmdRadioButton"
                                       << int(Qt::ControlModifier);
    QTest::newRow("Meta wins over all") << int(Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier)
                                        << "CtrlRadioButton" << int(Qt::MetaModifier);
    QTest::newRow("Alt and Shift") << int(Qt::AltModifier | Qt::ShiftModifier) << "AltRadioButton"
                                   << int(Qt::AltModifier);
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << "ShiftRadioButton" << int(Qt::ShiftModifier);
    QTest::newRow("none") << int(Qt::NoModifier) << "CtrlRadioButton" << int(Qt::NoModifier);
}

void TestPersonalizationWidget::showModifiersKeepOne()
{
    QFETCH(int, stored);
    QFETCH(QString, checked);
    QFETCH(int, written);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Keys"));
    shelf->frame->setShowModifiers(Qt::KeyboardModifiers(stored));
    panel()->show(shelf, 0, AllElements);
    QCOMPARE(panel()->butOnlyCheckBox->isChecked(), stored != 0);
    auto* radio = panel()->findChild<QRadioButton*>(checked);
    QVERIFY(radio);
    QVERIFY(radio->isChecked());
    // accept(true) is called directly, without clicking OK.
    panel()->accept(true);
    QCOMPARE(int(shelf->frame->showModifiers()), written);
}

void TestPersonalizationWidget::showDelayIsSeconds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("milliseconds");
    // Seconds are stored times 1000, so 7 gives 7000 and 99 gives 99000; empty or non-numeric text
    // is stored as 0.
    QTest::newRow("7") << "7" << 7000;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("largest") << "99" << 99000;
    QTest::newRow("not a number") << "x" << 0;
}

void TestPersonalizationWidget::showDelayIsSeconds()
{
    QFETCH(QString, typed);
    QFETCH(int, milliseconds);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Delay"));
    shelf->frame->setShowDelay(2000);
    panel()->show(shelf, 0, AllElements);
    // Set directly: the field's validator would refuse some of these when typed.
    panel()->showDelayLineEdit->setText(typed);
    panel()->accept(true);
    QCOMPARE(shelf->frame->showDelay(), milliseconds);
}

void TestPersonalizationWidget::showCabinetEntryFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("entry");
    // The menu entry is the name, a tab, then the hotkey in portable text; an empty name becomes
    // "<No Name>" and an empty hotkey leaves nothing after the tab.
    QTest::newRow("named") << "Work" << "Ctrl+4" << "Work\tCtrl+4";
    QTest::newRow("unnamed") << "" << "Ctrl+4" << "<No Name>\tCtrl+4";
    QTest::newRow("no hotkey") << "Work" << "" << "Work\t";
}

void TestPersonalizationWidget::showCabinetEntryFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, hotkey);
    QFETCH(QString, entry);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Before"));
    QAction action(QStringLiteral("Before\tCtrl+1"));
    // On accept the panel rewrites this action's text from the new name and hotkey.
    shelf->showCabinetEntry = &action;
    panel()->show(shelf, 0, AllElements);
    panel()->nameLineEdit->setText(name);
    panel()->hotkeyLineEdit->setText(hotkey);
    panel()->accept(true);
    QCOMPARE(shelf->name, name);
    QCOMPARE(shelf->frame->showHotkey(), QKeySequence::fromString(hotkey, QKeySequence::PortableText));
    QCOMPARE(action.text(), entry);
}

void TestPersonalizationWidget::okWritesTheCabinetAndItsFile()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Old Name"));
    panel()->show(shelf, 0, AllElements);
    PersonalizationWidget* p = panel();
    p->nameLineEdit->setText(QStringLiteral("New Name"));
    // Data 3 is Bottom, so both the stored mode and the frame's docking mode are expected to
    // change.
    p->dockOptionComboBox->setCurrentIndex(p->dockOptionComboBox->findData(3));
    p->hideSearchboxCheckBox->setChecked(true);
    p->showNumberOfMatchesCheckBox->setChecked(true);
    p->textDecorationComboBox->setCurrentIndex(3);
    p->keepVisibleCheckBox->setChecked(true);
    QSignalSpy accepted(p, &PersonalizationWidget::accepted);

    // A real click on OK, so the accepted signal fires once and the panel lets go of the cabinet.
    QTest::mouseClick(p->okButton, Qt::LeftButton);
    QVERIFY(!p->isVisible());
    QVERIFY(!p->shelf);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(shelf->name, QStringLiteral("New Name"));
    QCOMPARE(shelf->mode, 3);
    QCOMPARE(shelf->frame->mode(), DockableWidget::DockedBottom);
    QVERIFY(shelf->hidesearchbox);
    QVERIFY(shelf->showcatnumberofmatches);
    QCOMPARE(shelf->textdecoration, 3);
    // keepVisibleCheckBox sets staying on top, and the cabinet's stay-on-top menu action follows
    // it.
    QVERIFY(shelf->frame->staysOnTop());
    QVERIFY(shelf->stayOnTopAction->isChecked());
    // The cabinet shows the settings and its data file holds them.
    QVERIFY(shelf->searchBox->isHidden());
    // saved reads one attribute of one element back from the cabinet's data file; the mode is
    // stored as the text "3".
    QCOMPARE(PanelCabinets::saved(shelf, QStringLiteral("Window"), QStringLiteral("name")),
             QStringLiteral("New Name"));
    QCOMPARE(PanelCabinets::saved(shelf, QStringLiteral("Window"), QStringLiteral("mode")), QStringLiteral("3"));
}

void TestPersonalizationWidget::endingWithoutOkRestoresTheStyle_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("title bar") << "title bar";
}

void TestPersonalizationWidget::endingWithoutOkRestoresTheStyle()
{
    QFETCH(QString, how);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Keep"));
    const ShelfStyle before = shelf->style;
    PersonalizationWidget* p = panel();
    // Opened on page 2, Style, with CabinetColor as the element.
    p->show(shelf, 2, CabinetColor);
    p->nameLineEdit->setText(QStringLiteral("Typed"));
    p->reflectionLevelSlider->setValue(before.reflectionLevel + 40);
    p->styleComboBox->setCurrentIndex(p->styleComboBox->findText(QStringLiteral("Marble")));
    // Picking a style changes the cabinet at once, before any OK, which is the preview that ending
    // without OK has to undo.
    QCOMPARE(shelf->style.name, QStringLiteral("Marble"));
    QSignalSpy rejected(p, &PersonalizationWidget::rejected);

    // The title bar case is exercised through close(), which is what the window's close button
    // calls.
    if (how == QLatin1String("Cancel"))
        QTest::mouseClick(p->cancelButton, Qt::LeftButton);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(p, Qt::Key_Escape);
    else
        p->close();
    QVERIFY(!p->isVisible());
    QCOMPARE(rejected.count(), 1);
    // The whole style must compare equal to the copy taken before show, not only its name.
    QVERIFY(shelf->style == before);
    QCOMPARE(shelf->name, QStringLiteral("Keep"));
    // No data file means nothing was written for the cabinet.
    QVERIFY(!QFile::exists(ShelfDataFile::path(*shelf)));
}

void TestPersonalizationWidget::openingForAnotherCabinetCommitsTheFirst()
{
    VorendaShelf* first = cabinets.add(QStringLiteral("First"));
    VorendaShelf* second = cabinets.add(QStringLiteral("Second"), QStringLiteral("Marble"));
    const ShelfStyle secondStyle = second->style;
    PersonalizationWidget* p = panel();
    p->show(first, 2, AllElements);
    p->nameLineEdit->setText(QStringLiteral("First Renamed"));
    p->darknessLevelSlider->setValue(first->style.backDarknessLevel + 10);
    const ShelfStyle previewed = first->style;

    p->show(second, 0, AllElements);
    // The first cabinet keeps what was done to it, on screen and on disk.
    QCOMPARE(first->name, QStringLiteral("First Renamed"));
    QCOMPARE(PanelCabinets::saved(first, QStringLiteral("Window"), QStringLiteral("name")),
             QStringLiteral("First Renamed"));
    QCOMPARE(first->committedStyle.backDarknessLevel, previewed.backDarknessLevel);
    QCOMPARE(first->style.backDarknessLevel, previewed.backDarknessLevel);
    // The panel edits the second one now, and only it.
    QVERIFY(p->isVisible());
    QCOMPARE(p->shelf.data(), second);
    QCOMPARE(p->nameLineEdit->text(), QStringLiteral("Second"));
    // An edit now previews on the second cabinet and leaves the first cabinet's reflection where
    // it was.
    p->reflectionLevelSlider->setValue(secondStyle.reflectionLevel + 1);
    QCOMPARE(second->style.reflectionLevel, secondStyle.reflectionLevel + 1);
    QCOMPARE(first->style.reflectionLevel, previewed.reflectionLevel);
    // reject restores only the cabinet being edited.
    p->reject();
    QVERIFY(second->style == secondStyle);
    QCOMPARE(first->style.backDarknessLevel, previewed.backDarknessLevel);
}

void TestPersonalizationWidget::cabinetCommandsReloadTheControls()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Commands"));
    panel()->show(shelf, 0, AllElements);
    panel()->nameLineEdit->setText(QStringLiteral("Being typed"));
    QVERIFY(!panel()->keepVisibleCheckBox->isChecked());

    // Commands run on the cabinet itself (stay on top, dock left, show menu bar) are carried over
    // into the open panel's matching controls.
    shelf->stayOnTopAction->trigger();
    QVERIFY(panel()->keepVisibleCheckBox->isChecked());
    shelf->onDockToLeftScreenEdge();
    QCOMPARE(panel()->dockOptionComboBox->currentData().toInt(), 4);
    shelf->onShowMenuBar();
    QVERIFY(panel()->hideMenuBarCheckBox->isChecked());
    // What the user typed stays.
    QCOMPARE(panel()->nameLineEdit->text(), QStringLiteral("Being typed"));
    // The panel keeps the cabinet up while it edits it.
    QVERIFY(PersonalizationLink::installed() && PersonalizationLink::installed()->editedShelf() == shelf);
}

void TestPersonalizationWidget::tabButtonsSlideThePages()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Pages"));
    PersonalizationWidget* p = panel();
    p->show(shelf, 0, AllElements);
    // The page slide is animated, so positions are waited for with QTRY.
    QTRY_COMPARE(p->panelsFrame->x(), 0);

    QTest::mouseClick(p->styleButton, Qt::LeftButton);
    QVERIFY(p->styleButton->isChecked());
    // Redirected half-way, the running slide goes on to the new page.
    QTRY_VERIFY(p->panelsFrame->x() < -100);
    QTest::mouseClick(p->appearanceButton, Qt::LeftButton);
    // Appearance sits one page width to the left; 15 seconds allows the redirected slide to
    // finish.
    QTRY_COMPARE_WITH_TIMEOUT(p->panelsFrame->x(), -p->panelFrame->width(), 15000);
    QVERIFY(p->appearanceButton->isChecked());
    // After the slide, focus goes to the page's first field.
    QCOMPARE(p->focusWidget(), p->hideTopBarCheckBox);
}

void TestPersonalizationWidget::changingThePasswordAsksForTheCurrentOne_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asksForNew");
    // current is the password already set (empty for none), typed the answer given when asked for
    // it, and asksForNew whether the new-password dialog follows; in the cancelled row no new
    // password is asked for.
    QTest::newRow("none set") << "" << "" << true;
    QTest::newRow("right password") << "secret" << "secret" << true;
    QTest::newRow("cancelled") << "secret" << "" << false;
}

void TestPersonalizationWidget::changingThePasswordAsksForTheCurrentOne()
{
    QFETCH(QString, current);
    QFETCH(QString, typed);
    QFETCH(bool, asksForNew);
    const QString currentHash = current.isEmpty() ? QString() : getHash(current);
    VorendaGlobal::kioskPasswordHash = currentHash;
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Kiosk"));
    panel()->show(shelf, 0, AllElements);
    QCOMPARE(panel()->setKioskPasswordButton->text(),
             current.isEmpty() ? QStringLiteral("Set &Password...") : QStringLiteral("Change &Password..."));

    // check answers the current-password dialog with typed; next enters and confirms "new one" in
    // the new-password dialog and clicks OK.
    QuestionDriver check(QuestionDriver::visible<GetPasswordDialog>(), answerPassword<GetPasswordDialog>(typed));
    QuestionDriver next(QuestionDriver::visible<SetPasswordDialog>(), [](QWidget* window) {
        auto* dialog = static_cast<SetPasswordDialog*>(window);
        dialog->passwordLineEdit->setText(QStringLiteral("new one"));
        dialog->confirmLineEdit->setText(QStringLiteral("new one"));
        dialog->okButton->click();
    });
    panel()->setKioskPasswordButton->click();
    // The current password is asked for only when one is set.
    QCOMPARE(check.ran(), !current.isEmpty());
    QCOMPARE(next.ran(), asksForNew);
    // The button reads Change once a password exists, whether it was set before or just now.
    QCOMPARE(panel()->setKioskPasswordButton->text(), asksForNew || !current.isEmpty()
                                                          ? QStringLiteral("Change &Password...")
                                                          : QStringLiteral("Set &Password..."));

    // The password is the program's once the panel is accepted, not before.
    QCOMPARE(VorendaGlobal::kioskPasswordHash, currentHash);
    panel()->accept(true);
    QCOMPARE(VorendaGlobal::kioskPasswordHash, asksForNew ? getHash(QStringLiteral("new one")) : currentHash);
}

void TestPersonalizationWidget::leavingKioskModeAsksForThePassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kioskAfter");
    QTest::newRow("right password") << "secret" << false;
    QTest::newRow("wrong, then cancelled") << "wrong" << true;
    QTest::newRow("cancelled") << "" << true;
}

void TestPersonalizationWidget::leavingKioskModeAsksForThePassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, kioskAfter);
    // The hash of "secret" is the kiosk password in every row.
    VorendaGlobal::kioskPasswordHash = getHash(QStringLiteral("secret"));
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Locked"));
    shelf->kiosk = true;
    panel()->show(shelf, 0, AllElements);
    QVERIFY(panel()->kioskCheckBox->isChecked());

    // A typed answer is entered and OK is clicked; if the dialog is still open afterwards, as
    // after a wrong password, it is cancelled.
    QuestionDriver check(QuestionDriver::visible<GetPasswordDialog>(), [&](QWidget* window) {
        auto* dialog = static_cast<GetPasswordDialog*>(window);
        if (!typed.isEmpty()) {
            dialog->passwordLineEdit->setText(typed);
            dialog->okButton->click();
        }
        if (dialog->isVisible())
            dialog->cancelButton->click();
    });
    // Clicked at the fixed point (6, 6) near the box's top-left corner, not at the widget's
    // centre.
    QTest::mouseClick(panel()->kioskCheckBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    QVERIFY(check.ran());
    // The box stays checked unless the right password was given.
    QCOMPARE(panel()->kioskCheckBox->isChecked(), kioskAfter);
    panel()->accept(true);
    QCOMPARE(shelf->kiosk, kioskAfter);
}

void TestPersonalizationWidget::lockedCabinetTakesNothing_data()
{
    QTest::addColumn<bool>("byCommand");
    // Two ways the cabinet becomes kiosk-locked while the panel is open: its own command, which
    // closes the panel, or the flag set directly before OK is clicked.
    QTest::newRow("locked by its command: the panel closes") << true;
    QTest::newRow("locked unseen: OK writes nothing") << false;
}

// Whatever the panel holds for a cabinet that is locked meanwhile stays in the panel:
// the settings, the previewed style and the password.
void TestPersonalizationWidget::lockedCabinetTakesNothing()
{
    QFETCH(bool, byCommand);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Keep"));
    const ShelfStyle before = shelf->style;
    // Counted so that a style added by the preview would show up as a change in size.
    const int styles = VorendaGlobal::shelfStyles.size();
    PersonalizationWidget* p = panel();
    p->show(shelf, 2, CabinetColor);
    p->nameLineEdit->setText(QStringLiteral("Typed"));
    p->hideSearchboxCheckBox->setChecked(true);
    p->reflectionLevelSlider->setValue(before.reflectionLevel + 40);
    // The preview has already changed the cabinet's style before it is locked.
    QVERIFY(!(shelf->style == before));
    QuestionDriver password(QuestionDriver::visible<SetPasswordDialog>(), [](QWidget* window) {
        auto* dialog = static_cast<SetPasswordDialog*>(window);
        dialog->passwordLineEdit->setText(QStringLiteral("new one"));
        dialog->confirmLineEdit->setText(QStringLiteral("new one"));
        dialog->okButton->click();
    });
    p->setKioskPasswordButton->click();
    // The new password is held by the panel only and is not yet the program's.
    QVERIFY(password.ran());
    QSignalSpy accepted(p, &PersonalizationWidget::accepted);

    if (byCommand) {
        shelf->onToggleKioskMode();
    } else {
        shelf->kiosk = true;
        QTest::mouseClick(p->okButton, Qt::LeftButton);
    }
    QVERIFY(!p->isVisible());
    QVERIFY(shelf->kiosk);
    // Neither case emits accepted: the panel is hidden yet commits nothing.
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(shelf->name, QStringLiteral("Keep"));
    QVERIFY(!shelf->hidesearchbox);
    QVERIFY(shelf->style == before);
    QCOMPARE(VorendaGlobal::shelfStyles.size(), styles);
    // The password set in the panel never reached the global hash.
    QVERIFY(VorendaGlobal::kioskPasswordHash.isEmpty());
    QVERIFY(!QFile::exists(ShelfDataFile::path(*shelf)));
}

VORENDA_TEST_MAIN(TestPersonalizationWidget)
#include "tst_personalizationwidget.moc"
