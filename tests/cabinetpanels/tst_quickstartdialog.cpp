/*
 * Tests the quick-start panel, a single shared QuickStartDialog, against cabinets the test makes
 * through `cabinets`. Each test adds cabinets, refills the panel's list with onShelvesChanged,
 * shows the panel for one cabinet and invokes its command slots by name. Any menu a slot pops up
 * is read and handled through PopupMenuDriver, and any message box through QuestionDriver. cleanup
 * closes and resets the panel, drops the cabinets and null entries, and refills the list, so each
 * test starts with an empty list and no chosen cabinet.
 */
#include "TestEnvironment.h"

#include "DockableWidget.h"
#include "HelpWidget.h"
#include "MenuCommand.h"
#include "PersonalizationFixtures.h"
#include "PopupMenuDriver.h"
#include "QuestionDriver.h"
#include "QuickStartDialog.h"
#include "SkinWidget.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScopeGuard>
#include <QTranslator>

using PopupMenuDriver::choose;
using PopupMenuDriver::pick;
using PopupMenuDriver::whenMenuShows;

// Fills a menu the way one of the cabinet's menu builders does.
using MenuFiller = std::function<void(VorendaShelf&, QMenu*)>;
// Registered so a MenuFiller can be a column of QTest data and be taken back with QFETCH.
Q_DECLARE_METATYPE(MenuFiller)

namespace {

// One line per entry as a user reads it: the text, "--" for a separator, "Title >" for a
// submenu, and with `commands` the parameter of the cabinet command an entry carries.
QStringList entries(const QMenu* menu, bool commands = true)
{
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        // A separator gets only its marker, never a text or a command parameter.
        if (action->isSeparator()) {
            lines << QStringLiteral("--");
            continue;
        }
        QString line = action->text();
        if (action->menu())
            line += QStringLiteral(" >");
        // Only an entry whose data unpacks to a valid command gets a parameter, so plain entries
        // read as their text alone.
        const MenuCommand command = MenuCommand::unpack(action->data());
        // Without `commands` no parameter is added, as for the style menu, whose data are style
        // keys. With them, an entry "(after “Music”)" carrying parameter 2 reads "(after “Music”)
        // :2".
        if (commands && command.valid)
            line += QStringLiteral(" :%1").arg(command.parameter);
        lines << line;
    }
    return lines;
}

// Closes every menu that pops up while it lives, and counts them.
class MenuCatcher
{
public:
    MenuCatcher()
    {
        // The timer fires inside the event loop a popup runs while it shows, so the popup is
        // closed and the slot that opened it can return.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                // Counted before it is closed, so `caught` tells how many menus appeared at all.
                ++caught;
                popup->close();
            }
        });
        poll.start(10);
    }
    int caught = 0;

private:
    // Stops with the catcher, so only popups shown while it is in scope are closed.
    QTimer poll;
};

qulonglong identity(const VorendaShelf* shelf)
{
    // The panel's list keeps each cabinet's address as a number in its item data; this gives the
    // same number for comparing rows with cabinets.
    return qulonglong(reinterpret_cast<quintptr>(shelf));
}

} // namespace

// The quick-start panel: its list of cabinets, the message when none is chosen, the
// menus it has the chosen cabinet build and run, its own style menu, and how it closes.
class TestQuickStartDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void builtFromItsForm();
    void helpLabelShowsOneAmpersand_data();
    void helpLabelShowsOneAmpersand();
    void listsEveryCabinet();
    void showChoosesTheCabinet();
    void choosingInTheListShowsTheCabinet();
    void commandsWithoutCabinetSaySo_data();
    void commandsWithoutCabinetSaySo();
    void emptyCategoryMenuCreatesACategory();
    void categoryMenuPlacesTheNewCategory();
    void menusAreTheCabinets_data();
    void menusAreTheCabinets();
    void chosenEntriesRunOnTheCabinet();
    void styleMenu_data();
    void styleMenu();
    void styleSlotsGuardTheCabinet();
    void lockedWhileAMenuShowsChangesNothing_data();
    void lockedWhileAMenuShowsChangesNothing();
    void closingForgetsTheCabinet_data();
    void closingForgetsTheCabinet();

