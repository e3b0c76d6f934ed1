/*
 * Checks the category menus a VorendaShelf builds against their expected text form, with no
 * running program. buildTree turns a short string into categories, keyOf finds a category's key by
 * name, and dump flattens a menu tree into one line per submenu or entry, which each test compares
 * with a list. initTestCase loads the globals before any shelf is made, and each test builds its
 * own shelf. The lists from getCategoryTree belong to the caller and are freed with qDeleteAll
 * once the menus are built.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "DynamicAction.h"
#include "MenuCommand.h"

#include <QMenu>

// The category tree as menus of "(here)", "(before …)" and "(after …)" places: where items go, where a category
// moves, where a new category is put.
class TestCategoryTargetMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void movingACategory_data();
    void movingACategory();
    void addingACategory();
    void movingItems();
    void namesAreShownAsTheyAre();

private:
    // Builds the categories of `tree`: "A(A1,A2) B" gives A with A1 and A2, then B.
    static void buildTree(VorendaShelf& shelf, const QString& tree);
    static int keyOf(const VorendaShelf& shelf, const QString& name);
    // One line per entry: "A>" opens a submenu, "A/A1| here 12 A1" is an entry inside
    // A1's submenu with its command and the category its parameter names.
    static QStringList dump(const VorendaShelf& shelf, const QMenu* menu, const QString& path = QString());
};

void TestCategoryTargetMenus::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestCategoryTargetMenus::buildTree(VorendaShelf& shelf, const QString& tree)
{
    // Keys are handed out in the order names appear: in "A(A1,A2) B" A gets 0, A1 gets 1, A2 gets
    // 2 and B gets 3.
    int key = 0;
    int parent = -1;
    QString name;
    // Adds the name read so far under `parentKey` and empties it; an empty name adds nothing, so
    // the blank after ")" and doubled separators are harmless.
    const auto flush = [&](int parentKey) {
        if (!name.isEmpty())
            addCabinetCategory(shelf, key++, name, parentKey);
        name.clear();
    };
    for (const QChar c : tree) {
        if (c == QLatin1Char('(')) {
            flush(parent);
            // flush has just given the name before "(" the key `key - 1`, so that category becomes
            // the parent of what follows; with no name before "(", the category added last becomes
            // the parent.
            parent = key - 1;
        } else if (c == QLatin1Char(')')) {
            flush(parent);
            // Back to the parent of the category that was open, as the view reports it, so a name
            // after ")" goes one level up.
            parent = shelf.view->getCategoryParent(parent);
        } else if (c == QLatin1Char(',') || c == QLatin1Char(' ')) {
            flush(parent);
        } else {
            name += c;
        }
    }
    // The last name has no separator after it and is only added here.
    flush(parent);
}

int TestCategoryTargetMenus::keyOf(const VorendaShelf& shelf, const QString& name)
{
    // Returns the key of the first header with that exact text, so with duplicate names the first
    // one found wins.
    for (CategoryHeaderItem* header : shelf.view->getCategoryHeaderList(-1, true)) {
        if (header->getText() == name)
            return header->getKey();
    }
    // No category of that name gives -1.
    return -1;
}

QStringList TestCategoryTargetMenus::dump(const VorendaShelf& shelf, const QMenu* menu, const QString& path)
{
    QStringList lines;
    // Entries inside a submenu get the submenu path and "| " in front; top-level entries get
    // nothing.
    const QString prefix = path.isEmpty() ? QString() : path + QStringLiteral("| ");
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            // A submenu gives its own line ending in ">", then its entries follow with the path
            // extended by "/", as in "A/A1| here 12 A1".
            lines << prefix + submenu->title() + QLatin1Char('>');
            lines << dump(shelf, submenu,
                          path.isEmpty() ? submenu->title() : path + QLatin1Char('/') + submenu->title());
            continue;
        }
        // The entry's data unpacks to a command type and a parameter; the parameter is looked up
        // as a category key for the last field.
        const MenuCommand command = MenuCommand::unpack(action->data());
        const CategoryHeaderItem* target = shelf.view->getCategoryHeader(command.parameter);
        // The places beside a category name it.
        QString label = action->text();
        // A label becomes "here", "before" or "after" only when it matches that template with the
        // target category's own name; any other text is kept as it is.
        if (label == QStringLiteral("(here)"))
            label = QStringLiteral("here");
        else if (target && label == QStringLiteral("(before “%1”)").arg(target->getText()))
            label = QStringLiteral("before");
        else if (target && label == QStringLiteral("(after “%1”)").arg(target->getText()))
            label = QStringLiteral("after");
        // Unknown parameters are printed as the number itself, so an entry pointing at no category
        // still shows in the comparison.
        lines << prefix
                + QStringLiteral("%1 %2 %3")
                      .arg(label)
                      .arg(int(command.type))
                      .arg(target ? target->getText() : QString::number(command.parameter));
    }
    return lines;
}

void TestCategoryTargetMenus::movingACategory_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QStringList>("entries");
    // Moving C: C itself is never offered, each category gives a "before" place only where it is
    // first among its siblings, and every category has a submenu with its "here".
    QTest::newRow("C among A(A1,A2), B, C") << QStringLiteral("A(A1,A2) B C") << QStringLiteral("C")
                                            << QStringList{QStringLiteral("before 10 A"),
                                                           QStringLiteral("A>"),
                                                           QStringLiteral("A| before 10 A1"),
                                                           QStringLiteral("A| A1>"),
                                                           QStringLiteral("A/A1| here 12 A1"),
                                                           QStringLiteral("A| after 11 A1"),
                                                           QStringLiteral("A| A2>"),
                                                           QStringLiteral("A/A2| here 12 A2"),
                                                           QStringLiteral("A| after 11 A2"),
                                                           QStringLiteral("after 11 A"),
                                                           QStringLiteral("B>"),
                                                           QStringLiteral("B| here 12 B"),
                                                           QStringLiteral("after 11 B")};
    QTest::newRow("the first of two") << QStringLiteral("A B") << QStringLiteral("A")
                                      << QStringList{QStringLiteral("B>"), QStringLiteral("B| here 12 B"),
                                                     QStringLiteral("after 11 B")};
    QTest::newRow("the second of two") << QStringLiteral("A B") << QStringLiteral("B")
                                       << QStringList{QStringLiteral("before 10 A"), QStringLiteral("A>"),
                                                      QStringLiteral("A| here 12 A"), QStringLiteral("after 11 A")};
    QTest::newRow("the only child") << QStringLiteral("A(A1)") << QStringLiteral("A1")
                                    << QStringList{QStringLiteral("before 10 A"), QStringLiteral("A>"),
                                                   QStringLiteral("A| here 12 A"), QStringLiteral("after 11 A")};
    QTest::newRow("the first of two children")
        << QStringLiteral("A(A1,A2)") << QStringLiteral("A1")
        << QStringList{QStringLiteral("before 10 A"),     QStringLiteral("A>"),
                       QStringLiteral("A| A2>"),        QStringLiteral("A/A2| here 12 A2"),
                       QStringLiteral("A| after 11 A2"), QStringLiteral("after 11 A")};
    // With a single category there is nothing to move it beside, so the menu stays empty.
    QTest::newRow("a single category") << QStringLiteral("A") << QStringLiteral("A") << QStringList();
}

void TestCategoryTargetMenus::movingACategory()
{
    QFETCH(QString, tree);
    QFETCH(QString, moved);
    QFETCH(QStringList, entries);
    VorendaShelf shelf;
    buildTree(shelf, tree);
    QMenu menu;
    QPointer<QMenu> submenu = menu.addMenu(QStringLiteral("Move To"));

    // The menus' own loop over the top level, as the category menus run it.
    const QList<CategoryTreeNode*> nodes = shelf.view->getCategoryTree(-1);
    // Passes each top-level node's position `i`, and skips only the moved category at the top
    // level; deeper ones are left to createSubmenuForMovingCategory.
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i)->key != keyOf(shelf, moved))
            shelf.createSubmenuForMovingCategory(nodes.at(i), submenu, keyOf(shelf, moved), i);
    }
    // The dump below runs after the nodes are freed, so it relies on the menus keeping nothing of
    // them.
    qDeleteAll(nodes);
    QCOMPARE(dump(shelf, submenu), entries);
    // findChildren also reaches the actions of nested submenus, so every level is checked.
    for (QAction* action : submenu->findChildren<QAction*>())
        QVERIFY2(!qobject_cast<DynamicAction*>(action), "category places are plain entries");
}

void TestCategoryTargetMenus::addingACategory()
{
    VorendaShelf shelf;
    buildTree(shelf, QStringLiteral("A(A1) B"));
    QMenu menu;
    // Key -1 asks for places across the whole tree.
    QMenu* places = shelf.createSubmenuForAddingCategory(menu.addMenu(QStringLiteral("New Category")), -1, true);
    QVERIFY(places);
    QCOMPARE(dump(shelf, places),
             (QStringList{QStringLiteral("before 56 A"), QStringLiteral("A>"), QStringLiteral("A| before 56 A1"),
                          QStringLiteral("A| A1>"), QStringLiteral("A/A1| here 58 A1"), QStringLiteral("A| after 57 A1"),
                          QStringLiteral("after 57 A"), QStringLiteral("B>"), QStringLiteral("B| here 58 B"),
                          QStringLiteral("after 57 B")}));

    // A category without subcategories offers no place: the menu goes unless it is kept.
    QPointer<QMenu> empty = menu.addMenu(QStringLiteral("New Subcategory"));
    // B has no subcategories: with the last argument true the call gives null and deletes the
    // menu, which the QPointer then shows as null.
    QVERIFY(!shelf.createSubmenuForAddingCategory(empty, keyOf(shelf, QStringLiteral("B")), true));
    QVERIFY(!empty);
    QMenu kept;
    // With false the same request returns the menu it was given, left empty.
    QCOMPARE(shelf.createSubmenuForAddingCategory(&kept, keyOf(shelf, QStringLiteral("B")), false), &kept);
    QVERIFY(kept.isEmpty());
}

void TestCategoryTargetMenus::movingItems()
{
    VorendaShelf shelf;
    buildTree(shelf, QStringLiteral("A(A1) B"));
    // Both passes must give the same places; only the command type and the action class differ.
    for (bool dynamic : {false, true}) {
        QMenu menu;
        const QList<CategoryTreeNode*> nodes = shelf.view->getCategoryTree(-1);
        for (CategoryTreeNode* node : nodes)
            shelf.createSubmenuForMovingItems(node, &menu, dynamic ? MoveSelectedItems : MoveItems, dynamic);
        qDeleteAll(nodes);
        const QString number = QString::number(dynamic ? MoveSelectedItems : MoveItems);
        QCOMPARE(dump(shelf, &menu),
                 (QStringList{QStringLiteral("A>"), QStringLiteral("A| here %1 A").arg(number),
                              QStringLiteral("A| A1>"), QStringLiteral("A/A1| here %1 A1").arg(number),
                              QStringLiteral("B>"), QStringLiteral("B| here %1 B").arg(number)}));
        // The first entry of A's submenu, its "here" place, stands for all the entries.
        QAction* entry = menu.actions().first()->menu()->actions().first();
        QCOMPARE(bool(qobject_cast<DynamicAction*>(entry)), dynamic);
    }
}

// A name with an ampersand or a tab is no mnemonic and no key column.
void TestCategoryTargetMenus::namesAreShownAsTheyAre()
{
    VorendaShelf shelf;
    // One category holding both an ampersand and a tab.
    addCabinetCategory(shelf, 0, QStringLiteral("R&D\tLab"));
    QMenu menu;
    const QList<CategoryTreeNode*> nodes = shelf.view->getCategoryTree(-1);
    shelf.createSubmenuForMovingItems(nodes.first(), &menu, MoveItems, false);
    qDeleteAll(nodes);
    // The title doubles the ampersand so it shows as itself and not as a mnemonic, and the tab
    // becomes a blank.
    QCOMPARE(menu.actions().first()->menu()->title(), QStringLiteral("R&&D Lab"));
    // iconText keeps the single ampersand, with the blank in place of the tab.
    QCOMPARE(menu.actions().first()->iconText(), QStringLiteral("R&D Lab"));
}

VORENDA_TEST_MAIN(TestCategoryTargetMenus)
#include "tst_categorytargetmenus.moc"
