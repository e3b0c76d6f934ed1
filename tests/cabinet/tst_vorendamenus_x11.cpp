#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include "CabinetTestFixtures.h"
#include "DockableWidget.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// A window of another program that takes drops and keeps what they carried.
class DropTarget : public QWidget {
public:
    DropTarget()
    {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("Drop Target"));
    }

    QStringList formats;
    QByteArray uriList;

    // Set once a drag over the window was taken: the dragging program has been told so.
    bool draggedOver = false;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        event->acceptProposedAction();
        draggedOver = true;
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        event->acceptProposedAction();
        draggedOver = true;
    }
    void dropEvent(QDropEvent* event) override
    {
        formats = event->mimeData()->formats();
        uriList = event->mimeData()->data(QStringLiteral("text/uri-list"));
        event->acceptProposedAction();
    }
};

} // namespace

// The real program on a real X server, driven as a user drives it: its menus run
// commands, and its items reach other programs by dragging and copying.
class TestVorendaMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void menusMakeACategoryAndMoveItemsIntoIt();
    void itemMenuRemovesTheItem();
    void dragOutDeliversTheFilePath();
    void copyPutsTheFilePathOnTheClipboard();
    void menuBarMenusOpenUnderTheirButtons();

private:
    // Starts the program and waits for its first cabinet; the quick-start panel is put away.
    bool startCabinet();
    // Pastes the files into the cabinet; the area the new items took, empty when none came.
    QRect pasteFiles(const QStringList& paths);
    // Where the menu-bar button `index` (0 Cabinet ... 5 Help) of the cabinet is on the
    // screen; null when the menu bar cannot be found.
    QPoint menuButton(int index) const;
    QString newFile(const QString& name);
    // Moves or presses the pointer as xdotool's `arguments` say. The X server hands the
    // program these and the keys in the order they were made.
    static bool pointer(const QStringList& arguments) { return RunningVorenda::xdotool(arguments); }

    RunningVorenda vorenda;
    TextProbe probe;
    QTemporaryDir files;
    QString cabinet;
    QRect geometry;
};

void TestVorendaMenus::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    QVERIFY(vorenda.configure());
}

void TestVorendaMenus::cleanup()
{
    // Each test starts on an empty store, where the program makes its first cabinet.
    vorenda.resetToFirstStart();
    vorenda.useTextProbe(nullptr);
}

QString TestVorendaMenus::newFile(const QString& name)
{
    QFile file(files.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("notes\n");
    return file.fileName();
}

bool TestVorendaMenus::startCabinet()
{
    vorenda.useTextProbe(&probe);
    if (!vorenda.start())
        return false;
    cabinet = RunningVorenda::waitForCabinet();
    if (cabinet.isEmpty())
        return false;
    if (!RunningVorenda::dismissFirstRunWindows())
        return false;
    // Settled once the program has counted the empty cabinet on its bar and places the
    // window where the X server has it.
    const QString counts = QStringLiteral("0 Categories, 0 Items");
    const bool settled = QTest::qWaitFor(
        [&] {
            geometry = RunningVorenda::windowGeometry(cabinet);
            const TextProbe::Window shown = probe.window(QString(), counts);
            return !shown.isNull() && shown.rect() == geometry;
        },
        30000);
    if (!settled)
        qWarning("the cabinet did not settle at %d,%d %dx%d", geometry.x(), geometry.y(), geometry.width(),
                 geometry.height());
    return settled && geometry.width() > 100 && geometry.height() > 100;
}

QRect TestVorendaMenus::pasteFiles(const QStringList& paths)
{
    const QImage before = RunningVorenda::grabScreen(geometry);
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    if (!vorenda.holdOnClipboard(urls) || !RunningVorenda::pasteInto(cabinet))
        return QRect();
    return vorenda.waitForNewItems(geometry, before);
}

QPoint TestVorendaMenus::menuButton(int index) const
{
    // The menu bar is the first row under the top with six light words on the dark
    // wood, each the label of one button.
    const QImage image = RunningVorenda::grabScreen(geometry);
    for (int y = 8; y < qMin(image.height(), 240); ++y) {
        QList<QPair<int, int>> words;
        int lastLight = -100;
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)).lightness() < 170)
                continue;
            if (x - lastLight > 12)
                words.append({x, x});
            words.last().second = x;
            lastLight = x;
        }
        // No word of the bar is as wide as the search box on the row above.
        bool labels = words.size() == 6;
        for (const QPair<int, int>& word : qAsConst(words))
            labels = labels && word.second - word.first > 8 && word.second - word.first < 110;
        if (labels)
            return geometry.topLeft() + QPoint((words.at(index).first + words.at(index).second) / 2, y);
    }
    return QPoint();
}

