#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPair>
#include <QPointer>
#include <QTimer>

// The cabinet's bar of menus walked by keyboard, as a menu bar is: F10 opens the first
// menu with its first entry highlighted, Left and Right go on to the neighbouring menus
// round the ends, Right on an entry with a submenu opens that instead, and Left in a
// submenu only closes it. A menu opened by the mouse highlights nothing.
class TestMenuBarWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysWalkTheBar_data();
    void keysWalkTheBar();

private:
    // A menu as it showed: the bar's menu it was (by its first entry, "submenu" for one)
    // and its highlighted entry ("none", "first" for the first entry).
    static QString describe(const QHash<QString, QString>& bar, QMenu* menu);
    // The bar's menus by the text of their first entry, each opened by its click once.
    QHash<QString, QString> barMenus(VorendaShelf& shelf);
};

void TestMenuBarWalk::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

QString TestMenuBarWalk::describe(const QHash<QString, QString>& bar, QMenu* menu)
{
    QAction* first = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
            first = action;
            break;
        }
    }
    const QString which = qobject_cast<QMenu*>(menu->parentWidget()) || !first
        ? QStringLiteral("submenu")
        : bar.value(first->text(), QStringLiteral("unknown"));
    const QAction* active = menu->activeAction();
    return which + QLatin1Char(' ') + (!active ? QStringLiteral("none") : active == first ? QStringLiteral("first")
                                                                                         : active->text());
}

QHash<QString, QString> TestMenuBarWalk::barMenus(VorendaShelf& shelf)
{
    QHash<QString, QString> names;
    QString name;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
                    names.insert(action->text(), name);
                    break;
                }
            }
            menu->close();
        }
    });
    watch.start(10);
    using Open = void (VorendaShelf::*)();
    const QList<QPair<Open, QString>> byClick{
        {&VorendaShelf::onCabinetMenu, QStringLiteral("Cabinet")},
        {&VorendaShelf::onCategoriesMenu, QStringLiteral("Categories")},
        {&VorendaShelf::onItemsMenu, QStringLiteral("Items")},
        {&VorendaShelf::onViewMenu, QStringLiteral("View")},
        {&VorendaShelf::onPersonalizeMenu, QStringLiteral("Personalize")},
        {&VorendaShelf::onHelpMenu, QStringLiteral("Help")}};
    for (const auto& open : byClick) {
        name = open.second;
        (shelf.*open.first)();
    }
    return names;
}

void TestMenuBarWalk::keysWalkTheBar_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QList<int>>("keys"); // pressed in the menu that shows, one a menu
    QTest::addColumn<QStringList>("seen");
    const auto menus = [](const char* seen) { return QString::fromLatin1(seen).split(QLatin1Char('|')); };
    const int right = Qt::Key_Right;
    const int left = Qt::Key_Left;
    // The Cabinet menu's first entry, "New Cabinet", opens its list of styles on Right;
    // Right there goes on along the bar.
    QTest::newRow("F10, Right into a submenu and on along the bar")
        << false << QList<int>{right, right} << menus("Cabinet first|submenu first|Categories first");
    QTest::newRow("F10, Left round the end and back")
        << false << QList<int>{left, right, left} << menus("Cabinet first|Help first|Cabinet first|Help first");
    QTest::newRow("Left in a submenu closes only it")
        << false << QList<int>{right, left, left}
        << menus("Cabinet first|submenu first|Cabinet first|Help first");
    QTest::newRow("click, then Left") << true << QList<int>{left} << menus("Cabinet none|Help first");
}

void TestMenuBarWalk::keysWalkTheBar()
{
    QFETCH(bool, byMouse);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, seen);
    VorendaShelf shelf;
    fillCabinet(shelf);
    shelf.show();
    shelf.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shelf));
    const QHash<QString, QString> bar = barMenus(shelf);
    QCOMPARE(bar.size(), 6);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // The menus run their own loops: each is read and given its key from inside them, once
    // it shows as it will be read (its first entry highlighted on the loop's first turn).
    // A menu that stays as it was for many turns is read as it is, and the walk ends.
    QStringList shown;
    QPointer<QMenu> keyed;
    QString keyedAs;
    int unchangedTurns = 0;
    QTimer watch;
    const auto closeAll = [] {
        while (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    };
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const bool waiting = !menu || (menu == keyed && describe(bar, menu) == keyedAs)
                             || (!byMouse && !menu->activeAction());
        if (waiting && ++unchangedTurns < 50)
            return;
        unchangedTurns = 0;
        shown << (menu ? describe(bar, menu) : QStringLiteral("no menu"));
        keyed = menu;
        keyedAs = shown.last();
        if (keys.isEmpty() || waiting) {
            closeAll();
            return;
        }
        byMouse = false;
        QTest::keyClick(menu, Qt::Key(keys.takeFirst()));
    });
    watch.start(10);
    if (byMouse) {
        shelf.onCabinetMenu();
    } else {
        QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        QApplication::sendEvent(&shelf, &f10);
    }
    QCOMPARE(shown, seen);
    QVERIFY(!QApplication::activePopupWidget());
}

VORENDA_TEST_MAIN(TestMenuBarWalk)
#include "tst_menubarwalk.moc"
