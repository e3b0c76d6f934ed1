#include "VorendaMain.h"

#include "AddProgressWidget.h"
#include "DockableWidget.h"
#include "DynamicAction.h"
#include "FailedSavesHold.h"
#include "FeedbackMail.h"
#include "GetPasswordDialog.h"
#include "InPlaceEdit.h"
#include "HelpWidget.h"
#include "HotkeyManager.h"
#include "MyQApplication.h"
#include "NoticeReach.h"
#include "PersonalizationWidget.h"
#include "PreferencesWidget.h"
#include "QuickSearchWidget.h"
#include "QuickStartDialog.h"
#include "QuitKey.h"
#include "RecoveryNotices.h"
#include "RestoredCabinetPlaces.h"
#include "SettingsFileNotice.h"
#include "SettingsSaveReport.h"
#include "StartupActivation.h"
#include "StoreFolderCopy.h"
#include "StoreOwner.h"
#include "StoredStateSave.h"
#include "StoreWriter.h"
#include "StoreWriterWait.h"
#include "TerminationSignals.h"
#include "UnsavedFilesQuestion.h"
#include "UserActivation.h"
#include "VersionChecker.h"
#include "VorendaMainLink.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "WaitingQuestions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <utility>

VorendaMain::VorendaMain(QObject* parent)
    : QObject(parent)
{
    settings.beginGroup(QStringLiteral("Main"));
    VorendaGlobal::main = this;
    VorendaMainLink::ensureInstalled();
    runAtStartup = true;
    autoUpdates = true;
    showKiosk = true;

    VorendaGlobal::addToLog(QString());
    VorendaGlobal::addToLog(QStringLiteral("--- NEW SESSION STARTED ---\n"));
    // A store move killed half-way leaves a full hidden copy in its target.
    for (const QString& left : StoreFolderCopy::removeLeftCopies(VorendaGlobal::getRootLocation()))
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Removed what a store move cut short left: %1").arg(left));

    connect(qApp, &QCoreApplication::aboutToQuit, this, &VorendaMain::quit);
    // Once answered, the answer's own work (a quit, another question) goes first.
    connect(&WaitingQuestions::instance(), &WaitingQuestions::allAnswered, this, [this] {
        if (quitAfterQuestions)
            QTimer::singleShot(0, this, [this] {
                if (!VorendaGlobal::quitting)
                    onQuit();
            });
    });
    if (auto* application = qobject_cast<MyQApplication*>(qApp))
        connect(application, &MyQApplication::aboutToEndSession, this, &VorendaMain::endSession);
    connect(this, &VorendaMain::shelvesChanged, QuickStartDialog::instance(), &QuickStartDialog::onShelvesChanged);
    PersonalizationWidget::installCabinetLink();
    QuickStartDialog::installCabinetLink();

    showAllKey = QKeySequence::fromString(tr("Ctrl+F10"), QKeySequence::PortableText);
    hideAllKey = QKeySequence::fromString(tr("Ctrl+F11"), QKeySequence::PortableText);
    quickSearchKey = QKeySequence::fromString(tr("Meta+Space"), QKeySequence::PortableText);
    bindHotkeys();

    createActions();
    createTrayMenu();
    createMenuBar();

    QIcon icon;
    for (int size : {16, 32, 48, 128})
        icon.addFile(QStringLiteral(":/Resources/Images/mac/Vorenda%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    chooseDefaultStyle();
    const QString settingsNotice = SettingsFileNotice::text(SettingsFileCheck::last());
    if (!settingsNotice.isEmpty())
        RecoveryNotices::instance().tell(settingsNotice);
    tellStoreFolderReadInHome();
    load(dataFilePath());
    RestoredCabinetPlaces::cascade(VorendaGlobal::shelves);
    // Only a change writes the list again: what it was read as is what it holds.
    writtenIds = shelfIds();
    writtenList = mainListBytes(writtenIds);
    if (listMended)
        save();
    // Once what the start mended is on disk.
    StoreWriter::ofProcess().reachAfterWrites("list-read");
    if (VorendaGlobal::shelves.isEmpty())
        emptyAction->setVisible(true);

    createTrayIcon();
    VorendaGlobal::setRunAtStartup(runAtStartup);

    versionChecker = new VersionChecker(this);
    connect(versionChecker, &VersionChecker::newVersion, this, &VorendaMain::onNewVersionAvailable);
    connect(versionChecker, &VersionChecker::checkFailed, this, &VorendaMain::onCheckFailed);
    if (autoUpdates)
        startUpdateCheck(true);

    // A session ending while the files were read wants no new cabinet.
    if (VorendaGlobal::shelves.isEmpty() && !TerminationSignals::requested()
        && !settings.value(QStringLiteral("WelcomeShown"), false).toBool())
        QTimer::singleShot(0, this, qOverload<>(&VorendaMain::onCreateNewShelf));

    if (showKiosk) {
        for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
            if (shelf->kiosk)
                shelf->show();
    }

    // Every change of the list or the settings is written by itself from now on; the
    // cabinets' loads may have added tags to the vocabulary already.
    StoredStateSave& stored = StoredStateSave::instance();
    stored.setMainListWriter([this](bool cabinetsToo) { return saveIfChanged(cabinetsToo); });
    stored.setSettingsReport(&SettingsSaveReport::report);
    stored.watchWindows();
    stored.changed();
}

void VorendaMain::tellStoreFolderReadInHome()
{
    const QString written = std::exchange(VorendaGlobal::storeFolderWrittenAs, QString());
    if (written.isEmpty())
        return;
    const QString folder = QDir::cleanPath(VorendaGlobal::getRootLocation());
    RecoveryNotices::instance().tell(
        tr("The settings name the Store Folder \"%1\", which does not say where it begins. It was read in your home "
           "folder, as %2.")
            .arg(written, QDir::toNativeSeparators(folder)));
    // Told once: from now on the settings name the folder in full.
    if (!VorendaGlobal::readOnlyConfig)
        settings.setValue(QStringLiteral("StoreFolder"), VorendaGlobal::getRootLocation());
}

VorendaMain::~VorendaMain()
{
    StoredStateSave::instance().setMainListWriter(nullptr);
    StoredStateSave::instance().setSettingsReport(nullptr);
    VorendaGlobal::main = nullptr;
    delete PersonalizationWidget::instance();
    delete AddProgressWidget::instance();
    delete QuickSearchWidget::instance();
    delete PreferencesWidget::instance();
    delete HelpWidget::instance();
    delete QuickStartDialog::instance();
    delete trayMenu;
    trayMenu = nullptr;
    delete menuBar;
    menuBar = nullptr;
    delete versionChecker;
    versionChecker = nullptr;
}

DynamicAction* VorendaMain::addMenuAction(QMenu* menu, const QString& text, QVariant data, QObject* receiver,
                                          const char* member, int delay)
{
    DynamicAction* action = DynamicAction::create(this, text, data, delay);
    QObject::connect(action, SIGNAL(triggered(QVariant, bool)), receiver, member);
    menu->addAction(action);
    return action;
}

bool VorendaMain::hasAnyKiosk() const
{
    for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
        if (shelf->kiosk)
            return true;
    return false;
}

void VorendaMain::updateActions()
{
    auto keyName = [](const QKeySequence& key) {
        return VorendaGlobal::getKeyName(key.toString(QKeySequence::NativeText));
    };
    quickSearchAction->setText(tr("Quick Search\t%1").arg(keyName(quickSearchKey)));
    showAllAction->setText(tr("Show All\t%1").arg(keyName(showAllKey)));
    hideAllAction->setText(tr("Hide All\t%1").arg(keyName(hideAllKey)));
}

void VorendaMain::setHotkeys(const QKeySequence& showAll, const QKeySequence& hideAll,
                             const QKeySequence& quickSearch)
{
    unbindHotkeys();
    showAllKey = showAll;
    hideAllKey = hideAll;
    quickSearchKey = quickSearch;
    bindHotkeys();
    updateActions();
}

void VorendaMain::bindHotkeys()
{
    HotkeyManager::connect(showAllKey, this, SLOT(onShowAllKey()));
    HotkeyManager::connect(hideAllKey, this, SIGNAL(hideAll()));
    HotkeyManager::connect(quickSearchKey, QuickSearchWidget::instance(), SLOT(show()));
}

void VorendaMain::unbindHotkeys()
{
    HotkeyManager::disconnect(showAllKey, this, SLOT(onShowAllKey()));
    HotkeyManager::disconnect(hideAllKey, this, SIGNAL(hideAll()));
    HotkeyManager::disconnect(quickSearchKey, QuickSearchWidget::instance(), SLOT(show()));
}

void VorendaMain::createActions()
{
    QuickSearchWidget* quickSearch = QuickSearchWidget::instance();
    quickSearchAction = new QAction(this);
    connect(quickSearchAction, &QAction::triggered, quickSearch, &QuickSearchWidget::show);
    connect(this, &VorendaMain::aboutToQuit, quickSearch, &QuickSearchWidget::quit);

    quickStartAction = new QAction(tr("Quick Start..."), this);
    connect(quickStartAction, &QAction::triggered, this, &VorendaMain::onQuickStart);
    quickStartGuideAction = new QAction(tr("Quick Start Guide"), this);
    connect(quickStartGuideAction, &QAction::triggered, this, &VorendaMain::onHelp);
    sendFeedbackAction = new QAction(tr("Send Feedback..."), this);
    connect(sendFeedbackAction, &QAction::triggered, this, &VorendaMain::onSendFeedback);
    homePageAction = new QAction(tr("Vorenda Home Page"), this);
    connect(homePageAction, &QAction::triggered, this, &VorendaMain::onHomePage);
    showAllAction = new QAction(this);
    // Chosen in the status menu, whose click the window manager may not count as one on
    // the cabinets: asked for as a pager asks.
    connect(showAllAction, &QAction::triggered, this, [this] { showAllAsAsked(UserActivation::asPager()); });
    hideAllAction = new QAction(this);
    connect(hideAllAction, &QAction::triggered, this, &VorendaMain::hideAll);
    const QKeySequence quitKey = QKeySequence::fromString(tr("Ctrl+Q"), QKeySequence::PortableText);
    quitAction = new QAction(tr("Quit\t%1").arg(quitKey.toString(QKeySequence::NativeText)), this);
    connect(quitAction, &QAction::triggered, this, &VorendaMain::onQuit);
    // The menu shows the key; every window of the program answers it, with or without
    // a status icon.
    new QuitKey(quitKey, quitAction, this);
    emptyAction = new QAction(tr("<Empty>"), this);
    emptyAction->setEnabled(false);
    updateActions();
}

void VorendaMain::createTrayMenu()
{
    trayMenu = new QMenu();
    trayMenu->addAction(quickSearchAction);
    trayMenu->addAction(showAllAction);
    trayMenu->addAction(hideAllAction);
    separator1 = trayMenu->addSeparator();
    showShelfMenu = trayMenu->addMenu(tr("Show Cabinet"));
    showShelfMenu->addAction(emptyAction);
    newShelfMenu = trayMenu->addMenu(tr("New Cabinet"));
    separator2 = trayMenu->addSeparator();
    preferencesAction = addMenuAction(trayMenu, tr("Preferences..."), QVariant(), this, SLOT(onPreferences()), 0);
    checkUpdatesAction =
        addMenuAction(trayMenu, tr("Check for Updates..."), QVariant(), this, SLOT(onCheckUpdates()), 0);
    aboutAction = addMenuAction(trayMenu, tr("About Vorenda..."), QVariant(), this, SLOT(onAbout()), 0);
    // The cabinets' help menus find these two by name.
    checkUpdatesAction->setObjectName(QStringLiteral("checkUpdatesAction"));
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
    separator3 = trayMenu->addSeparator();
    helpMenu = trayMenu->addMenu(tr("Help && Support"));
    helpMenu->addAction(quickStartAction);
    helpMenu->addAction(quickStartGuideAction);
    helpMenu->addAction(sendFeedbackAction);
    helpMenu->addAction(homePageAction);
    trayMenu->addAction(quitAction);
    connect(trayMenu, &QMenu::aboutToShow, this, &VorendaMain::onAboutToShowTrayIconMenu);
}

void VorendaMain::createMenuBar()
{
    // A desktop menu bar of the program's own; Linux desktops have none to show it in,
    // so it stays hidden and everything is in the status menu too.
    menuBar = new QMenuBar();
    QMenu* tools = menuBar->addMenu(QStringLiteral("Tools"));
    tools->addAction(quickSearchAction);
    tools->addAction(showAllAction);
    tools->addAction(hideAllAction);
    tools->addSeparator();
    tools->addMenu(showShelfMenu);
    tools->addMenu(newShelfMenu);
    tools->addSeparator();
    tools->addAction(checkUpdatesAction);
    QMenu* help = menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(aboutAction);
    help->addAction(preferencesAction);
    help->addAction(quickStartGuideAction);
    help->addAction(homePageAction);
    help->addSeparator();
    help->addAction(sendFeedbackAction);
}

void VorendaMain::chooseDefaultStyle()
{
    defaultStyleKey = -1;
    firstShelf = nullptr;
    const QString wanted = ShelfStyle::translatedName(QStringLiteral("Wood #2"));
    for (auto it = VorendaGlobal::shelfStyles.cbegin(); it != VorendaGlobal::shelfStyles.cend(); ++it)
        if (it->name == wanted)
            defaultStyleKey = it.key();
}

void VorendaMain::createTrayIcon()
{
    trayIcon = new QSystemTrayIcon(this);
    connect(trayIcon, &QSystemTrayIcon::messageClicked, this, &VorendaMain::onTrayIconMessageClicked);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &VorendaMain::onTrayIconActivated);
    trayIcon->setIcon(QIcon(QStringLiteral(":/Resources/Images/mac/VorendaMenubar.png")));
    // The source text keeps a space on each side; a tooltip shows none.
    trayIcon->setToolTip(tr(" Vorenda ").trimmed());
    trayIcon->setContextMenu(trayMenu);
    // Without a status area the hotkeys and the cabinets still work.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: No system tray; the status icon is not shown"));
    trayIcon->setVisible(true);
}

bool VorendaMain::hasStatusArea()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void VorendaMain::keepWithinReach()
{
    withinReach = true;
    // No status icon says the program runs: its cabinets do, or a new one. The first
    // start's welcome makes its own.
    const bool welcomes = VorendaGlobal::shelves.isEmpty()
        && !settings.value(QStringLiteral("WelcomeShown"), false).toBool();
    if (!hasStatusArea() && !welcomes && !TerminationSignals::requested())
        QTimer::singleShot(0, this, [this] { bringCabinetsToFront(); });
}

void VorendaMain::bringCabinetsToFront(const QByteArray& token)
{
    if (VorendaGlobal::quitting)
        return;
    const UserActivation activation = UserActivation::forStart(token);
    if (VorendaGlobal::shelves.isEmpty()) {
        activation.begin();
        StartupActivation::markNextWindow(token);
        onCreateNewShelf(QString(), 0, defaultStyleKey);
        return;
    }
    // The window manager lets the cabinets take the focus the start asked for.
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        shelf->winId();
        StartupActivation::mark(shelf->windowHandle(), token);
    }
    showAllAsAsked(activation);
    StartupActivation::complete(token);
}

