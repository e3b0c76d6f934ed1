/*
 * Qt Test suite for the style page of the personalization panel, which it reaches through the
 * PersonalizationWidget singleton. Each test adds a cabinet through PanelCabinets and shows the
 * panel on it at a chosen style element. It then works the sliders, swatches, buttons or style
 * combo box and checks three things: the styleChanged emissions captured by record(), the
 * cabinet's style, and the style files written under the styles location. Dialogs are answered by
 * QuestionDriver objects, each given a callback that fills in and closes the dialog of the named
 * type, with ran() telling whether it was used. cleanup() wipes everything a test touched and
 * reloads the globals, so no test depends on another's order.
 */
#include "TestEnvironment.h"

#include "PersonalizationFixtures.h"
#include "QuestionDriver.h"
#include "ShelfDataFile.h"
#include "StyleItem.h"
#include "StyleSwatchFactory.h"
#include "UserStyleFile.h"

#include <QCollator>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTranslator>

#include <algorithm>

// The Style page of the personalization panel: the preview it sends for each edit, the
// swatches it offers and lets go, and the style files it keeps.
class TestStyleEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void slidersSendOnlyChanges();
    void elementsShowTheirSwatches();
    void swatchesSpeakTheUsersLanguage_data();
    void swatchesSpeakTheUsersLanguage();
    void applyToRelated_data();
    void applyToRelated();
    void choosingAStyle();
    void deletingSwatches_data();
    void deletingSwatches();
    void addingColorsAndPatterns();
    void changedStylesAreKept();
    void styleNamesMakeSafeFileNames_data();
    void styleNamesMakeSafeFileNames();
    void copiesGetFreeNames_data();
    void copiesGetFreeNames();
    void failedStyleWriteIsReported();
    void aCopyNeverOverwritesAnotherFile();

private:
    // One captured styleChanged emission; element is kept as an int so QCOMPARE can check it
    // against int(enum) values.
    struct Change
    {
        ShelfStyle style;
        int element;
    };
    // Records every styleChanged() of the panel.
    void record();
    // Tests call this even right after the instance has been deleted, both in cleanup() and inside
    // swatchesSpeakTheUsersLanguage.
    static PersonalizationWidget* panel() { return PersonalizationWidget::instance(); }
    // Linear scan returning the first StyleItem whose text matches, skipping items of other types;
    // nullptr when none matches, so callers that dereference the result at once rely on the swatch
    // being listed.
    static StyleItem* swatchNamed(ThumbnailView* view, const QString& text);
    // Gives nullptr when nothing is selected or the selected item is not a StyleItem.
    static StyleItem* selectedSwatch(ThumbnailView* view);
    // Selects the combo entry whose item data is the element's int value; if none has it, findData
    // gives -1 and the combo box is left with no current item.
    static void chooseElement(StyleElement element);
    // The result of load() is ignored, so a file that fails to load yields the fields of a
    // default-constructed ShelfStyle.
    static ShelfStyle loaded(const QString& path);

    // Cabinets made by the current test, cleared in cleanup().
    PanelCabinets cabinets;
    QList<Change> changes;
    // Held so cleanup() can cut the lambda's link to the panel before the panel is reset and
    // deleted.
    QMetaObject::Connection recorder;
};

// Runs once before any test; the globals are initialized before VorendaGlobal::load() reads the
// styles.
void TestStyleEditor::initTestCase()
{
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    PersonalizationWidget::installCabinetLink();
}

// Frees the panel instance left over once every test has run.
void TestStyleEditor::cleanupTestCase()
{
    delete PersonalizationWidget::instance();
}

void TestStyleEditor::cleanup()
{
    // Disconnecting first keeps emissions made while the panel is reset from landing in changes.
    disconnect(recorder);
    changes.clear();
    resetPanel();
    cabinets.clear();
    // Each test starts from the built-in styles and a panel built from them.
    delete PersonalizationWidget::instance();
    const QString styles = VorendaGlobal::getStylesLocation();
    // Both removals are needed: failedStyleWriteIsReported leaves a plain file at the styles
    // location, while the other tests leave a folder there.
    QFile::remove(styles);
    QDir(styles).removeRecursively();
    // Drops the Personalization settings group so saved panel choices do not carry over into the
    // next test.
    QSettings().remove(QStringLiteral("Personalization"));
    // Reloads the styles from the now-empty location, so the list again holds only the built-in
    // ones.
    VorendaGlobal::load();
}

