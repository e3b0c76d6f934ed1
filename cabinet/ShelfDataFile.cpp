#include "ShelfDataFile.h"

#include "CategoryDepthLimit.h"
#include "CategoryHeaderItem.h"
#include "CutItems.h"
#include "DamagedFile.h"
#include "DeferredItemIcons.h"
#include "DockableWidget.h"
#include "FailedSaves.h"
#include "FileInfoProvider.h"
#include "ItemTextLimits.h"
#include "KillPoint.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "ReadRefusal.h"
#include "RecoveryNotices.h"
#include "RegularFile.h"
#include "RepairedFileNotice.h"
#include "ShelfDataFileReader.h"
#include "ShelfDataWriter.h"
#include "ShelfLog.h"
#include "ShelfParts.h"
#include "ShelfPictureLoader.h"
#include "StoreLossText.h"
#include "StoreOwner.h"
#include "StoreWriter.h"
#include "StorePaths.h"
#include "StoredStateSave.h"
#include "TerminationSignals.h"
#include "ThumbnailItemModel.h"
#include "UnreadableDataFileNotice.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "XmlAttributes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Keys from a file above this are renumbered: the next new category takes the
// highest key + 1, which must stay far from overflowing.
constexpr int largestStoredKey = 0x3FFFFFFF;

bool hasThumbnailJob(int type)
{
    return type == ThumbImage || type == ThumbPhoto || type == ThumbVideo || type == ThumbWebPage;
}

// The size of the picture an item will keep of its cached thumbnail: the helpers fit
// a picture into a SHELF_THUMBSIZE square, and the item keeps a smaller copy.
QSize expectedPictureSize(int type, int width, int height)
{
    const int box = VorendaGlobal::SHELF_THUMBSIZE;
    QSize size(box, box);
    if ((type == ThumbImage || type == ThumbPhoto || type == ThumbVideo) && width > 0 && height > 0) {
        size = QSize(width, height);
        if (width > box || height > box)
            size = size.scaled(box, box, Qt::KeepAspectRatio);
    }
    return ShelfPictureLoader::keptSize(size);
}

void writeItem(ShelfDataWriter& writer, const MyThumbnailItem::Properties& p, bool labelShown)
{
    QXmlStreamWriter& xml = writer.xml();
    xml.writeStartElement(QStringLiteral("Item"));
    writer.writeTextAttribute(QStringLiteral("name"), p.name);
    writer.writeNumberAttribute(QStringLiteral("type"), p.type);
    writer.writeSwitchAttribute(QStringLiteral("label"), labelShown);
    writer.writeTextElement(QStringLiteral("target"), p.target);
    writer.writeTextElement(QStringLiteral("thumbnail"), QFileInfo(p.thumbnail).fileName());
    writer.writeTextElement(QStringLiteral("type"), p.typeName);
    writer.writeNumberElement(QStringLiteral("rating"), p.rating);
    writer.writeNumberElement(QStringLiteral("popularity"), p.popularity);
    writer.writeNumberElement(QStringLiteral("date"), p.date);
    writer.writeNumberElement(QStringLiteral("accessed"), p.accessed);
    writer.writeNumberElement(QStringLiteral("size"), p.size);
    writer.writeNumberElement(QStringLiteral("added"), p.added);
    writer.writeTextElement(QStringLiteral("tags"), p.tags.join(QLatin1Char(',')).trimmed().toLower());
    writer.writeTextElement(QStringLiteral("notes"), p.notes.trimmed());
    writer.writeNumberElement(QStringLiteral("thumbsize"), p.thumbsize);
    writer.writeNumberElement(QStringLiteral("customthumb"), p.customthumb ? 1 : 0);
    switch (p.type) {
    case ThumbImage:
    case ThumbPhoto:
        writer.writeNumberElement(QStringLiteral("width"), p.width);
        writer.writeNumberElement(QStringLiteral("height"), p.height);
        break;
    case ThumbVideo:
        writer.writeNumberElement(QStringLiteral("width"), p.width);
        writer.writeNumberElement(QStringLiteral("height"), p.height);
        writer.writeNumberElement(QStringLiteral("length"), p.length);
        writer.writeNumberElement(QStringLiteral("bitrate"), p.bitrate);
        writer.writeNumberElement(QStringLiteral("framerate"), p.framerate);
        break;
    case ThumbAudio:
        writer.writeNumberElement(QStringLiteral("length"), p.length);
        writer.writeNumberElement(QStringLiteral("bitrate"), p.bitrate);
        writer.writeNumberElement(QStringLiteral("samplerate"), p.samplerate);
        writer.writeNumberElement(QStringLiteral("bitdepth"), p.bitdepth);
        writer.writeNumberElement(QStringLiteral("channels"), p.channels);
        break;
    default:
        break;
    }
    xml.writeEndElement();
}

} // namespace

ShelfDataFile::ShelfDataFile(VorendaShelf& shelf)
    : settings(shelf)
    , shelf(shelf)
    , pictureLoader(std::make_unique<ShelfPictureLoader>())
    , deferredIcons(std::make_unique<DeferredItemIcons>(shelf))
{
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(saveDelay);
    pictureLayoutTimer.setSingleShot(true);
    pictureLayoutTimer.setInterval(50);
}

ShelfDataFile::~ShelfDataFile() = default;

void ShelfDataFile::setUp()
{
    connect(pictureLoader.get(), &ShelfPictureLoader::picturesRead, this, &ShelfDataFile::placeLoadedPictures);
    connect(&pictureLayoutTimer, &QTimer::timeout, shelf.view, &AbstractThumbnailView::updateLayout);
    connect(&saveTimer, &QTimer::timeout, this, qOverload<>(&ShelfDataFile::save));

    // The view resets its model after every change of items or categories.
    connect(shelf.view->model(), &QAbstractItemModel::modelReset, this, &ShelfDataFile::modelReset);
    connect(shelf.view, &AbstractThumbnailView::itemMoved, this,
            [this](AbstractThumbnailItem* item, int oldKey, AbstractThumbnailView* oldView, int oldPos, int,
                   AbstractThumbnailView* newView, int) { itemMoved(item, oldKey, oldView, oldPos, newView); });
    connect(shelf.view, &AbstractThumbnailView::categoryExpanded, this, &ShelfDataFile::scheduleSave);
    connect(shelf.view, &AbstractThumbnailView::categoryRenamed, this, &ShelfDataFile::scheduleSave);
    // A name typed in place and not yet confirmed is kept by the save as by a quit.
    connect(shelf.view, &AbstractThumbnailView::textTyped, this, &ShelfDataFile::scheduleSave);
    connect(shelf.view, &AbstractThumbnailView::itemsCut, this, &ShelfDataFile::keepCutItems);
    connect(QApplication::clipboard(), &QClipboard::changed, this, &ShelfDataFile::clipboardChanged);
    shelf.installEventFilter(this);
    // A docked window's size and place along its edge are kept as a floating one's are.
    connect(shelf.frame, &DockableWidget::dockedPlaceChanged, this, [this] {
        if (!shelf.frame->isMaximized())
            scheduleSave();
    });
}

