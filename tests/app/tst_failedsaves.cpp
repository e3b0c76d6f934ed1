#include "SmallFilesystem.h"
#include "TestEnvironment.h"

#include "ControllerFixture.h"
#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "FileErrorText.h"
#include "ShelfDataFile.h"
#include "QuestionDriver.h"
#include "UnsavedFilesQuestion.h"
#include "VorendaGlobal.h"
#include "VorendaMain.h"
#include "VorendaShelf.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>

// The store folder on a filesystem that turns read-only (as root too) or fills up
// while the program runs: a failed save says so in the cabinet's status label with the
// system's reason until the file is saved, a message tells of each failing file once
// until it saved again, and a quit asks whether to try again, with advice that fits the
// reasons, and saves once the cause is gone.
class TestFailedSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void toldOncePerFileUntilSaved_data();
    void toldOncePerFileUntilSaved();
    void quitAnywayLeavesTheOldFiles();
    void adviceFitsTheReasons_data();
    void adviceFitsTheReasons();
    void adviceFitsReasonsInTheUsersLanguage_data();
    void adviceFitsReasonsInTheUsersLanguage();
    void adviceFitsReasonsInOurWords_data();
    void adviceFitsReasonsInOurWords();
    void reasonIsWordedWhenShown();
    void sessionEndDuringTheQuestionKeepsMessagesHeld();
    void listNamesTheCabinetAsItsSubject();
    // Last: the quit it runs ends every later event loop at once.
    void cancelKeepsTheProgramRunning_data();
    void cancelKeepsTheProgramRunning();
    void quitTriesAgainUntilSaved();

private:
    VorendaShelf* newShelf(const QString& name);
    static QByteArray readAll(const QString& path);
    static QString readOnlyReason() { return QString::fromLocal8Bit(std::strerror(EROFS)); }
    // The quit's advice for files that failed for `reasons`, the system's texts: each
    // is noted as the failure of a file of its own, then forgotten again.
    QString adviceFor(const QStringList& reasons) const;
    // Makes the store read-only or full, or takes that away again.
    bool setFault(const QString& fault, bool on);
    // Runs the event loop until what was posted before has run.
    static void settle();
    // The texts of the buttons of the question window, left to right.
    static QStringList buttonTexts(QMessageBox* box);

    std::unique_ptr<VorendaMain> controller;
    QString store;
    bool mounted = false;
    // German locale data, made once for the language test.
    std::unique_ptr<QTemporaryDir> germanLocale;
};

// Answers every message box with its first button and keeps what they said.
class MessageReader : public QObject
{
public:
    MessageReader()
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box && box->isVisible() && !box->buttons().isEmpty()) {
                    texts << box->text();
                    box->buttons().first()->click();
                }
            }
        });
        poll.start(5);
    }
    QStringList texts;

private:
    QTimer poll;
};

void TestFailedSaves::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    VorendaGlobal::verCheckUrl = QStringLiteral("http://127.0.0.1:1/vercheck.xml");
    store = QDir(VorendaGlobal::getRootLocation()).absolutePath();
    QVERIFY(QDir().mkpath(store));
    if (!SmallFilesystem::mount(store, 4 * 1024 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));
    mounted = true;
}

void TestFailedSaves::init()
{
    QSettings().setValue(QStringLiteral("Main/WelcomeShown"), true);
    controller = std::make_unique<VorendaMain>(nullptr);
}

void TestFailedSaves::cleanup()
{
    // With the cause gone every file saves, and nothing is left failing.
    setFault(QStringLiteral("read-only"), false);
    setFault(QStringLiteral("full"), false);
    if (controller)
        controller->save();
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
        shelf->save();
    QVERIFY(FailedSaves::instance().isEmpty());
    controller.reset();
    ControllerFixture::deleteShelves();
}

void TestFailedSaves::cleanupTestCase()
{
    if (mounted)
        SmallFilesystem::unmount(store);
}

VorendaShelf* TestFailedSaves::newShelf(const QString& name)
{
    VorendaShelf* shelf = controller->onCreateNewShelf(QString(), 0, -1);
    shelf->name = name;
    shelf->save();
    return shelf;
}

QByteArray TestFailedSaves::readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void TestFailedSaves::settle()
{
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    QTRY_VERIFY(reached);
}

