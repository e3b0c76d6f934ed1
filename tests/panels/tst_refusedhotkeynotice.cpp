#include "TestEnvironment.h"

#include "ControllerLink.h"
#include "GlobalHotkeyBackend.h"
#include "HotkeyFieldsCheck.h"
#include "HotkeyManager.h"
#include "HotkeyWidget.h"
#include "RefusedHotkeyNotice.h"
#include "VorendaGlobal.h"

#include <QAction>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <memory>

// A global hotkey the system refuses (the window manager holds the key) is told once,
// in the user's language, with the key and what it was to do, and its field in
// Preferences is marked without keeping OK from taking the keys.
class TestRefusedHotkeyNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void toldOnceWithKeyAndAction_data();
    void toldOnceWithKeyAndAction();
    void fieldIsMarkedButAllowed();
    void commandWithEveryKeyHeldIsTold();
    void keyTakenWhileAFieldRecordedIsTold();
};

namespace {

// The keys the window manager holds, which are also Show All's and Hide All's. Each
// case has keys of its own: a key is told once for the whole run.
QKeySequence showAllKey(QStringLiteral("Ctrl+F10"));
QKeySequence hideAllKey(QStringLiteral("Ctrl+F11"));
// Keys another program takes later, while ours are let go.
QList<QKeySequence> takenLater;

class HeldKeysBackend : public GlobalHotkeyBackend
{
public:
    bool registerHotkey(int, const QKeySequence& sequence) override
    {
        return sequence != showAllKey && sequence != hideAllKey && !takenLater.contains(sequence);
    }
    void unregisterHotkey(int) override {}
    QString errorString() const override { return QStringLiteral("BadAccess"); }
    // The window manager's own keys, as fluxbox's and openbox's stock ones.
    bool isHeldElsewhere(const QKeySequence& sequence) override
    {
        return sequence == QKeySequence(QStringLiteral("Ctrl+F1")) || sequence == QKeySequence(QStringLiteral("Alt+Tab"));
    }
};

// The controller's hotkeys as the settings hold them.
class KeysLink : public ControllerLink
{
public:
    ControllerPreferences preferences(const VorendaMain*) const override
    {
        ControllerPreferences preferences;
        preferences.showAllKey = showAllKey;
        preferences.hideAllKey = hideAllKey;
        preferences.quickSearchKey = QKeySequence(QStringLiteral("Ctrl+F12"));
        return preferences;
    }
    void setPreferences(VorendaMain*, const ControllerPreferences&) override {}
    void save(VorendaMain*) override {}
    void storeMoved(VorendaMain*, const QString&, const QString&) override {}
    bool showTrayMessage(VorendaMain*, const QString&, const QString&, int, int) override { return false; }
    QAction* quitAction(const VorendaMain*) const override { return nullptr; }
};

QList<QMessageBox*> notices()
{
    QList<QMessageBox*> shown;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String("refusedHotkeyNotice") && window->isVisible())
            shown << static_cast<QMessageBox*>(window);
    }
    return shown;
}

} // namespace

void TestRefusedHotkeyNotice::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
    static KeysLink link;
    ControllerLink::install(&link);
    RefusedHotkeyNotice::install();
}

void TestRefusedHotkeyNotice::cleanup()
{
    for (QMessageBox* box : notices())
        box->close();
    HotkeyManager::clear();
}

void TestRefusedHotkeyNotice::toldOnceWithKeyAndAction_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("English") << "en" << "Ctrl+F10 Ctrl+F11" << "Hotkey Not Available"
                             << QStringList{
                                    QStringLiteral("The hotkey Ctrl+F10 for “Show All Cabinets” could not be set up."),
                                    QStringLiteral("The hotkey Ctrl+F11 for “Hide All Cabinets” could not be set up.")};
    QTest::newRow("German") << "de" << "Ctrl+F7 Ctrl+F8" << "Tastenkürzel nicht verfügbar"
                            << QStringList{QStringLiteral("Das Tastenkürzel Strg+F7 für „Alle Schränke anzeigen“ "
                                                          "konnte nicht eingerichtet werden."),
                                           QStringLiteral("Das Tastenkürzel Strg+F8 für „Alle Schränke ausblenden“ "
                                                          "konnte nicht eingerichtet werden.")};
}

