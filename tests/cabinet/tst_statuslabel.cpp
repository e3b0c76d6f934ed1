/*
 * Checks the status label of a VorendaShelf filled through the shared cabinet fixtures.
 * updateStatusLabel writes counts, as "shown/total" only while filterItems has narrowed the view.
 * showStatusMessage sets statusMessageShown and gives the label white text on a dark rounded
 * ground; a later refresh brings back the counts, the style's pen and an empty background. The
 * message ends on slider focus loss, window activation and a typed search, but not on a new
 * layout. Translated rows install a QTranslator loaded from resources only around the refresh.
 */
#include "TestEnvironment.h"

#include "CabinetTestFixtures.h"
#include "SearchBox.h"
#include "ShelfParts.h"
#include "SkinWidget.h"

#include <QSlider>
#include <QTranslator>

// The status label: counts of categories and items, with and without a search, in the
// plural forms of each language, and passing messages until the next refresh.
class TestStatusLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countsFollowTheFilter_data();
    void countsFollowTheFilter();
    void countsTakePluralForms_data();
    void countsTakePluralForms();
    void hiddenInformationLeavesTheLabelEmpty();
    void messageStaysUntilTheNextRefresh();
    void sliderFocusLossEndsAMessage();
    void activatingTheWindowEndsAMessage();
    void newLayoutKeepsAMessage();

private:
    // Maps row numbers into getAllItems order; a negative row becomes a null entry, so {-1} is a
    // filter that matches no item.
    static QList<AbstractThumbnailItem*> itemsAt(const VorendaShelf& shelf, const QList<int>& rows);
};

void TestStatusLabel::initTestCase()
{
    // Runs once before all tests; each test then builds its own shelf on these globals.
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
}

QList<AbstractThumbnailItem*> TestStatusLabel::itemsAt(const VorendaShelf& shelf, const QList<int>& rows)
{
    const QList<AbstractThumbnailItem*> all = shelf.view->getAllItems();
    QList<AbstractThumbnailItem*> items;
    for (int row : rows)
        items << (row < 0 ? nullptr : all.at(row));
    return items;
}

// fillCabinet gives 3 categories and 10 items; hits at rows 3, 4, 8 and 9 fall in two categories,
// giving "2/3" and "4/10".
void TestStatusLabel::countsFollowTheFilter_data()
{
    QTest::addColumn<QList<int>>("filter");
    QTest::addColumn<QString>("text");
    QTest::newRow("no search") << QList<int>() << QStringLiteral("3 Categories, 10 Items");
    // Items 3 and 4 lie in "Documents", 8 and 9 in "Music".
    QTest::newRow("four hits in two categories") << QList<int>({3, 4, 8, 9})
                                                 << QStringLiteral("2/3 Categories, 4/10 Items");
    QTest::newRow("no hits") << QList<int>({-1}) << QStringLiteral("0/3 Categories, 0/10 Items");
}

void TestStatusLabel::countsFollowTheFilter()
{
    QFETCH(QList<int>, filter);
    QFETCH(QString, text);
    VorendaShelf shelf;
    fillCabinet(shelf);
    QList<AbstractThumbnailItem*> items = itemsAt(shelf, filter);
    // Items in display order: uncategorised first, then the categories depth first.
    shelf.view->filterItems(items);
    shelf.updateStatusLabel();
    QCOMPARE(shelf.statusLabel->text(), text);
    // Writing counts never leaves statusMessageShown set.
    QVERIFY(!shelf.statusMessageShown);
}

// Categories get keys 0 to n-1; for "es, search", 2 categories and 1 item matched by the search
// give "1/2 categorías", since one category holds a hit, and the singular "1/1 elemento".
void TestStatusLabel::countsTakePluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("categories");
    QTest::addColumn<int>("items"); // all in the first category
    QTest::addColumn<bool>("search"); // a search that finds them all
    QTest::addColumn<QString>("text");
    QTest::newRow("en, one each") << "en" << 1 << 1 << false << QStringLiteral("1 Category, 1 Item");
    QTest::newRow("en, none") << "en" << 2 << 0 << false << QStringLiteral("2 Categories, 0 Items");
    QTest::newRow("en, search") << "en" << 1 << 1 << true << QStringLiteral("1/1 Category, 1/1 Item");
    QTest::newRow("de") << "de" << 1 << 2 << false << QStringLiteral("1 Kategorie, 2 Objekte");
    QTest::newRow("es, search") << "es" << 2 << 1 << true << QString::fromUtf8("1/2 categorías, 1/1 elemento");
}