void TestStyleEditor::record()
{
    // Connects to whichever panel instance exists at call time, so it must follow any deletion of
    // the instance. Each test calls it at most once, since a second call would replace recorder
    // and leave the first connection for cleanup() to miss.
    recorder = connect(panel(), &PersonalizationWidget::styleChanged, this,
                       [this](const ShelfStyle& style, StyleElement element) { changes.append({style, element}); });
}

StyleItem* TestStyleEditor::swatchNamed(ThumbnailView* view, const QString& text)
{
    const QList<AbstractThumbnailItem*> items = view->getAllItems();
    for (AbstractThumbnailItem* item : items) {
        auto* swatch = qobject_cast<StyleItem*>(item);
        if (swatch && swatch->getText() == text)
            return swatch;
    }
    return nullptr;
}

StyleItem* TestStyleEditor::selectedSwatch(ThumbnailView* view)
{
    return qobject_cast<StyleItem*>(view->getSelectedItem());
}

void TestStyleEditor::chooseElement(StyleElement element)
{
    panel()->elementComboBox->setCurrentIndex(panel()->elementComboBox->findData(int(element)));
}

ShelfStyle TestStyleEditor::loaded(const QString& path)
{
    ShelfStyle style;
    style.load(path);
    return style;
}

// A slider set to the value it already shows must send nothing; each real edit sends exactly one
// change, tagged with that slider's element, and restyles the cabinet at once.
void TestStyleEditor::slidersSendOnlyChanges()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Sliders"));
    const ShelfStyle before = shelf->style;
    panel()->show(shelf, 2, CabinetColor);
    record();

    panel()->reflectionLevelSlider->setValue(before.reflectionLevel);
    panel()->perspectiveAngleSlider->setValue(before.perspectiveAngle);
    QVERIFY(changes.isEmpty());

    panel()->reflectionLevelSlider->setValue(before.reflectionLevel + 1);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.last().element, int(ReflectionLevel));
    QCOMPARE(changes.last().style.reflectionLevel, before.reflectionLevel + 1);
    // The preview reached the cabinet.
    QCOMPARE(shelf->style.reflectionLevel, before.reflectionLevel + 1);

    // Two edits in a row give two more changes in the same order, three in all.
    panel()->perspectiveAngleSlider->setValue(before.perspectiveAngle - 1);
    panel()->darknessLevelSlider->setValue(before.backDarknessLevel - 1);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(1).element, int(PerspectiveAngle));
    QCOMPARE(changes.at(2).element, int(BackDarkness));
    QCOMPARE(shelf->style.backDarknessLevel, before.backDarknessLevel - 1);
}

// Colour elements show the colour view and pattern elements the pattern view; the add button's
// text and the selected swatch follow the element shown.
void TestStyleEditor::elementsShowTheirSwatches()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Elements"));
    panel()->show(shelf, 2, CabinetColor);
    QVERIFY(panel()->viewColors->isVisible());
    QVERIFY(!panel()->viewPatterns->isVisible());
    QCOMPARE(panel()->addButton->text(), QStringLiteral("Add &New Color..."));
    QCOMPARE(StyleSwatchFactory::colorOf(selectedSwatch(panel()->viewColors)), shelf->style.cabinetColor);
    QCOMPARE(panel()->focusWidget(), panel()->viewColors);

    chooseElement(ShelfPattern);
    QVERIFY(panel()->viewPatterns->isVisible());
    QVERIFY(!panel()->viewColors->isVisible());
    QCOMPARE(panel()->addButton->text(), QStringLiteral("Add &New Pattern..."));
    QCOMPARE(StyleSwatchFactory::patternOf(selectedSwatch(panel()->viewPatterns)), shelf->style.shelfPattern);

    // A click on a swatch restyles that element.
    record();
    // The "None" pattern swatch stands for an empty pattern string.
    swatchNamed(panel()->viewPatterns, QStringLiteral("None"))->setSelected(true);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.last().element, int(ShelfPattern));
    QCOMPARE(shelf->style.shelfPattern, QString());
}