private:
    // Always asks the class for its instance, so after a test deletes the panel the next call
    // works on a fresh one.
    static QuickStartDialog* panel() { return QuickStartDialog::instance(); }
    static QStringList listed();
    // Runs the command `slot` of the panel for `shelf`; the entries of the menu it showed
    // (see entries()), which `step` then handles (closes it when null).
    QStringList runCommand(VorendaShelf* shelf, const char* slot, const std::function<void(QMenu*)>& step = {},
                           bool commands = true);

    // The cabinets a test adds; cleanup clears them.
    PanelCabinets cabinets;
};

void TestQuickStartDialog::initTestCase()
{
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    // The cabinet links are installed before any panel is built by these tests.
    PersonalizationWidget::installCabinetLink();
    QuickStartDialog::installCabinetLink();
}

void TestQuickStartDialog::cleanupTestCase()
{
    // The shared windows are deleted here so none outlives the test run.
    delete QuickStartDialog::instance();
    delete PersonalizationWidget::instance();
    delete HelpWidget::instance();
}

void TestQuickStartDialog::cleanup()
{
    panel()->close();
    resetPanel();
    HelpWidget::instance()->close();
    cabinets.clear();
    // listsEveryCabinet puts a null entry into the global list; it is taken out so later tests
    // start without it.
    VorendaGlobal::shelves.removeAll(nullptr);
    // Refilled after the cabinets are gone, so the next test finds an empty list.
    panel()->onShelvesChanged();
}

QStringList TestQuickStartDialog::listed()
{
    QStringList texts;
    for (int i = 0; i < panel()->selectCabinetComboBox->count(); ++i)
        texts << panel()->selectCabinetComboBox->itemText(i);
    return texts;
}

QStringList TestQuickStartDialog::runCommand(VorendaShelf* shelf, const char* slot,
                                             const std::function<void(QMenu*)>& step, bool commands)
{
    // The list is refilled first so show() can choose the cabinet's row.
    panel()->onShelvesChanged();
    panel()->show(shelf);
    QStringList shown;
    // Set up before the slot runs, because the menu is shown inside the slot and returns only once
    // closed.
    whenMenuShows([&](QMenu* menu) {
        shown = entries(menu, commands);
        if (step)
            step(menu);
        else
            menu->close();
    });
    // Invoked by name so data rows can name the slot; when no menu shows, the returned list stays
    // empty.
    QMetaObject::invokeMethod(panel(), slot);
    return shown;
}

void TestQuickStartDialog::builtFromItsForm()
{
    QuickStartDialog* p = panel();
    QVERIFY(!p->isVisible());
    QVERIFY(!p->currentShelf);
    QCOMPARE(p->windowTitle(), QStringLiteral("Quick Start"));
    QVERIFY(isOwnedDialogWindow(p));
    QVERIFY(p->windowIcon().isNull());
    // The size label's size, or more where the font needs it; never resizable.
    QVERIFY(p->widgetSizeLabel->isHidden());
    // At least the form's size; the font may make it larger.
    QVERIFY(p->width() >= 340 && p->height() >= 455);
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(p->minimumSize(), p->maximumSize());
    QVERIFY(p->layout()->minimumSize().height() <= p->height());
    // The six command labels are painted buttons.
    for (QLabel* button : {p->changeStyleButton, p->newCategoryButton, p->addItemsButton, p->personalizeButton,
                           p->dockToScreenButton, p->helpSupportButton}) {
        // Only a direct child counts, so a skin deeper inside the label would not pass.
        auto* skin = button->findChild<SkinWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY2(skin && skin->isButton(), qPrintable(button->objectName()));
        QVERIFY(button->height() >= 35);
    }
    QCOMPARE(p->helpSupportButton->text(), QStringLiteral("Help & Support"));
}

