/*
 * Checks how a DockableWidget writes its mode, timing attributes, rectangles and hotkeys to XML or
 * QSettings and rebuilds them on restore: round trips, clamping of out-of-range and non-numeric
 * values, skipping of unknown elements, moving a docked frame onto the current screen, and binding
 * of the show hotkey through HotkeyManager. The helpers wrap the frame's XML in the enclosing
 * elements save and restore use, and read attributes back by element name. Every widget made by
 * window() is kept in windows and deleted in cleanup, which also clears HotkeyManager, so no test
 * inherits a window or a hotkey binding. Expected rectangles come from the primary screen, so the
 * tests follow whatever screen they run on.
 */
#include "TestEnvironment.h"

#include "DockableWidget.h"
#include "HotkeyManager.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class TestDockablePersistence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void maximisedUndockedRoundTrip();
    void undockedSavesItsGeometryTwice();
    void attributes_data();
    void attributes();
    void unknownNestedElementIsSkipped();
    void dockedOnRemovedScreenDocksAtTheSameEdge_data();
    void dockedOnRemovedScreenDocksAtTheSameEdge();
    void dockedFrameFollowsGrownScreen();
    void showHotkeyRoundTripRebindsGlobally();
    void settingsWithoutModeChangeNothing();
    void settingsRoundTripOfMaximisedDockedFrame();

private:
    // Makes a frameless top-level widget at geometry, shows it unless show is false, and keeps it
    // for cleanup to delete.
    QWidget* window(const QRect& geometry, bool show = true);
    QList<QWidget*> windows;
};

namespace {

// Geometry of the primary screen, the one expected docked, shown and maximised rectangles are
// computed from.
QRect screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Returns the frame's saved XML inside a Window element, the same element restored() expects
// first.
QString saved(DockableWidget& frame)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("Window"));
    frame.save(writer);
    writer.writeEndElement();
    return xml;
}

// Restores from `xml`, whose first element is the frame's enclosing element;
// `next` receives the name of the first element after it.
bool restored(DockableWidget& frame, const QString& xml, QString* next = nullptr)
{
    // Settings and Next surround the frame's element: the two readNextStartElement calls step into
    // Settings and onto the frame's element, where restore starts, and Next shows whether restore
    // stopped at the end of that element.
    QXmlStreamReader reader(QStringLiteral("<Settings>") + xml + QStringLiteral("<Next/></Settings>"));
    reader.readNextStartElement();
    reader.readNextStartElement();
    const bool result = frame.restore(reader);
    if (next) {
        *next = reader.isEndElement() ? reader.name().toString() + QStringLiteral(" closed") : QString();
        // For a restore that consumed exactly its element, next reads "Window closed, then Next".
        if (reader.readNextStartElement())
            *next += QStringLiteral(", then ") + reader.name().toString();
    }
    return result;
}

// Looks through the top-level Window element, skipping each child whose name does not match, so
// only Window and its direct children are searched; returns empty attributes when none matches.
QXmlStreamAttributes attributesOf(const QString& xml, const QString& element)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == element)
            return reader.attributes();
        if (reader.name() != QLatin1String("Window"))
            reader.skipCurrentElement();
    }
    return {};
}

QRect rectOf(const QString& xml, const QString& element)
{
    // A missing element or attribute reads as 0, so an absent rectangle compares as QRect(0, 0, 0,
    // 0).
    const QXmlStreamAttributes a = attributesOf(xml, element);
    return QRect(a.value(QStringLiteral("x")).toInt(), a.value(QStringLiteral("y")).toInt(),
                 a.value(QStringLiteral("width")).toInt(), a.value(QStringLiteral("height")).toInt());
}

} // namespace

void TestDockablePersistence::initTestCase()
{
    // Global setup runs once, before any frame is built.
    TestEnvironment::instance()->initializeGlobals();
}

void TestDockablePersistence::cleanup()
{
    qDeleteAll(windows);
    windows.clear();
    // Clears global hotkey bindings, so isBound checks in one test do not see bindings left by
    // another.
    HotkeyManager::clear();
}

QWidget* TestDockablePersistence::window(const QRect& geometry, bool show)
{
    // Frameless, as the skinned cabinet windows are.
    auto* widget = new QWidget(nullptr, Qt::FramelessWindowHint);
    widget->setGeometry(geometry);
    if (show)
        widget->show();
    windows.append(widget);
    return widget;
}

