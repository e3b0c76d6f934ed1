#pragma once

#include "CategoryDepthLimit.h"
#include "ItemsSentBack.h"
#include "ShelfSettingsElement.h"
#include "StoredStateSave.h"

#include <QClipboard>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AbstractThumbnailItem;
class AbstractThumbnailView;
class CategoryHeaderItem;
class CutItems;
class DeferredItemIcons;
class MyThumbnailItem;
struct CategoryRecord;
struct ItemRecord;
class QMimeData;
class QXmlStreamReader;
class ShelfDataWriter;
class ShelfPictureLoader;
class VorendaShelf;

// One cabinet's data file "<id>.dat" in the data folder: the Settings element, then
// the category elements with their items. Written whole and atomically; read once,
// when the cabinet is initialised, with the cached pictures decoded afterwards. A file
// that exists but did not load cleanly is copied aside before the next save replaces it.
class ShelfDataFile : public QObject
{
    Q_OBJECT

public:
    explicit ShelfDataFile(VorendaShelf& shelf);
    ~ShelfDataFile() override;

    // The file's full path; empty while the cabinet's id is not 32 hexadecimal digits
    // or its file name is not "<id>.dat".
    static QString path(const VorendaShelf& shelf);
    // A change saves the cabinet shortly afterwards, so a crash loses little: as it
    // saves the main list and the settings.
    static constexpr int saveDelay = StoredStateSave::saveDelay;

    // Connects the view's changes to scheduleSave(); once the view is set up.
    void setUp();
    // Saves after saveDelay ms; further calls within the delay join that save.
    void scheduleSave();
    // True while a change waits for its save.
    bool isSavePending() const { return saveTimer.isActive() || saveWanted || !waitingThens.empty(); }
    // Items of the clipboard's form were pasted here as `pasted` (none where the cabinet
    // held them all already): a cabinet they were cut from keeps them in its file until
    // this one holds them on disk, and takes them back when this file cannot be saved.
    void itemsPasted(const QByteArray& clipboardItems, const QList<AbstractThumbnailItem*>& pasted);
    // The cabinet forgets the items it keeps for a paste, as an orderly quit does: they
    // leave with the clipboard.
    void dropCutItems();
    // While held, changes save nothing: a save of a cabinet that a long batch fills
    // would stop the program again and again. Letting go schedules the save they ask.
    void holdSaves(bool hold);
    // The cabinet was deleted: nothing of it is saved any more.
    void markDeleted();
    // The store folder moved from `from` to `to`: a damaged file not yet kept aside is
    // the copy the move made of it.
    void storeMoved(const QString& from, const QString& to);
    // The file load() met that exists but did not load cleanly, else empty.
    QString damagedDataFile() const { return damagedFile; }
    // The file load() could not read at all (a folder, a FIFO, a device, no right to
    // read it), else empty. Nothing is written over it while it stands there.
    QString unreadableDataFile() const { return unreadableFile; }
    // True when the end of the session stopped the load half-way.
    bool wasCutShort() const { return loadCutShort; }
    // True, noting the cut, when a termination signal asks the load to stop; what
    // follows the reading (the layout, the style) asks it too. A cabinet cut short is
    // never saved over its file.
    bool stopLoading();
    // True while pictures of loaded items are still being decoded.
    bool isLoadingPictures() const;
    // Drops the pictures still to decode and waits for those being decoded.
    void stopPictures();

    void save();
    bool save(const QString& path);
    // The file holds on disk what the cabinet held when its save `save` began (saves are
    // numbered as they begin): the moves into it made before then are done, and their
    // sources let go of the items they kept. Whatever wrote the file calls it once the
    // file is on disk, at a save tick, a paste's own save, a quit or a termination alike.
    void fileCommitted(int save);
    // save(), true when the file holds the cabinet as it is now: only where the writer
    // runs each write at once (StoreWriter not started).
    bool saveNow();
    // save(); `then` is told whether the file holds the cabinet as it was, once written
    // or refused.
    void saveThen(std::function<void(bool saved)> then);
    // The bytes of the file as the cabinet is now.
    QByteArray dataBytes();
    bool load(const QString& path);
    // Between these, what the start itself does (the layout, the style, the window's
    // place from the file) saves nothing: a start writes a cabinet only where its load
    // changed what the file holds, so an unchanged file keeps its bytes and its time.
    void beginStart() { starting = true; }
    void endStart();
    void readCategoryElement(QXmlStreamReader& reader);
    void readItemElement(QXmlStreamReader& reader, int categoryKey);
    // Writes one category element into the save in progress; nothing without one.
    void writeCategory(CategoryHeaderItem* header, int parentKey, const QList<AbstractThumbnailItem*>& items);

    ShelfSettingsElement settings;

private:
    class BuildingSink;