void TestQuickStartDialog::helpLabelShowsOneAmpersand_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << "en" << "Help & Support";
    // A label shows "&&" as two ampersands.
    QTest::newRow("German") << "de" << "Hilfe & Support";
    // The Spanish text has no ampersand at all, so a doubled one can't show there.
    QTest::newRow("Spanish") << "es" << "Ayuda y soporte";
}

void TestQuickStartDialog::helpLabelShowsOneAmpersand()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QTranslator translator;
    // The language code completes the resource name, for example ":/Translations/Vorenda_de".
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    // The panel is built again in the language, and once more without it.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        delete QuickStartDialog::instance();
    });
    // The panel keeps the texts it was built with; deleting it makes panel() build one in the
    // installed language.
    delete QuickStartDialog::instance();
    QCOMPARE(panel()->helpSupportButton->text(), text);
}

void TestQuickStartDialog::listsEveryCabinet()
{
    VorendaShelf* alpha = cabinets.add(QStringLiteral("Alpha"));
    VorendaShelf* unnamed = cabinets.add(QString());
    // A null entry in the global list gets no row: four entries, three rows.
    VorendaGlobal::shelves.append(nullptr);
    VorendaShelf* gamma = cabinets.add(QStringLiteral("Gamma"));
    panel()->onShelvesChanged();
    // A cabinet without a name is listed as "<No Name>".
    QCOMPARE(listed(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("<No Name>"), QStringLiteral("Gamma")}));
    const QList<VorendaShelf*> order{alpha, unnamed, gamma};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(panel()->selectCabinetComboBox->itemData(i), QVariant(identity(order.at(i))));

    // The chosen cabinet stays chosen through a refill, and goes when it leaves the list.
    panel()->show(gamma);
    panel()->onShelvesChanged();
    QCOMPARE(panel()->currentShelf.data(), gamma);
    // Gamma's row is the third, index 2, as the null entry took none.
    QCOMPARE(panel()->selectCabinetComboBox->currentIndex(), 2);
    VorendaGlobal::shelves.removeAll(gamma);
    panel()->onShelvesChanged();
    QVERIFY(!panel()->currentShelf);
    // Once its cabinet is gone, no row is chosen.
    QCOMPARE(panel()->selectCabinetComboBox->currentIndex(), -1);
    QCOMPARE(listed().size(), 2);

    // The last cabinet gone: an empty list and no cabinet.
    panel()->show(alpha);
    VorendaGlobal::shelves.clear();
    panel()->onShelvesChanged();
    QVERIFY(listed().isEmpty());
    QVERIFY(!panel()->currentShelf);
}

void TestQuickStartDialog::showChoosesTheCabinet()
{
    VorendaShelf* alpha = cabinets.add(QStringLiteral("Alpha"));
    VorendaShelf* beta = cabinets.add(QStringLiteral("Beta"));
    panel()->onShelvesChanged();

    panel()->show(beta);
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->currentShelf.data(), beta);
    QCOMPARE(panel()->selectCabinetComboBox->currentIndex(), 1);
    panel()->show(alpha);
    QCOMPARE(panel()->currentShelf.data(), alpha);
    QCOMPARE(panel()->selectCabinetComboBox->currentText(), QStringLiteral("Alpha"));

    // Showing without a cabinet clears the choice and the list's row.
    panel()->show(nullptr);
    QVERIFY(!panel()->currentShelf);
    QCOMPARE(panel()->selectCabinetComboBox->currentIndex(), -1);

    // A cabinet the list does not hold yet is worked on all the same.
    VorendaShelf unlisted;
    panel()->show(&unlisted);
    QCOMPARE(panel()->currentShelf.data(), &unlisted);
    // The panel keeps the cabinet even though no row of the list matches it.
    QCOMPARE(panel()->selectCabinetComboBox->currentIndex(), -1);
}

