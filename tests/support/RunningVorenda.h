#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class TextProbe;

// The real `vorenda` program on a real X server, for the tests that drive it from
// outside: a private store folder in the test's configuration, the program's
// process, its visible "Vorenda" windows found with xdotool, a URI list held on the
// CLIPBOARD by xclip, and the cabinet data the program saved. Nothing it starts
// outlives it.
//
// The functions that can fail return false and say why with a warning, so a test
// checks them with QVERIFY.
class RunningVorenda
{
public:
    // An item as the cabinet's data file keeps it.
    struct SavedItem
    {
        QString category; // the name of its category, empty for none
        QString name;
        QString tags;     // as written: comma-separated
        int type = -1;
        QString target;
        QString thumbnail;
        QString popularity;
        // The media facts as written: "length", "width", "bitrate", "channels" ...
        QHash<QString, QString> facts;
    };

    RunningVorenda();
    ~RunningVorenda();
    RunningVorenda(const RunningVorenda&) = delete;
    RunningVorenda& operator=(const RunningVorenda&) = delete;

    // Writes the program's own settings file: the store folder below, and an update
    // server that is a closed local port; `withLog` switches the program's log on.
    bool configure(bool withLog = false) const;
    // Sets the program's interface language ("en", "de", "es") for its next start.
    bool setLanguage(const QString& language) const;
    // Makes the next start load `probe` into the program, so that the test can read its
    // texts; null for none.
    void useTextProbe(const TextProbe* probe) { textProbe = probe; }
    // The lines of today's log, without their times.
    static QStringList logLines();
    // The store folder, ending in '/'.
    QString store() const { return storeFolder; }
    // Makes `folder` (ending in '/') the store folder for the next configure(); empty
    // for the usual one.
    void setStore(const QString& folder);

    // Starts the program from the build's bin folder, or the one set below.
    bool start();
    // Makes the next starts run the program at `path` (an installed one) in place of the
    // build's.
    void setProgram(const QString& path) { program = path; }
    // Starts the program, shows its cabinet by the hotkey and ends it: the store is then
    // in the program's own form.
    bool runOnce();
    // A first start makes the cabinet; its data file is then told to wear the style of
    // id `style` at the next start.
    bool firstCabinetWearing(const QString& style);
    // Starts the program once more while it runs, as a user starting it again from the
    // applications menu does; true when that start ended by itself with code 0. `extra`
    // is set in its environment (a launcher's start-up token).
    static bool startAgain(const QHash<QString, QString>& extra = {});
    // Sets `name` to `value` in the environment of the next starts; an empty value
    // removes it again.
    void setEnvironment(const QString& name, const QString& value);
    // Leaves `name` out of the environment of the next starts, whatever the test's own holds.
    void unsetEnvironment(const QString& name) { unset.insert(name); }
    // Makes the next starts append the program's standard error (its helpers' lines
    // among it) to the file at `path`, where the test can read it; empty for the test's
    // own standard error again.
    void setStandardErrorFile(const QString& path) { errorFile = path; }
    // Waits for the program to be killed by SIGKILL (a kill point it was started with),
    // within `timeout` milliseconds.
    bool waitForKill(int timeout = 60000);
    // Waits for the program to stop itself at the step it was started to pause at
    // (VORENDA_PAUSE_AT), within `timeout` milliseconds; terminate() lets it go on.
    bool waitForPause(int timeout = 60000);
    // Stops the running program where it stands (SIGSTOP), and lets it go on again: what
    // it writes by itself then cannot mix with what a test watches another program do.
    bool pause();
    bool resume();
    // SIGTERM (and SIGCONT, for a program paused at a step), then a normal exit with code 0 within `timeout` milliseconds.
    bool terminate(int timeout = 30000);
    // Waits for the program to end by itself (a quit the test asked for through its
    // windows) with code 0, within `timeout` milliseconds.
    bool waitForExit(int timeout = 30000);
    // The most memory the running program has held so far, in bytes; -1 when it runs
    // no more.
    qint64 peakResidentBytes() const;
    // Every picture library mapped into the running program (from its /proc maps): image
    // plug-ins, the libraries of picture formats, Qt's own readers and the X cursor
    // library. Empty when it runs no more.
    QStringList mappedPictureLibraries() const;
    // Why the picture library at `path` may be mapped into the program; empty when it
    // may not: its decoders would read the user's files.
    static QString whyPictureLibraryIsAllowed(const QString& path);
    // The picture libraries mapped into the running program that may not be: decoders
    // of formats only the helpers read, every image plug-in but JPEG's. Empty when it
    // runs no more.
    QStringList mappedOutsideDecoders() const;
    // The running program's process id; 0 when it runs no more.
    qint64 processId() const;
    // The names of the program's child processes: the thumbnail helpers it runs.
    QStringList helpersRunning() const;
    // Waits until the program runs no helper, within `timeout` milliseconds.
    bool waitForHelpersToEnd(int timeout = 60000) const;
    // Kills whatever is still running: the program and the clipboard holder.
    void stop();
    // Stops, removes the store folder and forgets that the welcome was shown: the next
    // start is a first start again.
    void resetToFirstStart();