// Each row gives a translated pattern name with the file it must map to, and a translated colour
// name with the RGB value it must keep; the numbered row checks names such as "Holz 1".
void TestStyleEditor::swatchesSpeakTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("patternFile");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QRgb>("rgb");
    QTest::newRow("English") << "en" << "Light marble" << "lightmarble.png" << "Black" << qRgb(0, 0, 0);
    QTest::newRow("German") << "de" << "Heller Marmor" << "lightmarble.png" << "Schwarz" << qRgb(0, 0, 0);
    QTest::newRow("German, numbered") << "de" << "Holz 1" << "wood1.png" << "Kornblumenblau" << qRgb(100, 149, 237);
    QTest::newRow("Spanish") << "es" << "Mantel" << "tablecloth.jpg" << "Rojo" << qRgb(255, 0, 0);
}

// Built-in patterns and colours are named in words of the user's language; what a
// swatch stands for, and so what a style stores, stays the same.
void TestStyleEditor::swatchesSpeakTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, pattern);
    QFETCH(QString, patternFile);
    QFETCH(QString, color);
    QFETCH(QRgb, rgb);
    QTranslator translator;
    // The translation comes from the resource file for the row's language code.
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    // The scope guards undo the translator and the language even when a failed QVERIFY returns
    // early, so later rows and tests run untranslated.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    const QString appLanguage = VorendaGlobal::appLanguage;
    VorendaGlobal::appLanguage = language;
    const auto restoreLanguage = qScopeGuard([&] { VorendaGlobal::appLanguage = appLanguage; });
    // Deleting the instance makes the next panel() call hand out a panel built while the
    // translator and language are in place.
    delete PersonalizationWidget::instance();

    VorendaShelf* shelf = cabinets.add(QStringLiteral("Words"));
    panel()->show(shelf, 2, ShelfPattern);
    const StyleItem* patternSwatch = swatchNamed(panel()->viewPatterns, pattern);
    QVERIFY(patternSwatch);
    QCOMPARE(StyleSwatchFactory::patternOf(patternSwatch), QStringLiteral(":/Resources/Patterns/") + patternFile);
    // No built-in pattern shows its file's name.
    for (const QString& path : qAsConst(VorendaGlobal::patterns))
        QVERIFY2(!swatchNamed(panel()->viewPatterns, QFileInfo(path).baseName()), qPrintable(path));
    const StyleItem* colorSwatch = swatchNamed(panel()->viewColors, color);
    QVERIFY(colorSwatch);
    QCOMPARE(StyleSwatchFactory::colorOf(colorSwatch).rgba(), rgb);
    // The built-in colours stand in the order of their names in that language.
    QStringList shown;
    const QList<AbstractThumbnailItem*> colors = panel()->viewColors->getAllItems();
    // Only the first colorNames.size() swatches are compared; this is the stretch the test takes
    // as the built-in colours.
    for (int i = 0; i < VorendaGlobal::colorNames.size(); ++i)
        shown << qobject_cast<StyleItem*>(colors.at(i))->getText();
    QStringList sorted = shown;
    // The collator follows the row's language, and compare() < 0 gives std::sort a strict
    // ordering; the shown order must equal the sorted one.
    const QCollator collator{QLocale(language)};
    std::sort(sorted.begin(), sorted.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QCOMPARE(shown, sorted);

    record();
    chooseElement(ShelfPattern);
    // Choosing the translated swatch must store the resource path, not the shown name.
    swatchNamed(panel()->viewPatterns, pattern)->setSelected(true);
    QCOMPARE(shelf->style.shelfPattern, QStringLiteral(":/Resources/Patterns/") + patternFile);
}

// In each row, swatch is what to select before the click ("" selects nothing), sends says whether
// the apply button must emit, and changed names the fields expected to end up red, or "patterns"
// when all three patterns must become Wood 1.
void TestStyleEditor::applyToRelated_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QStringList>("changed");
    const QStringList texts{QStringLiteral("cabinetText"), QStringLiteral("categoryText"),
                            QStringLiteral("dropIndicator"), QStringLiteral("itemSelection")};
    const QStringList grounds{QStringLiteral("shelf"), QStringLiteral("cabinet"), QStringLiteral("category")};
    QTest::newRow("cabinet text colour") << int(CabinetTextColor) << "Red" << true << texts;
    QTest::newRow("item selection colour") << int(ItemSelectionColor) << "Red" << true << texts;
    QTest::newRow("category background colour") << int(CategoryColor) << "Red" << true << grounds;
    QTest::newRow("name text colour") << int(ToolTipTextColor) << "Red" << false << QStringList();
    // With no swatch selected the button still sends one change, yet no field turns red.
    QTest::newRow("name text colour, no swatch") << int(ToolTipTextColor) << "" << true << QStringList();
    QTest::newRow("cabinet pattern") << int(CabinetPattern) << "Wood 1" << true
                                     << QStringList{QStringLiteral("patterns")};
    QTest::newRow("shelf pattern") << int(ShelfPattern) << "Wood 1" << true << QStringList{QStringLiteral("patterns")};
}