void TestQuickStartDialog::choosingInTheListShowsTheCabinet()
{
    VorendaShelf* alpha = cabinets.add(QStringLiteral("Alpha"));
    VorendaShelf* beta = cabinets.add(QStringLiteral("Beta"));
    panel()->onShelvesChanged();

    // While the panel is hidden a choice only moves the list.
    panel()->selectCabinetComboBox->setCurrentIndex(1);
    // A row chosen while the panel is hidden sets no cabinet and shows none.
    QVERIFY(!panel()->currentShelf);
    QVERIFY(!beta->isVisible());

    panel()->show(alpha);
    panel()->selectCabinetComboBox->setCurrentIndex(1);
    QCOMPARE(panel()->currentShelf.data(), beta);
    // Waited for, as the cabinet comes up through the event loop.
    QTRY_VERIFY(beta->isVisible());

    // Refilling the list brings nothing up.
    panel()->selectCabinetComboBox->setCurrentIndex(0);
    QTRY_VERIFY(alpha->isVisible());
    // Both cabinets are hidden except beta, so a refill that brought alpha up would show.
    beta->frame->hide();
    panel()->show(beta);
    QTRY_VERIFY(beta->isVisible());
    alpha->frame->hide();
    QTRY_VERIFY(!alpha->isVisible());
    panel()->onShelvesChanged();
    // Time for anything the refill might post to run before alpha is checked.
    QTest::qWait(100);
    QVERIFY(!alpha->isVisible());
    QCOMPARE(panel()->currentShelf.data(), beta);
}

void TestQuickStartDialog::commandsWithoutCabinetSaySo_data()
{
    QTest::addColumn<QByteArray>("slot");
    // One row for each of the panel's six commands.
    for (const char* slot :
         {"onChangeStyle", "onNewCategory", "onAddItems", "onPersonalize", "onDockToScreenEdge", "onHelpAndSupport"})
        QTest::newRow(slot) << QByteArray(slot);
}

void TestQuickStartDialog::commandsWithoutCabinetSaySo()
{
    QFETCH(QByteArray, slot);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    // Kept to prove the command changes nothing when no cabinet is chosen.
    const QString styleId = shelf->style.id;
    panel()->onShelvesChanged();
    panel()->show(nullptr);

    QString said;
    QWidget* parent = nullptr;
    // Answers the message box as a user would, with OK, after noting its text and its parent.
    QuestionDriver driver(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        said = box->text();
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    // Any menu that showed would be caught and counted instead of blocking the test.
    MenuCatcher menus;
    QVERIFY(QMetaObject::invokeMethod(panel(), slot.constData()));
    QVERIFY(driver.ran());
    QCOMPARE(said, QStringLiteral("Please select an existing cabinet or create a new cabinet!"));
    // The message belongs to the panel.
    QCOMPARE(parent, panel());
    QCOMPARE(menus.caught, 0);
    QVERIFY(!shelf->isVisible());
    // No category was made and no style changed, as no cabinet was worked on.
    QVERIFY(shelf->view->getRootCategoryHeaderList().isEmpty());
    QCOMPARE(shelf->style.id, styleId);
}

void TestQuickStartDialog::emptyCategoryMenuCreatesACategory()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    panel()->onShelvesChanged();
    panel()->show(shelf);
    MenuCatcher menus;
    // With no category yet there is nothing to place it by, so no menu shows and the category is
    // made at once.
    panel()->onNewCategory();
    QCOMPARE(menus.caught, 0);
    const QList<CategoryHeaderItem*> roots = shelf->view->getRootCategoryHeaderList();
    QCOMPARE(roots.size(), 1);
    // A new category is named "Category".
    QCOMPARE(roots.first()->getText(), QStringLiteral("Category"));
    QVERIFY(shelf->isVisible());
}