void VorendaMain::showAllAsAsked(const UserActivation& activation)
{
    activation.begin();
    emit showAll();
    QList<QWindow*> windows;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        if (shelf->isVisible())
            windows << shelf->windowHandle();
    }
    // A notice still waiting is read before the cabinets.
    activation.activate(windows + NoticeReach::comeForward());
}

void VorendaMain::onAboutToShowTrayIconMenu()
{
    const bool kiosk = hasAnyKiosk();
    const QList<QAction*> old = newShelfMenu->actions();
    newShelfMenu->clear();
    qDeleteAll(old);
    for (auto it = VorendaGlobal::shelfStyles.cbegin(); it != VorendaGlobal::shelfStyles.cend(); ++it)
        addMenuAction(newShelfMenu, tr("%1 Style").arg(it->name), it.key(), this,
                      SLOT(onCreateNewShelf(QVariant, bool)), -1);

    for (QAction* action : {separator1, separator2, quickSearchAction, showAllAction, hideAllAction,
                            showShelfMenu->menuAction(), newShelfMenu->menuAction(),
                            static_cast<QAction*>(preferencesAction), static_cast<QAction*>(checkUpdatesAction),
                            helpMenu->menuAction()})
        action->setVisible(!kiosk);
}

void VorendaMain::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A left or middle click shows the cabinets, or hides them when all are shown; the
    // right button keeps to the menu. A double click starts with a click, which did it.
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::MiddleClick)
        return;
    const bool allShown = !VorendaGlobal::shelves.isEmpty()
        && std::all_of(VorendaGlobal::shelves.cbegin(), VorendaGlobal::shelves.cend(),
                       [](const VorendaShelf* shelf) { return shelf->frame && shelf->frame->isShown(); });
    if (allShown)
        emit hideAll();
    else
        showAllAsAsked(UserActivation::asPager());
}