void TestRefusedHotkeyNotice::toldOnceWithKeyAndAction()
{
    QFETCH(QString, language);
    QFETCH(QString, keys);
    QFETCH(QString, title);
    showAllKey = QKeySequence(keys.section(QLatin1Char(' '), 0, 0));
    hideAllKey = QKeySequence(keys.section(QLatin1Char(' '), 1, 1));
    QFETCH(QStringList, lines);
    QTranslator translator;
    QTranslator qtTranslator;
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
        // Qt's own names the keys ("Strg").
        QVERIFY(qtTranslator.load(QStringLiteral("qtbase_%1").arg(language),
                                  QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
        QApplication::installTranslator(&translator);
        QApplication::installTranslator(&qtTranslator);
    }
    HotkeyManager::setBackend(std::make_unique<HeldKeysBackend>());
    QObject receiver;

    // The three keys bound at start: two refused, told together in one message.
    QVERIFY(!HotkeyManager::connect(showAllKey, &receiver, SLOT(deleteLater())));
    QVERIFY(!HotkeyManager::connect(hideAllKey, &receiver, SLOT(deleteLater())));
    QVERIFY(HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F12")), &receiver, SLOT(deleteLater())));
    QTRY_COMPARE(notices().size(), 1);
    QMessageBox* box = notices().first();
    QApplication::removeTranslator(&translator);
    QApplication::removeTranslator(&qtTranslator);
    QCOMPARE(box->windowTitle(), title);
    // Nothing waits for it: it blocks neither the status menu nor the cabinets.
    QVERIFY(!box->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    for (const QString& line : lines)
        QVERIFY2(box->text().contains(line), qPrintable(box->text()));
    QVERIFY(!box->text().contains(QLatin1String("F12")));
    box->close();

    // Bound again (Preferences' OK with the same keys): nothing more is told.
    HotkeyManager::disconnect(showAllKey, &receiver, SLOT(deleteLater()));
    QVERIFY(!HotkeyManager::connect(showAllKey, &receiver, SLOT(deleteLater())));
    QCoreApplication::processEvents();
    QVERIFY(notices().isEmpty());
}

void TestRefusedHotkeyNotice::fieldIsMarkedButAllowed()
{
    showAllKey = QKeySequence(QStringLiteral("Ctrl+F10"));
    HotkeyManager::setBackend(std::make_unique<HeldKeysBackend>());
    QObject receiver;
    HotkeyManager::connect(QKeySequence(QStringLiteral("Ctrl+F10")), &receiver, SLOT(deleteLater()));
    QWidget panel;
    auto* label = new QLabel(&panel);
    auto* held = new HotkeyWidget(&panel);
    auto* free = new HotkeyWidget(&panel);
    HotkeyFieldsCheck check(label, &panel);
    check.addField(held, [] { return QList<HotkeyRefusal::Taken>(); });
    check.addField(free, [] { return QList<HotkeyRefusal::Taken>(); });
    held->setText(QKeySequence(QStringLiteral("Ctrl+F10")).toString(QKeySequence::NativeText));
    free->setText(QKeySequence(QStringLiteral("Ctrl+F9")).toString(QKeySequence::NativeText));

    QVERIFY(check.acceptable());
    QVERIFY(held->property("hotkeyRefused").toBool());
    QVERIFY(!free->property("hotkeyRefused").toBool());
    QCOMPARE(label->text(), QStringLiteral("Ctrl+F10 is held by another program, often the window manager, so it does "
                                           "nothing here. Choose another key."));
}

void TestRefusedHotkeyNotice::commandWithEveryKeyHeldIsTold()
{
    HotkeyManager::setBackend(std::make_unique<HeldKeysBackend>());
    QAction quickStart(QStringLiteral("Quick Start..."));
    quickStart.setShortcut(QKeySequence(QStringLiteral("Ctrl+F1")));
    QAction next(QStringLiteral("Next Cabinet"));
    next.setShortcuts({QKeySequence(QStringLiteral("Alt+Tab")), QKeySequence(QStringLiteral("Ctrl+Tab"))});
    QAction help(QStringLiteral("Help"));
    help.setShortcut(QKeySequence(QStringLiteral("F1")));

    // The second cabinet's commands tell nothing more.
    RefusedHotkeyNotice::checkWindowKeys({&quickStart, &next, &help});
    RefusedHotkeyNotice::checkWindowKeys({&quickStart, &next, &help});
    QTRY_COMPARE(notices().size(), 1);
    // Alone, with no hotkey to choose again, it sends no one to Preferences.
    QCOMPARE(notices().first()->text(),
             QStringLiteral("The key Ctrl+F1 for “Quick Start” does not reach the program; the menu still offers "
                            "“Quick Start”.\n\nAnother program, often the window manager, already uses the key."));
}

// A hotkey field that recorded let go of the keys; one another program took meanwhile
// cannot be had back, and the user learns that the key no longer works.
void TestRefusedHotkeyNotice::keyTakenWhileAFieldRecordedIsTold()
{
    const QKeySequence quickSearch(QStringLiteral("Ctrl+F12"));
    HotkeyManager::setBackend(std::make_unique<HeldKeysBackend>());
    QObject receiver;
    QVERIFY(HotkeyManager::connect(quickSearch, &receiver, SLOT(deleteLater())));
    HotkeyManager::suspend();
    takenLater << quickSearch;
    HotkeyManager::resume();
    takenLater.clear();
    QVERIFY(HotkeyManager::isRefused(quickSearch));
    QTRY_COMPARE(notices().size(), 1);
    QVERIFY2(notices().first()->text().contains(QStringLiteral("The hotkey Ctrl+F12 for “Quick Search” could not be set up.")),
             qPrintable(notices().first()->text()));
}

VORENDA_TEST_MAIN(TestRefusedHotkeyNotice)

#include "tst_refusedhotkeynotice.moc"
