#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "CategoryHeaderItem.h"
#include "CommandTable.h"
#include "ControllerFixture.h"
#include "DockableWidget.h"
#include "HotkeyWidget.h"
#include "InPlaceEdit.h"
#include "MyThumbnailItem.h"
#include "ShelfParts.h"
#include "StoredStateSave.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "VorendaShelf.h"
#include "WindowManagerRun.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

// Every command of a cabinet's table, run as its menu entry runs it, with whatever window
// it opens answered as a user in a hurry does (every switch flipped, every empty field
// filled, OK): what is on disk once the saves have run, which is what a kill would leave,
// is what an orderly quit leaves. The commands come from the table itself, so a new one is
// tested as soon as it is there.
class TestEveryCommandSavedX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // In three parts, each within a test function's time on a busy machine.
    void cabinetAndItemCommands_data() { addRows(DeleteShelf, HideInfoWithSubcategories); }
    void cabinetAndItemCommands() { runCommand(); }
    void categoryCommands_data() { addRows(ExpandAllCategories, NewCategoryInside); }
    void categoryCommands() { runCommand(); }
    void addingCommands_data() { addRows(AddDesktopItems, CommandTable::size() - 1); }
    void addingCommands() { runCommand(); }
    // What the user changes without a command: the window's size and place, docked or
    // not, and a name typed in place but not yet confirmed.
    void windowAndEditorChanges_data();
    void windowAndEditorChanges();

public slots:
    void onOpenUrl(const QUrl&) {}

private:
    using Files = QMap<QString, QByteArray>;
    static Files storedFiles();
    // The table's commands numbered `first` to `last`.
    static void addRows(int first, int last);
    void runCommand();
    static bool anyWindowOpen();
    static bool settled();
    // Waits until `holds` has held for longer than a posted change takes to start its save.
    static bool holdsForASecond(const std::function<bool()>& holds);
    // The files `quit` holds otherwise than `killed`, each logged with both contents.
    static QStringList changedByTheQuit(const Files& killed, const Files& quit);
    // Answers the innermost window the command opened, once each.
    void answerWindows();
    static void answer(QWidget* window);

    WindowManagerRun windowManager;
    std::unique_ptr<VorendaMain> controller;
    QTimer answering;
    QSet<QWidget*> answered;
};

void TestEveryCommandSavedX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    // Windows take the focus as they do on a desktop.
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    // The browser and the file manager stand outside.
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, this, "onOpenUrl");
    answering.setInterval(50);
    connect(&answering, &QTimer::timeout, this, &TestEveryCommandSavedX11::answerWindows);
}

void TestEveryCommandSavedX11::init()
{
    QFile::remove(VorendaMain::dataFilePath());
    QDir(VorendaGlobal::getDataLocation()).removeRecursively();
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
    answered.clear();
}

void TestEveryCommandSavedX11::cleanup()
{
    answering.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !qobject_cast<VorendaShelf*>(window))
            window->close();
    }
    controller.reset();
    ControllerFixture::deleteShelves();
    ControllerFixture::resetPreferences();
}

TestEveryCommandSavedX11::Files TestEveryCommandSavedX11::storedFiles()
{
    Files files;
    const QString root = VorendaGlobal::getRootLocation();
    const QDir store(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = store.relativeFilePath(it.next());
        // The lock, the log and the pictures' cache are no data of the user's.
        if (relative.startsWith(QLatin1String(".vorenda.lock")) || relative.startsWith(QLatin1String("Cache/"))
            || relative.endsWith(QLatin1String(".log")))
            continue;
        QFile file(it.filePath());
        files.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    QFile settings(QSettings().fileName());
    files.insert(QStringLiteral("(settings)"), settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray());
    return files;
}

bool TestEveryCommandSavedX11::anyWindowOpen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !qobject_cast<VorendaShelf*>(window) && !qobject_cast<QMenu*>(window)
            && window->isWindow() && window->windowType() != Qt::ToolTip)
            return true;
    }
    return false;
}

bool TestEveryCommandSavedX11::settled()
{
    if (anyWindowOpen() || StoredStateSave::instance().isPending())
        return false;
    for (VorendaShelf* shelf : VorendaGlobal::shelves) {
        if (ShelfParts::of(*shelf).dataFile.isSavePending())
            return false;
    }
    return true;
}

bool TestEveryCommandSavedX11::holdsForASecond(const std::function<bool()>& holds)
{
    QElapsedTimer quiet;
    quiet.start();
    return QTest::qWaitFor(
        [&] {
            if (!holds())
                quiet.restart();
            return quiet.elapsed() > 1000;
        },
        60000);
}

QStringList TestEveryCommandSavedX11::changedByTheQuit(const Files& killed, const Files& quit)
{
    QStringList changed;
    for (auto it = quit.cbegin(); it != quit.cend(); ++it) {
        if (killed.value(it.key()) != it.value()) {
            changed << it.key();
            qWarning("%s\nbefore the quit:\n%s\nafter it:\n%s", qPrintable(it.key()), killed.value(it.key()).constData(),
                     it.value().constData());
        }
    }
    return changed;
}

