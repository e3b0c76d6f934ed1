/*
 * Qt Test cases that drive the quick search window through its singleton, with cabinets built here
 * and connected to the window's search signal. Each case starts from emptied settings and a newly
 * built window, and cleanup deletes the window and empties both cabinet lists. Web searches never
 * reach a browser, because the https handler records each address in `opened`. Edits are searched
 * only after a delay, so cases wait for searchPending to turn false, or press Return or Escape,
 * before checking filters, the label and the QuickSearch settings that rebuild reads back.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "QuestionDriver.h"
#include "QuickSearchProvider.h"
#include "QuickSearchWidget.h"
#include "SearchBox.h"

#include <QCompleter>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStringListModel>
#include <QToolButton>

#include <memory>
#include <vector>

// The quick search: the match count over every cabinet, edits searched once after a
// pause with Return, Escape and closing acting at once, the provider shortcuts, the web
// address each provider gets, the history per provider and the stored window state.
class TestQuickSearchWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void countsMatchesOfEveryCabinet_data();
    void countsMatchesOfEveryCabinet();
    void deletingTheTextClearsFiltersAndCount();
    void burstOfKeystrokesSearchesOnce();
    void returnSearchesAtOnceAndFiltersStay();
    void escapeDropsFiltersAndTheWaitingSearch();
    void showDropsFiltersFirst();
    void shortcutSwitchesProvider();
    void providerListByKeys_data();
    void providerListByKeys();
    void webSearchTextArrivesIntact_data();
    void webSearchTextArrivesIntact();
    void everyProviderUsesHttps();
    void historyPerProvider();
    void historyIsCapped();
    void storedStateIsReadBack();
    void storedProviderOutOfRange();
    void offScreenPlaceIsIgnored();

public slots:
    // QDesktopServices calls this handler by its name, so it must stay a slot with this signature.
    // Every https address the window opens is appended here.
    void onOpenUrl(const QUrl& url) { opened << url; }

private:
    // A cabinet holding `matches` items named "apple" and two others, listed and wired
    // the way the controller does it.
    VorendaShelf* addShelf(int matches);
    static QuickSearchWidget* widget() { return QuickSearchWidget::instance(); }
    // Types `text` into the search box as the user would.
    static void type(const QString& text) { typeText(widget()->searchBox, text); }
    // Uses qWaitFor's default timeout. It returns false if the delayed search is still waiting
    // after that, and each case wraps the call in QVERIFY.
    static bool waitForSearch() { return QTest::qWaitFor([] { return !widget()->searchPending(); }); }
    // Builds the window anew from what the settings hold.
    static void rebuild();
    bool showActive();
    QSettings settings() const;

    // Owns the cabinets. VorendaGlobal::shelves holds only raw pointers to them, so cleanup
    // empties that list before these are destroyed.
    std::vector<std::unique_ptr<VorendaShelf>> shelves;
    // Filled by onOpenUrl and cleared in init, so each case counts only the addresses it opened
    // itself.
    QList<QUrl> opened;
};

void TestQuickSearchWidget::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    // The browser stands outside: addresses the window opens are only recorded.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "onOpenUrl");
}

void TestQuickSearchWidget::init()
{
    opened.clear();
    // An empty key removes every entry in the current group, so no provider, history or window
    // place carries over from an earlier case.
    settings().remove(QString());
    // Must come after the clearing, because a new window reads its state from the settings when it
    // is built.
    rebuild();
}

void TestQuickSearchWidget::cleanup()
{
    // The search signal's connections to the cabinets go with the window; the next instance() call
    // builds a fresh one.
    delete QuickSearchWidget::instance();
    // Emptied before the owning vector so the global list never points at destroyed cabinets.
    VorendaGlobal::shelves.clear();
    shelves.clear();
}

QSettings TestQuickSearchWidget::settings() const
{
    // A default-built QSettings uses the application's organization and name, so each call sees
    // the same store the window writes to.
    return QSettings();
}

void TestQuickSearchWidget::rebuild()
{
    delete QuickSearchWidget::instance();
    // The result is dropped; the call is made only so that the window is built now, from whatever
    // settings the case has set.
    QuickSearchWidget::instance();
}

bool TestQuickSearchWidget::showActive()
{
    widget()->show();
    // The window is made active by hand so key clicks and focus checks act on it. The result is
    // false if it is not active within qWaitForWindowActive's timeout.
    QApplication::setActiveWindow(widget());
    return QTest::qWaitForWindowActive(widget());
}

VorendaShelf* TestQuickSearchWidget::addShelf(int matches)
{
    shelves.push_back(std::make_unique<VorendaShelf>());
    VorendaShelf* shelf = shelves.back().get();
    shelf->filtertype = 0; // names only
    // With matches set to 2 the cabinet holds "apple 0", "apple 1", "pear" and "plum", so a search
    // for "apple" filters two items.
    for (int i = 0; i < matches; ++i)
        addCabinetItem(*shelf, -1, QStringLiteral("apple %1").arg(i));
    addCabinetItem(*shelf, -1, QStringLiteral("pear"));
    addCabinetItem(*shelf, -1, QStringLiteral("plum"));
    // Done after all items are added so the view lists them before any search runs.
    shelf->view->resetModel();
    VorendaGlobal::shelves.append(shelf);
    // Every search the window emits reaches every cabinet added this way.
    connect(widget(), &QuickSearchWidget::search, shelf, &VorendaShelf::search);
    return shelf;
}

void TestQuickSearchWidget::countsMatchesOfEveryCabinet_data()
{
    QTest::addColumn<QList<int>>("matches");
    QTest::addColumn<QString>("label");
    // The matches 2, 0 and 1 add up to 3 and give the plural label, while one match in total gives
    // the singular.
    QTest::newRow("2, 0 and 1") << QList<int>{2, 0, 1} << "Results: 3 matches";
    QTest::newRow("one in all") << QList<int>{0, 1, 0} << "Results: 1 match";
    // When no cabinet matches, the label reads "Not found" rather than a zero count.
    QTest::newRow("none") << QList<int>{0, 0} << "Results: Not found";
}

void TestQuickSearchWidget::countsMatchesOfEveryCabinet()
{
    QFETCH(QList<int>, matches);
    QFETCH(QString, label);
    for (int count : matches)
        addShelf(count);
    // A cabinet gone from the list leaves a null entry that the count skips.
    VorendaGlobal::shelves.insert(1, nullptr);

    QVERIFY(showActive());
    type(QStringLiteral("apple"));
    QVERIFY(waitForSearch());
    QCOMPARE(widget()->matchesLabel->text(), label);
    // The cabinets that hold matches are shown, filtered by the text.
    for (int i = 0; i < int(shelves.size()); ++i) {
        // Cabinets without matches are not checked here.
        if (matches.at(i) > 0) {
            QVERIFY(shelves.at(i)->isVisible());
            QCOMPARE(shelves.at(i)->view->getFilter().size(), matches.at(i));
        }
    }
}

void TestQuickSearchWidget::deletingTheTextClearsFiltersAndCount()
{
    VorendaShelf* shelf = addShelf(2);
    QVERIFY(showActive());
    type(QStringLiteral("a"));
    QVERIFY(waitForSearch());
    QVERIFY(!shelf->view->getFilter().isEmpty());
    QVERIFY(!widget()->matchesLabel->text().isEmpty());

    // The label empties at once on the key press, before the delayed empty search has run.
    QTest::keyClick(widget()->searchBox, Qt::Key_Backspace);
    QVERIFY(widget()->matchesLabel->text().isEmpty());
    // Only once that delayed empty search has run are the cabinet's filters dropped.
    QVERIFY(waitForSearch());
    QVERIFY(shelf->view->getFilter().isEmpty());
    QVERIFY(widget()->matchesLabel->text().isEmpty());
}

void TestQuickSearchWidget::burstOfKeystrokesSearchesOnce()
{
    addShelf(1);
    QVERIFY(showActive());
    QSignalSpy searches(widget(), &QuickSearchWidget::search);
    // The keys come faster than the search delay, so each one restarts the wait.
    type(QStringLiteral("apple"));
    // Nothing is searched while the keys come in.
    QCOMPARE(searches.count(), 0);
    QVERIFY(widget()->searchPending());
    QVERIFY(waitForSearch());
    QCOMPARE(searches.count(), 1);
    // The single search carries the whole text, not its first letters.
    QCOMPARE(searches.first().first().toString(), QStringLiteral("apple"));
    QCOMPARE(widget()->matchesLabel->text(), QStringLiteral("Results: 1 match"));
}

void TestQuickSearchWidget::returnSearchesAtOnceAndFiltersStay()
{
    VorendaShelf* shelf = addShelf(2);
    QVERIFY(showActive());
    QSignalSpy searches(widget(), &QuickSearchWidget::search);
    // The trailing blank checks that Return passes the text on as typed.
    type(QStringLiteral("apple "));
    QTest::keyClick(widget()->searchBox, Qt::Key_Return);
    // Searched untrimmed at once; the window is gone and the cabinet keeps its filter.
    QCOMPARE(searches.count(), 1);
    QCOMPARE(searches.first().first().toString(), QStringLiteral("apple "));
    QVERIFY(!widget()->isVisible());
    QVERIFY(!widget()->searchPending());
    // Waiting twice the delay shows that no delayed search fires after the one Return made.
    QTest::qWait(QuickSearchWidget::searchDelay * 2);
    QCOMPARE(searches.count(), 1);
    QCOMPARE(shelf->view->getFilter().size(), 2);
    // Return also stores the text, still untrimmed, in the history of the own items.
    QCOMPARE(settings().value(QStringLiteral("QuickSearch/VorendaCompleter")).toStringList(),
             QStringList{QStringLiteral("apple ")});
}

void TestQuickSearchWidget::escapeDropsFiltersAndTheWaitingSearch()
{
    VorendaShelf* shelf = addShelf(1);
    QVERIFY(showActive());
    type(QStringLiteral("apple"));
    QVERIFY(waitForSearch());
    QCOMPARE(shelf->view->getFilter().size(), 1);

    // Escape while an edit still waits: the filters go and the edit is never searched.
    QSignalSpy searches(widget(), &QuickSearchWidget::search);
    // This makes "apples" wait for its delayed search.
    type(QStringLiteral("s"));
    QTest::keyClick(widget()->searchBox, Qt::Key_Escape);
    QVERIFY(!widget()->isVisible());
    QTest::qWait(QuickSearchWidget::searchDelay * 2);
    // The only search seen is the empty one sent on Escape, which clears the filter.
    QCOMPARE(searches.count(), 1);
    QCOMPARE(searches.first().first().toString(), QString());
    QVERIFY(shelf->view->getFilter().isEmpty());
    QVERIFY(widget()->searchBox->text().isEmpty());
}

void TestQuickSearchWidget::showDropsFiltersFirst()
{
    VorendaShelf* shelf = addShelf(1);
    // The cabinet is filtered directly, without the window, so the filter already exists before
    // the window is shown.
    shelf->search(QStringLiteral("apple"));
    QCOMPARE(shelf->view->getFilter().size(), 1);
    QSignalSpy searches(widget(), &QuickSearchWidget::search);
    widget()->show();
    // Showing the window alone sends one search, the empty one that drops the filter checked next.
    QCOMPARE(searches.count(), 1);
    QVERIFY(shelf->view->getFilter().isEmpty());
    QVERIFY(widget()->isVisible());
}

void TestQuickSearchWidget::shortcutSwitchesProvider()
{
    QVERIFY(showActive());
    QVERIFY(widget()->searchingVorenda());
    QCOMPARE(widget()->title->text(), QStringLiteral("Quick Search - Vorenda"));
    // Alt+G selects provider 1, which also brings in that provider's own completer and returns
    // focus to the box.
    QTest::keyClick(widget(), Qt::Key_G, Qt::AltModifier);
    QCOMPARE(widget()->currentSearchType(), 1);
    QVERIFY(!widget()->searchingVorenda());
    QCOMPARE(widget()->title->text(), QStringLiteral("Quick Search - Google"));
    QCOMPARE(widget()->matchesLabel->text(), QStringLiteral("Results will be shown in your web browser"));
    QCOMPARE(widget()->searchBox->completer(), widget()->provider(1)->completer);
    QVERIFY(widget()->searchBox->hasFocus());

    QTest::keyClick(widget(), Qt::Key_K, Qt::AltModifier);
    QVERIFY(widget()->searchingVorenda());
    QVERIFY(widget()->matchesLabel->text().isEmpty());
    // The menu offers the own items, then four and seven web providers.
    QCOMPARE(widget()->providerMenu()->actions().size(), 14);
}

void TestQuickSearchWidget::providerListByKeys_data()
{
    // When true, Tab first moves the focus from the text field to the search button.
    QTest::addColumn<bool>("tab");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Down in the text") << false << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("F4 in the text") << false << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Down in the text") << false << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("Tab, Space on the button") << true << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Tab, Return on the button") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Tab, Alt+Down on the button") << true << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// The list of providers opens by keyboard, starts on the one in use, and a key there
// switches to another.
void TestQuickSearchWidget::providerListByKeys()
{
    QFETCH(bool, tab);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(showActive());
    // The focus can reach the box only after the window has become active, so the check retries.
    QTRY_VERIFY(widget()->searchBox->hasFocus());
    if (tab) {
        typeKey(widget(), Qt::Key_Tab);
        QTRY_VERIFY(widget()->searchBox->getSearchButton()->hasFocus());
    }
    // The key goes to whichever widget holds the focus, either the text field or the button,
    // depending on the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QMenu* menu = widget()->providerMenu();
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    QVERIFY(menu->activeAction());
    // Entry 0, the own items, is the one in use, because init started the case with empty
    // settings.
    QCOMPARE(menu->activeAction()->data().toInt(), 0);
    // Down moves from entry 0 to entry 1, and Return picks it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(widget()->currentSearchType(), 1);
    QVERIFY(!menu->isVisible());
    QTRY_VERIFY(widget()->searchBox->hasFocus());
    // Back to the own items for the next case.
    QTest::keyClick(widget(), Qt::Key_K, Qt::AltModifier);
    QVERIFY(widget()->searchingVorenda());
    widget()->close();
}

void TestQuickSearchWidget::webSearchTextArrivesIntact_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("hash and blank") << 1 << "c# tips" << QByteArray("https://www.google.com/search?q=c%23%20tips");
    QTest::newRow("query delimiters") << 1 << "a&b=c" << QByteArray("https://www.google.com/search?q=a%26b%3Dc");
    // The percent sign is typed literally and encoded as %25, so "50%25" arrives as 50%2525 and is
    // not taken as already encoded.
    QTest::newRow("percent") << 1 << "50%25" << QByteArray("https://www.google.com/search?q=50%2525");
    QTest::newRow("slash") << 1 << "/" << QByteArray("https://www.google.com/search?q=%2F");
    // Blanks and tabs around the text are dropped from the address, although the history keeps the
    // text as typed.
    QTest::newRow("trimmed") << 1 << "  kittens \t" << QByteArray("https://www.google.com/search?q=kittens");
    QTest::newRow("umlaut") << 1 << QString::fromUtf8("M\u00fcnchen") << QByteArray("https://www.google.com/search?q=M%C3%BCnchen");
    // This provider puts the text in the path, so the slash and the question mark are encoded
    // instead of splitting the path or starting a query.
    QTest::newRow("slash in a path") << 11 << "a/b?c" << QByteArray("https://shop.ebay.com/a%2Fb%3Fc");
    // The text goes into the path ahead of the provider's own fixed query, so its question mark
    // must be encoded.
    QTest::newRow("question in a path") << 10 << "why?" << QByteArray("https://technorati.com/search/why%3F?sub=yubnub");
}

void TestQuickSearchWidget::webSearchTextArrivesIntact()
{
    QFETCH(int, provider);
    QFETCH(QString, text);
    QFETCH(QByteArray, url);
    QVERIFY(showActive());
    widget()->searchTypeChanged(provider);
    type(text);
    QTest::keyClick(widget()->searchBox, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    // The addresses are compared as encoded bytes, so every percent escape must match exactly.
    QCOMPARE(opened.first().toEncoded(), url);
    QVERIFY(!widget()->isVisible());
}

void TestQuickSearchWidget::everyProviderUsesHttps()
{
    // Provider 0 searches the cabinets and so has no address template.
    QVERIFY(widget()->provider(0)->urlTemplate.isEmpty());
    for (int key = 1; key <= 11; ++key) {
        const QUrl url = widget()->provider(key)->searchUrl(QStringLiteral("x"));
        QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https"), qPrintable(url.toString()));
        QVERIFY(!widget()->provider(key)->icon.isNull());
    }
    // Key 12 lies past the last provider and gives a null pointer.
    QVERIFY(!widget()->provider(12));
}

void TestQuickSearchWidget::historyPerProvider()
{
    QVERIFY(showActive());
    widget()->searchTypeChanged(1);
    const auto search = [](const QString& text) {
        // Return hides the window, so each search shows it again first.
        widget()->show();
        type(text);
        QTest::keyClick(widget()->searchBox, Qt::Key_Return);
    };
    search(QStringLiteral(" kittens "));
    // A text of blanks alone is not kept.
    search(QStringLiteral("   "));
    // A repeated text is not stored a second time, while the next line differs only in case and is
    // kept.
    search(QStringLiteral(" kittens "));
    search(QStringLiteral(" Kittens "));
    search(QStringLiteral("dogs"));

    // As typed, once each, case counting; blanks are not kept.
    const QStringList expected{QStringLiteral(" kittens "), QStringLiteral(" Kittens "), QStringLiteral("dogs")};
    QCOMPARE(settings().value(QStringLiteral("QuickSearch/GoogleCompleter")).toStringList(), expected);
    // The completer's model is taken to be a QStringListModel. It lists the entries sorted,
    // whereas the settings keep them in the order they were entered.
    const auto* model = static_cast<QStringListModel*>(widget()->provider(1)->completer->model());
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(model->stringList(), sorted);
    // Another provider keeps its own history.
    QVERIFY(widget()->provider(3)->history().isEmpty());
    // The key is absent rather than stored empty.
    QVERIFY(!settings().contains(QStringLiteral("QuickSearch/BingCompleter")));

    // A new window reads the history back.
    rebuild();
    QCOMPARE(widget()->provider(1)->history(), expected);
}

void TestQuickSearchWidget::historyIsCapped()
{
    const int limit = QuickSearchWidget::SearchProvider::historyLimit;
    QStringList stored;
    // With L as the limit, the stored entries run from "old 0" to "old L+19".
    for (int i = 0; i < limit + 20; ++i)
        stored << QStringLiteral("old %1").arg(i);
    settings().setValue(QStringLiteral("QuickSearch/GoogleCompleter"), stored);
    rebuild();
    // Reading keeps only the newest L entries, "old 20" to "old L+19".
    QCOMPARE(widget()->provider(1)->history().size(), limit);
    QCOMPARE(widget()->provider(1)->history().last(), stored.last());

    QVERIFY(showActive());
    widget()->searchTypeChanged(1);
    type(QStringLiteral("new"));
    QTest::keyClick(widget()->searchBox, Qt::Key_Return);
    const QStringList kept = settings().value(QStringLiteral("QuickSearch/GoogleCompleter")).toStringList();
    QCOMPARE(kept.size(), limit);
    QCOMPARE(kept.last(), QStringLiteral("new"));
    // Adding "new" drops the oldest kept entry, "old 20", so the list runs from "old 21" to "new"
    // and still counts L.
    QVERIFY(!kept.contains(QStringLiteral("old 20")));
    QVERIFY(kept.contains(QStringLiteral("old 21")));
}

void TestQuickSearchWidget::storedStateIsReadBack()
{
    QVERIFY(showActive());
    widget()->searchTypeChanged(7);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The offset keeps the whole window on the primary screen, so the stored place is used when
    // read back.
    widget()->move(screen.topLeft() + QPoint(40, 50));
    // Closing stores the provider and the place that the rebuilt window reads back.
    widget()->close();
    QCOMPARE(settings().value(QStringLiteral("QuickSearch/SearchProvider")).toInt(), 7);

    rebuild();
    QCOMPARE(widget()->currentSearchType(), 7);
    QCOMPARE(widget()->title->text(), QStringLiteral("Quick Search - Wikipedia"));
    QCOMPARE(widget()->pos(), screen.topLeft() + QPoint(40, 50));
}

void TestQuickSearchWidget::storedProviderOutOfRange()
{
    // 12 lies past the last provider, 11.
    settings().setValue(QStringLiteral("QuickSearch/SearchProvider"), 12);
    rebuild();
    // The window then treats the stored value as a web provider with no name, so the title stays
    // plain.
    QVERIFY(!widget()->searchingVorenda());
    QCOMPARE(widget()->title->text(), QStringLiteral("Quick Search"));
    QCOMPARE(widget()->matchesLabel->text(), QStringLiteral("Results will be shown in your web browser"));
    QVERIFY(showActive());
    type(QStringLiteral("anything"));
    QTest::keyClick(widget()->searchBox, Qt::Key_Return);
    QVERIFY(!widget()->isVisible());
    // Return hides the window but opens no address, because there is no provider to build one.
    QVERIFY(opened.isEmpty());
}

void TestQuickSearchWidget::offScreenPlaceIsIgnored()
{
    // Built from empty settings, the window takes its default place, which the case keeps for
    // comparison.
    rebuild();
    const QPoint centred = widget()->pos();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    settings().setValue(QStringLiteral("QuickSearch/Rect"),
                        QRect(screen.right() - 100, screen.top() + 10, 362, 101));
    rebuild();
    QCOMPARE(widget()->pos(), centred);
}

VORENDA_TEST_MAIN(TestQuickSearchWidget)
#include "tst_quicksearchwidget.moc"
