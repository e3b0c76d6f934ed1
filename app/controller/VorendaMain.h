#pragma once

#include "HttpRequest.h"

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include "StoredSettings.h"
#include <QSystemTrayIcon>
#include <QVariant>

#include <atomic>
#include <memory>

class DynamicAction;
class FailedSavesHold;
class QAction;
class QMenu;
class UserActivation;
class QMenuBar;
class QXmlStreamReader;
class VersionChecker;
class VorendaShelf;

// The one controller of the program: the status icon and its menu, the global
// hotkeys, the cabinets and their wiring, the main data file "Vorenda.dat", the
// update check and the quit and end-of-session sequences. The panels reach it
// through VorendaGlobal::main.
class VorendaMain : public QObject
{
    Q_OBJECT

public:
    explicit VorendaMain(QObject* parent = nullptr);
    ~VorendaMain() override;

    DynamicAction* addMenuAction(QMenu* menu, const QString& text, QVariant data, QObject* receiver,
                                 const char* member, int delay);
    bool hasAnyKiosk() const;
    // Re-texts the hotkey entries after the hotkeys changed.
    void updateActions();
    // Makes these the three global hotkeys: the old ones are released, the new ones
    // bound to their targets and the menu entries re-texted.
    void setHotkeys(const QKeySequence& showAll, const QKeySequence& hideAll, const QKeySequence& quickSearch);

    // From now on the program stays within the user's reach without a status area: the
    // cabinets show at once, and deleting the last one makes a new one. The program
    // calls it once started; tests of the controller alone leave it off.
    void keepWithinReach();

    // The main data file (VorendaMainData.cpp).
    bool load(const QString& path);
    bool save(const QString& path);
    // The main data file as save(path) writes it, listing the cabinets `ids`.
    QByteArray mainListBytes(const QStringList& ids) const;
    // Saves the main data file when it would differ from what was last written, and the
    // settings values held in memory that differ from the file's: the save a change
    // schedules (StoredStateSave). Without `cabinetsToo` the list keeps the cabinets it
    // last named: the save that comes before a cabinet's file. True when the preferences
    // are on disk as they are now.
    bool saveIfChanged(bool cabinetsToo);
    // The list `bytes`, naming the cabinets `ids`, was kept outside the store (the store
    // being another session's): it counts as written, so that only a later change is
    // one that waits for a save.
    void listKept(const QStringList& ids, const QByteArray& bytes);
    // `repeated`: another General element came before: what this one gives is read over
    // it, and its tags are added to that one's.
    void readGeneralElement(QXmlStreamReader& xml, bool repeated = false);
    void readHotkeysElement(QXmlStreamReader& xml);
    // A Cabinet element of the list: its cabinet is opened, within the bound.
    void readListedShelf(QXmlStreamReader& xml);
    void readShelfElement(QXmlStreamReader& xml);
    // The store folder moved from `from` to `to` and is in use: the failures noted and
    // the damaged files follow it, and every file is saved into it.
    void storeMoved(const QString& from, const QString& to);
    // "Vorenda.dat" in the store folder.
    static QString dataFilePath();
    // The most cabinets the program opens (tests lower it).
    inline static int maxShelves = 1000;
    // The most cabinets named in the message that tells of unlisted ones.
    static constexpr int namedUnlistedShelves = 10;
    // The longest unusable id the list keeps naming; a longer one is no id of anyone's.
    static constexpr int maxUnusableIdLength = 256;

    QAction* quickStartAction = nullptr;
    QAction* quickStartGuideAction = nullptr;
    QAction* sendFeedbackAction = nullptr;
    QAction* homePageAction = nullptr;
    QAction* showAllAction = nullptr;
    QAction* hideAllAction = nullptr;
    QAction* quickSearchAction = nullptr;
    DynamicAction* preferencesAction = nullptr;
    DynamicAction* aboutAction = nullptr;
    DynamicAction* checkUpdatesAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* emptyAction = nullptr;
    QAction* separator1 = nullptr;
    QAction* separator2 = nullptr;
    QAction* separator3 = nullptr;
    QMenu* showShelfMenu = nullptr;
    QMenu* newShelfMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QMenu* trayMenu = nullptr;
    QMenuBar* menuBar = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    VersionChecker* versionChecker = nullptr;
    VorendaShelf* firstShelf = nullptr;
    StoredSettings settings;