bool ShelfDataFile::eventFilter(QObject* watched, QEvent* event)
{
    // Only a floating window keeps the place it is moved to; a docked one slides.
    const QEvent::Type type = event->type();
    if (watched == &shelf && (type == QEvent::Move || type == QEvent::Resize) && shelf.isVisible() && shelf.frame
        && shelf.frame->mode() == DockableWidget::Undocked && !shelf.frame->isMaximized()
        && shelf.geometry() != savedGeometry)
        scheduleSave();
    return QObject::eventFilter(watched, event);
}

ShelfDataFile* ShelfDataFile::ofView(const AbstractThumbnailView* view)
{
    for (VorendaShelf* other : qAsConst(VorendaGlobal::shelves)) {
        if (other && other->view == view)
            return &ShelfParts::of(*other).dataFile;
    }
    return nullptr;
}

void ShelfDataFile::modelReset()
{
    if (arrivals.isEmpty()) {
        scheduleSave();
        return;
    }
    const QList<ItemsSentBack::Return> arrived = arrivals;
    arrivals.clear();
    QList<ShelfDataFile*> sources;
    for (const ItemsSentBack::Return& arrival : arrived) {
        ShelfDataFile* source = arrival.home ? &ShelfParts::of(*arrival.home).dataFile : nullptr;
        if (source && !sources.contains(source))
            sources << source;
    }
    saveArrivals(sources, arrived);
}

void ShelfDataFile::itemMoved(AbstractThumbnailItem* item, int oldCategoryKey, AbstractThumbnailView* oldView,
                              int oldPos, AbstractThumbnailView* newView)
{
    // Dropped here from another cabinet: saved with the rest of the drop.
    ShelfDataFile* source = oldView != newView && newView == shelf.view ? ofView(oldView) : nullptr;
    if (source && source != this)
        arrivals.append({item, &source->shelf, oldCategoryKey, oldPos});
    scheduleSave();
}

void ShelfDataFile::saveArrivals(const QList<ShelfDataFile*>& sources, const QList<ItemsSentBack::Return>& arrived)
{
    QList<QPointer<ShelfDataFile>> from;
    for (ShelfDataFile* source : sources)
        from << source;
    saveThen([this, from, arrived](bool saved) {
        if (!saved) {
            // Not on disk here: they go back to the files that still hold them.
            ItemsSentBack::send(shelf, arrived);
            return;
        }
        KillPoint::reached("moved-items-saved-at-target");
        // What the sources keep for a cut of their own is no part of this move.
        QList<ShelfDataFile*> sources;
        for (ShelfDataFile* source : from) {
            if (source && source != this)
                sources << source;
        }
        saveAllThen(sources, [] { KillPoint::reached("moved-items-saved"); });
    });
}

void ShelfDataFile::fileCommitted(int save)
{
    QList<MoveIn> done;
    for (auto it = movesIn.begin(); it != movesIn.end();) {
        if (it->afterSave < save) {
            done << *it;
            it = movesIn.erase(it);
        } else {
            ++it;
        }
    }
    if (done.isEmpty())
        return;
    KillPoint::reached("moved-items-saved-at-target");
    QList<ShelfDataFile*> sources;
    for (const MoveIn& move : qAsConst(done)) {
        if (!move.source || move.source == &shelf)
            continue;
        ShelfDataFile& source = ShelfParts::of(*move.source).dataFile;
        if (source.releaseCut(move.cut, move.entries) && !sources.contains(&source))
            sources << &source;
    }
    saveAllThen(sources, [] { KillPoint::reached("moved-items-saved"); });
}

bool ShelfDataFile::releaseCut(quint64 cut, const QList<int>& entries)
{
    // A cut that gave way to another, or left with the clipboard, keeps nothing any more.
    if (!cutItems || cutItems->serial() != cut)
        return false;
    cutItems->release(entries);
    if (cutItems->allReleased())
        cutItems.reset();
    return true;
}

void ShelfDataFile::saveAllThen(const QList<ShelfDataFile*>& files, std::function<void()> then)
{
    if (files.isEmpty())
        return then();
    auto left = std::make_shared<int>(files.size());
    for (ShelfDataFile* file : files) {
        file->saveThen([left, then](bool) {
            if (--*left == 0)
                then();
        });
    }
}

void ShelfDataFile::keepCutItems(const QList<AbstractThumbnailItem*>& items, const QMimeData* clipboardData)
{
    // Only what one cut put on the clipboard is kept: the next one takes its place there.
    cutItems = std::make_unique<CutItems>(items, clipboardData);
}

void ShelfDataFile::clipboardChanged(QClipboard::Mode mode)
{
    // Once the clipboard lets go of them, they are gone, as the cut said.
    if (mode == QClipboard::Clipboard && cutItems && !cutItems->onClipboard())
        dropCutItems();
}

void ShelfDataFile::dropCutItems()
{
    if (!cutItems)
        return;
    cutItems.reset();
    scheduleSave();
}

