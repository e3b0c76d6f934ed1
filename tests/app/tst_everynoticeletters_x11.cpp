#include "TestEnvironment.h"

#include "AccessLetters.h"
#include "GlobalHotkeyBackend.h"
#include "HotkeyManager.h"
#include "LockHolderRecord.h"
#include "MessageDialog.h"
#include "NoticeReach.h"
#include "RecoveryNotices.h"
#include "RefusedHotkeyNotice.h"
#include "StoreHolderWatch.h"
#include "StoreLock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

// Every notice and question of the program, in English, German and Spanish: each of
// its buttons has an access letter of its own, so Alt with that letter answers it from
// the keyboard, whichever way the program made the box.
class TestEveryNoticeLettersX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyButtonHasALetterOfItsOwn_data();
    void everyButtonHasALetterOfItsOwn();

private:
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
};

namespace {

using Show = std::function<void()>;

// Refuses every key, as a window manager that holds them.
class RefusingBackend : public GlobalHotkeyBackend
{
public:
    bool registerHotkey(int, const QKeySequence&) override { return false; }
    void unregisterHotkey(int) override {}
    QString errorString() const override { return QStringLiteral("BadAccess"); }
    bool isHeldElsewhere(const QKeySequence&) override { return false; }
};

QMessageBox* shownBox()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The texts of the buttons of the box that `show` shows (and may wait on), read once it
// is on the screen; then the box is answered with its first button.
QStringList buttonsShownBy(const Show& show)
{
    QStringList texts;
    bool seen = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QMessageBox* box = shownBox();
        if (seen || !box)
            return;
        seen = true;
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : box->buttons()) {
            if (!button->isHidden())
                texts << button->text();
        }
        box->buttons().first()->click();
    });
    look.start();
    show();
    if (!QTest::qWaitFor([&] { return seen && !shownBox(); }, 30000))
        qWarning("no notice came, or it stayed");
    return texts;
}

// A store folder whose lock file another computer's record holds: its lock is watched.
bool watchedLock(StoreLock& lock, QString* folder)
{
    static int made = 0;
    *folder = TestEnvironment::instance()->root() + QStringLiteral("/store%1").arg(++made);
    if (!QDir().mkpath(*folder))
        return false;
    LockHolderRecord far = LockHolderRecord::ofThisProcess();
    far.host = QStringLiteral("far-away-host");
    far.bootId = "another-boot";
    QFile file(StoreLock::lockFilePath(*folder));
    const QByteArray text = far.text();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return lock.lock(*folder) == StoreLock::Watching;
}

Show storeHolderWatch(const char* stopText)
{
    return [stopText] {
        StoreLock lock;
        QString folder;
        if (!watchedLock(lock, &folder)) {
            qWarning("the store's lock is not watched");
            return;
        }
        bool stopped = false;
        StoreHolderWatch::run(lock, folder, QCoreApplication::translate("StoreFolderLock", stopText), &stopped);
    };
}

} // namespace

Q_DECLARE_METATYPE(Show)

void TestEveryNoticeLettersX11::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    // The watch of another computer's record lasts while the test reads it.
    qputenv("VORENDA_LOCK_REFRESH_MS", "600000");
    NoticeReach::install();
    RefusedHotkeyNotice::install();
    HotkeyManager::setBackend(std::make_unique<RefusingBackend>());
}

void TestEveryNoticeLettersX11::cleanup()
{
    QApplication::removeTranslator(translator.get());
    QApplication::removeTranslator(qtTranslator.get());
    translator.reset();
    qtTranslator.reset();
}

void TestEveryNoticeLettersX11::everyButtonHasALetterOfItsOwn_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Show>("show");
    const QString text = QStringLiteral("Something to tell.");
    // Each refused key is told once in the run: a key of its own for each row.
    static int key = 0;
    const QList<QPair<const char*, Show>> notices{
        {"message, OK", [text] { MessageDialog().exec(nullptr, text, MessageDialog::Information, MessageDialog::OkButton); }},
        {"message, Close", [text] { MessageDialog().exec(nullptr, text, MessageDialog::Warning, MessageDialog::CloseButton); }},
        {"question, Yes and No",
         [text] { MessageDialog().exec(nullptr, text, MessageDialog::Question, MessageDialog::YesNoButtons); }},
        {"question, OK and Cancel",
         [text] { MessageDialog().exec(nullptr, text, MessageDialog::Question, MessageDialog::OkCancelButtons); }},
        {"recovery notice",
         [text] {
             RecoveryNotices::instance().forget();
             RecoveryNotices::instance().tell(text);
         }},
        {"refused hotkey notice",
         [] {
             static QObject receiver;
             HotkeyManager::connect(QKeySequence(Qt::CTRL | Qt::ALT | (Qt::Key_A + key++)), &receiver,
                                    SLOT(deleteLater()));
         }},
        {"watch of another computer's record, at the start", storeHolderWatch("Quit")},
        {"watch of another computer's record, on a move", storeHolderWatch("Stop Waiting")},
    };
    for (const char* language : {"en", "de", "es"}) {
        for (const auto& [name, show] : notices)
            QTest::addRow("%s %s", language, name) << QString::fromLatin1(language) << show;
    }
}

void TestEveryNoticeLettersX11::everyButtonHasALetterOfItsOwn()
{
    QFETCH(QString, language);
    QFETCH(Show, show);
    if (language != QLatin1String("en")) {
        translator = std::make_unique<QTranslator>();
        qtTranslator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
        // Qt's own names the standard buttons.
        QVERIFY(qtTranslator->load(QStringLiteral("qtbase_%1").arg(language),
                                   QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
        QApplication::installTranslator(translator.get());
        QApplication::installTranslator(qtTranslator.get());
    }
    const QStringList buttons = buttonsShownBy(show);
    QVERIFY(!buttons.isEmpty());
    QSet<QChar> letters;
    for (const QString& button : buttons) {
        const QChar letter = AccessLetters::letterOf(button);
        QVERIFY2(!letter.isNull(), qPrintable(QStringLiteral("no letter: ") + buttons.join(QStringLiteral(", "))));
        QVERIFY2(!letters.contains(letter), qPrintable(QStringLiteral("twice: ") + buttons.join(QStringLiteral(", "))));
        letters.insert(letter);
    }
}

VORENDA_TEST_MAIN(TestEveryNoticeLettersX11)
#include "tst_everynoticeletters_x11.moc"