void TestDockablePersistence::maximisedUndockedRoundTrip()
{
    // The frame is made over a 400 x 300 window at (100, 100) and then maximised.
    auto* frame = new DockableWidget(window(QRect(100, 100, 400, 300)), 0);
    frame->showMaximized();
    const QString xml = saved(*frame);
    QCOMPARE(attributesOf(xml, QStringLiteral("Attributes")).value(QStringLiteral("maximized")), QLatin1String("1"));
    // Saving while maximised still records the normal geometry as the Undocked rectangle.
    QCOMPARE(rectOf(xml, QStringLiteral("Undocked")), QRect(100, 100, 400, 300));

    // The copy starts from a small hidden widget, so any geometry it has afterwards comes from the
    // XML.
    QWidget* widget = window(QRect(0, 0, 50, 50), false);
    DockableWidget copy(widget, 0);
    QString next;
    QVERIFY(restored(copy, xml, &next));
    QCOMPARE(next, QStringLiteral("Window closed, then Next"));
    QVERIFY(copy.isMaximized());
    // Restoring the maximised flag gives the widget the full primary screen geometry.
    QCOMPARE(widget->geometry(), screen());
    QVERIFY(!widget->isVisible()); // its owner shows it
    copy.showNormal();
    // Leaving the maximised state returns the widget to the saved Undocked rectangle.
    QCOMPARE(widget->geometry(), QRect(100, 100, 400, 300));
}

void TestDockablePersistence::undockedSavesItsGeometryTwice()
{
    QWidget* widget = window(QRect(100, 100, 400, 300));
    DockableWidget frame(widget, 0);
    // Geometry changed after the frame was built is what save writes, under both Shown and
    // Undocked.
    widget->setGeometry(120, 90, 350, 250);
    const QString xml = saved(frame);
    QCOMPARE(rectOf(xml, QStringLiteral("Shown")), QRect(120, 90, 350, 250));
    QCOMPARE(rectOf(xml, QStringLiteral("Undocked")), QRect(120, 90, 350, 250));
    QCOMPARE(attributesOf(xml, QStringLiteral("Attributes")).value(QStringLiteral("mode")), QLatin1String("0"));
}

void TestDockablePersistence::attributes_data()
{
    QTest::addColumn<QString>("xml");
    // Expected values after restore; result is what restore returns.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<int>("autoHideDelay");
    QTest::addColumn<int>("showDelay");
    QTest::addColumn<int>("visibleSize");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("result");
    // Lower bounds that zero, negative or unreadable delays and durations are raised to.
    const int minDelay = DockableWidget::minimumAutoHideDelay;
    const int minDuration = DockableWidget::minimumSlideDuration;
    // The rows after "only mode 2" include this Undocked rectangle, so the frame can be placed and
    // restore returns true.
    const QString undocked = QStringLiteral("<Undocked x='50' y='60' width='200' height='100'/>");

    // No rectangle: cannot be placed from the file.
    QTest::newRow("only mode 2") << "<Window><Attributes mode='2'/></Window>" << 2 << false << minDelay << 0 << 0
                                 << minDuration << false;
    // A delay and a duration of 0 are raised to their minimums, while autohide is still read.
    QTest::newRow("zero delay and duration")
        << QStringLiteral("<Window><Attributes autohide='1' autohidedelay='0' animduration='0'/>") + undocked
            + QStringLiteral("</Window>")
        << 0 << true << minDelay << 0 << 0 << minDuration << true;
    QTest::newRow("full") << QStringLiteral(
                                 "<Window><Attributes mode='0' autohide='1' autohidedelay='3000' showdelay='250' "
                                 "animduration='800' visiblesize='4'/>")
            + undocked + QStringLiteral("</Window>")
                          << 0 << true << 3000 << 250 << 4 << 800 << true;
    // Mode 9 falls back to 0, a negative visiblesize and a non-numeric showdelay become 0, and an
    // autohidedelay of -1 becomes the minimum.
    QTest::newRow("bad values") << QStringLiteral("<Window><Attributes mode='9' visiblesize='-5' showdelay='soon' "
                                                  "autohidedelay='-1'/>")
            + undocked + QStringLiteral("</Window>")
                                << 0 << false << minDelay << 0 << 0 << minDuration << true;
    // Numbers at the ends of int are bounded before any arithmetic on them.
    const QString extremeRects = QStringLiteral(
        "<Shown x='2147483647' y='2147483647' width='16777215' height='16777215'/>"
        "<Docked x='-2147483648' y='2147483647' width='2147483647' height='16777215'/>"
        "<Undocked x='2147483647' y='-2147483648' width='16777215' height='16777215'/>");
    // Values at the int maximum are capped: delays and duration at maximumDelay, visiblesize at
    // QWIDGETSIZE_MAX.
    QTest::newRow("extreme numbers, undocked")
        << QStringLiteral("<Window><Attributes mode='0' autohide='1' autohidedelay='2147483647' showdelay='2147483647' "
                          "animduration='2147483647' visiblesize='2147483647'/>")
            + extremeRects + QStringLiteral("</Window>")
        << 0 << true << DockableWidget::maximumDelay << DockableWidget::maximumDelay << QWIDGETSIZE_MAX
        << DockableWidget::maximumDelay << true;
    // Values at the int minimum drop to the minimums or 0, while mode 3 is kept.
    QTest::newRow("extreme numbers, docked")
        << QStringLiteral("<Window><Attributes mode='3' autohidedelay='-2147483648' showdelay='-2147483648' "
                          "animduration='-2147483648' visiblesize='-2147483648'/>")
            + extremeRects + QStringLiteral("</Window>")
        << 3 << false << minDelay << 0 << 0 << minDuration << true;
    // An Undocked rectangle with zero width and negative height is ignored, so there is no
    // rectangle and restore returns false.
    QTest::newRow("empty sizes skipped")
        << "<Window><Attributes/><Undocked x='5' y='5' width='0' height='-3'/></Window>" << 0 << false << minDelay
        << 0 << 0 << minDuration << false;
}