QStringList TestFailedSaves::buttonTexts(QMessageBox* box)
{
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    return texts;
}

bool TestFailedSaves::setFault(const QString& fault, bool on)
{
    if (fault == QLatin1String("read-only"))
        return SmallFilesystem::setReadOnly(store, on);
    const QString filler = store + QStringLiteral("/filler");
    return on ? SmallFilesystem::fill(store) : (!QFile::exists(filler) || QFile::remove(filler));
}

void TestFailedSaves::toldOncePerFileUntilSaved_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only") << QStringLiteral("read-only") << readOnlyReason();
    QTest::newRow("full") << QStringLiteral("full") << QString::fromLocal8Bit(std::strerror(ENOSPC));
}

void TestFailedSaves::toldOncePerFileUntilSaved()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    VorendaShelf* shelf = newShelf(QStringLiteral("Work"));
    const QString file = ShelfDataFile::path(*shelf);
    const QByteArray before = readAll(file);
    QVERIFY(before.contains("name=\"Work\""));
    MessageReader messages;
    QVERIFY2(setFault(fault, true), qPrintable(SmallFilesystem::why()));

    // The status label says it before anything else runs; the message follows.
    shelf->name = QStringLiteral("Work 2");
    shelf->save();
    QCOMPARE(shelf->statusLabel->text(), QStringLiteral("Not saved: ") + reason);
    QTRY_COMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().startsWith(QStringLiteral("Vorenda could not save the cabinet \"Work 2\" to %1:\n%2\n")
                                                   .arg(file, reason)),
             qPrintable(messages.texts.first()));
    QCOMPARE(readAll(file), before);
    // What puts the counts back (a click, a search, a new item) leaves it said.
    shelf->updateStatusLabel();
    QCOMPARE(shelf->statusLabel->text(), QStringLiteral("Not saved: ") + reason);
    shelf->hidecabinetinfo = true;
    shelf->updateStatusLabel();
    QCOMPARE(shelf->statusLabel->text(), QStringLiteral("Not saved: ") + reason);
    shelf->hidecabinetinfo = false;
    // A passing message (a mode turned on, a search's kind) is shown beside it.
    shelf->showStatusMessage(QStringLiteral("Searching Names Only!"));
    QCOMPARE(shelf->statusLabel->text(), QStringLiteral("Not saved: %1 — Searching Names Only!").arg(reason));

    // Failing again, the label says it again; the message is not repeated.
    shelf->statusLabel->clear();
    shelf->save();
    QCOMPARE(shelf->statusLabel->text(), QStringLiteral("Not saved: ") + reason);
    settle();
    QCOMPARE(messages.texts.size(), 1);

    // The main data file is a file of its own.
    controller->save();
    QTRY_COMPARE(messages.texts.size(), 2);
    QVERIFY2(messages.texts.last().startsWith(QStringLiteral("Vorenda could not save the list of cabinets and the "
                                                             "preferences to %1:\n%2\n")
                                                  .arg(VorendaMain::dataFilePath(), reason)),
             qPrintable(messages.texts.last()));
    controller->save();
    settle();
    QCOMPARE(messages.texts.size(), 2);

    // The cause gone, the next save succeeds and the label is the cabinet's again.
    QVERIFY(setFault(fault, false));
    shelf->save();
    QVERIFY(readAll(file).contains("name=\"Work 2\""));
    QVERIFY(!shelf->statusLabel->text().startsWith(QStringLiteral("Not saved")));
    QVERIFY(!FailedSaves::instance().contains(file));
    QVERIFY(FailedSaves::instance().contains(VorendaMain::dataFilePath()));

    // Saved once, a new failure of that file is told again; the other file's is not.
    QVERIFY(setFault(fault, true));
    shelf->save();
    controller->save();
    QTRY_COMPARE(messages.texts.size(), 3);
    settle();
    QCOMPARE(messages.texts.size(), 3);
    QVERIFY(messages.texts.last().startsWith(QStringLiteral("Vorenda could not save the cabinet \"Work 2\"")));
}