void ShelfDataFile::itemsPasted(const QByteArray& clipboardItems, const QList<AbstractThumbnailItem*>& pasted)
{
    QList<ShelfDataFile*> sources;
    for (VorendaShelf* other : qAsConst(VorendaGlobal::shelves)) {
        ShelfDataFile& file = ShelfParts::of(*other).dataFile;
        if (file.cutItems && file.cutItems->pastedAs(clipboardItems))
            sources << &file;
    }
    if (sources.isEmpty())
        return;
    if (sources.contains(this)) {
        // Back where they were cut: the view holds them again.
        sources.removeAll(this);
        cutItems.reset();
        scheduleSave();
    }
    if (sources.isEmpty())
        return;
    // Each cut item this cabinet holds now, pasted or standing here before (a paste skips
    // those), leaves its source once this file holds it on disk, whichever save gets it
    // there.
    for (ShelfDataFile* source : qAsConst(sources)) {
        const QList<int> held = source->cutItems->heldBy(*shelf.view);
        if (!held.isEmpty())
            movesIn.append({&source->shelf, source->cutItems->serial(), held, savesBegun});
    }
    // Where each pasted item stood when it was cut, should it have to go back.
    QList<ItemsSentBack::Return> arrived;
    QList<const CutItems::Entry*> matched;
    for (AbstractThumbnailItem* item : pasted) {
        const auto* thumbnail = qobject_cast<MyThumbnailItem*>(item);
        if (!thumbnail)
            continue;
        for (ShelfDataFile* source : qAsConst(sources)) {
            const CutItems::Entry* entry = source->cutItems->find(thumbnail->properties, matched);
            if (!entry)
                continue;
            matched << entry;
            arrived.append({item, &source->shelf, entry->categoryKey, -1});
            break;
        }
    }
    saveThen([this, arrived](bool saved) {
        if (saved)
            return;
        // Not on disk here: they go back to the files that still hold them, and are saved
        // from their cabinets' views.
        ItemsSentBack::send(shelf, arrived);
        for (const ItemsSentBack::Return& arrival : arrived) {
            if (arrival.item && arrival.home && arrival.item->getView() == arrival.home->view)
                ShelfParts::of(*arrival.home).dataFile.cutItems.reset();
        }
    });
}

QString ShelfDataFile::path(const VorendaShelf& shelf)
{
    // The id names a file; anything but 32 hexadecimal digits could lead out of the folder.
    static const QRegularExpression validId(QStringLiteral("\\A[0-9a-fA-F]{32}\\z"));
    if (!validId.match(shelf.id).hasMatch() || shelf.fileName != shelf.id + QStringLiteral(".dat"))
        return QString();
    return QDir(VorendaGlobal::getDataLocation()).absoluteFilePath(shelf.fileName);
}

void ShelfDataFile::endStart()
{
    starting = false;
    // The place the file gave the window is the one saved.
    savedGeometry = shelf.geometry();
    // What the load mended, or read from a copy, is written by the start at once.
    if (writeAfterLoad || !damagedFile.isEmpty())
        scheduleSave();
    writeAfterLoad = false;
}

void ShelfDataFile::scheduleSave()
{
    if (!dataFileRead || loadingDataFile || starting || loadCutShort || VorendaGlobal::readOnlyConfig
        || path(shelf).isEmpty())
        return;
    changedWhileUnreadable = changedWhileUnreadable || !unreadableFile.isEmpty();
    if (savesHeld) {
        saveWanted = true;
        return;
    }
    if (!saveTimer.isActive())
        saveTimer.start();
}

void ShelfDataFile::holdSaves(bool hold)
{
    savesHeld = hold;
    if (hold) {
        saveWanted = saveWanted || saveTimer.isActive();
        saveTimer.stop();
    } else if (saveWanted) {
        saveWanted = false;
        scheduleSave();
    }
}

void ShelfDataFile::markDeleted()
{
    deleted = true;
    saveTimer.stop();
    // What it failed to save is gone with it.
    FailedSaves::instance().saved(path(shelf));
}

void ShelfDataFile::storeMoved(const QString& from, const QString& to)
{
    damagedFile = StorePaths::rebased(damagedFile, from, to);
    damagedToKeep.reset();
    unreadableFile = StorePaths::rebased(unreadableFile, from, to);
}

bool ShelfDataFile::isLoadingPictures() const
{
    return pictureLoader->isBusy() || deferredIcons->isBusy();
}

void ShelfDataFile::stopPictures()
{
    pictureLoader->stop();
    deferredIcons->stop();
}

// ---- Saving

void ShelfDataFile::save()
{
    saveNow();
}

bool ShelfDataFile::saveNow()
{
    // Told later where the writer runs on its own thread: not saved by now.
    auto saved = std::make_shared<bool>(false);
    saveThen([saved](bool done) { *saved = done; });
    return *saved;
}