void TestDockablePersistence::attributes()
{
    QFETCH(QString, xml);
    QWidget* widget = window(QRect(100, 100, 400, 300), false);
    DockableWidget frame(widget, 0);
    const bool result = restored(frame, xml);
    // Each QTEST compares against the column of the same name in the current row.
    QTEST(int(frame.mode()), "mode");
    QTEST(frame.isAutoHide(), "autoHide");
    QTEST(frame.autoHideDelay(), "autoHideDelay");
    QTEST(frame.showDelay(), "showDelay");
    QTEST(frame.visibleSize(), "visibleSize");
    QTEST(frame.animationDuration(), "duration");
    QTEST(result, "result");
    // In every row the frame ends unmaximised and the widget has a valid geometry, whatever the
    // rectangles held.
    QVERIFY(!frame.isMaximized());
    QVERIFY(widget->geometry().isValid());
}

void TestDockablePersistence::unknownNestedElementIsSkipped()
{
    QWidget* widget = window(QRect(100, 100, 400, 300), false);
    DockableWidget frame(widget, 0);
    QString next;
    // The Window nested inside Extra carries mode 3; the expected Undocked mode shows that it was
    // skipped together with Deep and Deeper, while the elements after Extra were still read.
    QVERIFY(restored(
        frame,
        QStringLiteral("<Window><Extra a='1'><Window><Attributes mode='3'/></Window><Deep><Deeper/></Deep></Extra>"
                       "<Attributes autohide='1' autohidedelay='3000'/>"
                       "<Undocked x='50' y='60' width='200' height='100'/><Hotkeys hide='Ctrl+H' mouse='1'/></Window>"),
        &next));
    // Skipping the nested elements must not end the read early; the reader still stops at the
    // outer Window's end.
    QCOMPARE(next, QStringLiteral("Window closed, then Next"));
    QCOMPARE(frame.mode(), DockableWidget::Undocked);
    QCOMPARE(frame.autoHideDelay(), 3000);
    QCOMPARE(widget->geometry(), QRect(50, 60, 200, 100));
    // The Hotkeys element gives the hide hotkey and, through mouse='1', showing by mouse.
    QCOMPARE(frame.hideHotkey(), QKeySequence(QStringLiteral("Ctrl+H")));
    QVERIFY(frame.showsByMouse());
}