void VorendaMain::onShowAllKey()
{
    // A key grabbed on the whole screen reaches no window of the program's: fluxbox gives
    // the focus it asks for only to a pager's request, and keeps a full-screen window in front.
    showAllAsAsked(UserActivation::asPager());
}

void VorendaMain::onTrayIconMessageClicked()
{
}

void VorendaMain::onQuickStart()
{
    if (!QuickStartDialog::visible())
        QuickStartDialog::instance()->show(nullptr);
}

void VorendaMain::onHelp()
{
    HelpWidget::instance()->show();
}

void VorendaMain::onSendFeedback()
{
    FeedbackMail::send(nullptr);
}

void VorendaMain::onHomePage()
{
    QDesktopServices::openUrl(QUrl(VorendaGlobal::homepageUrl));
}

void VorendaMain::onPreferences()
{
    PreferencesWidget::instance()->show(this, 0);
}

void VorendaMain::onQuit()
{
    // The quit key pressed again while a question of this quit waits.
    if (quitAsked)
        return;
    // A question that waits is answered first: what it asks about would be lost by a quit
    // that went past it. The quit follows the last answer; meanwhile the question comes
    // to the user with the cabinets, as Show All brings it (window managers keep a
    // dialog on its owner's desktop).
    if (WaitingQuestions::any()) {
        if (!quitAfterQuestions)
            VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The quit waits for the question shown"));
        quitAfterQuestions = true;
        showAllAsAsked(UserActivation::asPager());
        return;
    }
    quitAfterQuestions = false;
    const QScopedValueRollback<bool> asking(quitAsked, true);
    // A name typed in place is kept, as Return keeps it, before anything is saved.
    InPlaceEdit::commitOpenEdits();
    if (hasAnyKiosk()) {
        GetPasswordDialog dialog(nullptr);
        if (dialog.exec(tr("Enter Kiosk Password"), VorendaGlobal::kioskPasswordHash) != 1)
            return;
    }
    const bool quitting = UnsavedFilesQuestion::saveBeforeQuit([this] {
        // Nothing reaches a store another session took: what is lost by quitting is only
        // what changed since this session last wrote it there or kept it beside it.
        // As the writer's last check found it: the GUI thread never waits on the store.
        const bool taken = StoreWriter::ofProcess().lastLoss() == StoreOwner::Taken;
        if (taken)
            saveIfChanged(true);
        else
            save();
        StoredStateSave::instance().writeSettings();
        for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
            if (taken)
                shelf->saveIfPending();
            else
                shelf->save();
        }
    });
    // Cancelled: the program goes on with the failures noted and still on the bars.
    if (!quitting)
        return;
    VorendaGlobal::quitting = true;
    QCoreApplication::quit();
}

void VorendaMain::quit()
{
    // The session's end quits too; the cabinets are shut down and saved once.
    if (quitDone)
        return;
    quitDone = true;
    VorendaGlobal::quitting = true;
    // Nobody is left to read a message: a quit the user asked for has asked already.
    quitHold = std::make_unique<FailedSavesHold>();
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: About to quit"));
    save();
    emit aboutToQuit();
    // The settings the windows wrote as they closed, and any still waiting for their delay.
    StoredStateSave::instance().flush();
    // Written by the writer's thread: waited for while it answers.
    StoreWriterWait::atSessionEnd();
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Ready to quit"));
}

void VorendaMain::endSession()
{
    if (quitDone)
        return;
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: About to end session"));
    VorendaGlobal::quitting = true;
    emit aboutToEndSession();
    quit();
}