void TestEveryCommandSavedX11::answerWindows()
{
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || qobject_cast<VorendaShelf*>(window) || qobject_cast<QMenu*>(window)
            || window->windowType() == Qt::ToolTip || (modal && window != modal))
            continue;
        if (answered.contains(window)) {
            // Still there after its answer: a field it would not take. Closed unanswered.
            window->close();
            continue;
        }
        answered.insert(window);
        qInfo("answering %s \"%s\"", window->metaObject()->className(), qPrintable(window->windowTitle()));
        answer(window);
        return;
    }
}

void TestEveryCommandSavedX11::answer(QWidget* window)
{
    // A file the user would have to pick: nothing is picked.
    if (auto* files = qobject_cast<QFileDialog*>(window)) {
        files->reject();
        return;
    }
    // An edit in place (a name, a caption) stands as a window of its own: a name is typed.
    if (auto* field = qobject_cast<QLineEdit*>(window)) {
        field->setText(QStringLiteral("Typed"));
        QTest::keyClick(field, Qt::Key_Return);
        return;
    }
    if (auto* field = qobject_cast<QTextEdit*>(window)) {
        field->setPlainText(QStringLiteral("Typed"));
        QTest::keyClick(field, Qt::Key_Return);
        return;
    }
    const QPointer<QWidget> alive(window);
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (!field->isHidden() && field->isEnabled() && !field->isReadOnly() && field->text().isEmpty()
            && !qobject_cast<HotkeyWidget*>(field))
            field->setText(QStringLiteral("Answered"));
    }
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        // A switch may open a window of its own (the kiosk password), answered in turn.
        if (alive && !box->isHidden() && box->isEnabled())
            box->click();
    }
    if (!alive)
        return;
    static const QStringList acceptances{QStringLiteral("OK"), QStringLiteral("Yes"), QStringLiteral("Save"),
                                         QStringLiteral("Remove"), QStringLiteral("Delete")};
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = button->text().remove(QLatin1Char('&'));
        if (alive && button->isVisible() && button->isEnabled()
            && acceptances.contains(text)) {
            button->click();
            return;
        }
    }
    if (!alive)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->accept();
    else
        window->close();
}

void TestEveryCommandSavedX11::addRows(int first, int last)
{
    QTest::addColumn<int>("number");
    for (int number = first; number <= last; ++number) {
        const CommandRow* row = CommandTable::find(number);
        if (row && row->run)
            QTest::newRow(qPrintable(QString::number(number))) << number;
    }
}

void TestEveryCommandSavedX11::runCommand()
{
    QFETCH(int, number);
    controller = std::make_unique<VorendaMain>(nullptr);
    VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
    QVERIFY(shelf);
    fillCabinet(*shelf);
    shelf->show();
    QVERIFY(QTest::qWaitForWindowExposed(shelf));
    // Once everything is saved, what follows is the command's alone.
    controller->save();
    shelf->save();
    QTRY_VERIFY_WITH_TIMEOUT(!StoredStateSave::instance().isPending(), 15000);
    const Files before = storedFiles();

    // A style other than the cabinet's for the commands that take one; the category
    // "Documents" for those that take a category, "Music" as the one a menu was opened on.
    const CommandRow* row = CommandTable::find(number);
    int parameter = 0;
    if (number == ChangeStyle || number == NewShelf) {
        for (auto it = VorendaGlobal::shelfStyles.cbegin(); it != VorendaGlobal::shelfStyles.cend(); ++it) {
            if (it.value().id != shelf->style.id)
                parameter = it.key();
        }
    } else if (number >= PersonalizeGeneral && number <= ShowPreferences) {
        parameter = -1;
    }
    CommandCall call(*shelf, parameter, 2);
    call.items = {shelf->view->getItems(-1).first()};
    answering.start();
    row->run(call);
    // Every window it opened answered, and every save it started run.
    QTRY_VERIFY_WITH_TIMEOUT(!anyWindowOpen(), 30000);
    // Settled: no window and no save waiting.
    QVERIFY(holdsForASecond(settled));
    answering.stop();

    const Files killed = storedFiles();
    controller->quit();
    const Files quit = storedFiles();
    const QStringList lost = changedByTheQuit(killed, quit);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("only the quit wrote ") + lost.join(QStringLiteral(", "))));
    // What the command changed, for a reader of the log: a command that changes nothing
    // stored proves nothing here.
    QStringList changed;
    for (auto it = quit.cbegin(); it != quit.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changed << it.key();
    }
    qInfo("command %d changed %s", number, changed.isEmpty() ? "nothing stored" : qPrintable(changed.join(QStringLiteral(", "))));
}

namespace {

enum WindowChange {
    DockedResized,
    DockedSlid,
    TopDockHeight,
    UndockedMoved,
    ItemNameTyped,
    CategoryNameTyped,
    NameTypedThenCancelled
};

// The editor open in place, a window of its own on X.
QWidget* openEditor()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (qobject_cast<QLineEdit*>(window) || qobject_cast<QTextEdit*>(window)))
            return window;
    }
    return nullptr;
}

} // namespace