    void writeCategory(ShelfDataWriter& writer, CategoryHeaderItem* header, int parentKey,
                       const QList<AbstractThumbnailItem*>& items);
    void keepCutItems(const QList<AbstractThumbnailItem*>& items, const QMimeData* clipboardData);
    // Lets go of the entries `entries` of the cut `cut`, which another file holds on disk
    // now; true when the file is then to be saved without them.
    bool releaseCut(quint64 cut, const QList<int>& entries);
    // Saves each of `files`; `then` runs once each is written or refused.
    static void saveAllThen(const QList<ShelfDataFile*>& files, std::function<void()> then);
    void clipboardChanged(QClipboard::Mode mode);
    void modelReset();
    void itemMoved(AbstractThumbnailItem* item, int oldCategoryKey, AbstractThumbnailView* oldView, int oldPos,
                   AbstractThumbnailView* newView);
    // Items came here from the cabinets of `sources`: this file is saved with them before
    // those are saved without them, so that a crash finds them in both, never in neither.
    // When it cannot be saved, `arrived` go back where they came from.
    void saveArrivals(const QList<ShelfDataFile*>& sources, const QList<ItemsSentBack::Return>& arrived);
    // The data file of the cabinet that shows `view`; null for none.
    static ShelfDataFile* ofView(const AbstractThumbnailView* view);
    // A floating cabinet moved or resized by the user keeps its place.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool keepDamagedDataFile(const QString& path);
    bool loadFile(const QString& path);
    // Reads the cabinet from `kept`, the copy of its file `path`, which is missing or
    // (`present`) of no use, and tells the user.
    bool loadKeptCopy(const QString& path, const QString& kept, bool present);
    // Tells the user at once in the status label, and once in a message (not for a save
    // `withheld`, whose cause has a message of its own).
    void reportFailure(const QString& file, bool withheld = false);
    // The save to `file` waits for the store folder, which is not this session's now.
    void withholdSave(const QString& file, const QString& reason, bool taken);
    // The save to `file` waits for the kiosk password to be written first.
    void kioskPasswordBehind(const QString& file);
    // A save that failed or waited is tried again after saveDelay ms.
    void retrySave();
    // True when the save to `file` must wait because what load() could not read still
    // stands there; noted as a failed save once the cabinet was changed.
    bool savingOverUnreadable(const QString& file);
    // Where a category read from a file goes (`key` -1: a free one); its items go to
    // the key returned. An `enclosed` category keeps its parent however it is keyed.
    int installCategory(CategoryHeaderItem* header, int key, int parentKey, bool enclosed);
    // Makes the category or item a record describes; a category returns the key its
    // items go to. `enclosingKey` is the key of the category element around it (-1
    // for Uncategorized), -2 for none.
    int addCategory(const CategoryRecord& record, int enclosingKey);
    void addItem(const ItemRecord& record, int categoryKey);
    void placeLoadedPictures();
    void placeLoadedPicture(MyThumbnailItem& item, const QPixmap& picture);

    VorendaShelf& shelf;
    QString damagedFile;
    // Shared by the saves handed over while the damaged file is still to be kept aside:
    // the first of them to run keeps it, once, and clears it.
    std::shared_ptr<std::atomic<bool>> damagedToKeep;
    QString unreadableFile;
    // Set by a change while the file could not be read: its save fails visibly then.
    bool changedWhileUnreadable = false;
    // What the load in progress read otherwise than the file says, told once it is over.
    QStringList repairs;
    // The parts (settings, categories, items) the last load read.
    int partsRead = 0;
    // Why the last save(path) failed, as the system said it.
    QString saveError;
    // Saves wait until the file was read, so a change made earlier cannot overwrite it.
    bool dataFileRead = false;
    bool loadingDataFile = false;
    bool starting = false;
    // Set when the file does not hold what the load read (it was read from a kept copy,
    // or held nothing): the start writes it anew.
    bool writeAfterLoad = false;
    // Set when the end of the session stopped the load half-way: the cabinet holds part
    // of its file and is never saved over it.
    bool loadCutShort = false;
    bool deleted = false;
    bool savesHeld = false;
    // The levels of the categories read, kept below what the tree's walks can take.
    CategoryDepthLimit categoryDepths;
    // Set when a category's name, or an item's text, was longer than it keeps and was cut.
    bool categoryNamesCut = false;
    bool itemTextsCut = false;
    bool saveWanted = false;
    // The saves handed to the writer whose end is not yet told, by their number, with
    // what each tells it to.
    std::vector<std::pair<quint64, std::function<void(bool saved)>>> waitingThens;
    quint64 saveGeneration = 0;
    QTimer saveTimer;
    // Items cut from the cabinet that its file keeps until they are pasted elsewhere.
    std::unique_ptr<CutItems> cutItems;
    // Items cut elsewhere that this cabinet holds since a paste: their sources keep them
    // until this file holds them on disk, from a save begun after save `afterSave`.
    struct MoveIn
    {
        QPointer<VorendaShelf> source;
        quint64 cut = 0;
        QList<int> entries;
        int afterSave = 0;
    };
    QList<MoveIn> movesIn;
    // The saves of the file begun so far.
    int savesBegun = 0;
    // The items dropped here from other cabinets since the last change of the model.
    QList<ItemsSentBack::Return> arrivals;
    // The floating window's place as last saved or read.
    QRect savedGeometry;
    // The writer of the save in progress.
    ShelfDataWriter* activeWriter = nullptr;
    // Decodes the cached pictures of loaded items after the cabinet shows.
    std::unique_ptr<ShelfPictureLoader> pictureLoader;
    // Gives the loaded items without a cached picture their icons after the cabinet shows.
    std::unique_ptr<DeferredItemIcons> deferredIcons;
    QTimer pictureLayoutTimer;
};