void TestStyleEditor::applyToRelated()
{
    QFETCH(int, element);
    QFETCH(QString, swatch);
    QFETCH(bool, sends);
    QFETCH(QStringList, changed);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Related"), QStringLiteral("Marble"));
    panel()->show(shelf, 2, StyleElement(element));
    // Elements with a value above 8 use the colour view and the rest the pattern view;
    // deletingSwatches uses the same split.
    ThumbnailView* view = element > 8 ? panel()->viewColors : panel()->viewPatterns;
    // Clearing first leaves only the row's swatch selected, or none at all.
    view->clearSelection();
    if (!swatch.isEmpty())
        swatchNamed(view, swatch)->setSelected(true);
    // Selecting the swatch already restyled the cabinet, so picked holds that result; recording
    // starts only after it, so only the apply click is counted.
    const ShelfStyle picked = shelf->style;
    record();

    panel()->applyRelatedButton->click();
    QCOMPARE(changes.size(), sends ? 1 : 0);
    if (sends)
        QCOMPARE(changes.last().element, int(AllElements));
    const ShelfStyle& style = shelf->style;
    const QColor red(Qt::red);
    // Each field must be red exactly when the row names it.
    QCOMPARE(style.cabinetTextColor == red, changed.contains(QStringLiteral("cabinetText")));
    QCOMPARE(style.categoryTextColor == red, changed.contains(QStringLiteral("categoryText")));
    QCOMPARE(style.dropIndicatorColor == red, changed.contains(QStringLiteral("dropIndicator")));
    QCOMPARE(style.itemSelectionColor == red, changed.contains(QStringLiteral("itemSelection")));
    QCOMPARE(style.shelfColor == red, changed.contains(QStringLiteral("shelf")));
    QCOMPARE(style.cabinetColor == red, changed.contains(QStringLiteral("cabinet")));
    QCOMPARE(style.categoryColor == red, changed.contains(QStringLiteral("category")));
    const QString wood = QStringLiteral(":/Resources/Patterns/wood1.png");
    const bool patterns = changed.contains(QStringLiteral("patterns"));
    // All three pattern fields must be Wood 1 together, or the row must not name "patterns".
    QCOMPARE(style.shelfPattern == wood && style.cabinetPattern == wood && style.categoryPattern == wood, patterns);
    // When nothing was sent, the whole style must be exactly what the selection alone made.
    if (!sends)
        QVERIFY(style == picked);
}

void TestStyleEditor::choosingAStyle()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Styles"));
    panel()->show(shelf, 2, CabinetColor);
    record();
    QComboBox* styles = panel()->styleComboBox;
    const int current = styles->currentIndex();
    QCOMPARE(styles->itemText(current), QStringLiteral("Wood #2"));

    // The style the cabinet wears already: nothing happens.
    panel()->onCurrentStyleChanged(current);
    QVERIFY(changes.isEmpty());

    styles->setCurrentIndex(styles->findText(QStringLiteral("Marble")));
    // Several changes may arrive; only the first is checked to be AllElements.
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.first().element, int(AllElements));
    const ShelfStyle marble = builtInStyle(QStringLiteral("Marble"));
    QVERIFY(shelf->style == marble);
    // Besides the cabinet, the sliders and the selected colour swatch must show the new style.
    QCOMPARE(panel()->reflectionLevelSlider->value(), marble.reflectionLevel);
    QCOMPARE(panel()->darknessLevelSlider->value(), marble.backDarknessLevel);
    QCOMPARE(StyleSwatchFactory::colorOf(selectedSwatch(panel()->viewColors)), marble.cabinetColor);
}

