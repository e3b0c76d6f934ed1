#include "ProbeFocus.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"
#include "WindowManagerRun.h"

#include <QFile>

// The real program on a real X server, by keys alone: the arrows stop on category
// headers and fold them, and a paste lands in the category the keyboard is in, not in
// the last one the cabinet made. Return on a header toggles it, and after Collapse All
// or the delete of a category's last item the focus is on the nearest header, where the
// texts (TextProbe) show it, in English and German.
class TestCategoryKeysRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pasteGoesWhereTheKeysWent_data();
    void pasteGoesWhereTheKeysWent();
    void returnTogglesTheHeader_data();
    void returnTogglesTheHeader();
    void collapseAllLeavesTheFocusOnAHeader_data();
    void collapseAllLeavesTheFocusOnAHeader();
    void deletingTheLastItemFocusesTheHeader_data();
    void deletingTheLastItemFocusesTheHeader();
    void escapeOnANewCategoryLeavesNone_data();
    void escapeOnANewCategoryLeavesNone();

private:
    bool seedCabinet(bool withCategories = true) const;
    // Starts the program in `language` with the texts read, shows the cabinet and puts the
    // keyboard on its first item; the cabinet's window id.
    QString startWithProbe(const QString& language, bool withCategories = true);
    // The category headers the cabinet shows.
    QStringList headersShown() const;
    // The cabinet's window as the texts show it.
    TextProbe::Window cabinetTexts() const { return probe.window(QString(), QStringLiteral("loose")); }
    // Whether the item named `name` is shown in the cabinet.
    bool itemShown(const QString& name) const { return cabinetTexts().names().contains(name); }
    // The header or item the keyboard is on in the cabinet: "TreeItem Docs", "ListItem doc".
    QString keyboardStop() const;

    RunningVorenda vorenda;
    TextProbe probe;
};

namespace {

const QByteArray cabinetId = "0123456789abcdef0123456789abcdef";

QByteArray item(const QString& name)
{
    const QString target = TestEnvironment::instance()->root() + QLatin1Char('/') + name + QStringLiteral(".txt");
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    return "<Item name=\"" + name.toUtf8() + "\" type=\"0\"><target>" + QFile::encodeName(target) + "</target></Item>";
}

} // namespace

void TestCategoryKeysRun::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(vorenda.configure());
}

void TestCategoryKeysRun::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
}

bool TestCategoryKeysRun::seedCabinet(bool withCategories) const
{
    // A loose item, then Docs and Music (the last category made) with one item each.
    const QByteArray categories = QByteArray("</Uncategorized>")
        + "<Category name=\"Docs\" key=\"0\" expand=\"1\">" + item(QStringLiteral("doc")) + "</Category>"
        + "<Category name=\"Music\" key=\"1\" expand=\"1\">" + item(QStringLiteral("song")) + "</Category>"
        + "<Uncategorized>";
    const QByteArray items = item(QStringLiteral("loose")) + (withCategories ? categories : QByteArray());
    return vorenda.seedCabinet(cabinetId, "<Window name=\"Mine\"><Hotkeys show=\"Ctrl+1\"/></Window>", items);
}

void TestCategoryKeysRun::pasteGoesWhereTheKeysWent_data()
{
    // After Home and Ctrl+C on the loose item: the keys, then Ctrl+V.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("category");
    QTest::newRow("down to the header, down into Docs") << QStringList{QStringLiteral("Down"), QStringLiteral("Down")}
                                                        << "Docs";
    QTest::newRow("on the Docs header") << QStringList{QStringLiteral("Down")} << "Docs";
    QTest::newRow("up from Music's item past its header")
        << QStringList{QStringLiteral("End"), QStringLiteral("Up"), QStringLiteral("Up")} << "Docs";
    QTest::newRow("Docs folded: down passes it to Music")
        << QStringList{QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Down")} << "Music";
    QTest::newRow("Docs folded, then unfolded by Right")
        << QStringList{QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Down")}
        << "Docs";
}

void TestCategoryKeysRun::pasteGoesWhereTheKeysWent()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, category);
    vorenda.resetToFirstStart();
    QVERIFY(seedCabinet());
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet}));

    QVERIFY(RunningVorenda::pressKeys(QStringList{QStringLiteral("Home"), QStringLiteral("ctrl+c")} + keys
                                      + QStringList{QStringLiteral("ctrl+v")}));
    // The cabinet saves the pasted copy by itself.
    QVERIFY(QTest::qWaitFor([&] { return vorenda.savedItems().size() == 4; }, 30000));
    QStringList copies;
    for (const RunningVorenda::SavedItem& saved : vorenda.savedItems()) {
        if (saved.name == QLatin1String("loose"))
            copies << saved.category;
    }
    QCOMPARE(copies.size(), 2);
    QVERIFY2(copies.contains(category), qPrintable(copies.join(QLatin1Char('|'))));
}