    // The ids of the mapped top-level windows whose name matches `name`.
    static QStringList visibleWindows(const QString& name);
    // The visible cabinet windows: those titled exactly "Vorenda".
    static QStringList cabinetWindows();
    // The visible cabinet windows of this program, where another one runs beside it.
    QStringList ownCabinetWindows() const;
    // The popup menus on the screen: a menu and the submenus open from it.
    static QStringList openMenus();
    // Waits until `count` menus are open, as a key that opens or closes one takes
    // effect only when the program gets to it; false after `timeout` ms.
    static bool waitForMenus(int count, int timeout = 30000);
    // Waits until exactly one cabinet window is visible and returns its id; empty
    // if none shows within `timeout` milliseconds.
    static QString waitForCabinet(int timeout = 30000);
    // Waits until exactly one visible window's name matches `name` and returns its id;
    // empty if none shows within `timeout` milliseconds.
    static QString waitForWindow(const QString& name, int timeout = 30000);
    // The titles of the first start's windows that stand over the cabinet: the welcome
    // wizard and the quick-start panel, in English.
    static QStringList firstRunTitles();
    // Those windows (titled `titles`) are taken off the screen; the program goes on as if
    // they were there.
    static void unmapFirstRunWindows(const QStringList& titles = firstRunTitles());
    // Runs xdotool with `arguments`; true when it succeeded.
    static bool xdotool(const QStringList& arguments);
    // Presses the keys named (xdotool's names) one after another.
    static bool pressKeys(const QStringList& names);
    // Where `window` lies on the screen; empty when xdotool cannot say.
    static QRect windowGeometry(const QString& window);
    // Moves the pointer to `screenPoint`, once it is there clicks the left button.
    static bool clickAt(const QPoint& screenPoint);
    // Clicks the node named `name` of the window of `role` (any role when empty) that
    // `probe` finds, once one shows within `timeout` ms.
    static bool clickWhenShown(const TextProbe& probe, const QString& role, const QString& name, int timeout = 30000);
    // Clicks the button `name` of the window that `probe` shows it in until that window
    // has gone: a window still being placed may miss a click. False when it stays.
    static bool pressUntilGone(const TextProbe& probe, const QString& name);
    // Right-clicks at the point `place` gives until `menuShows`, which waits a while for
    // the menu, says it came; four clicks at the most. A right click the program did not
    // take as one (its window still settling, on a busy machine) is so made again, at the
    // place asked afresh; a late menu that the next click closes comes again on the one
    // after. False when `place` gives no point, xdotool fails or no menu came.
    static bool rightClickUntilMenu(const std::function<std::optional<QPoint>()>& place,
                                    const std::function<bool()>& menuShows);
    // What the screen shows of `window` now.
    static QImage grabWindow(const QString& window);
    // What the screen shows in `area`.
    static QImage grabScreen(const QRect& area);
    // What the screen shows in `area` once it is drawn: the same at two looks in a row.
    // The last look, with a warning, when it has not settled within `timeout` ms.
    static QImage settledGrab(const QRect& area, int timeout = 15000);
    // Waits until the program has placed `window` where the X server has it, as its
    // texts (`probe`, loaded at its start) tell: a cabinet that slides in is then where it
    // stops. Where it lies; empty when that does not come within `timeout` milliseconds.
    static QRect waitForPlacedWindow(const TextProbe& probe, const QString& window, int timeout = 30000);
    // The area on the screen that the items pasted into the cabinet at `geometry` took
    // (against `before`, grabbed there before the paste), once their pictures have
    // settled: the helpers that make them have ended, and the area is the same at two
    // looks in a row. Empty when no item came within `timeout` milliseconds.
    QRect waitForNewItems(const QRect& geometry, const QImage& before, int timeout = 20000) const;
    // The bounding box of the largest solid area that differs between two grabs of a
    // cabinet, between its bars and off the shelf boards that span its width: the picture
    // of a new item, not a focus mark that moved off another or a scroll bar that came.
    static QRect changedArea(const QImage& before, const QImage& after);
    // Waits for the windows a first start shows beside its new cabinet (the welcome
    // wizard, the quick-start panel; titled `titles`, the wizard first) and unmaps them,
    // so that they neither cover the cabinet nor take its keys.
    static bool dismissFirstRunWindows(int timeout = 10000, const QStringList& titles = firstRunTitles());
    // Presses `keys` (xdotool's names; into `window` first focused, where one is given)
    // until `done` says they took effect: a hotkey works only once the program has bound
    // it, a window's key only once it is ready. After each press `done` is given a
    // moment; so `keys` must do no harm when pressed again, as showing a window does.
    // False, with a warning, when `done` does not come within `timeout` ms.
    static bool pressUntil(const QString& keys, const std::function<bool()>& done, int timeout = 30000,
                           const QString& window = QString());
    // Presses the show-hotkey until the program has bound it and one cabinet shows.
    static bool showCabinetByHotkey(int timeout = 30000);

