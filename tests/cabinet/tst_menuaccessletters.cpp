#include "TestEnvironment.h"

#include "AccessLetters.h"
#include "CabinetTestFixtures.h"
#include "ShelfMenus.h"

#include <QMenu>
#include <QLabel>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

// The cabinet's menus from the keyboard in English, German and Spanish: Alt with a letter
// of the bar opens that menu, no two entries of a menu share a letter, and an entry goes
// without one only when every letter of it is taken (a long list of styles).
class TestMenuAccessLetters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void barLettersOpenTheirMenus_data();
    void barLettersOpenTheirMenus();
    void everyEntryHasALetterOfItsOwn_data();
    void everyEntryHasALetterOfItsOwn();

private:
    // The lines that do not hold: an entry without a letter while one of its own is free,
    // a letter used twice.
    static QStringList faults(QMenu* menu, const QString& path = QString());

    std::unique_ptr<QTranslator> translator;
};

void TestMenuAccessLetters::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

void TestMenuAccessLetters::init()
{
    const QString language = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
    translator = std::make_unique<QTranslator>();
    if (language != QLatin1String("en")) {
        QVERIFY(translator->load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
        QApplication::installTranslator(translator.get());
    }
}

void TestMenuAccessLetters::cleanup()
{
    QApplication::removeTranslator(translator.get());
    translator.reset();
}

QStringList TestMenuAccessLetters::faults(QMenu* menu, const QString& path)
{
    AccessLetters::assign(menu);
    QStringList found;
    QHash<QChar, QString> owners;
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        if (action->isSeparator() || !action->isVisible() || text.isEmpty())
            continue;
        const QString name = path + QLatin1Char('/') + text;
        const QChar letter = AccessLetters::letterOf(text);
        if (letter.isNull()) {
            // A long list (the styles) runs out of letters: only then may an entry go without.
            for (const QChar c : text.section(QLatin1Char('\t'), 0, 0)) {
                if (c.isLetterOrNumber() && !owners.contains(c.toLower())) {
                    found << QStringLiteral("no letter though %1 is free: %2").arg(c, name);
                    break;
                }
            }
        } else if (owners.contains(letter))
            found << QStringLiteral("%1 and %2 share %3").arg(owners.value(letter), name, letter);
        if (!letter.isNull())
            owners.insert(letter, name);
        if (action->menu())
            found << faults(action->menu(), name);
    }
    return found;
}

void TestMenuAccessLetters::barLettersOpenTheirMenus_data()
{
    QTest::addColumn<int>("bar"); // the name's place on the bar
    for (const char* language : {"en", "de", "es"}) {
        int place = 0;
        for (const char* name : {"Cabinet", "Categories", "Items", "View", "Personalize", "Help"})
            QTest::addRow("%s %s", language, name) << place++;
    }
}

void TestMenuAccessLetters::barLettersOpenTheirMenus()
{
    QFETCH(int, bar);
    VorendaShelf shelf;
    fillCabinet(shelf);
    shelf.show();
    shelf.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shelf));
    const QList<QLabel*> names{shelf.cabinetMenuButton, shelf.categoriesMenuButton, shelf.itemsMenuButton,
                               shelf.viewMenuButton,    shelf.personalizeMenuButton, shelf.helpMenuButton};
    QSet<QChar> letters;
    for (const QLabel* name : names)
        letters.insert(AccessLetters::letterOf(name->property("accessLetterText").toString()));
    letters.remove(QChar());
    QCOMPARE(letters.size(), names.size());

    // What the bar's own click opens, and what the letter opens.
    const auto opened = [&](const std::function<void()>& open) {
        QStringList entries;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    entries << action->text();
                menu->close();
            }
        });
        watch.start(10);
        // The menu runs its own loop: it has been shown and closed when this returns.
        open();
        return entries;
    };
    using Open = void (VorendaShelf::*)();
    const std::vector<Open> byClick{&VorendaShelf::onCabinetMenu, &VorendaShelf::onCategoriesMenu,
                                    &VorendaShelf::onItemsMenu,   &VorendaShelf::onViewMenu,
                                    &VorendaShelf::onPersonalizeMenu, &VorendaShelf::onHelpMenu};
    const Open click = byClick.at(size_t(bar));
    const QStringList clicked = opened([&] { (shelf.*click)(); });
    QVERIFY(!clicked.isEmpty());
    const QKeySequence key = QKeySequence::mnemonic(names.at(bar)->property("accessLetterText").toString());
    QCOMPARE(key.count(), 1);
    // The window's shortcuts answer once it is active again after the menu: on a busy
    // machine that can come after the menu has gone.
    shelf.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shelf));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    const QStringList typed = opened([&] {
        QTest::keyClick(&shelf, Qt::Key(key[0] & ~Qt::KeyboardModifierMask), Qt::AltModifier);
    });
    QCOMPARE(typed, clicked);
    // Alt with a letter is never typed into the search box.
    QVERIFY(shelf.searchBox->text().isEmpty());
}

void TestMenuAccessLetters::everyEntryHasALetterOfItsOwn_data()
{
    QTest::addColumn<QString>("menu");
    for (const char* language : {"en", "de", "es"}) {
        for (const char* menu : {"cabinet", "category", "items", "bar cabinet", "bar categories", "bar items"})
            QTest::addRow("%s %s", language, menu) << QString::fromLatin1(menu);
    }
}

void TestMenuAccessLetters::everyEntryHasALetterOfItsOwn()
{
    QFETCH(QString, menu);
    VorendaShelf shelf;
    fillCabinet(shelf);
    QMenu built;
    ShelfMenus menus(shelf);
    if (menu == QLatin1String("cabinet"))
        menus.fillContextMenu(&built, -1);
    else if (menu == QLatin1String("category"))
        menus.fillContextMenu(&built, 2);
    else if (menu == QLatin1String("items"))
        menus.fillItemMenu(&built, 2);
    else if (menu == QLatin1String("bar cabinet"))
        menus.fillCabinetMenu(&built);
    else if (menu == QLatin1String("bar categories"))
        menus.fillCategoriesMenu(&built, 2);
    else
        menus.fillItemsMenu(&built);
    QVERIFY(!built.actions().isEmpty());
    const QStringList found = faults(&built);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

VORENDA_TEST_MAIN(TestMenuAccessLetters)
#include "tst_menuaccessletters.moc"