// Built-in swatches and a user colour that some style uses must stay; unused user swatches are
// removed.
void TestStyleEditor::deletingSwatches_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<bool>("removed");
    QTest::newRow("built-in colour") << int(CabinetColor) << "System" << false;
    QTest::newRow("user colour a style uses") << int(CabinetColor) << "#523516" << false;
    QTest::newRow("unused user colour") << int(CabinetColor) << "#123456" << true;
    QTest::newRow("built-in pattern") << int(ShelfPattern) << "Wood 1" << false;
    QTest::newRow("unused user pattern") << int(ShelfPattern) << "mine" << true;
}

void TestStyleEditor::deletingSwatches()
{
    QFETCH(int, element);
    QFETCH(QString, swatch);
    QFETCH(bool, removed);
    const QString mine = TestEnvironment::instance()->root() + QStringLiteral("/mine.png");
    // The user colour and pattern are added before show() so the panel lists them.
    VorendaGlobal::userColors.append(0xff123456u);
    VorendaGlobal::userPatterns.append(mine);
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Deleting"));
    panel()->show(shelf, 2, StyleElement(element));
    ThumbnailView* view = element > 8 ? panel()->viewColors : panel()->viewPatterns;
    StyleItem* item = swatchNamed(view, swatch);
    QVERIFY(item);
    view->clearSelection();
    item->setSelected(true);

    QString message;
    // Answers any warning with Ok and keeps its text for the check below.
    QuestionDriver warning(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(view, Qt::Key_Delete);
    // The swatch is gone exactly when removed, and the warning appears exactly when it is not.
    QCOMPARE(swatchNamed(view, swatch) == nullptr, removed);
    QCOMPARE(warning.ran(), !removed);
    if (!removed)
        QVERIFY(message.startsWith(element > 8 ? QStringLiteral("This color cannot be removed")
                                               : QStringLiteral("This pattern cannot be removed")));
    // The global lists lose only the entry of the kind that was removed.
    QCOMPARE(VorendaGlobal::userColors.contains(0xff123456u), !(removed && element > 8));
    QCOMPARE(VorendaGlobal::userPatterns.contains(mine), !(removed && element <= 8));
}

void TestStyleEditor::addingColorsAndPatterns()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Adding"));
    panel()->show(shelf, 2, CabinetTextColor);
    const int colors = panel()->viewColors->getAllItems().size();
    // A fresh chooser is made for each click, so ran() speaks for that click only.
    for (int i = 0; i < 2; ++i) {
        QuestionDriver chooser(QuestionDriver::visible<QColorDialog>(), [](QWidget* window) {
            auto* dialog = static_cast<QColorDialog*>(window);
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->accept();
        });
        panel()->addButton->click();
        QVERIFY(chooser.ran());
    }
    // The same colour twice is two swatches; the new one is chosen.
    QCOMPARE(panel()->viewColors->getAllItems().size(), colors + 2);
    QCOMPARE(VorendaGlobal::userColors.count(QColor(1, 2, 3).rgba()), 2);
    // The colour (1, 2, 3) is shown as two hex digits per channel: 01, 02, 03 gives "#010203".
    QCOMPARE(selectedSwatch(panel()->viewColors)->getText(), QStringLiteral("#010203"));
    QCOMPARE(shelf->style.cabinetTextColor, QColor(1, 2, 3));

    // A pattern that is listed already is only chosen.
    chooseElement(CategoryPattern);
    const int patterns = panel()->viewPatterns->getAllItems().size();
    // Uses the first user pattern, or the last built-in pattern when the user has none.
    const QString listed = VorendaGlobal::userPatterns.value(0, VorendaGlobal::patterns.last());
    QuestionDriver picker(QuestionDriver::visible<QFileDialog>(), [&](QWidget* window) {
        auto* dialog = static_cast<QFileDialog*>(window);
        dialog->selectFile(listed);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    panel()->addButton->click();
    QVERIFY(picker.ran());
    // No swatch is added for a pattern already listed, yet it becomes the category pattern.
    QCOMPARE(panel()->viewPatterns->getAllItems().size(), patterns);
    QCOMPARE(shelf->style.categoryPattern, listed);
}

void TestStyleEditor::changedStylesAreKept()
{
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Keeping"));
    const int builtIn = VorendaGlobal::shelfStyles.size();
    // Where the first copy of the default "Wood #2" style is expected, in a folder of its own
    // name.
    const QString copyPath = VorendaGlobal::getStylesLocation() + QStringLiteral("/Wood #2 (Modified)/Wood #2 (Modified).xml");

    // A built-in style is never written over: the change becomes a copy of it.
    panel()->show(shelf, 2, AllElements);
    panel()->reflectionLevelSlider->setValue(200);
    panel()->accept(true);
    QCOMPARE(shelf->style.name, QStringLiteral("Wood #2 (Modified)"));
    QCOMPARE(shelf->style.fileName, copyPath);
    // The copy is appended to the styles list, so its key equals the count of styles there before.
    QCOMPARE(shelf->style.key, builtIn);
    // The copy's id must be 32 lowercase hex digits.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(shelf->style.id).hasMatch());
    QVERIFY(shelf->committedStyle == shelf->style);
    QVERIFY(VorendaGlobal::shelfStyles.value(builtIn) == shelf->style);
    QVERIFY(panel()->styleComboBox->findText(QStringLiteral("Wood #2 (Modified)")) >= 0);
    ShelfStyle onDisk = loaded(copyPath);
    QCOMPARE(onDisk.name, QStringLiteral("Wood #2 (Modified)"));
    QCOMPARE(onDisk.id, shelf->style.id);
    QCOMPARE(onDisk.reflectionLevel, 200);
    // The cabinet's data file names the copy soon after, before any quit.
    QTRY_COMPARE_WITH_TIMEOUT(PanelCabinets::saved(shelf, QStringLiteral("Personalization"), QStringLiteral("style")),
                              shelf->style.id, ShelfDataFile::saveDelay + 3000);

    // The user's own copy, worn by no other cabinet, is saved over.
    panel()->show(shelf, 2, AllElements);
    panel()->darknessLevelSlider->setValue(20);
    panel()->accept(true);
    // No new entry is added; the count stays at the built-in styles plus the one copy.
    QCOMPARE(VorendaGlobal::shelfStyles.size(), builtIn + 1);
    QCOMPARE(shelf->style.fileName, copyPath);
    QCOMPARE(loaded(copyPath).backDarknessLevel, 20);

    // Worn by another cabinet too, it is copied again so the other keeps its look.
    VorendaShelf* other = cabinets.add(QStringLiteral("Other"));
    other->style = shelf->style;
    panel()->show(shelf, 2, AllElements);
    panel()->darknessLevelSlider->setValue(40);
    panel()->accept(true);
    // "Wood #2 (Modified)" is taken, so the new copy gets the next free name.
    QCOMPARE(shelf->style.name, QStringLiteral("Wood #2 (Modified1)"));
    // The first copy's file keeps the value the other cabinet wears.
    QCOMPARE(loaded(copyPath).backDarknessLevel, 20);
    QCOMPARE(loaded(shelf->style.fileName).backDarknessLevel, 40);
    QCOMPARE(other->style.backDarknessLevel, 20);

    // Back at the next start, under the same id.
    const QString id = shelf->style.id;
    // Reloads the styles from disk, then looks for the copy by id with its last saved darkness.
    VorendaGlobal::load();
    bool found = false;
    for (const ShelfStyle& style : qAsConst(VorendaGlobal::shelfStyles))
        found = found || (style.id == id && style.backDarknessLevel == 40);
    QVERIFY(found);
}

// Per the rows, path separators and leading dots are dropped, other characters are kept, and a
// name left empty or blank becomes "Style"; for instance "../../../.config/evil" loses every dot
// and slash and gives "configevil".
void TestStyleEditor::styleNamesMakeSafeFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Wood #2 (Modified)" << "Wood #2 (Modified)";
    QTest::newRow("slashes") << "Blue/Green\\Grey" << "BlueGreenGrey";
    QTest::newRow("climbing out") << "../../../.config/evil" << "configevil";
    QTest::newRow("hidden") << "...hidden" << "hidden";
    QTest::newRow("only dots and slashes") << "./../" << "Style";
    QTest::newRow("blank") << "   " << "Style";
}

void TestStyleEditor::styleNamesMakeSafeFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(UserStyleFile::safeFileName(name), fileName);

    // Saved, the style lands in a folder of its own right below the styles folder.
    VorendaShelf* shelf = cabinets.add(QStringLiteral("Names"));
    shelf->style.name = name;
    // Sets the key to -1 along with the row's name before the panel is shown.
    shelf->style.key = -1;
    panel()->show(shelf, 2, AllElements);
    panel()->reflectionLevelSlider->setValue(90);
    panel()->accept(true);
    const QString styles = QDir(VorendaGlobal::getStylesLocation()).absolutePath();
    // The path is absolute: the styles folder, then a folder named by the safe name, holding a
    // file of the same name with ".xml".
    QCOMPARE(shelf->style.fileName,
             styles + QLatin1Char('/') + fileName + QLatin1Char('/') + fileName + QStringLiteral(".xml"));
    QVERIFY(QFile::exists(shelf->style.fileName));
    // The stored name stays the one typed, even when the file name differs.
    QCOMPARE(loaded(shelf->style.fileName).name, name);
}