    // Puts `uris` on the CLIPBOARD as text/uri-list, held by xclip until stop().
    bool holdOnClipboard(const QList<QUrl>& uris);
    // Puts `data` on the CLIPBOARD as `mimeType`, held by xclip until stop().
    bool holdOnClipboard(const QByteArray& data, const QString& mimeType);
    // Focuses `window` and presses ctrl+v.
    static bool pasteInto(const QString& window);
    // Runs "Browser Bookmarks" from the menu of the empty shelf of the cabinet `window`
    // and keeps the folders, the first answer to the folder question; runs `whileAsked`
    // with the question's window once it shows.
    static bool importBookmarks(const QString& window,
                                const std::function<void(const QString&)>& whileAsked = {});

    // The cabinet ids the main data file lists.
    QStringList listedIds() const;
    // The cabinet ids the main data file at `path` lists; `unreadable` when it cannot be read.
    static QStringList cabinetIdsIn(const QString& path, const QStringList& unreadable = {});
    // The values of `attribute` of every `element` in the XML file at `path`, in file
    // order; `unreadable` when the file cannot be read.
    static QStringList attributeValues(const QString& path, const QString& element, const QString& attribute,
                                       const QStringList& unreadable = {});
    // A rectangle as a cabinet's data file keeps it: an element `name` with x, y, width
    // and height.
    static QByteArray rectElement(const char* name, const QRect& rect);
    // A store of one cabinet `id`: the main data file that lists it, and its data file
    // with `settings` (the elements inside <Settings>) and `items` (<Item> elements
    // outside any category; none when empty).
    bool seedCabinet(const QByteArray& id, const QByteArray& settings, const QByteArray& items = {}) const;
    // Starts the program on a first start's store that lists one cabinet, "Mine" (shown
    // by Ctrl+1), holding `items` as seedCabinet writes them, with `probe` loaded and in
    // `language` where one is given, and shows the cabinet by the show-hotkey. The
    // cabinet window's id; empty, with a warning, when a step failed.
    QString startWithOneCabinet(const TextProbe& probe, const QByteArray& items = {}, const QString& language = {});
    // Starts the program on the store as it is, with `probe` loaded, and shows the
    // cabinet by the show-hotkey. The cabinet window's id; empty when a step failed.
    QString startShowingCabinet(const TextProbe& probe);
    // The data file of the cabinet `id`.
    QString dataFile(const QString& id) const;
    // The items of the data file at `path`, in its order.
    static QList<SavedItem> itemsOf(const QString& path);
    // The items of the store's one cabinet data file; none unless there is exactly one.
    QList<SavedItem> savedItems() const;
    // Where the picture of `target` is cached.
    QString thumbnailPath(const QString& target) const;
    // The cached picture of `target` when it is a complete PNG file, else a null image.
    QImage cachedThumbnail(const QString& target) const;

    // Keeps `image` as build/screenshots/<name> of the source tree.
    static bool saveScreenshot(const QImage& image, const QString& name);

private:
    // The ended program's exit was normal, with code 0; a warning says otherwise.
    bool exitedCleanly() const;

    QString storeFolder;
    std::unique_ptr<QProcess> vorenda;
    std::unique_ptr<QProcess> clipboard;
    const TextProbe* textProbe = nullptr;
    QHash<QString, QString> environment;
    QSet<QString> unset;
    QString errorFile;
    QString program = QStringLiteral(VORENDA_BIN_DIR "/vorenda");
};
