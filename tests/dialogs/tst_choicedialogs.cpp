/*
 * Drives the folder, subfolders, bookmarks and remove question windows through every way a user
 * can answer. It checks the number exec returns, the texts and translations shown, window flags
 * and modality, and what happens when the window or its parent goes away. Each test builds a
 * dialog and hands a QuestionDriver a callback that runs once the dialog waits, then calls the
 * blocking exec. The callback inspects the window and answers it, which lets exec return.
 * QuestionDriver::ran confirms the callback really ran, since checks inside one that never ran
 * would pass silently.
 */
#include "QuestionDriver.h"
#include "TestEnvironment.h"

#include "BookmarksWarningDialog.h"
#include "FolderWarningDialog.h"
#include "RemoveWarningDialog.h"
#include "SkinWidget.h"
#include "SubfoldersWarningDialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// How the user answers: one of the ways out of a question window.
enum class Answer { Return, Enter, Escape, Ok, Cancel, TitleBarClose, ReturnOnOk };

// Turns an Answer into input. Keys go to the window, Ok and Cancel are mouse clicks, and
// TitleBarClose goes through closeFromTitleBar. ReturnOnOk moves focus to Ok first, so Return acts
// on it instead of on the default button.
void give(QWidget* window, QPushButton* ok, QPushButton* cancel, Answer answer)
{
    switch (answer) {
    case Answer::Return:
        typeKey(window, Qt::Key_Return);
        break;
    case Answer::Enter:
        typeKey(window, Qt::Key_Enter);
        break;
    case Answer::Escape:
        typeKey(window, Qt::Key_Escape);
        break;
    case Answer::Ok:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case Answer::Cancel:
        QTest::mouseClick(cancel, Qt::LeftButton);
        break;
    case Answer::TitleBarClose:
        closeFromTitleBar(window);
        break;
    case Answer::ReturnOnOk:
        ok->setFocus();
        typeKey(window, Qt::Key_Return);
        break;
    }
}

} // namespace

// Registers Answer so it can be a column type in the data tables.
Q_DECLARE_METATYPE(Answer)

class TestChoiceDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The program's globals are set up once before any dialog is built.
    void initTestCase() { TestEnvironment::instance()->initializeGlobals(); }

    void folderAnswers_data();
    void folderAnswers();
    void folderShowsPathIconAndKind_data();
    void folderShowsPathIconAndKind();
    void folderKindSpeaksTheLanguage_data();
    void folderKindSpeaksTheLanguage();
    void longPathKeepsWindowWidth();
    void subfoldersContainingFolder_data();
    void subfoldersContainingFolder();
    void subfoldersAnswers_data();
    void subfoldersAnswers();
    void bookmarksAnswers_data();
    void bookmarksAnswers();
    void removeAnswersAndLists_data();
    void removeAnswersAndLists();
    void windowsAreDialogsWithoutParent();
    void removeIsModalToItsParentOnly();
    void losingTheParentCancels();
    void waitEndsExactlyOnce();
    void deletedWhileWaiting();
    void formsSpeakGerman();
};

void TestChoiceDialogs::folderAnswers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    // The numbers differ from the on-screen order: create 1, contents only 2, skip 3 though shown
    // last, as item 4, and any way out without OK gives 0; Return or Enter with nothing chosen
    // accepts create.
    QTest::newRow("Return at once creates") << QString() << Answer::Return << 1;
    QTest::newRow("Enter at once creates") << QString() << Answer::Enter << 1;
    QTest::newRow("contents only") << "recurseRadioButton" << Answer::Ok << 2;
    QTest::newRow("skip is 3 though last on screen") << "skipRadioButton" << Answer::Return << 3;
    QTest::newRow("as item is 4") << "asItemRadioButton" << Answer::Ok << 4;
    QTest::newRow("Escape") << "skipRadioButton" << Answer::Escape << 0;
    QTest::newRow("Cancel") << "asItemRadioButton" << Answer::Cancel << 0;
    QTest::newRow("title-bar close") << "recurseRadioButton" << Answer::TitleBarClose << 0;
}

void TestChoiceDialogs::folderAnswers()
{
    QFETCH(QString, option);
    QFETCH(Answer, answer);
    QFETCH(int, result);

    FolderWarningDialog dialog;
    bool hiddenAfter = false;
    // The option is found by object name and chosen inside the callback, after exec has shown the
    // dialog.
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        if (!option.isEmpty())
            chooseOption(dialog.findChild<QRadioButton*>(option));
        give(&dialog, dialog.okButton, dialog.cancelButton, answer);
    });
    // exec takes the folder and whether it lies in a category, and returns only once an answer is
    // given.
    QCOMPARE(dialog.exec(QDir::tempPath(), false), result);
    // Read after exec returns: an answered window must not stay open.
    hiddenAfter = !dialog.isVisible();
    QVERIFY(driver.ran());
    QVERIFY(hiddenAfter);
}

