#pragma once

#include "ui_PreferencesWidget.h"

#include <QWidget>

class HotkeyFieldsCheck;
class StoreFolderCopyDialog;
class StoreFolderCopyThread;
class QPushButton;
class SlidingPages;
class VorendaMain;

// The one window in which the user edits the application-wide preferences, on two
// panels that slide sideways: "General" (start-up, updates, language, the global
// hotkeys, the store folder) and "Cabinet" (how items open, the largest thumbnail
// size, item names and animations, the search box). OK writes them to VorendaGlobal
// and the controller, rebinds the hotkeys, lets every cabinet apply them and saves.
class PreferencesWidget : public QWidget, public Ui_PreferencesWidgetClass
{
    Q_OBJECT

public:
    ~PreferencesWidget() override;

    static PreferencesWidget* instance();
    // Whether the one instance is shown; makes it when there is none yet.
    static bool visible();

    // Fills the controls from `controller` and the global options and shows panel
    // `panel`. A null controller leaves the controller's fields as they were. It opens
    // over `over`, the cabinet it was chosen in, else over the active window.
    void show(VorendaMain* controller, int panel, QWidget* over = nullptr);

    int shownPanel() const { return currentPanel; }
    // True while a larger thumbnail size is applied: OK, Cancel and Escape do nothing.
    bool isBusy() const;
    // True from the start of a store folder copy until storeFolderCopyEnded().
    bool isCopyingStoreFolder() const { return copyDialog != nullptr; }

signals:
    // A copy started by onChangeStoreFolder() has ended and what became of it was told.
    void storeFolderCopyEnded();

public slots:
    void accept();
    void reject();
    void showPanel(int index, bool animate);
    void showPanel(int index);
    void onShowStoreFolder();
    void onChangeStoreFolder();

protected:
    // Closing only hides, so the state stays for the next show.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit PreferencesWidget(QWidget* parent = nullptr);
    void setUpHotkeyCheck();
    void fillFromController();
    void applyMaxThumbSize();
    void applyToController();
    void applyLanguage();
    // Copies the store folder to `newRoot` on a worker thread, its progress and Cancel in a
    // window of their own, and returns; finishStoreFolderCopy() follows.
    void copyStoreFolder(const QString& oldRoot, const QString& newRoot);
    // Starts the copy of `dialog` once no cabinet is writing pictures into the store: a
    // picture written after the copy listed the store would be missing from the new one.
    void startCopyOncePicturesWritten(StoreFolderCopyDialog* dialog, const QString& from, const QString& to);
    // Once the copy is complete, makes `newRoot` the store folder; when anything could not
    // be copied, the old folder stays in use and `newRoot` as it was, and a message says
    // so. A cancelled copy is only logged.
    void finishStoreFolderCopy(const StoreFolderCopyThread& copier, bool complete, const QString& oldRoot,
                               const QString& newRoot);
    // Writes `newRoot` as the store folder of the next start; when the settings cannot
    // be written, says so and keeps `oldRoot` there.
    bool recordStoreFolder(const QString& oldRoot, const QString& newRoot);
    void setBusy(bool busy);

    VorendaMain* controller = nullptr;
    SlidingPages* pages = nullptr;
    // The size the form asks for; a smaller screen gets less, and the pages scroll.
    QSize naturalSize;
    int currentPanel = -1;
    QPushButton* busyButton = nullptr;
    HotkeyFieldsCheck* hotkeyCheck = nullptr;
    StoreFolderCopyDialog* copyDialog = nullptr;
    // Set while the user is asked about a chosen folder that holds a store.
    bool askingAboutStore = false;

    static PreferencesWidget* widgetInstance;
};