void TestQuickStartDialog::categoryMenuPlacesTheNewCategory()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    // fillCabinet gives two root categories, Documents and Music.
    fillCabinet(*shelf);

    // Dismissed: nothing is made.
    QCOMPARE(runCommand(shelf, "onNewCategory"),
             (QStringList{QStringLiteral("(before “Documents”) :0"), QStringLiteral("Documents >"),
                          QStringLiteral("(after “Documents”) :0"), QStringLiteral("Music >"),
                          QStringLiteral("(after “Music”) :2")}));
    // Dismissing the menu makes nothing.
    QCOMPARE(shelf->view->getRootCategoryHeaderList().size(), 2);

    // The first place is before Documents.
    choose({QStringLiteral("(before “Documents”)")});
    panel()->onNewCategory();
    const QList<CategoryHeaderItem*> roots = shelf->view->getRootCategoryHeaderList();
    QCOMPARE(roots.size(), 3);
    // The new category comes first, before Documents.
    QCOMPARE(roots.first()->getText(), QStringLiteral("Category"));
}

void TestQuickStartDialog::menusAreTheCabinets_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<MenuFiller>("fill");
    // Each row pairs a command slot with the cabinet's own builder for the same menu.
    QTest::newRow("add items") << QByteArray("onAddItems")
                               << MenuFiller([](VorendaShelf& shelf, QMenu* menu) {
                                      // 2 is the selected category's key, checked in the test
                                      // before the menu is built.
                                      shelf.createSubmenuForAddingItems(menu, 2);
                                  });
    QTest::newRow("personalize") << QByteArray("onPersonalize")
                                 << MenuFiller([](VorendaShelf& shelf, QMenu* menu) {
                                        shelf.createSubmenuForPersonalization(menu, -1, false);
                                    });
    QTest::newRow("dock") << QByteArray("onDockToScreenEdge")
                          << MenuFiller(
                                 [](VorendaShelf& shelf, QMenu* menu) { shelf.createSubmenuForDockingCabinet(menu); });
    QTest::newRow("help") << QByteArray("onHelpAndSupport")
                          << MenuFiller([](VorendaShelf& shelf, QMenu* menu) {
                                 shelf.createSubmenuForHelpAndSupport(menu, true);
                             });
}

// Each menu is the one the cabinet builds, for the category selected in it (Music, the
// last one made), and pops up 8 pixels in from the right end of its label.
void TestQuickStartDialog::menusAreTheCabinets()
{
    QFETCH(QByteArray, slot);
    QFETCH(MenuFiller, fill);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    fillCabinet(*shelf);
    // The selected category is Music, with key 2, the one the menu builders are given.
    QCOMPARE(shelf->view->getSelectedCategoryKey(), 2);

    QRect at;
    const QStringList shown = runCommand(shelf, slot.constData(), [&](QMenu* menu) {
        at = menu->geometry();
        menu->close();
    });
    // The cabinet fills a menu of its own, and the panel's must match it entry for entry, command
    // parameters included.
    QMenu expected;
    fill(*shelf, &expected);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, entries(&expected));
    // The panel's menu leaves out the entry that would open the panel itself.
    QVERIFY(!shown.contains(QStringLiteral("Quick Start...")));
    QTRY_VERIFY(shelf->isVisible());

    // Maps each slot to the object name of its label.
    const char* name = slot == "onAddItems" ? "addItemsButton"
        : slot == "onPersonalize"           ? "personalizeButton"
        : slot == "onDockToScreenEdge"      ? "dockToScreenButton"
                                            : "helpSupportButton";
    QLabel* button = panel()->findChild<QLabel*>(QString::fromLatin1(name));
    QVERIFY(button);
    // A menu too wide for the rest of the screen is moved in from its right edge.
    const int right = QGuiApplication::primaryScreen()->geometry().right();
    // The menu starts 8 pixels in from the label's right end, or further left when it would pass
    // the screen's edge. With the right edge at 1919, a menu 200 wide and a label ending at 1808,
    // 1800 is more than 1720, so the menu starts at 1720.
    QCOMPARE(at.x(), qMin(button->mapToGlobal(QPoint(button->width() - 8, 0)).x(), right - at.width() + 1));
}