void TestDockablePersistence::dockedOnRemovedScreenDocksAtTheSameEdge_data()
{
    // Saved docked on a screen far right of the one there is, or on this one when it was
    // larger; nothing left inside.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("docked");
    const QRect there = screen();
    // The stored rectangle lies 4000 pixels past the right edge of the current screen.
    const QRect far(there.right() + 4000, 100, 300, 200);
    // Left keeps y 100 and moves the frame to just left of the screen's left edge.
    QTest::newRow("left") << int(DockableWidget::DockedLeft) << far << QRect(there.left() - 300, 100, 300, 200);
    // Along the edge it comes as far as the screen that exists.
    QTest::newRow("top") << int(DockableWidget::DockedTop) << far
                         << QRect(there.right() - 299, there.top() - 200, 300, 200);
    // Right puts the frame at right() + 1, just beyond the right edge; top and bottom instead pull
    // x back until the right end meets the screen's right edge. For a screen with right() 1919
    // that is x 1620, covering 1620 to 1919.
    QTest::newRow("right") << int(DockableWidget::DockedRight) << far << QRect(there.right() + 1, 100, 300, 200);
    QTest::newRow("bottom") << int(DockableWidget::DockedBottom) << far
                            << QRect(there.right() - 299, there.bottom() + 1, 300, 200);
    // At its edge of this screen, but beyond its end or longer than it since it shrank:
    // wholly along the edge.
    QTest::newRow("shrunk: right, beyond the bottom end")
        << int(DockableWidget::DockedRight) << QRect(there.right() + 1, there.bottom() - 99, 300, 200)
        << QRect(there.right() + 1, there.bottom() - 199, 300, 200);
    // A height 100 pixels over the screen's is cut to the screen's height, starting at its top.
    QTest::newRow("shrunk: left, longer than the screen")
        << int(DockableWidget::DockedLeft) << QRect(there.left() - 300, there.top() + 50, 300, there.height() + 100)
        << QRect(there.left() - 300, there.top(), 300, there.height());
    // At right() - 99 the frame would overhang by 200 pixels, so it moves left to right() - 299.
    QTest::newRow("shrunk: top, beyond the right end")
        << int(DockableWidget::DockedTop) << QRect(there.right() - 99, there.top() - 200, 300, 200)
        << QRect(there.right() - 299, there.top() - 200, 300, 200);
}

void TestDockablePersistence::dockedOnRemovedScreenDocksAtTheSameEdge()
{
    QFETCH(int, mode);
    QFETCH(QRect, stored);
    QFETCH(QRect, docked);
    QWidget* widget = window(QRect(10, 10, 50, 50), false);
    DockableWidget frame(widget, 0);
    // Formats an element named name with the rectangle's x, y, width and height attributes.
    const auto rect = [](const char* name, const QRect& r) {
        return QStringLiteral("<%1 x='%2' y='%3' width='%4' height='%5'/>")
            .arg(QLatin1String(name))
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    // Shown lies 300 pixels right of Docked; the test only expects it to end up inside the screen.
    const QString xml = QStringLiteral("<Window><Attributes mode='%1' autohide='1' autohidedelay='2000' "
                                       "animduration='600'/>")
                            .arg(mode)
                        + rect("Docked", stored) + rect("Shown", stored.translated(300, 0))
                        + QStringLiteral("<Undocked x='100' y='120' width='300' height='200'/></Window>");
    QVERIFY(restored(frame, xml));
    QCOMPARE(int(frame.mode()), mode);
    // With autohide on, the frame restores hidden at its docked place, and the widget is moved
    // there but not shown.
    QCOMPARE(frame.state(), DockableWidget::Hidden);
    QCOMPARE(frame.dockedRect(), docked);
    QVERIFY(screen().contains(frame.shownRect()));
    QCOMPARE(widget->geometry(), docked);
    QVERIFY(!widget->isVisible());
    // What the file keeps of the frame but its place stays: the edge and the floating place.
    const QString again = saved(frame);
    QCOMPARE(attributesOf(again, QStringLiteral("Attributes")).value(QStringLiteral("mode")).toInt(), mode);
    // The Undocked rectangle is written back unchanged.
    QCOMPARE(rectOf(again, QStringLiteral("Undocked")), QRect(100, 120, 300, 200));
}

void TestDockablePersistence::dockedFrameFollowsGrownScreen()
{
    // Saved at the right edge of a narrower screen.
    const int oldRight = screen().right() - 200;
    QWidget* widget = window(QRect(10, 10, 50, 50), false);
    DockableWidget frame(widget, 0);
    // Docked sits just past the narrower screen's right edge and Shown 300 pixels to its left;
    // with right() 1919, oldRight is 1719, so x is 1720 and 1420.
    const QString xml = QStringLiteral("<Window><Attributes mode='3' autohide='1' autohidedelay='2000' "
                                       "animduration='600'/>"
                                       "<Docked x='%1' y='100' width='300' height='200'/>"
                                       "<Shown x='%2' y='100' width='300' height='200'/></Window>")
                            .arg(oldRight + 1)
                            .arg(oldRight - 299);
    QVERIFY(restored(frame, xml));
    QCOMPARE(frame.mode(), DockableWidget::DockedRight);
    QCOMPARE(frame.state(), DockableWidget::Hidden);
    // Both rectangles follow the current right edge: 1920 docked and 1620 shown for right() 1919,
    // with y and size unchanged.
    QCOMPARE(frame.dockedRect(), QRect(screen().right() + 1, 100, 300, 200));
    QCOMPARE(frame.shownRect(), QRect(screen().right() - 299, 100, 300, 200));
    QCOMPARE(widget->geometry(), frame.dockedRect());
    QVERIFY(!widget->isVisible());
}

void TestDockablePersistence::showHotkeyRoundTripRebindsGlobally()
{
    // Binding this sequence through setShowHotkey registers it with HotkeyManager.
    const QKeySequence sequence(Qt::CTRL | Qt::ALT | Qt::Key_V);
    QWidget* first = window(QRect(100, 100, 400, 300));
    auto* frame = new DockableWidget(first, 0);
    frame->setShowHotkey(sequence);
    frame->setShowModifiers(Qt::ShiftModifier);
    const QString xml = saved(*frame);
    const QXmlStreamAttributes hotkeys = attributesOf(xml, QStringLiteral("Hotkeys"));
    QCOMPARE(hotkeys.value(QStringLiteral("show")), QLatin1String("Ctrl+Alt+V"));
    // The modifiers are saved as the integer value of Qt::ShiftModifier, 0x02000000.
    QCOMPARE(hotkeys.value(QStringLiteral("modifiers")), QLatin1String("33554432"));
    // Deleting the frame releases its binding, so the restore below is what binds the sequence
    // again.
    delete frame;
    QVERIFY(!HotkeyManager::isBound(sequence));

    DockableWidget copy(window(QRect(0, 0, 50, 50), false), 0);
    QVERIFY(restored(copy, xml));
    QCOMPARE(copy.showHotkey(), sequence);
    QCOMPARE(copy.showModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    QVERIFY(HotkeyManager::isBound(sequence));
    // A second restore replaces the binding instead of leaving the old one behind.
    QVERIFY(!restored(copy, QStringLiteral("<Window/>")));
    QVERIFY(!HotkeyManager::isBound(sequence));
}

void TestDockablePersistence::settingsWithoutModeChangeNothing()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("frame.ini")), QSettings::IniFormat);
    // The file holds a ShownRect but no mode.
    settings.setValue(QStringLiteral("ShownRect"), QRect(1, 2, 3, 4));
    QWidget* widget = window(QRect(100, 100, 400, 300));
    DockableWidget frame(widget, 0);
    frame.setMode(DockableWidget::DockedTop);
    const QRect before = widget->geometry();
    // Without a mode restore returns false and leaves mode, state, geometry and visibility as they
    // were.
    QVERIFY(!frame.restore(settings));
    QCOMPARE(frame.mode(), DockableWidget::DockedTop);
    QCOMPARE(frame.state(), DockableWidget::Shown);
    QCOMPARE(widget->geometry(), before);
    QVERIFY(widget->isVisible());
}