void TestChoiceDialogs::folderShowsPathIconAndKind_data()
{
    QTest::addColumn<bool>("subcategory");
    QTest::addColumn<QString>("kind");
    QTest::newRow("in a category") << true << "subcategory";
    QTest::newRow("outside any category") << false << "category";
}

void TestChoiceDialogs::folderShowsPathIconAndKind()
{
    QFETCH(bool, subcategory);
    QFETCH(QString, kind);

    QTemporaryDir folder;
    FolderWarningDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        // The path is shown with a trailing separator, with a 16×16 icon in a SkinWidget inside
        // the label, 7 pixels of spacing and black text on hover.
        QCOMPARE(dialog.pathLabel->text(), folder.path() + QLatin1Char('/'));
        const SkinWidget* skin = dialog.pathLabel->findChild<SkinWidget*>();
        QVERIFY(skin);
        QVERIFY(!skin->getIcon()[LookState::Normal].isNull());
        QCOMPARE(skin->getIcon()[LookState::Normal].size(), QSize(16, 16));
        QCOMPARE(skin->getSpacing(), 7);
        QCOMPARE(skin->getTextPen()[LookState::Hover].color(), QColor(Qt::black));
        // The kind word follows the flag, subcategory for true and category for false, and goes
        // into both option texts.
        QCOMPARE(dialog.createRadioButton->text(),
                 QStringLiteral("Create a new %1 for this folder and add its contents.").arg(kind));
        QCOMPARE(dialog.recurseRadioButton->text(), QStringLiteral("Add its contents but don't create any %1.").arg(kind));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorenda"));
        // Closing without an answer makes exec return 0.
        dialog.close();
    });
    QCOMPARE(dialog.exec(folder.path(), subcategory), 0);
    QVERIFY(driver.ran());
}

// The kind of category is named in the language of the sentence around it.
void TestChoiceDialogs::folderKindSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("subcategory");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("contents");
    QTest::newRow("German subcategory") << "de" << true
                                        << "Für diesen Ordner eine neue Unterkategorie anlegen und seinen Inhalt hinzufügen."
                                        << "Seinen Inhalt hinzufügen, aber keine Unterkategorie anlegen.";
    QTest::newRow("Spanish category") << "es" << false << "Crear una nueva categoría para esta carpeta y añadir su contenido."
                                      << "Añadir su contenido sin crear ninguna categoría.";
}

void TestChoiceDialogs::folderKindSpeaksTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, subcategory);
    QFETCH(QString, create);
    QFETCH(QString, contents);

    QTranslator translator;
    // The program's own translation is loaded from the resources and installed before the dialog
    // is built and asked.
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    QTemporaryDir folder;
    FolderWarningDialog dialog;
    QStringList texts;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        texts << dialog.createRadioButton->text() << dialog.recurseRadioButton->text();
        dialog.close();
    });
    dialog.exec(folder.path(), subcategory);
    // Removed after exec so the following tests run in English.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(texts, (QStringList{create, contents}));
}

void TestChoiceDialogs::longPathKeepsWindowWidth()
{
    int shortWidth = 0;
    {
        FolderWarningDialog dialog;
        QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
            shortWidth = dialog.width();
            dialog.close();
        });
        dialog.exec(QStringLiteral("/tmp"), false);
    }
    // A 600-character name is far wider than the window; the window must keep the width it had for
    // /tmp, with the path label as wide as the intro label.
    const QString longPath = QStringLiteral("/tmp/") + QString(600, QLatin1Char('x'));
    FolderWarningDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QCOMPARE(dialog.width(), shortWidth);
        QCOMPARE(dialog.pathLabel->width(), dialog.introLabel->width());
        dialog.close();
    });
    dialog.exec(longPath, false);
    QVERIFY(driver.ran());
}

void TestChoiceDialogs::subfoldersContainingFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    // In each row the last part is dropped whether or not it ends in a separator and the result
    // ends in one; /home/ and / both give /.
    QTest::newRow("with separator") << "/home/ana/Photos/2019/" << "/home/ana/Photos/";
    QTest::newRow("without separator") << "/home/ana/Photos/2019" << "/home/ana/Photos/";
    QTest::newRow("top folder") << "/home/" << "/";
    QTest::newRow("root") << "/" << "/";
}

void TestChoiceDialogs::subfoldersContainingFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(SubfoldersWarningDialog::containingFolder(path), shown);
}

void TestChoiceDialogs::subfoldersAnswers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    // Return with nothing chosen keeps the hierarchy as 1; flatten, skip and as items give 2, 3
    // and 4.
    QTest::newRow("Return keeps the hierarchy") << QString() << Answer::Return << 1;
    QTest::newRow("flatten") << "recurseRadioButton" << Answer::Return << 2;
    QTest::newRow("skip") << "skipRadioButton" << Answer::Ok << 3;
    QTest::newRow("as items") << "asItemsRadioButton" << Answer::Ok << 4;
    QTest::newRow("title-bar close") << "asItemsRadioButton" << Answer::TitleBarClose << 0;
}