void TestEveryCommandSavedX11::windowAndEditorChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("docked left, resized") << int(DockedResized);
    QTest::newRow("docked left, slid along the edge") << int(DockedSlid);
    QTest::newRow("docked top, its height") << int(TopDockHeight);
    QTest::newRow("undocked, moved") << int(UndockedMoved);
    QTest::newRow("item name typed, not confirmed") << int(ItemNameTyped);
    QTest::newRow("category name typed, not confirmed") << int(CategoryNameTyped);
    // Saved as typed, then Escape: the name on disk is the one kept again.
    QTest::newRow("item name typed, saved, then cancelled") << int(NameTypedThenCancelled);
}

void TestEveryCommandSavedX11::windowAndEditorChanges()
{
    QFETCH(int, change);
    controller = std::make_unique<VorendaMain>(nullptr);
    VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
    QVERIFY(shelf);
    fillCabinet(*shelf);
    DockableWidget* frame = shelf->frame;
    if (change == DockedResized || change == DockedSlid)
        frame->setMode(DockableWidget::DockedLeft);
    else if (change == TopDockHeight)
        frame->setMode(DockableWidget::DockedTop);
    shelf->show();
    QVERIFY(QTest::qWaitForWindowExposed(shelf));
    if (frame->mode() != DockableWidget::Undocked) {
        frame->show();
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), DockableWidget::Shown, 15000);
        // Kept in while the test works on it.
        frame->setAutoHide(false);
    }
    const auto saved = [&] {
        return !StoredStateSave::instance().isPending() && !ShelfParts::of(*shelf).dataFile.isSavePending();
    };
    controller->save();
    shelf->save();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 15000);
    const QString cabinet = QStringLiteral("Data/") + shelf->id + QStringLiteral(".dat");
    const Files before = storedFiles();
    QVERIFY(before.contains(cabinet));

    const QRect docked = frame->dockedRect();
    const QRect window = shelf->geometry();
    switch (change) {
    case DockedResized:
        shelf->resize(window.width() + 60, window.height() - 40);
        QTRY_VERIFY_WITH_TIMEOUT(frame->dockedRect().size() != docked.size(), 15000);
        break;
    case DockedSlid:
        shelf->move(window.x(), window.y() + 30);
        QTRY_VERIFY_WITH_TIMEOUT(frame->dockedRect().y() != docked.y(), 15000);
        break;
    case TopDockHeight:
        shelf->resize(window.width(), window.height() - 50);
        QTRY_VERIFY_WITH_TIMEOUT(frame->dockedRect().height() != docked.height(), 15000);
        break;
    case UndockedMoved:
        shelf->move(window.x() + 40, window.y() + 30);
        QTRY_VERIFY_WITH_TIMEOUT(shelf->geometry().topLeft() != window.topLeft(), 15000);
        break;
    case ItemNameTyped:
    case CategoryNameTyped:
    case NameTypedThenCancelled: {
        if (change != CategoryNameTyped) {
            auto* item = qobject_cast<MyThumbnailItem*>(shelf->view->getItems(-1).first());
            QVERIFY(item);
            item->editLabel();
        } else {
            CategoryHeaderItem* header = shelf->view->getCategoryHeader(2);
            QVERIFY(header);
            header->editText();
        }
        QWidget* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = openEditor()) != nullptr, 15000);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Typed"));
        if (change == NameTypedThenCancelled) {
            QTRY_VERIFY_WITH_TIMEOUT(storedFiles().value(cabinet).contains("name=\"Typed\""), 30000);
            QTest::keyClick(editor, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!openEditor(), 15000);
        }
        break;
    }
    default:
        QFAIL("no such change");
    }
    // Every save it started run, and none started again; an editor stays open.
    QVERIFY(holdsForASecond(saved));
    if (change == ItemNameTyped || change == CategoryNameTyped)
        QVERIFY2(openEditor(), "the save closed the editor");

    const Files killed = storedFiles();
    // The orderly quit: a name typed in place is kept, as Return keeps it.
    InPlaceEdit::commitOpenEdits();
    controller->quit();
    const Files quit = storedFiles();
    const QStringList lost = changedByTheQuit(killed, quit);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("only the quit wrote ") + lost.join(QStringLiteral(", "))));
    if (change != NameTypedThenCancelled)
        QVERIFY2(quit.value(cabinet) != before.value(cabinet), "the change did not reach the cabinet's file");
    if (change == ItemNameTyped || change == CategoryNameTyped)
        QVERIFY(killed.value(cabinet).contains("name=\"Typed\""));
    if (change == NameTypedThenCancelled)
        QVERIFY(!killed.value(cabinet).contains("name=\"Typed\""));
}

VORENDA_TEST_MAIN(TestEveryCommandSavedX11)

#include "tst_everycommandsaved_x11.moc"