QString TestCategoryKeysRun::startWithProbe(const QString& language, bool withCategories)
{
    vorenda.resetToFirstStart();
    probe.forget();
    if (!seedCabinet(withCategories) || !vorenda.setLanguage(language))
        return QString();
    vorenda.useTextProbe(&probe);
    if (!vorenda.start() || !RunningVorenda::showCabinetByHotkey())
        return QString();
    const QString cabinet = RunningVorenda::waitForCabinet();
    if (cabinet.isEmpty() || !RunningVorenda::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), cabinet})
        || !RunningVorenda::pressKeys({QStringLiteral("Home")}) || !ProbeFocus::waitForFocusOn(probe, QStringLiteral("loose")))
        return QString();
    return cabinet;
}

QString TestCategoryKeysRun::keyboardStop() const
{
    const TextProbe::Node node = ProbeFocus::focusedNode(cabinetTexts());
    return node.role + QLatin1Char(' ') + node.name.trimmed();
}

void TestCategoryKeysRun::returnTogglesTheHeader_data()
{
    // From the loose item: the keys, then where the keyboard is and whether Docs' item shows.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("noSelection");
    QTest::addColumn<bool>("docShown");
    QTest::newRow("English, Return folds") << "en" << QStringList{QStringLiteral("Down"), QStringLiteral("Return")}
                                           << "No item is selected!" << false;
    QTest::newRow("German, Return folds") << "de" << QStringList{QStringLiteral("Down"), QStringLiteral("Return")}
                                          << "Kein Objekt ausgewählt!" << false;
    QTest::newRow("German, folded by Left, Return unfolds")
        << "de" << QStringList{QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Return")}
        << "Kein Objekt ausgewählt!" << true;
}

void TestCategoryKeysRun::returnTogglesTheHeader()
{
    QFETCH(QString, language);
    QFETCH(QStringList, keys);
    QFETCH(QString, noSelection);
    QFETCH(bool, docShown);
    QVERIFY(!startWithProbe(language).isEmpty());
    QVERIFY(itemShown(QStringLiteral("doc")));

    for (const QString& key : keys) {
        // Each key once the one before has been taken: a fold shows in the texts.
        const QStringList before = cabinetTexts().names();
        const QString stop = keyboardStop();
        QVERIFY(RunningVorenda::pressKeys({key}));
        QVERIFY2(QTest::qWaitFor([&] { return cabinetTexts().names() != before || keyboardStop() != stop; }, 15000),
                 qPrintable(key + QStringLiteral(" changed nothing")));
    }
    // The texts may have changed for another reason first: the end is waited for too.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return keyboardStop() == QLatin1String("TreeItem Docs") && itemShown(QStringLiteral("doc")) == docShown;
                 },
                 15000),
             qPrintable(keyboardStop()));
    // Return on a header is no Return on an item that is not there.
    QVERIFY(!ProbeFocus::shows(cabinetTexts(), noSelection));
    QVERIFY(itemShown(QStringLiteral("song")));
}