void ShelfDataFile::saveThen(std::function<void(bool saved)> then)
{
    if (VorendaGlobal::readOnlyConfig) {
        ShelfLog::write(shelf, QStringLiteral("Read-Only Configuration"));
        return then(false);
    }
    saveTimer.stop();
    if (deleted) {
        ShelfLog::write(shelf, QStringLiteral("Not saved: the cabinet was deleted"));
        return then(false);
    }
    if (loadCutShort) {
        ShelfLog::write(shelf, QStringLiteral("Not saved: its file was only partly read"));
        return then(false);
    }
    const QString file = path(shelf);
    if (file.isEmpty()) {
        ShelfLog::write(shelf, QStringLiteral("Not saved: the cabinet id \"%1\" is not valid").arg(shelf.id));
        return then(false);
    }
    if (savingOverUnreadable(file)) {
        if (changedWhileUnreadable)
            reportFailure(file);
        return then(false);
    }
    // What guards this file (the kiosk password) is handed to the writer before it, and
    // the writer holds this file back while the password could not be written.
    if (!StoredStateSave::instance().writeBeforeCabinet() && shelf.kiosk) {
        kioskPasswordBehind(file);
        return then(false);
    }
    ShelfLog::write(shelf, QStringLiteral("Saving..."));
    // The bytes are made here; the writer thread checks the store and writes them, so
    // that a store that does not answer stops no window.
    struct Outcome {
        bool stale = false;
        bool withheld = false;
        bool taken = false;
        bool kioskBehind = false;
        bool folderMissing = false;
        bool damagedKept = false;
        bool written = false;
        QString kept;
        QString error;
    };
    auto outcome = std::make_shared<Outcome>();
    const QByteArray bytes = dataBytes();
    const QString folder = QDir(VorendaGlobal::getDataLocation()).absolutePath();
    const QString damaged = !damagedFile.isEmpty() && damagedFile == file ? file : QString();
    if (damaged.isEmpty())
        damagedToKeep.reset();
    else if (!damagedToKeep)
        damagedToKeep = std::make_shared<std::atomic<bool>>(true);
    const std::shared_ptr<std::atomic<bool>> keepDamaged = damagedToKeep;
    const bool kiosk = shelf.kiosk;
    // A newer save of this file takes the place of one still waiting, in its place: a
    // cabinet's file needs no other file written first. A kiosk cabinet's does (the list
    // that holds its password, handed over just before): it goes behind that. Either
    // way it tells the waiting one's `then` too.
    const quint64 generation = ++saveGeneration;
    // Saves are numbered as their bytes are made: what the file then holds.
    const int number = ++savesBegun;
    waitingThens.push_back({generation, std::move(then)});
    StoreWriter::ofProcess().submit(
        file,
        [outcome, file, folder, bytes, damaged, keepDamaged, kiosk] {
            // Only into the store this session opened and holds: one that went away is
            // waited for, with the changes kept in the cabinet.
            StoreOwner& store = StoreOwner::ofProcess();
            // The store moved on since: the cabinet is written at its new place.
            if (store.isOpen() && !store.contains(file)) {
                outcome->stale = true;
                return;
            }
            if (!store.isStillOurs()) {
                outcome->withheld = true;
                outcome->taken = store.loss() == StoreOwner::Taken;
                outcome->error = StoreLossText::reason(store);
                return;
            }
            if (kiosk && !StoredStateSave::preferencesOnDisk()) {
                outcome->kioskBehind = true;
                return;
            }
            if (!store.makeFolder(folder)) {
                outcome->folderMissing = true;
                return;
            }
            // Kept by the first save that runs: a later one would keep the file it wrote.
            if (keepDamaged && keepDamaged->load()) {
                // Writing now would destroy the only copy of what the user had.
                if (!DamagedFile::keepAside(damaged, &outcome->kept)) {
                    outcome->error = VorendaShelf::tr("The damaged file cannot be kept aside.");
                    return;
                }
                keepDamaged->store(false);
                outcome->damagedKept = true;
            }
            outcome->written = ShelfDataWriter::writeFile(file, bytes, &outcome->error);
            // The rename stays on the disk through a power cut.
            if (outcome->written)
                store.syncFolderOf(file);
        },
        this,
        [this, outcome, file, folder, generation, number] {
            std::vector<std::function<void(bool)>> told;
            for (auto it = waitingThens.begin(); it != waitingThens.end();) {
                if (it->first <= generation) {
                    told.push_back(std::move(it->second));
                    it = waitingThens.erase(it);
                } else {
                    ++it;
                }
            }
            const auto then = [&told](bool saved) {
                for (const auto& each : told)
                    each(saved);
            };
            if (outcome->stale)
                return then(false);
            if (outcome->damagedKept) {
                if (damagedFile == file)
                    damagedFile.clear();
                damagedToKeep.reset();
                if (!outcome->kept.isEmpty())
                    ShelfLog::write(shelf, QStringLiteral("The damaged file was kept as %1").arg(outcome->kept));
            }
            if (outcome->withheld) {
                ShelfLog::write(shelf, QStringLiteral("Not saved: the store folder is not this session's now"));
                withholdSave(file, outcome->error, outcome->taken);
                return then(false);
            }
            if (outcome->kioskBehind) {
                kioskPasswordBehind(file);
                return then(false);
            }
            if (outcome->written) {
                saveError.clear();
                ShelfLog::write(shelf, QStringLiteral("Done!"));
                if (FailedSaves::instance().contains(file)) {
                    FailedSaves::instance().saved(file);
                    // The label said it was not saved.
                    shelf.updateStatusLabel();
                }
                fileCommitted(number);
                return then(true);
            }
            if (outcome->folderMissing) {
                ShelfLog::write(shelf, QStringLiteral("Saving failed: cannot create the folder %1").arg(folder));
                saveError = FailedSaves::folderNotMade(folder);
            } else {
                ShelfLog::write(shelf, QStringLiteral("Cannot write %1: %2").arg(file, outcome->error));
                ShelfLog::write(shelf, QStringLiteral("Saving failed!"));
                saveError = outcome->error;
            }
            reportFailure(file);
            retrySave();
            then(false);
        },
        kiosk ? StoreWriter::Order::Behind : StoreWriter::Order::InPlace);
}

void ShelfDataFile::kioskPasswordBehind(const QString& file)
{
    ShelfLog::write(shelf, QStringLiteral("Not saved: its kiosk password is not on disk yet"));
    saveError = VorendaShelf::tr("Its kiosk password could not be saved in the list of cabinets; the cabinet "
                                 "is saved after it.");
    reportFailure(file);
    retrySave();
}

void ShelfDataFile::retrySave()
{
    // At the next save tick: the cause (a full disk, a folder made read-only, a drive
    // not mounted) may be gone by then, without a further change.
    if (!deleted && !savesHeld)
        saveTimer.start();
}

void ShelfDataFile::withholdSave(const QString& file, const QString& reason, bool taken)
{
    // The loss is told once, by a message of its own; the bar and the quit's question
    // name the cabinet among those not saved.
    saveError = reason;
    reportFailure(file, true);
    // A store another session took is not written again.
    if (!taken)
        retrySave();
}

void ShelfDataFile::reportFailure(const QString& file, bool withheld)
{
    const QString what = shelf.name.isEmpty() ? VorendaShelf::tr("a cabinet without a name")
                                              : VorendaShelf::tr("the cabinet \"%1\"").arg(shelf.name);
    // The list of files not saved names it on a line of its own.
    const QString listedAs = shelf.name.isEmpty()
        ? VorendaShelf::tr("a cabinet without a name", "a line of the list of files not saved")
        : VorendaShelf::tr("the cabinet \"%1\"", "a line of the list of files not saved").arg(shelf.name);
    if (withheld)
        FailedSaves::instance().withheld(file, what, saveError, &shelf, listedAs);
    else
        FailedSaves::instance().failed(file, what, saveError, &shelf, listedAs);
    // The bar says so until the file is saved.
    shelf.updateStatusLabel();
}

bool ShelfDataFile::savingOverUnreadable(const QString& file)
{
    if (unreadableFile.isEmpty() || unreadableFile != file)
        return false;
    // Once the user moved it away nothing stands to be lost, and the cabinet is saved.
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        ShelfLog::write(shelf,
                        QStringLiteral("%1, which could not be read, is gone; the cabinet is saved there").arg(file));
        unreadableFile.clear();
        changedWhileUnreadable = false;
        return false;
    }
    ShelfLog::write(shelf, QStringLiteral("Not saved: %1 could not be read, and nothing is written over it").arg(file));
    saveError = UnreadableDataFileNotice::saveRefused(file);
    return true;
}