void TestFailedSaves::quitAnywayLeavesTheOldFiles()
{
    VorendaShelf* shelf = newShelf(QStringLiteral("Kept"));
    controller->save();
    const QString file = ShelfDataFile::path(*shelf);
    const QByteArray before = readAll(file);
    const QByteArray listBefore = readAll(VorendaMain::dataFilePath());
    QVERIFY(SmallFilesystem::setReadOnly(store, true));
    shelf->name = QStringLiteral("Lost");

    QString text;
    QStringList buttons;
    QuestionDriver question(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        text = box->text();
        buttons = buttonTexts(box);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("&Quit Anyway"))
                button->click();
        }
    });
    int saves = 0;
    const bool quits = UnsavedFilesQuestion::saveBeforeQuit([&] {
        ++saves;
        controller->save();
        shelf->save();
    });
    QVERIFY(question.ran());
    QVERIFY(quits);
    QCOMPARE(saves, 1);
    // Each with a letter of its own.
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Try Again"), QStringLiteral("&Quit Anyway"), QStringLiteral("&Cancel")}));
    QVERIFY2(text.contains(QStringLiteral("the cabinet \"Lost\" (%1): %2").arg(file, readOnlyReason())), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("the list of cabinets and the preferences (%1): %2")
                               .arg(VorendaMain::dataFilePath(), readOnlyReason())),
             qPrintable(text));
    QVERIFY2(text.endsWith(UnsavedFilesQuestion::advice({EROFS})), qPrintable(text));
    QCOMPARE(readAll(file), before);
    QCOMPARE(readAll(VorendaMain::dataFilePath()), listBefore);

    // The question told of them: no message comes after it.
    MessageReader messages;
    settle();
    QCOMPARE(messages.texts, QStringList());
}

QString TestFailedSaves::adviceFor(const QStringList& reasons) const
{
    const FailedSavesHold hold;
    QStringList paths;
    for (const QString& reason : reasons) {
        paths << store + QStringLiteral("/advised-%1.dat").arg(paths.size());
        FailedSaves::instance().failed(paths.last(), QStringLiteral("a file"), reason);
    }
    const QString advice = UnsavedFilesQuestion::advice(FailedSaves::instance().errorNumbers());
    for (const QString& path : paths)
        FailedSaves::instance().saved(path);
    return advice;
}

void TestFailedSaves::adviceFitsTheReasons_data()
{
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QStringList>("advice");
    const auto reason = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
    const QString room = QStringLiteral("Make room on the disk, then try again.");
    const QString right =
        QStringLiteral("Give yourself the right to write to these files and their folders, then try again.");
    const QString writable = QStringLiteral("The file system is mounted read-only: make it writable, then try again.");
    const QString cause = QStringLiteral("Remove the cause, then try again.");
    QTest::newRow("full") << QStringList{reason(ENOSPC)} << QStringList{room};
    QTest::newRow("over the quota") << QStringList{reason(EDQUOT)} << QStringList{room};
    QTest::newRow("permission denied") << QStringList{reason(EACCES)} << QStringList{right};
    QTest::newRow("not permitted") << QStringList{reason(EPERM)} << QStringList{right};
    QTest::newRow("read-only") << QStringList{reason(EROFS)} << QStringList{writable};
    QTest::newRow("other") << QStringList{reason(EIO)} << QStringList{cause};
    QTest::newRow("folder not made") << QStringList{FailedSaves::folderNotMade(QStringLiteral("/store"))}
                                     << QStringList{cause};
    QTest::newRow("two files, one kind") << QStringList{reason(ENOSPC), reason(ENOSPC)} << QStringList{room};
    QTest::newRow("every kind") << QStringList{reason(EIO), reason(EROFS), reason(EACCES), reason(ENOSPC)}
                                << QStringList{room, right, writable, cause};
}

void TestFailedSaves::adviceFitsTheReasons()
{
    QFETCH(QStringList, reasons);
    QFETCH(QStringList, advice);
    QCOMPARE(adviceFor(reasons), advice.join(QLatin1Char(' ')));
}

void TestFailedSaves::adviceFitsReasonsInTheUsersLanguage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("advice");
    QTest::newRow("full") << ENOSPC << QStringLiteral("Make room on the disk, then try again.");
    QTest::newRow("permission denied")
        << EACCES << QStringLiteral("Give yourself the right to write to these files and their folders, then try again.");
    QTest::newRow("read-only") << EROFS
                               << QStringLiteral("The file system is mounted read-only: make it writable, then try "
                                                 "again.");
}