void TestStatusLabel::countsTakePluralForms()
{
    QFETCH(QString, language);
    QFETCH(int, categories);
    QFETCH(int, items);
    QFETCH(bool, search);
    QFETCH(QString, text);
    QTranslator translator;
    // A missing translation file fails the row here rather than leaving English text to compare.
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    VorendaShelf shelf;
    for (int key = 0; key < categories; ++key)
        addCabinetCategory(shelf, key, QStringLiteral("Category %1").arg(key));
    for (int i = 0; i < items; ++i)
        addCabinetItem(shelf, 0, QStringLiteral("Item %1").arg(i));
    // The model is rebuilt and laid out after the additions so that getAllItems and the counts see
    // the new items.
    shelf.view->resetModel();
    shelf.view->updateLayout();
    if (search)
        shelf.view->filterItems(shelf.view->getAllItems());
    shelf.updateStatusLabel();
    // The label text is already produced, so the translator is removed before the comparison can
    // end the test.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shelf.statusLabel->text(), text);
}

void TestStatusLabel::hiddenInformationLeavesTheLabelEmpty()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    // With hidecabinetinfo set, a message still shows, but the refresh clears the label instead of
    // writing counts.
    shelf.hidecabinetinfo = true;
    shelf.showStatusMessage(QStringLiteral("Kiosk mode is now ON!"));
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("Kiosk mode is now ON!"));
    shelf.updateStatusLabel();
    QVERIFY(shelf.statusLabel->text().isEmpty());
    QVERIFY(!shelf.statusMessageShown);
}

void TestStatusLabel::messageStaysUntilTheNextRefresh()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    // Applying the style gives the label a pen of its own, kept in statusPen, which the message
    // must later give back.
    shelf.onApplyStyle(builtInStyle(QStringLiteral("Wood #2")), AllElements, true);
    shelf.updateStatusLabel();
    const PenProperty stylePen = shelf.statusLabelSkin->getTextPen();
    QCOMPARE(stylePen, shelf.statusPen);

    shelf.showStatusMessage(QStringLiteral("No item is selected!"));
    QVERIFY(shelf.statusMessageShown);
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("No item is selected!"));
    // The message draws in white on a background whose Normal, Selected and Disabled states share
    // one dark painter, while Hover stays default.
    QCOMPARE(shelf.statusLabelSkin->getTextPen(), PenProperty(QPen(Qt::white)));
    const BackgroundProperty message = shelf.statusLabelSkin->getBackground();
    const BackgroundPainter dark = message[BackgroundProperty::Normal];
    QCOMPARE(dark.fillColor(), QColor(0, 0, 0, 80));
    QCOMPARE(dark.borderPainter().radius(), 10.0);
    QCOMPARE(dark.borderPainter().width(), 0.0);
    QCOMPARE(message[BackgroundProperty::Selected], dark);
    QCOMPARE(message[BackgroundProperty::Disabled], dark);
    QCOMPARE(message[BackgroundProperty::Hover], BackgroundPainter());

    shelf.updateStatusLabel();
    QVERIFY(!shelf.statusMessageShown);
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("3 Categories, 10 Items"));
    QCOMPARE(shelf.statusLabelSkin->getTextPen(), stylePen);
    // The refresh drops the message ground entirely, leaving an empty BackgroundProperty rather
    // than the style's.
    QCOMPARE(shelf.statusLabelSkin->getBackground(), BackgroundProperty());
}

void TestStatusLabel::sliderFocusLossEndsAMessage()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    // An anchor is set first, so the focus loss is shown to clear it as well as end the message.
    shelf.thumbSizeAnchor = shelf.view->getAllItems().first();
    shelf.showStatusMessage(QStringLiteral("Auto Hide mode is now ON!"));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(shelf.thumbSizeSlider, &focusOut);
    QVERIFY(!shelf.thumbSizeAnchor);
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("3 Categories, 10 Items"));
}

void TestStatusLabel::activatingTheWindowEndsAMessage()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    shelf.showStatusMessage(QStringLiteral("Stay On Top mode is now ON!"));
    QEvent activate(QEvent::WindowActivate);
    // The activation is sent to the shelf window itself, not to the label.
    QApplication::sendEvent(&shelf, &activate);
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("3 Categories, 10 Items"));
}

void TestStatusLabel::newLayoutKeepsAMessage()
{
    VorendaShelf shelf;
    fillCabinet(shelf);
    const QString message = QStringLiteral("The picture fake.png cannot be used as a thumbnail: no picture");
    shelf.showStatusMessage(message);
    // Items added or resized are laid out later, whatever the user is reading.
    ShelfParts::of(shelf).items.updateLayout();
    QCOMPARE(shelf.statusLabel->text(), message);
    QVERIFY(shelf.statusMessageShown);

    // A search the user types is an answer: its counts replace the message.
    shelf.searchBox->setText(QStringLiteral("zzz-no-such-item"));
    // Polled, since the search from setText may take effect after the call returns.
    QTRY_VERIFY(!shelf.statusMessageShown);
    QCOMPARE(shelf.statusLabel->text(), QStringLiteral("0/3 Categories, 0/10 Items"));
}

VORENDA_TEST_MAIN(TestStatusLabel)
#include "tst_statuslabel.moc"