bool ShelfDataFile::save(const QString& path)
{
    if (VorendaGlobal::readOnlyConfig || loadCutShort || savingOverUnreadable(path))
        return false;
    if (!damagedFile.isEmpty() && damagedFile == path && !keepDamagedDataFile(path)) {
        saveError = VorendaShelf::tr("The damaged file cannot be kept aside.");
        return false;
    }
    QString error;
    if (!ShelfDataWriter::writeFile(path, dataBytes(), &error)) {
        ShelfLog::write(shelf, QStringLiteral("Cannot write %1: %2").arg(path, error));
        saveError = error;
        return false;
    }
    saveError.clear();
    return true;
}

QByteArray ShelfDataFile::dataBytes()
{
    ShelfDataWriter writer;
    writer.begin();
    settings.write(writer);
    savedGeometry = shelf.geometry();
    // Every category element is written inside Root, parents before their children.
    activeWriter = &writer;
    shelf.view->visitCategories(true, [this, &writer](CategoryHeaderItem* header, int parentKey,
                                                      const QList<AbstractThumbnailItem*>& items) {
        writeCategory(writer, header, parentKey, items);
    });
    activeWriter = nullptr;
    return writer.finish();
}

bool ShelfDataFile::keepDamagedDataFile(const QString& path)
{
    QString kept;
    if (!DamagedFile::keepAside(path, &kept)) {
        // Writing now would destroy the only copy of what the user had.
        ShelfLog::write(shelf, QStringLiteral("Cannot keep the damaged file %1 aside").arg(path));
        return false;
    }
    if (!kept.isEmpty())
        ShelfLog::write(shelf, QStringLiteral("The damaged file was kept as %1").arg(kept));
    damagedFile.clear();
    return true;
}

void ShelfDataFile::writeCategory(CategoryHeaderItem* header, int parentKey,
                                  const QList<AbstractThumbnailItem*>& items)
{
    if (activeWriter)
        writeCategory(*activeWriter, header, parentKey, items);
}

void ShelfDataFile::writeCategory(ShelfDataWriter& writer, CategoryHeaderItem* header, int parentKey,
                                  const QList<AbstractThumbnailItem*>& items)
{
    QXmlStreamWriter& xml = writer.xml();
    if (!header) {
        xml.writeStartElement(QStringLiteral("Uncategorized"));
    } else {
        xml.writeStartElement(QStringLiteral("Category"));
        writer.writeTextAttribute(QStringLiteral("name"), header->savedName());
        writer.writeNumberAttribute(QStringLiteral("key"), header->getKey());
        writer.writeSwitchAttribute(QStringLiteral("expand"), header->isExpanded());
        if (parentKey != -1)
            writer.writeNumberAttribute(QStringLiteral("parent"), parentKey);
    }
    for (AbstractThumbnailItem* entry : items) {
        if (auto* item = qobject_cast<MyThumbnailItem*>(entry)) {
            if (item->getEditor()) {
                MyThumbnailItem::Properties typed = item->properties;
                typed.name = item->savedName();
                writeItem(writer, typed, item->isLabelShown());
            } else {
                writeItem(writer, item->properties, item->isLabelShown());
            }
        }
    }
    if (cutItems) {
        for (const CutItems::Entry* cut : cutItems->standingIn(header ? header->getKey() : -1, !header, *shelf.view))
            writeItem(writer, cut->properties, cut->labelShown);
    }
    xml.writeEndElement();
}

// ---- Loading

// Builds what a data file holds, on the GUI thread, in the file's order.
class ShelfDataFile::BuildingSink : public ShelfDataSink
{
public:
    // Records from the reader's threads come completed, those read here do not.
    BuildingSink(ShelfDataFile& dataFile, bool completed)
        : dataFile(dataFile)
        , completed(completed)
    {
    }

    bool stopped() override { return dataFile.stopLoading(); }
    void settings(QXmlStreamReader& reader) override { dataFile.settings.read(reader); }
    void category(CategoryRecord record) override
    {
        // The keys the open elements got, outermost first: a nested category's parent
        // is the element around it, its items go to it, and those after its end to
        // the element around it again.
        const size_t nesting = std::min(size_t(std::max(record.nesting, 0)), openKeys.size());
        openKeys.resize(nesting);
        const int enclosing = nesting > 0 ? openKeys.back() : -2;
        openKeys.push_back(dataFile.addCategory(record, enclosing));
    }
    void item(ItemRecord record) override
    {
        if (!completed)
            completeItemRecord(record);
        const size_t nesting = size_t(std::max(record.nesting, 0));
        dataFile.addItem(record, nesting < openKeys.size() ? openKeys[nesting] : -1);
    }

private:
    ShelfDataFile& dataFile;
    const bool completed;
    std::vector<int> openKeys;
};

bool ShelfDataFile::load(const QString& path)
{
    dataFileRead = true;
    writeAfterLoad = false;
    damagedToKeep.reset();
    repairs.clear();
    unreadableFile.clear();
    changedWhileUnreadable = false;
    // A file that is gone or holds nothing while a copy of it was kept aside (a kill
    // between keeping the copy and the save, a crash that left the file empty) is read
    // from that copy; the next save writes the file again.
    const QFileInfo info(path);
    const bool named = !path.isEmpty() && !info.isSymLink();
    const bool present = info.exists();
    const bool empty = named && present && DamagedFile::holdsNothing(path);
    if (named && (!present || empty)) {
        const QString kept = DamagedFile::latestKept(path);
        if (!kept.isEmpty())
            return loadKeptCopy(path, kept, present);
    }
    const bool read = loadFile(path);
    if (!unreadableFile.isEmpty() && unreadableFile == path) {
        // Told as it is, never read from a kept copy: what stands there may be newer.
        UnreadableDataFileNotice::tell(shelf, path, ReadRefusal::of(path));
        return read;
    }
    if (empty) {
        // Nothing is lost, and nothing is kept aside: the user is told that the cabinet is
        // empty, once: the start writes it as such.
        repairs.clear();
        writeAfterLoad = true;
        RecoveryNotices::instance().tell(
            VorendaShelf::tr("The data file %1 of a cabinet held nothing, so the cabinet is empty.")
                .arg(QDir::toNativeSeparators(path)));
        return read;
    }
    // Nothing at all could be read of it: a whole copy kept aside holds more.
    if (named && present && partsRead == 0 && damagedFile == path && !loadCutShort) {
        const QString kept = DamagedFile::latestKept(path);
        if (!kept.isEmpty()) {
            repairs.clear();
            return loadKeptCopy(path, kept, true);
        }
    }
    if (!repairs.isEmpty()) {
        // One message: the sentences after the first start anew.
        for (int i = 1; i < repairs.size(); ++i)
            repairs[i].replace(0, 1, repairs[i].left(1).toUpper());
        RepairedFileNotice::tell(shelf, repairs.join(QLatin1Char(' ')), path);
    }
    return read;
}