void TestFailedSaves::adviceFitsReasonsInTheUsersLanguage()
{
    QFETCH(int, code);
    QFETCH(QString, advice);
    // Made here: test machines seldom have a locale besides C installed.
    if (!germanLocale) {
        germanLocale = std::make_unique<QTemporaryDir>();
        QVERIFY(germanLocale->isValid());
        QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"),
                                                       QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                       germanLocale->filePath(QStringLiteral("de_DE.UTF-8"))});
    }
    const QByteArray previous = std::setlocale(LC_MESSAGES, nullptr);
    qputenv("LOCPATH", QFile::encodeName(germanLocale->path()));
    const bool german = std::setlocale(LC_MESSAGES, "de_DE.UTF-8") != nullptr;
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_MESSAGES, previous.constData());
        qunsetenv("LOCPATH");
    });
    const QString system = QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (!german || system == QLatin1String("No space left on device"))
        QSKIP("no German messages of the C library here");
    // A file's error as Qt words it, and the C library's text of the same code.
    for (const QString& reason : {qt_error_string(code), QString::fromLocal8Bit(std::strerror(code))})
        QVERIFY2(adviceFor({reason}) == advice, qPrintable(reason));
}

void TestFailedSaves::adviceFitsReasonsInOurWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("advice");
    QTest::newRow("German, full") << "de" << ENOSPC
                                  << "Schaffen Sie Platz auf dem Datenträger und versuchen Sie es dann erneut.";
    QTest::newRow("Spanish, read-only") << "es" << EROFS
                                        << "El sistema de archivos está montado como de solo lectura: hágalo "
                                           "escribible y vuelva a intentarlo.";
}

// A failed save keeps its reason in the user's language; the quit's advice still
// reads it.
void TestFailedSaves::adviceFitsReasonsInOurWords()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QString, advice);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_") + language));
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    const QString path = store + QStringLiteral("/words.dat");
    const FailedSavesHold hold;
    FailedSaves::instance().failed(path, QStringLiteral("a file"), qt_error_string(code));
    const auto forget = qScopeGuard([&] { FailedSaves::instance().saved(path); });
    QCOMPARE(FailedSaves::instance().reason(path), FileErrorText::forCode(code));
    QCOMPARE(UnsavedFilesQuestion::advice(FailedSaves::instance().errorNumbers()), advice);
}

// The reason is kept as the system's error number and worded when it is shown: a
// language chosen after the failure is the one it is said in, and the advice still
// fits.
void TestFailedSaves::reasonIsWordedWhenShown()
{
    const QString path = store + QStringLiteral("/later.dat");
    const FailedSavesHold hold;
    FailedSaves::instance().failed(path, QStringLiteral("a file"), readOnlyReason());
    const auto forget = qScopeGuard([&] { FailedSaves::instance().saved(path); });
    QCOMPARE(FailedSaves::instance().reason(path), QStringLiteral("Read-only file system"));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_de")));
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    const QString german = QStringLiteral("Das Dateisystem ist schreibgeschützt");
    QCOMPARE(FailedSaves::instance().reason(path), german);
    QVERIFY2(FailedSaves::instance().describe().join(QLatin1Char('\n')).contains(german),
             qPrintable(FailedSaves::instance().describe().join(QLatin1Char('\n'))));
    QCOMPARE(UnsavedFilesQuestion::advice(FailedSaves::instance().errorNumbers()),
             QStringLiteral("Das Dateisystem ist schreibgeschützt eingehängt: Machen Sie es beschreibbar und "
                            "versuchen Sie es dann erneut."));
}

// The quit question lists the files not saved, each on a line of its own: in German the
// cabinet stands there as a subject, where the message says whom Vorenda could not save.
void TestFailedSaves::listNamesTheCabinetAsItsSubject()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_de")));
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    VorendaShelf* shelf = newShelf(QStringLiteral("Mine"));
    const FailedSavesHold hold;
    QVERIFY2(setFault(QStringLiteral("read-only"), true), qPrintable(SmallFilesystem::why()));
    shelf->save();
    const QString file = ShelfDataFile::path(*shelf);
    QCOMPARE(FailedSaves::instance().describe().filter(file),
             QStringList{QStringLiteral("der Schrank „Mine“ (%1): %2").arg(file, FailedSaves::instance().reason(file))});
}