// "New Category" of the cabinet's context menu and "Move To" of its Items menu both run
// through the command dispatcher; the data file saved on the way out has the result.
void TestVorendaMenus::menusMakeACategoryAndMoveItemsIntoIt()
{
    const QStringList paths{newFile(QStringLiteral("first.txt")), newFile(QStringLiteral("second.txt"))};
    QVERIFY(startCabinet());
    QVERIFY(!pasteFiles(paths).isEmpty());

    // Free space below the items: the cabinet menu; its fourth entry is "New Category".
    const QPoint free(geometry.center().x(), geometry.y() + geometry.height() * 3 / 4);
    QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(free.x()), QString::number(free.y())}));
    QVERIFY(pointer({QStringLiteral("click"), QStringLiteral("3")}));
    QVERIFY(RunningVorenda::waitForMenus(1));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                  QStringLiteral("Return")}));
    // The new category's name is being edited from when it is made; it is saved a
    // while later.
    QTRY_COMPARE_WITH_TIMEOUT(RunningVorenda::attributeValues(vorenda.dataFile(vorenda.listedIds().value(0)),
                                                              QStringLiteral("Category"), QStringLiteral("name")),
                              QStringList{QStringLiteral("Category")}, 30000);
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("Docs")}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return"), QStringLiteral("ctrl+a")}));

    // Items menu, last entry "Move To", its second entry "Docs", and there "(here)".
    const QPoint items = menuButton(2);
    QVERIFY(!items.isNull());
    QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(items.x()), QString::number(items.y())}));
    QVERIFY(pointer({QStringLiteral("click"), QStringLiteral("1")}));
    // Input is handled in the order it was sent: with this menu open, the name and the
    // selection above were taken.
    QVERIFY(RunningVorenda::waitForMenus(1));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Up"), QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Right"),
                  QStringLiteral("Return")}));
    // The move is saved a while later.
    const auto inDocs = [&] {
        const QList<RunningVorenda::SavedItem> items = vorenda.savedItems();
        return items.size() == 2
            && std::all_of(items.cbegin(), items.cend(), [](const RunningVorenda::SavedItem& item) {
                   return item.category == QStringLiteral("Docs");
               });
    };
    QVERIFY(QTest::qWaitFor(inDocs, 30000));

    QVERIFY(vorenda.terminate());
    const QList<RunningVorenda::SavedItem> saved = vorenda.savedItems();
    QCOMPARE(saved.size(), 2);
    for (const RunningVorenda::SavedItem& item : saved) {
        QCOMPARE(item.category, QStringLiteral("Docs"));
        QVERIFY(paths.contains(item.target));
    }
}

void TestVorendaMenus::itemMenuRemovesTheItem()
{
    const QString path = newFile(QStringLiteral("going.txt"));
    QVERIFY(startCabinet());
    const QRect item = pasteFiles({path});
    QVERIFY(!item.isEmpty());

    // The question is a window of its own over the cabinet. Return keeps the item, so
    // the item's menu comes up again; with the focus moved from the list past Cancel to
    // Remove, Return removes it.
    for (const QStringList& answer : {QStringList{QStringLiteral("Return")},
                                      QStringList{QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Return")}}) {
        // The item's menu: Open, Show in File Manager, Toggle Name, Rename, Properties..., Remove.
        // The last round's menu is gone before this one is asked for; the keys go to the
        // menu once it shows.
        const QString popup = QStringLiteral("PopupMenu");
        const QString rename = QStringLiteral("Rename\tF2");
        QVERIFY(QTest::qWaitFor([&] { return probe.window(popup, rename).isNull(); }, 10000));
        QVERIFY(pointer(
            {QStringLiteral("mousemove"), QString::number(item.center().x()), QString::number(item.center().y())}));
        QVERIFY(pointer({QStringLiteral("click"), QStringLiteral("3")}));
        QVERIFY(!probe.waitForWindow(popup, rename).isNull());
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                           QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                           QStringLiteral("Return")}));
        QStringList windows;
        QVERIFY(QTest::qWaitFor([&] { return (windows = RunningVorenda::cabinetWindows()).size() == 2; }, 10000));
        windows.removeAll(cabinet);
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));
        QVERIFY(RunningVorenda::pressKeys(answer));
        QVERIFY(QTest::qWaitFor([&] { return RunningVorenda::cabinetWindows().size() == 1; }, 10000));
        // The program is done with the question once its texts show the cabinet alone.
        QVERIFY(QTest::qWaitFor([&] { return probe.windows().size() == 1; }, 10000));
    }
    // The removal has been handled: the bar counts no item.
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("0 Categories, 0 Items")).isNull());

    QVERIFY(vorenda.terminate());
    QVERIFY(vorenda.savedItems().isEmpty());
    QVERIFY(QFile::exists(path));
}