bool ShelfDataFile::loadKeptCopy(const QString& path, const QString& kept, bool present)
{
    ShelfLog::write(shelf, QStringLiteral("%1 is %2; read from the copy kept as %3")
                               .arg(path, present ? QStringLiteral("unreadable") : QStringLiteral("missing"), kept));
    const bool read = loadFile(kept);
    // The copy stays as it is: no save writes over it, nor keeps it once more. What
    // stands in the file's place is kept aside, if it holds anything.
    damagedFile = present ? path : QString();
    repairs.clear();
    if (!read)
        return false;
    writeAfterLoad = true;
    const QString what = shelf.name.isEmpty() ? VorendaShelf::tr("a cabinet without a name")
                                              : VorendaShelf::tr("the cabinet \"%1\"").arg(shelf.name);
    RecoveryNotices::instance().tell(
        present ? VorendaShelf::tr("The data file of %1 could not be read. Its items were read from the copy kept "
                                   "as %2, and the file is written anew.")
                      .arg(what, QDir::toNativeSeparators(kept))
                : VorendaShelf::tr("The data file of %1 was missing. Its items were read from the copy kept as %2, "
                                   "and the file is written anew.")
                      .arg(what, QDir::toNativeSeparators(kept)));
    return true;
}

bool ShelfDataFile::loadFile(const QString& path)
{
    partsRead = 0;
    QFile file(path);
    // Only a regular file is read: a FIFO would block the program for good.
    if (!openRegularFile(file)) {
        // Whatever is there but cannot be read must not be replaced by any save: a link
        // that leads nowhere too, whose save would make a file where it leads.
        if (!path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
            unreadableFile = path;
            const ReadRefusal refusal = ReadRefusal::of(path);
            ShelfLog::write(shelf, QStringLiteral("%1 cannot be read as a file: %2").arg(path, refusal.logText()));
        }
        shelf.updateStatusLabel();
        return false;
    }

    loadingDataFile = true;
    // The settings are read here; what they hold that the cabinet cannot use is told.
    const XmlValueResets resets;
    BuildingSink sink(*this, true);
    ShelfDataFileReader reader(&file);
    ShelfDataFileReader::Part part;
    while (!stopLoading() && reader.next(part)) {
        ++partsRead;
        switch (part.kind) {
        case ShelfDataFileReader::Part::Settings:
            sink.settings(reader.xml());
            reader.resume();
            break;
        case ShelfDataFileReader::Part::Category:
            sink.category(std::move(part.category));
            break;
        case ShelfDataFileReader::Part::Item:
            sink.item(std::move(part.item));
            break;
        }
        KillPoint::reached("cabinet-part-read");
    }
    reader.stop();
    // A load cut short never reached what the reader found further on.
    const ShelfDataWalkEnd end = loadCutShort ? ShelfDataWalkEnd() : reader.end();
    const bool refused = end.refused;
    if (refused || end.damaged) {
        damagedFile = path;
        ShelfLog::write(shelf, refused ? QStringLiteral("%1 is not a cabinet data file").arg(path)
                                       : QStringLiteral("%1 is damaged at line %2: %3; %4 items lost, %5 read in part")
                                             .arg(path)
                                             .arg(end.line)
                                             .arg(end.error)
                                             .arg(end.lostItems)
                                             .arg(end.partItems));
    }
    if (end.replacedCharacters > 0 || end.latin1Characters > 0) {
        damagedFile = path;
        ShelfLog::write(shelf, QStringLiteral("%1 holds bytes that are not UTF-8: %2 read as U+FFFD, %3 as Latin-1")
                                   .arg(path)
                                   .arg(end.replacedCharacters)
                                   .arg(end.latin1Characters));
    }
    if (!end.convertedFrom.isEmpty() || end.strayAmpersands > 0 || end.strayLessThans > 0 || end.strayClosers > 0
        || end.droppedAfterRoot) {
        damagedFile = path;
        ShelfLog::write(shelf, QStringLiteral("%1 mended before reading: encoding %2, %3 stray \"&\", %4 stray \"<\" "
                                              "and %5 stray \"]]>\" read as text, %6")
                                   .arg(path, end.convertedFrom.isEmpty() ? QStringLiteral("UTF-8") : end.convertedFrom)
                                   .arg(end.strayAmpersands)
                                   .arg(end.strayLessThans)
                                   .arg(end.strayClosers)
                                   .arg(end.droppedAfterRoot ? QStringLiteral("what followed the root element dropped")
                                                             : QStringLiteral("nothing dropped")));
    }
    // What the cabinet holds is no longer what the file says: the file is kept as it
    // is beside the next save, and the user is told once the load is over.
    if (!refused) {
        // Nothing read at all is told as such.
        repairs << (partsRead == 0 && end.damaged
                        ? QStringList{VorendaShelf::tr("nothing in it could be read, and the cabinet is empty.")}
                        : RepairedFileNotice::changesOf(end));
    }
    const auto keepAside = [&](const QString& logged, const QString& told) {
        damagedFile = path;
        ShelfLog::write(shelf, logged + QStringLiteral(", and the file is kept aside at the next save"));
        repairs << told;
    };
    if (!refused && categoryDepths.cut())
        keepAside(QStringLiteral("%1 nests categories deeper than %2 levels: the items of the deeper ones are in the "
                                 "category at level %2")
                      .arg(path)
                      .arg(CategoryDepthLimit::deepestLevel),
                  VorendaShelf::tr("its categories nest deeper than %1 levels; the items of the "
                                   "deeper ones are in the category at level %1.")
                      .arg(QLocale().toString(CategoryDepthLimit::deepestLevel)));
    if (!refused && categoryNamesCut)
        keepAside(QStringLiteral("%1 has category names longer than %2 characters: they are cut")
                      .arg(path)
                      .arg(ItemTextLimits::categoryName),
                  VorendaShelf::tr("a category name longer than %1 characters is cut to that "
                                   "length.")
                      .arg(QLocale().toString(ItemTextLimits::categoryName)));
    if (!refused && !resets.noted().isEmpty())
        keepAside(QStringLiteral("%1 holds values the cabinet cannot use, reset: %2")
                      .arg(path, resets.noted().join(QStringLiteral(", "))),
                  VorendaShelf::tr("%n value(s) the cabinet cannot use were reset to ones it can: %1.", "",
                                   resets.noted().size())
                      .arg(resets.noted().join(QStringLiteral(", "))));
    if (!refused && itemTextsCut)
        keepAside(QStringLiteral("%1 has item texts longer than an item keeps: they are cut").arg(path),
                  VorendaShelf::tr("texts of items longer than an item keeps are cut to that "
                                   "length."));
    if (refused) {
        loadingDataFile = false;
        pictureLoader->start();
        return false;
    }

    shelf.updateStatusLabel();
    loadingDataFile = false;
    // Cut short, the cabinet is never shown: the program ends as soon as it can. The
    // layout of a large cabinet takes long too, so an end asked for meanwhile counts.
    if (stopLoading())
        return true;
    shelf.view->resetModel();
    shelf.view->updateLayout();
    pictureLoader->start();
    return true;
}

