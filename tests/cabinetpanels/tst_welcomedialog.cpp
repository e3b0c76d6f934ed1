/*
 * Tests the first-run wizard by driving its modal exec() from inside its own event loop. Each test
 * calls run(), which hands a QuestionDriver a lambda that reports the wizard only while it is
 * visible and waiting; the test's step then clicks buttons or presses keys. init rebuilds a
 * desktop folder with three entries and a set of menu entries before each test, and cleanup drops
 * them with the help window. contents() turns a cabinet into sorted "name@category" lines, so
 * results compare regardless of insertion order. initTestCase must run first, because the wizard's
 * style list reads VorendaGlobal::shelfStyles.
 */
#include "MenuEntries.h"
#include "QuestionDriver.h"
#include "TestEnvironment.h"

#include "CategoryHeaderItem.h"
#include "HelpWidget.h"
#include "MyThumbnailItem.h"
#include "RecurseDirThread.h"
#include "ShelfDataFile.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "WelcomeDialog.h"

#include <QStandardPaths>

#include <functional>
#include <memory>

namespace {

// The wizard with its protected parts in reach.
class Wizard : public WelcomeDialog
{
public:
    using WelcomeDialog::setThumbnail;
};

// Creates missing parent folders first, so nested paths such as "Projects/plan.txt" work. With the
// default bytes the file is empty; if opening fails, nothing is written and nothing is reported.
void writeFile(const QString& path, const QByteArray& bytes = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

// The first-run wizard: what it adds from the desktop and the application menus, the
// counts it shows, the styles it offers, and its keys.
class TestWelcomeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stylesListedOnceWithTheLaterKey();
    void withoutCabinetCountsWhatItFinds();
    void statusLabelsSpanTheirRows();
    void fillsTheCabinet();
    void styleChoiceRestylesTheCabinet();
    void keys();
    void escapeFinishes_data();
    void escapeFinishes();
    void titleBarCloseStopsWithoutTheGuide();
    void abortStopsTheWalk();
    void deletedCabinetIsLeftAlone();
    void thumbnails();

private:
    // Runs the wizard for `cabinet`; `step` plays the user once it waits.
    int run(WelcomeDialog& wizard, VorendaShelf* cabinet, const std::function<void(WelcomeDialog*)>& step);
    // Polls for up to 20000 ms until operation() reaches 3 or more, the value these tests treat as
    // the walk being over. Returns false on timeout, which the callers turn into a failed QVERIFY.
    static bool waitUntilDone(WelcomeDialog* wizard);
    static QStringList contents(const VorendaShelf& shelf);
    std::unique_ptr<VorendaShelf> newCabinet();

    // Rebuilt by init before every test, so tests may add files to it freely.
    QString desktop;
    std::unique_ptr<MenuEntries> menus;
};

void TestWelcomeDialog::initTestCase()
{
    // Globals are set up before load, and both happen before any test builds a wizard or a cabinet
    // that reads the shelf styles.
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestWelcomeDialog::init()
{
    desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Wiping the folder leaves exactly notes.txt, budget.ods and the Projects folder, three
    // top-level entries, which is the "3 items added" every test expects. abortStopsTheWalk adds
    // 300 more on top.
    QDir(desktop).removeRecursively();
    writeFile(desktop + QStringLiteral("/notes.txt"));
    writeFile(desktop + QStringLiteral("/budget.ods"));
    writeFile(desktop + QStringLiteral("/Projects/plan.txt"));

    // The menus' programs: the user's own entries and the system's.
    menus = std::make_unique<MenuEntries>();
    // Two files share the name editor.desktop, one marked as the user's own. Of all these entries,
    // only Viewer, Sheet, My Editor and Calculator appear in fillsTheCabinet's expectation, which
    // gives the count of 4. The system editor, the NoDisplay handler, the Link and the cache file
    // are left out.
    QVERIFY(menus->add(QStringLiteral("editor.desktop"), "Type=Application\nName=My Editor\nCategories=Utility;\n", true));
    QVERIFY(menus->add(QStringLiteral("editor.desktop"), "Type=Application\nName=System Editor\nCategories=Graphics;\n"));
    QVERIFY(menus->add(QStringLiteral("viewer.desktop"), "Type=Application\nName=Viewer\nCategories=Graphics;\n"));
    QVERIFY(menus->add(QStringLiteral("handler.desktop"), "Type=Application\nName=Handler\nNoDisplay=true\n"));
    QVERIFY(menus->add(QStringLiteral("site.desktop"), "Type=Link\nName=Site\nURL=https://example.org\n"));
    QVERIFY(menus->add(QStringLiteral("office/sheet.desktop"), "Type=Application\nName=Sheet\nCategories=Office;\n"));
    QVERIFY(menus->add(QStringLiteral("tools/calc.desktop"), "Type=Application\nName=Calculator\nCategories=Utility;\n"));
    QVERIFY(menus->addOther(QStringLiteral("mimeinfo.cache")));
}

void TestWelcomeDialog::cleanup()
{
    // HelpWidget::instance() is deleted so that the next test's HelpWidget::visible() check starts
    // with no guide window.
    menus.reset();
    delete HelpWidget::instance();
}

int TestWelcomeDialog::run(WelcomeDialog& wizard, VorendaShelf* cabinet,
                           const std::function<void(WelcomeDialog*)>& step)
{
    // The first lambda returns the wizard only while it is shown and waiting, so the step never
    // acts on a hidden or busy dialog. The cast in the second lambda is sound only because the
    // first lambda never yields another widget.
    QuestionDriver driver([&wizard]() -> QWidget* { return wizard.isVisible() && wizard.isWaiting() ? &wizard : nullptr; },
                          [&step](QWidget* window) { step(static_cast<WelcomeDialog*>(window)); }, 20000);
    // exec blocks until the wizard closes; the driver's step runs inside that loop. If the step
    // never closes the wizard, this call does not return.
    const int answer = wizard.exec(cabinet);
    // A wizard that never waited still returns its answer; the warning alone marks that the step
    // never ran.
    if (!driver.ran())
        qWarning("the wizard never waited");
    return answer;
}

bool TestWelcomeDialog::waitUntilDone(WelcomeDialog* wizard)
{
    return QTest::qWaitFor([wizard] { return wizard->operation() >= 3; }, 20000);
}

QStringList TestWelcomeDialog::contents(const VorendaShelf& shelf)
{
    QStringList lines;
    // The cast assumes every item in a cabinet view is a MyThumbnailItem.
    for (AbstractThumbnailItem* item : shelf.view->getAllItems()) {
        const int key = item->getCategoryKey();
        // Items whose category key is -1 get an empty category, for example "notes@".
        lines << static_cast<MyThumbnailItem*>(item)->properties.name + QLatin1Char('@')
                + (key == -1 ? QString() : shelf.view->getCategoryHeader(key)->getText());
    }
    lines.sort();
    return lines;
}

std::unique_ptr<VorendaShelf> TestWelcomeDialog::newCabinet()
{
    static int cabinets = 0;
    auto shelf = std::make_unique<VorendaShelf>();
    // The static counter keeps ids unique across all tests in the process. The number is written
    // as 32 hex digits padded with zeros, so the tenth cabinet's id ends in "a".
    shelf->id = QStringLiteral("%1").arg(++cabinets, 32, 16, QLatin1Char('0'));
    shelf->fileName = shelf->id + QStringLiteral(".dat");
    shelf->style = VorendaGlobal::shelfStyles.first();
    // Removing a leftover data file means the saved-file check in fillsTheCabinet can only see
    // what this run wrote.
    QFile::remove(ShelfDataFile::path(*shelf));
    return shelf;
}

void TestWelcomeDialog::stylesListedOnceWithTheLaterKey()
{
    const QMap<int, ShelfStyle> kept = VorendaGlobal::shelfStyles;
    ShelfStyle a;
    a.name = QStringLiteral("Alder");
    ShelfStyle b;
    b.name = QStringLiteral("Birch");
    ShelfStyle lower = a;
    lower.name = QStringLiteral("alder");
    // "Alder" is stored under keys 1 and 3, and its lower-case copy sits under 4. The combo box
    // must keep one "Alder" entry with the later key 3 and treat "alder" as a separate name,
    // giving 3 entries.
    VorendaGlobal::shelfStyles = {{1, a}, {2, b}, {3, a}, {4, lower}};
    WelcomeDialog wizard;
    // The styles are restored right after construction, so the wizard must have read them in its
    // constructor.
    VorendaGlobal::shelfStyles = kept;

    QCOMPARE(wizard.styleComboBox->count(), 3);
    QCOMPARE(wizard.styleComboBox->itemText(0), QStringLiteral("Alder"));
    QCOMPARE(wizard.styleComboBox->itemData(0).toInt(), 3);
    QCOMPARE(wizard.styleComboBox->itemData(1).toInt(), 2);
    QCOMPARE(wizard.styleComboBox->itemData(2).toInt(), 4);
    // The visible list is capped at the number of entries, here 3.
    QCOMPARE(wizard.styleComboBox->maxVisibleItems(), 3);
    QVERIFY(isOwnedDialogWindow(&wizard));
}

void TestWelcomeDialog::withoutCabinetCountsWhatItFinds()
{
    WelcomeDialog wizard;
    QStringList shown;
    QStringList buttons;
    // The answer is 0 even though the user finished normally; every test here expects 0.
    const int answer = run(wizard, nullptr, [&](WelcomeDialog* w) {
        w->startButton->click();
        // The finish button's label is recorded twice: right after Start it reads "Abort", and
        // once the walk is done it reads "Finish".
        buttons << w->finishButton->text();
        QVERIFY(!w->startButton->isVisible());
        QVERIFY(waitUntilDone(w));
        shown << w->statusDesktop->text() << w->statusQuickLaunch->text();
        buttons << w->finishButton->text();
        w->finishButton->click();
    });
    QCOMPARE(answer, 0);
    // The desktop's two files and its folder; the listed programs: Viewer and Sheet,
    // then the user's editor and Calculator as utilities.
    QCOMPARE(shown, (QStringList{QStringLiteral("3 items added"), QStringLiteral("4 items added")}));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Abort"), QStringLiteral("Finish")}));
    QVERIFY(!wizard.isVisible());
    // Leaving through Finish opens the guide window. Compare titleBarCloseStopsWithoutTheGuide,
    // where it stays closed.
    QVERIFY(HelpWidget::visible());
}

// A count or an item name longer than the English "3 items added" has the row's
// whole width, not the width the titles had before the first layout.
void TestWelcomeDialog::statusLabelsSpanTheirRows()
{
    WelcomeDialog wizard;
    QList<int> widths;
    // The widths are measured at the first wait, before Start, which is after the first layout.
    run(wizard, nullptr, [&](WelcomeDialog* w) {
        widths << w->labelDesktop->width() << w->statusDesktop->width() << w->labelQuickLaunch->width()
               << w->statusQuickLaunch->width();
        w->finishButton->click();
    });
    QCOMPARE(widths.size(), 4);
    QVERIFY2(widths.at(0) > 300, qPrintable(QString::number(widths.at(0))));
    QCOMPARE(widths.at(1), widths.at(0));
    QCOMPARE(widths.at(3), widths.at(2));
}

void TestWelcomeDialog::fillsTheCabinet()
{
    auto shelf = newCabinet();
    WelcomeDialog wizard;
    run(wizard, shelf.get(), [&](WelcomeDialog* w) {
        w->startButton->click();
        QVERIFY(waitUntilDone(w));
        w->finishButton->click();
    });
    // Desktop entries lose their extensions ("budget.ods" becomes "budget") and land under
    // "Desktop". Programs split into "Utilities" and "Applications" by their categories.
    QCOMPARE(contents(*shelf),
             (QStringList{QStringLiteral("Calculator@Utilities"), QStringLiteral("My Editor@Utilities"),
                          QStringLiteral("Projects@Desktop"), QStringLiteral("Sheet@Applications"),
                          QStringLiteral("Viewer@Applications"), QStringLiteral("budget@Desktop"),
                          QStringLiteral("notes@Desktop")}));
    QCOMPARE(wizard.statusDesktop->text(), QStringLiteral("3 items added"));
    // What was added is on disk at once.
    QFile saved(ShelfDataFile::path(*shelf));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file stores full paths in the file-system encoding, so the check encodes the path
    // the same way.
    QVERIFY(saved.readAll().contains(QFile::encodeName(desktop + QStringLiteral("/notes.txt"))));
}

void TestWelcomeDialog::styleChoiceRestylesTheCabinet()
{
    QVERIFY(VorendaGlobal::shelfStyles.size() >= 2);
    auto shelf = newCabinet();
    const int lastKey = VorendaGlobal::shelfStyles.lastKey();
    // The cabinet starts on the last style, so the check shows the combo box opening on the
    // cabinet's current style rather than on its first entry.
    shelf->style = VorendaGlobal::shelfStyles.value(lastKey);
    WelcomeDialog wizard;
    int shownKey = -2;
    run(wizard, shelf.get(), [&](WelcomeDialog* w) {
        shownKey = w->styleComboBox->currentData().toInt();
        w->styleComboBox->setCurrentIndex(0);
        w->finishButton->click();
    });
    QCOMPARE(shownKey, lastKey);
    const int chosen = wizard.styleComboBox->itemData(0).toInt();
    // Finish applies the chosen style to both style and committedStyle, so it is committed as well
    // as shown.
    QCOMPARE(shelf->style.key, chosen);
    QCOMPARE(shelf->committedStyle.key, chosen);
}

void TestWelcomeDialog::keys()
{
    WelcomeDialog wizard;
    bool started = false;
    const int answer = run(wizard, nullptr, [&](WelcomeDialog* w) {
        // Return while idle acts as Start, so the start button is disabled and the finish button
        // reads "Abort".
        QTest::keyClick(w, Qt::Key_Return);
        started = !w->startButton->isEnabled() && w->finishButton->text() == QLatin1String("Abort");
        // Return once started finishes, as Finish or Abort does.
        QTest::keyClick(w, Qt::Key_Enter);
    });
    QCOMPARE(answer, 0);
    QVERIFY(started);
    QVERIFY(!wizard.isVisible());
    QVERIFY(HelpWidget::visible());
}

// Escape before the start and during the walk leaves the wizard as Finish does: the guide opens.
void TestWelcomeDialog::escapeFinishes_data()
{
    // One row presses Escape while idle, the other presses it right after Start.
    QTest::addColumn<bool>("startFirst");
    QTest::newRow("before the start") << false;
    QTest::newRow("while it walks") << true;
}

void TestWelcomeDialog::escapeFinishes()
{
    QFETCH(bool, startFirst);
    WelcomeDialog wizard;
    const int answer = run(wizard, nullptr, [&](WelcomeDialog* w) {
        if (startFirst)
            w->startButton->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(answer, 0);
    QVERIFY(!wizard.isVisible());
    // Even the idle case ends with operation() at 3 or more, so Escape moves the wizard to its
    // final stage without a walk.
    QVERIFY(wizard.operation() >= 3);
    QVERIFY(HelpWidget::visible());
}

void TestWelcomeDialog::titleBarCloseStopsWithoutTheGuide()
{
    WelcomeDialog wizard;
    const int answer = run(wizard, nullptr, [&](WelcomeDialog* w) {
        w->startButton->click();
        closeFromTitleBar(w);
    });
    QCOMPARE(answer, 0);
    QVERIFY(!wizard.isVisible());
    QVERIFY(wizard.operation() >= 3);
    // Closing from the title bar also stops the walk, but unlike Finish and Escape it does not
    // open the guide.
    QVERIFY(!HelpWidget::visible());
}

void TestWelcomeDialog::abortStopsTheWalk()
{
    // 300 extra files make 303 desktop entries, enough that the walk is still running when Finish,
    // labelled "Abort", is clicked.
    for (int i = 0; i < 300; ++i)
        writeFile(desktop + QStringLiteral("/file%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    auto shelf = newCabinet();
    WelcomeDialog wizard;
    run(wizard, shelf.get(), [&](WelcomeDialog* w) {
        w->startButton->click();
        // Clicking only after the first item arrives makes sure the walk has really started, so
        // "added > 0" holds.
        QVERIFY(QTest::qWaitFor([&] { return !shelf->view->getAllItems().isEmpty(); }, 10000));
        w->finishButton->click();
    });
    const int added = shelf->view->getAllItems().size();
    QVERIFY(added > 0);
    QVERIFY2(added < 303, qPrintable(QString::number(added)));
    // Nothing arrives after the wizard stopped.
    QTest::qWait(200);
    QCOMPARE(shelf->view->getAllItems().size(), added);
    // The thread may already have ended, or it may still be running but must report aborted.
    QVERIFY(!wizard.findChild<RecurseDirThread*>()->isRunning() || wizard.findChild<RecurseDirThread*>()->aborted());
}

void TestWelcomeDialog::deletedCabinetIsLeftAlone()
{
    auto shelf = newCabinet();
    WelcomeDialog wizard;
    QString shown;
    run(wizard, shelf.get(), [&](WelcomeDialog* w) {
        // The cabinet is destroyed while the wizard still holds its pointer. The style change and
        // the walk must still complete, count the three desktop entries and not touch the deleted
        // cabinet.
        shelf.reset();
        w->styleComboBox->setCurrentIndex(w->styleComboBox->count() - 1);
        w->startButton->click();
        QVERIFY(waitUntilDone(w));
        shown = w->statusDesktop->text();
        w->finishButton->click();
    });
    QCOMPARE(shown, QStringLiteral("3 items added"));
}

void TestWelcomeDialog::thumbnails()
{
    Wizard wizard;
    QPixmap wide(200, 100);
    wide.fill(Qt::red);
    wizard.setThumbnail(wizard.thumbDesktop, wide);
    // A 200x100 picture is scaled to fit 48 pixels while keeping its 2:1 ratio, which gives 48x24.
    QCOMPARE(wizard.thumbDesktop->pixmap(Qt::ReturnByValue).size(), QSize(48, 24));
    QPixmap small(40, 40);
    small.fill(Qt::blue);
    wizard.setThumbnail(wizard.thumbDesktop, small);
    // A picture already within 48 pixels keeps its size and is not enlarged.
    QCOMPARE(wizard.thumbDesktop->pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    // The form's own pictures are there.
    QCOMPARE(wizard.thumbQuickLaunch->pixmap(Qt::ReturnByValue).size(), QSize(48, 48));
    QVERIFY(!QPixmap(QStringLiteral(":/Resources/Images/mac/DesktopFolderIcon.png")).isNull());
    QVERIFY(!wizard.label->pixmap(Qt::ReturnByValue).isNull());
}

VORENDA_TEST_MAIN(TestWelcomeDialog)
#include "tst_welcomedialog.moc"