void TestCategoryKeysRun::collapseAllLeavesTheFocusOnAHeader_data()
{
    // The Categories menu's letter on the menu bar, its entries, the bar's message for
    // Return with no item.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("categoriesMenu");
    QTest::addColumn<QString>("collapseAll");
    QTest::addColumn<QString>("expandDocs");
    QTest::addColumn<QString>("removeDocs");
    QTest::addColumn<QString>("noSelection");
    QTest::newRow("English") << "en" << "alt+a" << "Collapse All" << "Expand 'Docs'" << "Remove 'Docs'"
                             << "No item is selected!";
    QTest::newRow("German") << "de" << "alt+k" << "Alle zuklappen" << "„Docs“ aufklappen" << "„Docs“ entfernen"
                            << "Kein Objekt ausgewählt!";
}

void TestCategoryKeysRun::collapseAllLeavesTheFocusOnAHeader()
{
    QFETCH(QString, language);
    QFETCH(QString, categoriesMenu);
    QFETCH(QString, collapseAll);
    QFETCH(QString, expandDocs);
    QFETCH(QString, removeDocs);
    QFETCH(QString, noSelection);
    QVERIFY(!startWithProbe(language).isEmpty());
    // On Docs' item, then Collapse All from the Categories menu, chosen by the arrows.
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Down"), QStringLiteral("Down")}));
    QVERIFY(ProbeFocus::waitForFocusOn(probe, QStringLiteral("doc")));
    QVERIFY(RunningVorenda::pressKeys({categoriesMenu}));
    QVERIFY(!probe.waitForWindow(QStringLiteral("PopupMenu"), collapseAll).isNull());
    QVERIFY(ProbeFocus::pressUntilIn([&] { return probe.window(QStringLiteral("PopupMenu"), collapseAll); },
                                     QStringLiteral("Down"), [&](const TextProbe::Window& menu) {
                                         return ProbeFocus::focusedNode(menu).name == collapseAll;
                                     }));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QStringLiteral("PopupMenu"), collapseAll).isNull(); }, 15000));

    // Folded away with its item, the focus went to the item's header.
    QVERIFY(QTest::qWaitFor([&] { return !itemShown(QStringLiteral("doc")) && !itemShown(QStringLiteral("song")); },
                            15000));
    QVERIFY(QTest::qWaitFor([&] { return keyboardStop() == QLatin1String("TreeItem Docs"); }, 15000));
    // The Categories menu acts on the folded category the keyboard is on.
    QVERIFY(RunningVorenda::pressKeys({categoriesMenu}));
    const TextProbe::Window menu = probe.waitForWindow(QStringLiteral("PopupMenu"), expandDocs);
    QVERIFY(!menu.isNull());
    QVERIFY2(menu.names().contains(removeDocs), qPrintable(menu.names().join(QLatin1Char('|'))));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QStringLiteral("PopupMenu"), expandDocs).isNull(); }, 15000));
    QVERIFY(ProbeFocus::waitForFocusOn(probe, QStringLiteral("Docs")));
    // The keys go on from there: Return unfolds it, and no item is missed.
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return itemShown(QStringLiteral("doc")); }, 15000));
    QVERIFY(!ProbeFocus::shows(cabinetTexts(), noSelection));
    QCOMPARE(keyboardStop(), QStringLiteral("TreeItem Docs"));
}

void TestCategoryKeysRun::deletingTheLastItemFocusesTheHeader_data()
{
    // From the loose item: the keys to the only item of a category; the question's Remove.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("header");
    QTest::newRow("English, Docs' doc") << "en" << QStringList{QStringLiteral("Down"), QStringLiteral("Down")} << "doc"
                                        << "Remove" << "Docs";
    QTest::newRow("German, Music's song, the last of all") << "de" << QStringList{QStringLiteral("End")} << "song"
                                                          << "Entfernen" << "Music";
}