void TestDockablePersistence::settingsRoundTripOfMaximisedDockedFrame()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("frame.ini")), QSettings::IniFormat);
    QWidget* widget = window(QRect(100, 100, 300, 200));
    auto* frame = new DockableWidget(widget, 0);
    frame->setMode(DockableWidget::DockedLeft);
    frame->setShowDelay(300);
    frame->setHideHotkey(QKeySequence(QStringLiteral("Ctrl+H")));
    frame->showMaximized();
    // The frame is saved into a Frame group and synced, so reread reads the file from disk rather
    // than settings' cache.
    settings.beginGroup(QStringLiteral("Frame"));
    frame->save(settings);
    settings.endGroup();
    settings.sync();

    QSettings reread(dir.filePath(QStringLiteral("frame.ini")), QSettings::IniFormat);
    reread.beginGroup(QStringLiteral("Frame"));
    QWidget* other = window(QRect(0, 0, 50, 50), false);
    DockableWidget copy(other, 0);
    QVERIFY(copy.restore(reread));
    QCOMPARE(copy.mode(), DockableWidget::DockedLeft);
    QCOMPARE(copy.showDelay(), 300);
    QCOMPARE(copy.hideHotkey(), QKeySequence(QStringLiteral("Ctrl+H")));
    QVERIFY(copy.isMaximized());
    // The maximised copy's frame geometry has the size of the primary screen.
    QCOMPARE(other->frameGeometry().size(), screen().size());

    copy.show();
    // The frame reaches Shown only after show() has taken effect, so QTRY polls until it does.
    QTRY_COMPARE(copy.state(), DockableWidget::Shown);
    copy.showNormal();
    // Leaving the maximised state gives the rectangle the test expects: the saved size and y, at x
    // 0.
    QCOMPARE(other->frameGeometry(), QRect(0, 100, 300, 200));
}

VORENDA_TEST_MAIN(TestDockablePersistence)
#include "tst_dockablepersistence.moc"