void TestVorendaMenus::dragOutDeliversTheFilePath()
{
    const QString path = newFile(QStringLiteral("dragged notes.txt"));
    QVERIFY(startCabinet());
    const QRect item = pasteFiles({path});
    QVERIFY(!item.isEmpty());

    DropTarget target;
    target.setGeometry(geometry.right() + 60, geometry.y() + 100, 240, 240);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    const QPoint from = item.center();
    const QPoint to = target.geometry().center();
    QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}));
    QVERIFY(pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 12; ++step) {
        const QPoint at = from + (to - from) * step / 12;
        QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
    }
    // Released once the target has answered the drag over it: a drop the dragging program
    // has not yet been told is welcome would be cancelled.
    QTRY_VERIFY_WITH_TIMEOUT(target.draggedOver, 10000);
    QVERIFY(pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));

    QTRY_VERIFY_WITH_TIMEOUT(!target.formats.isEmpty(), 10000);
    QVERIFY(target.formats.contains(QStringLiteral("text/uri-list")));
    QCOMPARE(QString::fromUtf8(target.uriList).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
             QStringList{QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded())});
}

void TestVorendaMenus::copyPutsTheFilePathOnTheClipboard()
{
    const QString path = newFile(QStringLiteral("copied notes.txt"));
    QVERIFY(startCabinet());
    const QRect item = pasteFiles({path});
    QVERIFY(!item.isEmpty());
    QVERIFY(
        pointer({QStringLiteral("mousemove"), QString::number(item.center().x()), QString::number(item.center().y())}));
    QVERIFY(pointer({QStringLiteral("click"), QStringLiteral("1")}));
    // What the CLIPBOARD offers as `type`, split into lines.
    const auto offered = [](const QString& type) {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard"), QStringLiteral("-t"), type});
        if (!xclip.waitForFinished(10000) || xclip.exitCode() != 0)
            return QStringList{QStringLiteral("<nothing>")};
        return QString::fromUtf8(xclip.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    // The pasted list leaves the CLIPBOARD first, so that only the copy can put it back.
    QVERIFY(vorenda.holdOnClipboard("placeholder", QStringLiteral("text/plain")));
    QTRY_COMPARE_WITH_TIMEOUT(offered(QStringLiteral("text/plain")), QStringList{QStringLiteral("placeholder")}, 30000);
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("ctrl+c")}));
    QTRY_COMPARE_WITH_TIMEOUT(offered(QStringLiteral("text/uri-list")),
                              QStringList{QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded())}, 30000);
}

// Each of the six menu-bar menus opens just under its button, over the cabinet; a
// picture of each is kept for inspection.
void TestVorendaMenus::menuBarMenusOpenUnderTheirButtons()
{
    const QStringList paths{newFile(QStringLiteral("report.txt")), newFile(QStringLiteral("letter.txt"))};
    QVERIFY(startCabinet());
    QVERIFY(!pasteFiles(paths).isEmpty());
    const QStringList names{QStringLiteral("cabinet"), QStringLiteral("categories"),  QStringLiteral("items"),
                            QStringLiteral("view"),    QStringLiteral("personalize"), QStringLiteral("help")};
    // The area the menus open into: the cabinet and some room to its right.
    const QRect shot = geometry.adjusted(-20, -20, 320, 20);
    for (int i = 0; i < names.size(); ++i) {
        const QPoint button = menuButton(i);
        QVERIFY2(!button.isNull(), qPrintable(names.at(i)));
        const QImage closed = RunningVorenda::grabScreen(shot);
        QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y())}));
        QVERIFY(pointer({QStringLiteral("click"), QStringLiteral("1")}));
        QVERIFY2(RunningVorenda::waitForMenus(1), qPrintable(names.at(i)));
        // Just below the button's left part the menu covers the shelves once it is drawn.
        const QPoint below = button - shot.topLeft() + QPoint(0, 40);
        QImage open;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         open = RunningVorenda::grabScreen(shot);
                         return closed.pixel(below) != open.pixel(below);
                     },
                     30000),
                 qPrintable(names.at(i)));
        QVERIFY(RunningVorenda::saveScreenshot(open, QStringLiteral("menubar-%1.png").arg(names.at(i))));
        QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
        QVERIFY2(RunningVorenda::waitForMenus(0), qPrintable(names.at(i)));
    }
    // Escape closed each menu and left the cabinet shown.
    QCOMPARE(RunningVorenda::cabinetWindows(), QStringList{cabinet});
}

VORENDA_TEST_MAIN(TestVorendaMenus)
#include "tst_vorendamenus_x11.moc"