void TestQuickStartDialog::chosenEntriesRunOnTheCabinet()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    // Choosing an entry runs the cabinet's own command: docking to the right changes the cabinet's
    // mode.
    runCommand(shelf, "onDockToScreenEdge", [](QMenu* menu) { pick(menu, {QStringLiteral("Right")}); });
    QCOMPARE(shelf->mode, 2);

    runCommand(shelf, "onPersonalize", [](QMenu* menu) { pick(menu, {QStringLiteral("Appearance")}); });
    QTRY_VERIFY(PersonalizationWidget::visible());
    // Personalization opens for this cabinet, on the page the entry named.
    QCOMPARE(PersonalizationWidget::instance()->shelf.data(), shelf);
    QVERIFY(PersonalizationWidget::instance()->appearanceButton->isChecked());

    runCommand(shelf, "onHelpAndSupport", [](QMenu* menu) { pick(menu, {QStringLiteral("Quick Start Guide")}); });
    QTRY_VERIFY(HelpWidget::visible());
}

void TestQuickStartDialog::styleMenu_data()
{
    // Whether the cabinet has a pattern picks what "Customize..." opens.
    QTest::addColumn<bool>("withPattern");
    QTest::newRow("cabinet pattern") << true;
    QTest::newRow("cabinet colour") << false;
}

// One "%1 Style" entry per style in key order, then "Customize..." for the cabinet's
// pattern or colour; a chosen style becomes the cabinet's own.
void TestQuickStartDialog::styleMenu()
{
    QFETCH(bool, withPattern);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    if (withPattern)
        shelf->style.cabinetPattern = QStringLiteral(":/Resources/Patterns/wood.jpg");
    else
        shelf->style.cabinetPattern.clear();
    QStringList expected;
    // The expected entries follow the order of the global style list.
    for (const ShelfStyle& style : qAsConst(VorendaGlobal::shelfStyles))
        expected << style.name + QStringLiteral(" Style");
    expected << QStringLiteral("--") << QStringLiteral("Customize...");
    // At least two styles, beyond the separator and "Customize...".
    QVERIFY(expected.size() > 3);

    QVariant customizeData;
    const ShelfStyle& last = VorendaGlobal::shelfStyles.last();
    QCOMPARE(runCommand(shelf, "onChangeStyle",
                        [&](QMenu* menu) {
                            // The last entry is "Customize..."; its data tells which setting it
                            // opens.
                            customizeData = menu->actions().last()->data();
                            pick(menu, {last.name + QStringLiteral(" Style")});
                        },
                        false),
             expected);
    QCOMPARE(customizeData, QVariant(int(withPattern ? CabinetPattern : CabinetColor)));
    QCOMPARE(shelf->style.id, last.id);
    // The chosen style is both applied and committed to the cabinet.
    QCOMPARE(shelf->committedStyle.id, last.id);
}

// A key gone from the styles gives the default style; a kiosk cabinet keeps its style
// and its settings closed; data that is no number does nothing.
void TestQuickStartDialog::styleSlotsGuardTheCabinet()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    panel()->onShelvesChanged();
    panel()->show(shelf);
    // A key no style has gives the default style.
    panel()->onChangeStyle(QVariant(987654), false);
    QCOMPARE(shelf->style.id, VorendaGlobal::defaultShelfStyle.id);

    const ShelfStyle& last = VorendaGlobal::shelfStyles.last();
    panel()->onChangeStyle(QVariant(), false);
    // Neither empty data nor text changes the style, which stays the default.
    panel()->onChangeStyle(QVariant(QStringLiteral("wood")), false);
    QCOMPARE(shelf->style.id, VorendaGlobal::defaultShelfStyle.id);

    shelf->kiosk = true;
    // A kiosk cabinet refuses the change and keeps the default style.
    panel()->onChangeStyle(QVariant(VorendaGlobal::shelfStyles.lastKey()), false);
    QCOMPARE(shelf->style.id, VorendaGlobal::defaultShelfStyle.id);
    panel()->onCustomizeStyle(QVariant(int(CabinetPattern)), false);
    // Nor does a kiosk cabinet open its settings.
    QVERIFY(!PersonalizationWidget::visible());

    shelf->kiosk = false;
    // Out of kiosk mode the same key applies the last style.
    panel()->onChangeStyle(QVariant(VorendaGlobal::shelfStyles.lastKey()), false);
    QCOMPARE(shelf->style.id, last.id);
    panel()->onCustomizeStyle(QVariant(int(CabinetPattern)), false);
    QVERIFY(PersonalizationWidget::visible());
    QCOMPARE(PersonalizationWidget::instance()->shelf.data(), shelf);
    // The settings open for this cabinet on the style page.
    QVERIFY(PersonalizationWidget::instance()->styleButton->isChecked());
}