void TestFailedSaves::sessionEndDuringTheQuestionKeepsMessagesHeld()
{
    VorendaShelf* shelf = newShelf(QStringLiteral("Held"));
    QVERIFY(SmallFilesystem::setReadOnly(store, true));
    shelf->name = QStringLiteral("Held 2");

    // The session ends while the quit's question waits; then the user quits anyway.
    QuestionDriver question(QuestionDriver::visible<QMessageBox>(), [this](QWidget* window) {
        controller->endSession();
        for (QAbstractButton* button : static_cast<QMessageBox*>(window)->buttons()) {
            if (button->text() == QLatin1String("&Quit Anyway"))
                button->click();
        }
    });
    UnsavedFilesQuestion::saveBeforeQuit([&] {
        controller->save();
        shelf->save();
    });
    QVERIFY(question.ran());

    // The question has let go of its hold, the ending session holds on: a save that
    // fails now has nobody left to read a message.
    MessageReader messages;
    const QString late = store + QStringLiteral("/late.dat");
    FailedSaves::instance().failed(late, QStringLiteral("a late file"), readOnlyReason());
    settle();
    QCOMPARE(messages.texts, QStringList());
    FailedSaves::instance().saved(late);
}

void TestFailedSaves::quitTriesAgainUntilSaved()
{
    VorendaShelf* shelf = newShelf(QStringLiteral("Before"));
    const QString file = ShelfDataFile::path(*shelf);
    QVERIFY(SmallFilesystem::setReadOnly(store, true));
    shelf->name = QStringLiteral("After");

    // The first answer tries again with the cause still there, and is asked again; the
    // second removes it first.
    int asked = 0;
    std::unique_ptr<QuestionDriver> second;
    const auto tryAgain = [&asked](QWidget* window) {
        ++asked;
        for (QAbstractButton* button : static_cast<QMessageBox*>(window)->buttons()) {
            if (button->text() == QLatin1String("&Try Again"))
                button->click();
        }
    };
    QuestionDriver first(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        second = std::make_unique<QuestionDriver>(QuestionDriver::visible<QMessageBox>(), [&](QWidget* again) {
            QVERIFY(SmallFilesystem::setReadOnly(store, false));
            tryAgain(again);
        });
        tryAgain(window);
    });
    controller->quitAction->trigger();
    QVERIFY(first.ran());
    QVERIFY(second && second->ran());
    QCOMPARE(asked, 2);
    QVERIFY(FailedSaves::instance().isEmpty());
    QVERIFY(readAll(file).contains("name=\"After\""));
    QVERIFY(readAll(VorendaMain::dataFilePath()).contains(shelf->id.toLatin1()));
}

void TestFailedSaves::cancelKeepsTheProgramRunning_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("close button") << QStringLiteral("close");
}

// The quit's question is not a trap: Cancel, Escape and the window's close button each
// leave the program running with the failure noted, and the next quit asks again.
void TestFailedSaves::cancelKeepsTheProgramRunning()
{
    QFETCH(QString, answer);
    VorendaShelf* shelf = newShelf(QStringLiteral("Before"));
    const QString file = ShelfDataFile::path(*shelf);
    QVERIFY(SmallFilesystem::setReadOnly(store, true));
    shelf->name = QStringLiteral("After");
    // An end of the session in a test before has set it.
    VorendaGlobal::quitting = false;

    QuestionDriver question(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        if (answer == QLatin1String("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (answer == QLatin1String("close")) {
            closeFromTitleBar(box);
        } else {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == answer)
                    button->click();
            }
        }
    });
    controller->quitAction->trigger();
    QVERIFY(question.ran());
    QVERIFY(!question.timedOut());
    settle();
    QVERIFY(!VorendaGlobal::quitting);
    QVERIFY(FailedSaves::instance().contains(file));
    QVERIFY(!readAll(file).contains("name=\"After\""));

    // The next quit asks again. (A quit that went through would end every later wait
    // of this test program.)
    QuestionDriver again(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        QTest::keyClick(window, Qt::Key_Escape);
    });
    controller->quitAction->trigger();
    QVERIFY(again.ran());
    QVERIFY(!VorendaGlobal::quitting);
    QVERIFY(FailedSaves::instance().contains(file));
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestFailedSaves)

#include "tst_failedsaves.moc"