void TestCategoryKeysRun::deletingTheLastItemFocusesTheHeader()
{
    QFETCH(QString, language);
    QFETCH(QStringList, keys);
    QFETCH(QString, item);
    QFETCH(QString, remove);
    QFETCH(QString, header);
    // The focus comes back from the question as a window manager gives it.
    WindowManagerRun windowManager;
    QString error;
    QVERIFY2(windowManager.start(&error), qPrintable(error));
    QVERIFY(!startWithProbe(language).isEmpty());
    QVERIFY(RunningVorenda::pressKeys(keys));
    QVERIFY(ProbeFocus::waitForFocusOn(probe, item));

    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Delete")}));
    QVERIFY(!probe.waitForWindow(QString(), remove).isNull());
    QVERIFY(ProbeFocus::tabTo(probe, remove));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), remove).isNull(); }, 15000));
    QVERIFY(QTest::qWaitFor([&] { return !itemShown(item); }, 15000));

    // The keyboard is on the header of the emptied category, and goes on from there.
    QVERIFY2(QTest::qWaitFor([&] { return keyboardStop() == QStringLiteral("TreeItem ") + header; }, 15000),
             qPrintable(keyboardStop()));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Home")}));
    QVERIFY(ProbeFocus::waitForFocusOn(probe, QStringLiteral("loose")));
    QVERIFY(vorenda.terminate());
    QStringList saved;
    for (const RunningVorenda::SavedItem& kept : vorenda.savedItems())
        saved << kept.name;
    QCOMPARE(saved.size(), 2);
    QVERIFY(!saved.contains(item));
}

QStringList TestCategoryKeysRun::headersShown() const
{
    QStringList headers;
    for (const TextProbe::Node& node : cabinetTexts().nodes) {
        if (node.shown && node.role == QLatin1String("TreeItem"))
            headers << node.name;
    }
    return headers;
}

void TestCategoryKeysRun::escapeOnANewCategoryLeavesNone_data()
{
    // The Categories menu's letter and its entry; what is typed before Escape.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("categoriesMenu");
    QTest::addColumn<QString>("newCategory");
    QTest::addColumn<QString>("typed");
    QTest::newRow("English, Escape at once") << "en" << "alt+a" << "New Category" << "";
    QTest::newRow("German, Escape at once") << "de" << "alt+k" << "Neue Kategorie" << "";
    QTest::newRow("German, a name typed, then Escape") << "de" << "alt+k" << "Neue Kategorie" << "Books";
}

void TestCategoryKeysRun::escapeOnANewCategoryLeavesNone()
{
    QFETCH(QString, language);
    QFETCH(QString, categoriesMenu);
    QFETCH(QString, newCategory);
    QFETCH(QString, typed);
    QVERIFY(!startWithProbe(language, false).isEmpty());
    QVERIFY(headersShown().isEmpty());
    QVERIFY(RunningVorenda::pressKeys({categoriesMenu}));
    QVERIFY(!probe.waitForWindow(QStringLiteral("PopupMenu"), newCategory).isNull());
    QVERIFY(ProbeFocus::pressUntilIn([&] { return probe.window(QStringLiteral("PopupMenu"), newCategory); },
                                     QStringLiteral("Down"), [&](const TextProbe::Window& menu) {
                                         return ProbeFocus::focusedNode(menu).name == newCategory;
                                     }));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));
    // The new category's header comes with its name open for typing.
    QVERIFY(QTest::qWaitFor([&] { return headersShown().size() == 1; }, 15000));
    if (!typed.isEmpty())
        QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), typed}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY2(QTest::qWaitFor([&] { return headersShown().isEmpty(); }, 15000), qPrintable(headersShown().join(QLatin1Char('|'))));

    // Without a trace: the cabinet stays, and its file holds no category.
    QCOMPARE(RunningVorenda::cabinetWindows().size(), 1);
    QVERIFY(vorenda.terminate());
    QCOMPARE(RunningVorenda::attributeValues(vorenda.dataFile(QString::fromLatin1(cabinetId)), QStringLiteral("Category"),
                                             QStringLiteral("name")),
             QStringList());
    QCOMPARE(vorenda.savedItems().size(), 1);
}

VORENDA_TEST_MAIN(TestCategoryKeysRun)

#include "tst_categorykeys_x11.moc"