bool ShelfDataFile::stopLoading()
{
    if (!loadCutShort && TerminationSignals::requested()) {
        loadCutShort = true;
        ShelfLog::write(shelf, QStringLiteral("Loading stopped by the end of the session"));
    }
    return loadCutShort;
}

void ShelfDataFile::readCategoryElement(QXmlStreamReader& reader)
{
    BuildingSink sink(*this, false);
    walkCategoryElement(reader, sink);
}

int ShelfDataFile::addCategory(const CategoryRecord& record, int enclosingKey)
{
    if (!record.named)
        return -1;
    if (record.nameCut) {
        categoryNamesCut = true;
        ShelfLog::write(shelf, QStringLiteral("Category \"%1\": its name longer than a category keeps, cut while "
                                              "reading")
                                   .arg(record.name.left(64)));
    }
    const bool enclosed = enclosingKey != -2;
    // Below the deepest level no header is made at all.
    const int taker = categoryDepths.takerFor(enclosed ? enclosingKey : record.parentKey);
    if (taker != -1) {
        categoryDepths.taken(record.keyed ? record.key : -1, taker);
        return taker;
    }
    CategoryHeaderItem* header = shelf.getCategoryHeaderItem(record.name);
    if (!header)
        return -1;
    // The stored state holds even where the header's button is switched off.
    const bool toggleable = header->canBeToggled();
    header->canBeToggled(true);
    header->setExpanded(record.expanded);
    header->canBeToggled(toggleable);
    return installCategory(header, record.keyed ? record.key : -1, enclosed ? enclosingKey : record.parentKey,
                           enclosed);
}

int ShelfDataFile::installCategory(CategoryHeaderItem* header, int key, int parentKey, bool enclosed)
{
    // A hand-edited or damaged file may repeat a key or name a parent that is not
    // there (yet); such a category stands at the top with a key of its own, so no
    // category becomes its own ancestor and no item is lost. A category nested in
    // another keeps that one as its parent: it is in place already, and a new key
    // cannot be among its ancestors.
    MyThumbnailView* view = shelf.view;
    const bool unkeyed = key == -1;
    if (key < 0 || key > largestStoredKey || view->getCategoryHeader(key)) {
        const int fresh = view->getLastCategoryKey() + 1;
        if (!unkeyed) {
            ShelfLog::write(shelf, QStringLiteral("Category key %1 taken or out of range, the category gets key %2")
                                       .arg(key)
                                       .arg(fresh));
        }
        key = fresh;
        if (!enclosed)
            parentKey = -1;
    }
    if (parentKey != -1 && !view->getCategoryHeader(parentKey)) {
        ShelfLog::write(shelf, QStringLiteral("Category %1 names the unknown parent %2 and stands at the top")
                                   .arg(key)
                                   .arg(parentKey));
        parentKey = -1;
    }
    if (view->setCategoryHeader(key, header, parentKey, -1, false)) {
        categoryDepths.placed(key, parentKey);
        return key;
    }
    delete header;
    return -1;
}

void ShelfDataFile::readItemElement(QXmlStreamReader& reader, int categoryKey)
{
    ItemRecord record = readItemRecord(reader);
    completeItemRecord(record);
    addItem(record, categoryKey);
}