// Each row gives a name and the candidates taken: a free name is kept, a first copy gets "
// (Modified)", and further ones number it 1, 2 and on. A name already ending in "(Modified)" has
// its number raised instead of gaining another suffix, and a name only containing the word gets "
// (Modified1)".
void TestStyleEditor::copiesGetFreeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("free");
    QTest::newRow("free already") << "Mine" << QStringList() << "Mine";
    QTest::newRow("first copy") << "Wood" << QStringList{QStringLiteral("Wood")} << "Wood (Modified)";
    QTest::newRow("second copy") << "Wood" << QStringList{QStringLiteral("Wood"), QStringLiteral("Wood (Modified)")}
                                 << "Wood (Modified1)";
    QTest::newRow("third copy") << "Wood"
                                << QStringList{QStringLiteral("Wood"), QStringLiteral("Wood (Modified)"),
                                               QStringLiteral("Wood (Modified1)")}
                                << "Wood (Modified2)";
    QTest::newRow("copy of a copy") << "Wood (Modified)" << QStringList{QStringLiteral("Wood (Modified)")}
                                    << "Wood (Modified1)";
    QTest::newRow("word inside the name")
        << "Unmodified" << QStringList{QStringLiteral("Unmodified")} << "Unmodified (Modified1)";
}

void TestStyleEditor::copiesGetFreeNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, free);
    // The lambda answers whether a candidate name is taken.
    QCOMPARE(UserStyleFile::freeName(name, [&](const QString& candidate) { return taken.contains(candidate); }),
             free);
}