    QKeySequence showAllKey;
    QKeySequence hideAllKey;
    QKeySequence quickSearchKey;
    bool runAtStartup = true;
    bool autoUpdates = true;
    bool showKiosk = true;
    int defaultStyleKey = -1;

signals:
    void showAll();
    void hideAll();
    void aboutToQuit();
    void aboutToEndSession();
    void shelvesChanged();

public slots:
    // Shows every cabinet in front of other windows; makes one when there is none. For
    // a later start of the program, and for a start without a status area.
    // `token` is the start-up token of the start the cabinets answer, empty for none.
    void bringCabinetsToFront(const QByteArray& token = QByteArray());
    void quit();
    void save();
    void endSession();
    void onQuit();
    void onCheckUpdates();
    void onPreferences();
    void onAbout();
    void onQuickStart();
    void onHelp();
    void onSendFeedback();
    void onHomePage();
    void onAboutToShowTrayIconMenu();
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onTrayIconMessageClicked();
    void onCreateNewShelf();
    void onCreateNewShelf(QVariant data, bool checked);
    VorendaShelf* onCreateNewShelf(const QString& id, uint date, int styleKey);
    void onShelfShown(VorendaShelf* shelf);
    void onShelfDeleted(VorendaShelf* shelf);
    void onNewVersionAvailable(bool newVer, int majorVer, int minorVer, bool optional, const QString& whatsNew,
                               const QString& releaseDate, const QString& downloadUrl, const QString& historyUrl,
                               const QString& infoUrl, const QString& vercheckUrl);

private slots:
    // A check the user asked for ended without an answer.
    void onCheckFailed(HttpRequest::Error error);
    void onShowAllKey();

private:
    // Shows every cabinet and asks the window manager to bring them forward as `activation`
    // says: for the ways back that come without an input event to a window of the program's.
    void showAllAsAsked(const UserActivation& activation);
    void createActions();
    void createTrayMenu();
    void createMenuBar();
    void chooseDefaultStyle();
    // The settings named the store folder by a path read in the home folder: the user is
    // told, and the settings name it in full from now on.
    void tellStoreFolderReadInHome();
    void createTrayIcon();
    // Whether the desktop shows status icons, so the program can be reached without a window.
    static bool hasStatusArea();
    void startUpdateCheck(bool silent);
    void bindHotkeys();
    void unbindHotkeys();
    void forgetShelf(VorendaShelf* shelf);
    // save(), listing the cabinets `ids`.
    void saveList(const QStringList& ids);
    // A save of the list that failed or waited for the store is tried again at the next
    // save tick.
    static void retryListSave();
    bool writeList(const QString& path, const QStringList& ids);
    // Replaces the file `path` by `bytes`; on any thread.
    static bool writeListFile(const QString& path, const QByteArray& bytes, QString* error);
    // The writer's end of a save of the list.
    void listSaved(const QString& path, const QStringList& ids, const QByteArray& bytes, bool withheld, bool taken,
                   bool written, const QString& error);
    static QStringList shelfIds();
    bool keepDamagedFile(const QString& path);
    // Marks the main data file damaged for `reason` and returns false.
    bool refuseDamagedFile(const QString& path, const QString& reason);
    // Reads the list at `path`; false when there is none, or it is no list.
    bool readList(const QString& path);
    // Tells the user what reading the list at `path` changed, as `changes` (sentences).
    static void tellRepair(const QString& path, QStringList changes);
    // Tells the user of the unusable ids the list at `path` named that no start told before.
    void tellUnusableIds(const QString& path);
    // Opens the cabinets whose files lie in the data folder but are not listed, in
    // the order of their names; returns them.
    QList<VorendaShelf*> addUnlistedShelves();
    // The message that tells of the cabinets `added` to the list.
    static QString unlistedShelvesText(const QList<VorendaShelf*>& added);
    // Whether a cabinet of this id is open already, in any letter case.
    static bool isListed(const QString& id);
    // Whether an open cabinet keeps its items in the data file `fileName`.
    static bool hasDataFile(const QString& fileName);
    void wireShelf(VorendaShelf* shelf);
    // Puts the new `shelf` a step down and to the right of `other`, on its screen.
    static void placeBeside(VorendaShelf* shelf, const VorendaShelf* other);
    // The place (1 to 10, the keys Ctrl+1 to Ctrl+9 and Ctrl+0) of the first show key no
    // cabinet holds; 0 when all are held.
    int freeShowHotkeyPlace() const;
    static QKeySequence showHotkeyAt(int place);
    // "Cabinet <preferred>" when no cabinet has that name, else the first free number.
    QString freeShelfName(int preferred) const;

    // Each cabinet's "Show Cabinet" entry, removed with the cabinet.
    QHash<VorendaShelf*, QPointer<QAction>> shelfEntries;
    // The main data file that did not read cleanly; kept aside before it is overwritten.
    QString damagedPath;
    // Shared by the saves handed to the writer while `damagedPath` waits to be kept
    // aside: the first that runs keeps it and clears this, so that a later one never
    // keeps the list the first one wrote.
    std::shared_ptr<std::atomic<bool>> damagedToKeep;
    // Why the last save(path) failed.
    QString saveError;
    // What the last save(path) wrote, and the cabinets it named; after a load, what a
    // save would have written then.
    QByteArray writtenList;
    QStringList writtenIds;
    // The list handed to the writer and not yet written; empty for none.
    QByteArray listInFlight;
    // The entries of the list read whose id is none the program makes, as written: no
    // cabinet is made of them, and the list keeps naming them.
    QStringList unusableIds;
    // The file being read lists more cabinets than the program opens.
    bool shelfListCut = false;
    // Set when the end of the session stopped reading the cabinet list half-way: the
    // main data file is then left as it is.
    bool listCutShort = false;
    // The last load took cabinets in, or read a damaged or kept list: the list is
    // written anew.
    bool listMended = false;
    bool quitDone = false;
    // Taken by the quit: failures of the saves from then on are told by no message.
    std::unique_ptr<FailedSavesHold> quitHold;
    // A quit the user asked for is asking its questions.
    bool quitAsked = false;
    // A quit asked for while a question waited: it follows the last answer.
    bool quitAfterQuestions = false;
    // Set by keepWithinReach().
    bool withinReach = false;
};