void ShelfDataFile::addItem(const ItemRecord& record, int categoryKey)
{
    if (!record.cutTexts.isEmpty()) {
        itemTextsCut = true;
        ShelfLog::write(shelf, QStringLiteral("Item \"%1\": its %2 longer than an item keeps, cut while reading")
                                   .arg(record.name.left(64), record.cutTexts.join(QStringLiteral(", "))));
    }
    const QString& itemName = record.name;
    const QString& target = record.target;
    const QString& thumbnailName = record.thumbnailName;
    // The icon of an item without its picture may name a shared file instead.
    QString path = record.picturePath;
    const bool cached = record.cached;

    const int type =
        record.typeText.isEmpty() ? int(shelf.getThumbnailType(QFileInfo(target))) : record.typeText.toInt();
    int size = record.thumbsize;
    if (size <= 0)
        size = shelf.thumbSizeSlider->value();
    bool custom = record.customthumb;

    // The picture is decoded on a worker once the cabinet shows, an icon looked up then;
    // until then the item has the size its picture will most likely have.
    QPixmap picture;
    QSize imageSize;
    bool request = false;
    if (cached) {
        if (!hasThumbnailJob(type) && !custom)
            size = qMin(size, VorendaGlobal::SHELF_ICONSIZE);
        imageSize = VorendaShelf::normalizeSize(expectedPictureSize(type, record.width, record.height),
                                                size);
        request = hasThumbnailJob(type) && !custom && thumbnailName != record.standardName;
    } else {
        // Named now as the icon will be stored, so that the name the quit writes is the
        // one the file holds while the icon is still to come.
        path = ShelfParts::of(shelf).cache.storedIconPath(target, itemName, path);
        size = qMin(size, VorendaGlobal::SHELF_ICONSIZE);
        const int icon = VorendaGlobal::SHELF_ICONSIZE;
        imageSize = VorendaShelf::normalizeSize(ShelfPictureLoader::keptSize(QSize(icon, icon)), size);
        custom = false;
        request = hasThumbnailJob(type);
    }

    MyThumbnailItem* item = shelf.getThumbnailItem(picture, imageSize, itemName, categoryKey);
    if (!item)
        return;
    if (!shelf.view->addItem(item, false)) {
        delete item;
        return;
    }

    MyThumbnailItem::Properties& p = item->properties;
    p.name = itemName;
    p.target = target;
    p.typeName = record.typeName;
    p.thumbnail = path;
    p.thumbsize = size;
    p.type = type;
    p.customthumb = custom;
    p.accessed = record.accessed;
    p.date = record.date;
    p.added = record.added;
    p.size = record.size;
    p.popularity = record.popularity;
    p.rating = record.rating;
    p.notes = record.notes;
    p.tags = record.tags;

    item->showItemLabel(record.labelText.toInt() != 0, false);
    // Measured now, while the reader threads read ahead, rather than all at once by the
    // layout at the end, which then finds the size known.
    item->boundingRect();
    // A helper's picture of a file that changed since is made again.
    const bool madeOfTarget = hasThumbnailJob(type) && !custom && QDir::isAbsolutePath(target);
    if (cached)
        pictureLoader->enqueue(item, path, madeOfTarget ? target : QString());
    else
        deferredIcons->enqueue(item, path);

    if (!p.tags.isEmpty()) {
        VorendaGlobal::tags += p.tags;
        VorendaGlobal::tags.removeDuplicates();
    }

    if (type == ThumbImage || type == ThumbPhoto || type == ThumbVideo) {
        p.width = record.width;
        p.height = record.height;
    }
    if (type == ThumbVideo || type == ThumbAudio) {
        p.length = record.length;
        p.bitrate = record.bitrate;
    }
    if (type == ThumbVideo)
        p.framerate = record.framerate;
    if (type == ThumbAudio) {
        p.samplerate = record.samplerate;
        p.bitdepth = record.bitdepth;
        p.channels = record.channels;
    }

    // A link file that was not yet read when the cabinet was saved is read now; its
    // page is asked for once the address is known.
    if (shelf.fileInfoProvider->isWebLocation(QFileInfo(target))) {
        shelf.parseWebloc(item);
        return;
    }
    // Audio items keep their icon until a refresh asks for their cover.
    if (request)
        ShelfParts::of(shelf).jobs.requestFor(item);
}

void ShelfDataFile::placeLoadedPictures()
{
    QList<LoadedPicture> pictures = pictureLoader->takeReadPictures();
    bool resized = false;
    for (LoadedPicture& loaded : pictures) {
        const QPixmap& picture = loaded.picture;
        for (const QPointer<MyThumbnailItem>& entry : qAsConst(loaded.items)) {
            MyThumbnailItem* item = entry;
            // A thumbnail that arrived meanwhile, or an item gone, wins over the file read.
            if (!item || item->properties.thumbnail != loaded.path)
                continue;
            const QSize before = item->getImageSize();
            placeLoadedPicture(*item, picture);
            resized = resized || item->getImageSize() != before;
        }
    }
    // Batches come close together: one layout for those of a moment.
    if (resized && !pictureLayoutTimer.isActive())
        pictureLayoutTimer.start();
}

void ShelfDataFile::placeLoadedPicture(MyThumbnailItem& item, const QPixmap& picture)
{
    MyThumbnailItem::Properties& p = item.properties;
    if (!picture.isNull()) {
        item.setImage(picture);
        item.setImageSize(VorendaShelf::normalizeSize(
            picture.size(), VorendaShelf::getThumbnailSize(p.type, p.customthumb, p.thumbsize)));
        return;
    }
    // Not a readable picture after all: as if the file were missing.
    const QString loadedName = p.thumbnail;
    const int loadedSize = p.thumbsize;
    const bool loadedCustom = p.customthumb;
    p.thumbsize = qMin(p.thumbsize, VorendaGlobal::SHELF_ICONSIZE);
    QStringList awaited;
    const QPixmap icon = ShelfParts::of(shelf).cache.storedItemIcon(p.target, p.name, p.thumbnail, &awaited);
    ShelfParts::of(shelf).jobs.awaitIcon(&item, awaited);
    item.setImage(icon);
    item.setImageSize(VorendaShelf::normalizeSize(ShelfPictureLoader::keptSize(icon.size()), p.thumbsize));
    p.customthumb = false;
    // What the file holds of the item changed: saved as any change, not left to the quit.
    if (p.thumbnail != loadedName || p.thumbsize != loadedSize || p.customthumb != loadedCustom)
        scheduleSave();
    // Every kind a helper makes a picture of asks for a new one.
    ShelfParts::of(shelf).jobs.requestFor(&item);
}

// ---- The cabinet's entry points

void VorendaShelf::save()
{
    ShelfParts::of(*this).dataFile.save();
}

void VorendaShelf::saveIfPending()
{
    ShelfDataFile& dataFile = ShelfParts::of(*this).dataFile;
    if (dataFile.isSavePending())
        dataFile.save();
}

bool VorendaShelf::save(const QString& path)
{
    return ShelfParts::of(*this).dataFile.save(path);
}

bool VorendaShelf::load(const QString& path)
{
    return ShelfParts::of(*this).dataFile.load(path);
}

void VorendaShelf::readSettingsElement(QXmlStreamReader& reader)
{
    ShelfParts::of(*this).dataFile.settings.read(reader);
}

void VorendaShelf::readCategoryElement(QXmlStreamReader& reader)
{
    ShelfParts::of(*this).dataFile.readCategoryElement(reader);
}

void VorendaShelf::readItemElement(QXmlStreamReader& reader, int categoryKey)
{
    ShelfParts::of(*this).dataFile.readItemElement(reader, categoryKey);
}

void VorendaShelf::onSaveItems(CategoryHeaderItem* headerItem, int parentKey, QList<AbstractThumbnailItem*> items,
                               QVariant)
{
    ShelfParts::of(*this).dataFile.writeCategory(headerItem, parentKey, items);
}