void TestStyleEditor::failedStyleWriteIsReported()
{
    // The styles folder cannot be made: a file stands where it belongs.
    QFile blocker(VorendaGlobal::getStylesLocation());
    // Makes the parent folder so the blocking file can be created; opening for writing and closing
    // leaves an empty file.
    QVERIFY(QDir().mkpath(QFileInfo(blocker.fileName()).absolutePath()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    VorendaShelf* shelf = cabinets.add(QStringLiteral("Failing"));
    panel()->show(shelf, 2, AllElements);
    panel()->reflectionLevelSlider->setValue(10);
    QString message;
    QuestionDriver warning(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    panel()->accept(true);
    QVERIFY(warning.ran());
    QVERIFY2(message.startsWith(QStringLiteral("The style \"Wood #2 (Modified)\" could not be saved")),
             qPrintable(message));
    // No style file exists at the name the panel chose.
    QVERIFY(!QFile::exists(shelf->style.fileName));
    // The cabinet wears the changed style all the same.
    QCOMPARE(shelf->style.reflectionLevel, 10);
    // The panel closes even though saving failed.
    QVERIFY(!panel()->isVisible());
}

void TestStyleEditor::aCopyNeverOverwritesAnotherFile()
{
    // A file the styles list does not show (it did not load) still has its name taken.
    const QString taken = VorendaGlobal::getStylesLocation() + QStringLiteral("/Wood #2 (Modified)/Wood #2 (Modified).xml");
    // Puts a file that is not a style at the path the first copy would use.
    QVERIFY(QDir().mkpath(QFileInfo(taken).absolutePath()));
    QFile file(taken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a style");
    file.close();

    VorendaShelf* shelf = cabinets.add(QStringLiteral("Taken"));
    panel()->show(shelf, 2, AllElements);
    panel()->reflectionLevelSlider->setValue(33);
    panel()->accept(true);
    // The copy skips that name because the file exists, and the file's bytes stay untouched.
    QCOMPARE(shelf->style.name, QStringLiteral("Wood #2 (Modified1)"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a style"));
    QCOMPARE(loaded(shelf->style.fileName).reflectionLevel, 33);
}

VORENDA_TEST_MAIN(TestStyleEditor)
#include "tst_styleeditor.moc"