void TestChoiceDialogs::subfoldersAnswers()
{
    QFETCH(QString, option);
    QFETCH(Answer, answer);
    QFETCH(int, result);

    QTemporaryDir folder;
    // An inner folder is made and passed with a trailing separator; the label shows the folder
    // that holds it, the temporary folder plus a separator.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("inner")));
    SubfoldersWarningDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QCOMPARE(dialog.pathLabel->text(), folder.path() + QLatin1Char('/'));
        if (!option.isEmpty())
            chooseOption(dialog.findChild<QRadioButton*>(option));
        give(&dialog, dialog.okButton, dialog.cancelButton, answer);
    });
    QCOMPARE(dialog.exec(folder.filePath(QStringLiteral("inner/"))), result);
    QVERIFY(driver.ran());
}

void TestChoiceDialogs::bookmarksAnswers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    // The same numbering holds for bookmarks, with Escape and title-bar close giving 0.
    QTest::newRow("Return keeps the hierarchy") << QString() << Answer::Return << 1;
    QTest::newRow("flatten") << "recurseRadioButton" << Answer::Ok << 2;
    QTest::newRow("skip") << "skipRadioButton" << Answer::Enter << 3;
    QTest::newRow("Escape") << QString() << Answer::Escape << 0;
    QTest::newRow("title-bar close") << "skipRadioButton" << Answer::TitleBarClose << 0;
}

void TestChoiceDialogs::bookmarksAnswers()
{
    QFETCH(QString, option);
    QFETCH(Answer, answer);
    QFETCH(int, result);

    BookmarksWarningDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        if (!option.isEmpty())
            chooseOption(dialog.findChild<QRadioButton*>(option));
        give(&dialog, dialog.okButton, dialog.cancelButton, answer);
    });
    QCOMPARE(dialog.exec(), result);
    QVERIFY(driver.ran());
}

void TestChoiceDialogs::removeAnswersAndLists_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    // Return keeps, unless the user moved the focus to Remove.
    QTest::newRow("empty list, Return") << QStringList() << Answer::Return << 0;
    QTest::newRow("Enter") << QStringList{QStringLiteral("Photos")} << Answer::Enter << 0;
    // Focus is moved to Remove first, so Return presses it and gives 1.
    QTest::newRow("Return on Remove") << QStringList{QStringLiteral("Photos")} << Answer::ReturnOnOk << 1;
    QTest::newRow("empty list, Escape") << QStringList() << Answer::Escape << 0;
    QTest::newRow("Remove button") << QStringList{QStringLiteral("Photos"), QStringLiteral("Music")} << Answer::Ok << 1;
    QTest::newRow("Cancel") << QStringList{QStringLiteral("Photos")} << Answer::Cancel << 0;
    QTest::newRow("title-bar close") << QStringList{QStringLiteral("Photos")} << Answer::TitleBarClose << 0;
}

void TestChoiceDialogs::removeAnswersAndLists()
{
    QFETCH(QStringList, items);
    QFETCH(Answer, answer);
    QFETCH(int, result);

    const QString question = QStringLiteral("Are you sure you want to remove the selected categories?");
    RemoveWarningDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QCOMPARE(dialog.questionLabel->text(), question);
        // The list must show the items as given and in order, also when there are none, with long
        // names elided in the middle.
        QStringList listed;
        for (int row = 0; row < dialog.listWidget->count(); ++row)
            listed << dialog.listWidget->item(row)->text();
        QCOMPARE(listed, items);
        QCOMPARE(dialog.listWidget->textElideMode(), Qt::ElideMiddle);
        QCOMPARE(dialog.okButton->text(), QStringLiteral("Remove"));
        give(&dialog, dialog.okButton, dialog.cancelButton, answer);
    });
    QCOMPARE(dialog.exec(question, items), result);
    QVERIFY(driver.ran());
}

void TestChoiceDialogs::windowsAreDialogsWithoutParent()
{
    FolderWarningDialog folder;
    SubfoldersWarningDialog subfolders;
    BookmarksWarningDialog bookmarks;
    RemoveWarningDialog remove;
    const QList<QWidget*> windows{&folder, &subfolders, &bookmarks, &remove};
    for (QWidget* window : windows) {
        // Every window is a top-level dialog of its own, with no parent widget and no icon of its
        // own.
        QVERIFY(window->isWindow());
        QVERIFY(isOwnedDialogWindow(window));
        QVERIFY(!window->parentWidget());
        QVERIFY(window->windowIcon().isNull());
    }
    // The first option has focus from construction, and OK is the default of the folder question.
    QCOMPARE(folder.focusWidget(), folder.createRadioButton);
    QCOMPARE(bookmarks.focusWidget(), bookmarks.createRadioButton);
    QVERIFY(folder.okButton->isDefault());
    // Keeping is the default where the answer removes.
    QVERIFY(remove.cancelButton->isDefault() && !remove.okButton->isDefault());
}