void TestQuickStartDialog::lockedWhileAMenuShowsChangesNothing_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("entry");
    // One entry per menu whose choice would change the cabinet.
    QTest::newRow("new category") << QByteArray("onNewCategory") << "(before “Documents”)";
    QTest::newRow("add items") << QByteArray("onAddItems") << "Documents";
    QTest::newRow("personalize") << QByteArray("onPersonalize") << "Appearance";
    QTest::newRow("dock") << QByteArray("onDockToScreenEdge") << "Right";
    QTest::newRow("style") << QByteArray("onChangeStyle") << "Marble Style";
}

// The panel runs the cabinet's menus; one that shows when the cabinet is locked offers
// what kiosk mode forbids, and its entries then change nothing.
void TestQuickStartDialog::lockedWhileAMenuShowsChangesNothing()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, entry);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    fillCabinet(*shelf);
    const ShelfStyle style = shelf->style;
    QVERIFY(style.name != QLatin1String("Marble"));
    runCommand(shelf, slot.constData(), [shelf, entry](QMenu* menu) {
        // The cabinet is locked while the menu is already open, so the entries are offered yet
        // picked while locked.
        shelf->onToggleKioskMode();
        pick(menu, {entry});
        // A disabled entry leaves the menu open.
        if (menu->isVisible())
            menu->close();
    });
    // Time for any change the pick might post to run before the cabinet is checked.
    QTest::qWait(200);
    QVERIFY(shelf->kiosk);
    // Still fillCabinet's categories and items, the docking, and the style.
    QCOMPARE(shelf->view->getCategoryHeaderList(-1, true).size(), 3);
    QCOMPARE(shelf->view->getAllItems().size(), 10);
    QVERIFY(!PersonalizationWidget::visible());
    QCOMPARE(shelf->mode, 0);
    QCOMPARE(shelf->frame->mode(), DockableWidget::Undocked);
    QVERIFY(shelf->style == style);
}

void TestQuickStartDialog::closingForgetsTheCabinet_data()
{
    QTest::addColumn<int>("key"); // 0: the OK button, -1: the window's close
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK") << 0 << true;
    QTest::newRow("window close") << -1 << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    // Any other key leaves the panel open and its cabinet chosen.
    QTest::newRow("another key") << int(Qt::Key_A) << false;
}

void TestQuickStartDialog::closingForgetsTheCabinet()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Alpha"));
    panel()->onShelvesChanged();
    panel()->show(shelf);
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    if (key == 0)
        panel()->okButton->click();
    else if (key == -1)
        QVERIFY(panel()->close() == false); // only hidden, never destroyed
    else
        QTest::keyClick(panel(), Qt::Key(key));
    QCOMPARE(panel()->isVisible(), !closes);
    QCOMPARE(panel()->currentShelf.data(), closes ? nullptr : shelf);
    // Closing keeps the list filled.
    QCOMPARE(panel()->selectCabinetComboBox->count(), 1);

    // Showing again without a cabinet clears the one a key left chosen.
    panel()->show(nullptr);
    QVERIFY(!panel()->currentShelf);
    QCOMPARE(panel()->selectCabinetComboBox->currentIndex(), -1);
}

VORENDA_TEST_MAIN(TestQuickStartDialog)
#include "tst_quickstartdialog.moc"
