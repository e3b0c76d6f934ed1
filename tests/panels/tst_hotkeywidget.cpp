/*
 * Exercises HotkeyWidget with synthetic key events and focus changes, and checks the messages of
 * HotkeyRefusal. Cases that need no focus send events straight to a lone field. Cases that depend
 * on focus build a Window with two fields, activate it and move the focus between the fields. Each
 * recording is started by record(), a click or Return. The tests read the field's text after each
 * press and release, and HotkeyManager::isSuspended() to see whether the program's hotkeys are let
 * go. The placeholder test compares grabbed pictures rather than text.
 */
#include "TestEnvironment.h"

#include "HotkeyManager.h"
#include "HotkeyRefusal.h"
#include "HotkeyWidget.h"

#include <QApplication>
#include <QStyleFactory>

// The hotkey field: what a press shows, what stays after the release, the grey
// placeholder, and a field filled by the panel that a lost focus leaves alone; why a key
// is refused as a hotkey.
class TestHotkeyWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pressAndRelease_data();
    void pressAndRelease();
    void heldModifierShowsAloneThenKey();
    void focusLossReleasesHeldKeys();
    void panelTextSurvivesFocusLoss();
    void placeholderOnlyWhenEmptyAndUnfocused();
    void recordingIsAModeTheUserStarts_data();
    void recordingIsAModeTheUserStarts();
    void refusalNamesTheOtherHotkey_data();
    void refusalNamesTheOtherHotkey();

private:
    // Two fields in an active window; the second has the focus.
    struct Window
    {
        // Both fields are children of this widget, so they are deleted with it when a Window goes
        // out of scope. The second field gives the focus somewhere to go.
        QWidget window;
        HotkeyWidget* field = new HotkeyWidget(&window);
        HotkeyWidget* other = new HotkeyWidget(&window);
    };
    // Returns false if the window never becomes active or the focus never reaches the second
    // field. Callers wrap it in QVERIFY.
    static bool activate(Window& w);
    // Counts the pixels that read as mid grey, the colour of the placeholder word.
    static int greyPixels(const QImage& image);
    // Starts a recording, as Space on the field does.
    static void record(HotkeyWidget* field) { QTest::keyClick(field, Qt::Key_Space); }
};

void TestHotkeyWidget::initTestCase()
{
    // Fusion draws the same on every platform, so pixel comparisons do not depend on the native
    // style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A steady text cursor, so two pictures of a focused field are alike.
    QApplication::setCursorFlashTime(0);
}

bool TestHotkeyWidget::activate(Window& w)
{
    // The fields are 24 high and placed 30 apart, so they never overlap.
    w.field->setGeometry(0, 0, 160, 24);
    w.other->setGeometry(0, 30, 160, 24);
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    if (!QTest::qWaitForWindowActive(&w.window))
        return false;
    // The focus starts on the other field, so giving it to the tested field later is a real
    // focus-in, and moving it back is a real focus-out.
    w.other->setFocus();
    return QTest::qWaitFor([&] { return w.other->hasFocus(); });
}

int TestHotkeyWidget::greyPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when red and green differ by under 8, green and blue by under 8, and
            // red lies strictly between 120 and 200. For example, (150,155,148) counts, while
            // (100,100,100) is too dark and (150,170,150) is too green.
            if (qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8 && c.red() > 120 && c.red() < 200)
                ++count;
        }
    }
    return count;
}

void TestHotkeyWidget::pressAndRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("kept");

    // The modifiers are kept as int because the data column is int; the test casts them back to
    // Qt::KeyboardModifiers.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Each row gives one press's key and modifiers, the text shown while it is held, and the text
    // left after its release. An empty kept text means the combination is not taken as a hotkey,
    // as with F5 alone or a letter with only Shift.
    QTest::newRow("Ctrl+F10") << int(Qt::Key_F10) << ctrl << "Ctrl+F10" << "Ctrl+F10";
    QTest::newRow("F5 alone") << int(Qt::Key_F5) << 0 << "F5" << "";
    QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << ctrl << "Ctrl+F5" << "Ctrl+F5";
    QTest::newRow("Home alone") << int(Qt::Key_Home) << 0 << "Home" << "Home";
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << shift << "Shift+Left" << "Shift+Left";
    QTest::newRow("Shift+A keeps Shift") << int(Qt::Key_A) << shift << "Shift+A" << "";
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << ctrl + shift << "Ctrl+Shift+A" << "Ctrl+Shift+A";
    // Under Shift a digit shows without Shift, and Ctrl+Shift+1 reads Ctrl+1.
    QTest::newRow("Shift+1 drops Shift") << int(Qt::Key_1) << shift << "1" << "";
    QTest::newRow("Ctrl+Shift+1") << int(Qt::Key_1) << ctrl + shift << "Ctrl+1" << "Ctrl+1";
    QTest::newRow("Ctrl+Shift+Tab drops Shift") << int(Qt::Key_Tab) << ctrl + shift << "Ctrl+Tab" << "";
    QTest::newRow("Meta+Space") << int(Qt::Key_Space) << int(Qt::MetaModifier) << "Meta+Space" << "Meta+Space";
    QTest::newRow("Shift+Space alone") << int(Qt::Key_Space) << shift << "Shift+Space" << "";
    // The keypad flag never shows: Ctrl with keypad 5 reads Ctrl+5 and is kept.
    QTest::newRow("keypad bit dropped") << int(Qt::Key_5) << ctrl + int(Qt::KeypadModifier) << "Ctrl+5" << "Ctrl+5";
    // As X11 reports it, a modifier key's own press comes with the state before it.
    QTest::newRow("modifier alone") << int(Qt::Key_Control) << 0 << "Ctrl+" << "";
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << 0 << "Alt+" << "";
    // Escape, Backspace, Delete and Return show while held but leave the field empty after
    // release.
    QTest::newRow("Ctrl+Escape clears") << int(Qt::Key_Escape) << ctrl << "Ctrl+Esc" << "";
    QTest::newRow("Backspace clears") << int(Qt::Key_Backspace) << 0 << "Backspace" << "";
    QTest::newRow("Ctrl+Delete clears") << int(Qt::Key_Delete) << ctrl << "Ctrl+Del" << "";
    QTest::newRow("Ctrl+Return clears") << int(Qt::Key_Return) << ctrl << "Ctrl+Return" << "";
    // A key with no name shows only its modifiers, followed by a plus.
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << ctrl << "Ctrl+" << "";
}