void TestChoiceDialogs::removeIsModalToItsParentOnly()
{
    QWidget cabinet;
    auto* cabinetButton = new QPushButton(QStringLiteral("Add"), &cabinet);
    QWidget otherCabinet;
    auto* otherButton = new QPushButton(QStringLiteral("Add"), &otherCabinet);
    cabinet.show();
    otherCabinet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cabinet));
    QVERIFY(QTest::qWaitForWindowExposed(&otherCabinet));
    QSignalSpy blockedClicks(cabinetButton, &QPushButton::clicked);
    QSignalSpy otherClicks(otherButton, &QPushButton::clicked);

    RemoveWarningDialog dialog(&cabinet);
    // The cabinet is passed to the constructor, yet the dialog has no parent widget; it is tied to
    // the cabinet as the transient parent of its window.
    QVERIFY(!dialog.parentWidget());
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QCOMPARE(dialog.windowModality(), Qt::WindowModal);
        // Its cabinet does not stay on top, so neither does it.
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(dialog.windowHandle()->transientParent(), cabinet.windowHandle());
        // Clicks through the window system: the cabinet beneath gets none while the other cabinet
        // still takes its click, so only the dialog's own parent window is blocked.
        clickThroughWindow(cabinetButton);
        clickThroughWindow(otherButton);
        QCOMPARE(blockedClicks.count(), 0);
        QCOMPARE(otherClicks.count(), 1);
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(QStringLiteral("Remove?"), {QStringLiteral("Photos")}), 1);
    QVERIFY(driver.ran());
    // Once the answer is given, the cabinet takes clicks again.
    clickThroughWindow(cabinetButton);
    QCOMPARE(blockedClicks.count(), 1);
}

void TestChoiceDialogs::losingTheParentCancels()
{
    auto* cabinet = new QWidget;
    cabinet->show();
    RemoveWarningDialog dialog(cabinet);
    // Deleting the parent while the question waits must end exec with 0 and hide the dialog.
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) { delete cabinet; });
    QCOMPARE(dialog.exec(QStringLiteral("Remove?"), {}), 0);
    QVERIFY(driver.ran());
    QVERIFY(!dialog.isVisible());
}

void TestChoiceDialogs::waitEndsExactlyOnce()
{
    FolderWarningDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        // As item is chosen and OK clicked first, so 4 is the answer the later ways out must not
        // replace.
        chooseOption(dialog.asItemRadioButton);
        // Every further way out after the first answer changes nothing.
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        closeFromTitleBar(&dialog);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(QStringLiteral("/tmp"), false), 4);
    QVERIFY(driver.ran());
    // hasEnded marks the dialog as answered for good.
    QVERIFY(dialog.hasEnded());
    // A second call gives the first answer without asking again.
    QCOMPARE(dialog.exec(QStringLiteral("/tmp"), false), 4);
    QVERIFY(!dialog.isVisible());
}

void TestChoiceDialogs::deletedWhileWaiting()
{
    // A QPointer, because the callback deletes the window while exec waits; exec must still return
    // 0, and the pointer is null afterwards.
    QPointer<RemoveWarningDialog> dialog = new RemoveWarningDialog;
    QuestionDriver driver(waiting(dialog), [&](QWidget* window) { delete window; });
    QCOMPARE(dialog->exec(QStringLiteral("Remove?"), {}), 0);
    QVERIFY(driver.ran());
    QVERIFY(dialog.isNull());
}

void TestChoiceDialogs::formsSpeakGerman()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Translations/Vorenda_de.qm")));
    // Installed only while the three dialogs are built; the checks run after removal, so the
    // translated texts must already be set at construction.
    QApplication::installTranslator(&german);
    FolderWarningDialog folder;
    RemoveWarningDialog remove;
    BookmarksWarningDialog bookmarks;
    QApplication::removeTranslator(&german);

    QCOMPARE(folder.skipRadioButton->text(), QStringLiteral("Ordner überspringen."));
    // The create option keeps its %1 placeholder until exec fills in the kind of category.
    QVERIFY(folder.createRadioButton->text().contains(QLatin1String("%1")));
    QCOMPARE(folder.windowTitle(), QStringLiteral("Vorenda"));
    QCOMPARE(remove.okButton->text(), QStringLiteral("Entfernen"));
    QCOMPARE(bookmarks.cancelButton->text(), QStringLiteral("Abbrechen"));
}

VORENDA_TEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