void TestHotkeyWidget::pressAndRelease()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    QFETCH(QString, kept);

    HotkeyWidget field;
    // The field starts at Ctrl+F12, so an empty kept text shows that the release cleared an
    // earlier value, not that there was none.
    field.setText(QStringLiteral("Ctrl+F12"));
    record(&field);
    // The event is built by hand so that it carries exactly the row's modifier bits, keypad flag
    // included, and so that its accepted state can be read after sending.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&field, &press);
    QCOMPARE(field.text(), pressed);
    QVERIFY(press.isAccepted());
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&field, &release);
    QCOMPARE(field.text(), kept);
}

void TestHotkeyWidget::heldModifierShowsAloneThenKey()
{
    HotkeyWidget field;
    record(&field);
    // Ctrl pressed with no modifier in its own event, the way a modifier's press arrives, already
    // shows Ctrl+.
    QTest::keyPress(&field, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+"));
    QTest::keyPress(&field, Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+F10"));
    // Letting go of the modifier first keeps the whole combination.
    QTest::keyRelease(&field, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(&field, Qt::Key_F10, Qt::NoModifier);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+F10"));
}

void TestHotkeyWidget::focusLossReleasesHeldKeys()
{
    Window w;
    QVERIFY(activate(w));
    w.field->setFocus();
    QTRY_VERIFY(w.field->hasFocus());
    record(w.field);
    // Alt is held when the focus leaves. The field empties, so a half-pressed combination is not
    // kept across a focus change.
    QTest::keyPress(w.field, Qt::Key_Alt, Qt::NoModifier);
    QCOMPARE(w.field->text(), QStringLiteral("Alt+"));
    w.other->setFocus();
    QTRY_VERIFY(!w.field->hasFocus());
    QCOMPARE(w.field->text(), QString());
}

void TestHotkeyWidget::panelTextSurvivesFocusLoss()
{
    Window w;
    QVERIFY(activate(w));
    w.field->setFocus();
    QTRY_VERIFY(w.field->hasFocus());
    record(w.field);
    QTest::keyClick(w.field, Qt::Key_F9, Qt::ControlModifier);
    QCOMPARE(w.field->text(), QStringLiteral("Ctrl+F9"));

    // The panel is cancelled and shown again with the stored hotkey: the sequence
    // pressed before must not come back when the field loses the focus.
    w.field->setText(QStringLiteral("Ctrl+F10"));
    // The focus moves away after setText, and the text the panel set must still stand.
    w.other->setFocus();
    QTRY_VERIFY(!w.field->hasFocus());
    QCOMPARE(w.field->text(), QStringLiteral("Ctrl+F10"));
}

void TestHotkeyWidget::placeholderOnlyWhenEmptyAndUnfocused()
{
    Window w;
    QVERIFY(activate(w));
    QCOMPARE(w.field->emptyText(), QStringLiteral("None"));
    // Grabs the field with its placeholder text blanked and then restores the text. The picture
    // differs from a normal grab only where the placeholder would be drawn. The empty, unfocused
    // check needs more than 10 extra grey pixels in the normal grab.
    const auto withoutPlaceholder = [&] {
        const QString text = w.field->emptyText();
        w.field->setEmptyText(QString());
        const QImage image = w.field->grab().toImage();
        w.field->setEmptyText(text);
        return image;
    };

    // Empty and unfocused: the grey word.
    QVERIFY(greyPixels(w.field->grab().toImage()) > greyPixels(withoutPlaceholder()) + 10);

    // Filled by the panel: its text only.
    w.field->setText(QStringLiteral("Home"));
    // Identical pictures mean that no placeholder is drawn under a real text.
    QCOMPARE(w.field->grab().toImage(), withoutPlaceholder());

    // Empty but focused: nothing grey either.
    w.field->setText(QString());
    w.field->setFocus();
    QTRY_VERIFY(w.field->hasFocus());
    // Focused and empty, the field draws no placeholder either. The cursor flash time of 0 keeps
    // both grabs alike.
    QCOMPARE(w.field->grab().toImage(), withoutPlaceholder());
}

void TestHotkeyWidget::recordingIsAModeTheUserStarts_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("kept");
    // Each way to start is paired with each way to end. Only a key ends with that key kept; Escape
    // and the focus leaving keep the Ctrl+F10 the field began with.
    for (const char* start : {"click", "Space", "Return"}) {
        QTest::addRow("%s, a key", start) << start << "key" << "Ctrl+F9";
        QTest::addRow("%s, Escape", start) << start << "Escape" << "Ctrl+F10";
        QTest::addRow("%s, focus leaving", start) << start << "focus" << "Ctrl+F10";
    }
}

// The focus alone records nothing; a click, Space or Return starts a recording, which
// lets go of the program's hotkeys until the first key, Escape or the focus leaving.
void TestHotkeyWidget::recordingIsAModeTheUserStarts()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, kept);
    Window w;
    w.field->setText(QStringLiteral("Ctrl+F10"));
    QVERIFY(activate(w));
    w.field->setFocus();
    QTRY_VERIFY(w.field->hasFocus());
    // Before a recording starts, focus alone records nothing: Ctrl+F9 leaves Ctrl+F10 in place and
    // the hotkeys stay active.
    QTest::keyClick(w.field, Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(!HotkeyManager::isSuspended());
    QCOMPARE(w.field->text(), QStringLiteral("Ctrl+F10"));

    if (start == QLatin1String("click"))
        QTest::mouseClick(w.field, Qt::LeftButton);
    else
        QTest::keyClick(w.field, start == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return);
    QVERIFY(HotkeyManager::isSuspended());

    if (end == QLatin1String("key")) {
        QTest::keyClick(w.field, Qt::Key_F9, Qt::ControlModifier);
    } else if (end == QLatin1String("Escape")) {
        // Ctrl is held before Escape. The field must still fall back to Ctrl+F10, so the partial
        // press is dropped.
        QTest::keyPress(w.field, Qt::Key_Control, Qt::NoModifier);
        QTest::keyClick(w.field, Qt::Key_Escape);
    } else {
        // Ctrl is held when the focus moves away. The recording ends and, as with Escape, the
        // earlier text comes back.
        QTest::keyPress(w.field, Qt::Key_Control, Qt::NoModifier);
        w.other->setFocus();
        QTRY_VERIFY(!w.field->hasFocus());
    }
    QVERIFY(!HotkeyManager::isSuspended());
    QCOMPARE(w.field->text(), kept);
    // Ended, the next key is not recorded.
    QTest::keyClick(w.field, Qt::Key_F8, Qt::ControlModifier);
    QCOMPARE(w.field->text(), kept);
}

void TestHotkeyWidget::refusalNamesTheOtherHotkey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reason");
    // An empty reason means the key is accepted. No key at all is never refused.
    QTest::newRow("free key") << "Ctrl+Alt+H" << "";
    QTest::newRow("no key") << "" << "";
    QTest::newRow("quit key") << "Ctrl+Q" << "Ctrl+Q quits the program, so it cannot be a hotkey.";
    QTest::newRow("a command's key") << "Ctrl+F11" << "Ctrl+F11 is already the hotkey of “Hide All Cabinets”.";
    QTest::newRow("a cabinet's key") << "Ctrl+2" << "Ctrl+2 already shows the cabinet “Music”.";
}

void TestHotkeyWidget::refusalNamesTheOtherHotkey()
{
    QFETCH(QString, key);
    QFETCH(QString, reason);
    const auto keyOf = [](const char* text) { return QKeySequence::fromString(QLatin1String(text)); };
    // The taken list holds the three command hotkeys from HotkeyRefusal::commands plus one entry
    // named Music for Ctrl+2. The rows expect Ctrl+F11 to name its command and Ctrl+2 to use the
    // cabinet wording.
    QList<HotkeyRefusal::Taken> taken =
        HotkeyRefusal::commands(keyOf("Ctrl+F10"), keyOf("Ctrl+F11"), keyOf("Meta+Space"));
    taken.append({keyOf("Ctrl+2"), QStringLiteral("Music"), true});
    QCOMPARE(HotkeyRefusal::reason(QKeySequence::fromString(key), taken), reason);
}

VORENDA_TEST_MAIN(TestHotkeyWidget)
#include "tst_hotkeywidget.moc"
