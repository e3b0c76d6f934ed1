#include "VorendaMain.h"

#include "CabinetFileSignature.h"
#include "CabinetLink.h"
#include "DamagedFile.h"
#include "DataFileText.h"
#include "FailedSaves.h"
#include "HotkeyManager.h"
#include "MainListWalk.h"
#include "RegularFile.h"
#include "SaveFileCommit.h"
#include "StoreLossText.h"
#include "StoreOwner.h"
#include "StoreWriter.h"
#include "StoreWriterWait.h"
#include "StorePaths.h"
#include "StoredStateSave.h"
#include "StoredCabinetId.h"
#include "QuickSearchWidget.h"
#include "ReadableXml.h"
#include "RecoveryNotices.h"
#include "TerminationSignals.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "XmlAttributes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>

namespace {

const QString documentType = QStringLiteral("Vorenda-Data");

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString VorendaMain::dataFilePath()
{
    return QDir(VorendaGlobal::getRootLocation()).filePath(QStringLiteral("Vorenda.dat"));
}

void VorendaMain::save()
{
    saveList(shelfIds());
}

void VorendaMain::saveList(const QStringList& ids)
{
    if (VorendaGlobal::readOnlyConfig) {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Read-Only Configuration"));
        return;
    }
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Saving..."));
    VorendaGlobal::save();
    if (listCutShort) {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Not saved: the cabinet list was only partly read"));
        return;
    }
    const QString path = dataFilePath();
    // The bytes are made here; the writer thread checks the store and writes them, so
    // that a store that does not answer stops no window.
    struct Outcome {
        bool stale = false;
        bool withheld = false;
        bool taken = false;
        bool damagedKept = false;
        bool written = false;
        QString kept;
        QString error;
    };
    auto outcome = std::make_shared<Outcome>();
    const QByteArray bytes = mainListBytes(ids);
    const QString damaged =
        !damagedPath.isEmpty() && QFileInfo(damagedPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath()
        ? damagedPath
        : QString();
    if (damaged.isEmpty())
        damagedToKeep.reset();
    else if (!damagedToKeep)
        damagedToKeep = std::make_shared<std::atomic<bool>>(true);
    const std::shared_ptr<std::atomic<bool>> keepDamaged = damagedToKeep;
    listInFlight = bytes;
    StoreWriter::ofProcess().submit(
        path,
        [outcome, path, bytes, damaged, keepDamaged] {
            // Only into the store this session opened and holds, never into a folder made
            // again by its name: the list waits here until the store is back, and the loss
            // is told by a message of its own.
            StoreOwner& store = StoreOwner::ofProcess();
            // The store moved on since: the list is written at its new place.
            if (store.isOpen() && !store.contains(path)) {
                outcome->stale = true;
                return;
            }
            if (!store.isStillOurs()) {
                outcome->withheld = true;
                outcome->taken = store.loss() == StoreOwner::Taken;
                outcome->error = StoreLossText::reason(store);
                StoredStateSave::notePreferencesOnDisk(false);
                return;
            }
            // Kept by the first save that runs: a later one would keep the list it wrote.
            if (keepDamaged && keepDamaged->load()) {
                // Never write over it when it cannot be kept aside.
                if (!DamagedFile::keepAside(damaged, &outcome->kept)) {
                    outcome->error = tr("The damaged file cannot be kept aside.");
                    StoredStateSave::notePreferencesOnDisk(false);
                    return;
                }
                keepDamaged->store(false);
                outcome->damagedKept = true;
            }
            outcome->written = writeListFile(path, bytes, &outcome->error);
            // The rename stays on the disk through a power cut.
            if (outcome->written)
                store.syncFolderOf(path);
            StoredStateSave::notePreferencesOnDisk(outcome->written);
        },
        this,
        [this, outcome, path, ids, bytes, damaged] {
            if (listInFlight == bytes)
                listInFlight.clear();
            if (outcome->stale)
                return;
            if (outcome->damagedKept) {
                if (damagedPath == damaged)
                    damagedPath.clear();
                damagedToKeep.reset();
                if (!outcome->kept.isEmpty())
                    VorendaGlobal::addToLog(
                        QStringLiteral("VorendaMain: Kept the damaged \"%1\" as \"%2\"").arg(damaged, outcome->kept));
            }
            listSaved(path, ids, bytes, outcome->withheld, outcome->taken, outcome->written, outcome->error);
        });
}

void VorendaMain::listSaved(const QString& path, const QStringList& ids, const QByteArray& bytes, bool withheld,
                            bool taken, bool written, const QString& error)
{
    const QString what = tr("the list of cabinets and the preferences");
    if (withheld) {
        VorendaGlobal::addToLog(
            QStringLiteral("VorendaMain: Not saved: the store folder \"%1\" is not this session's now").arg(path));
        FailedSaves::instance().withheld(path, what, error);
        if (!taken)
            retryListSave();
        return;
    }
    if (written) {
        writtenList = bytes;
        writtenIds = ids;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Done!"));
        FailedSaves::instance().saved(path);
        return;
    }
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Cannot write \"%1\": %2").arg(path, error));
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Saving \"%1\" failed").arg(path));
    saveError = error;
    FailedSaves::instance().failed(path, what, error);
    retryListSave();
}

void VorendaMain::retryListSave()
{
    // At the next save tick, without a further change: the cause may be gone by then.
    StoredStateSave::instance().changed();
}

void VorendaMain::storeMoved(const QString& from, const QString& to)
{
    FailedSaves::instance().storeMoved(from, to);
    damagedPath = StorePaths::rebased(damagedPath, from, to);
    damagedToKeep.reset();
    CabinetLink* link = CabinetLink::installed();
    save();
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        if (link)
            link->rebaseDataFile(shelf, from, to);
        // Its changes still waiting for their save, or failing in the old store, are
        // written now; a failure here is noted under the file's new path.
        shelf->save();
        shelf->updateStatusLabel();
    }
    // What fails in the new store is told by the move, once the writer has written it.
    StoreWriter::ofProcess().waitUntilIdle(StoreWriterWait::silence);
}

bool VorendaMain::keepDamagedFile(const QString& path)
{
    if (damagedPath.isEmpty() || QFileInfo(damagedPath).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        return true;
    QString kept;
    if (!DamagedFile::keepAside(path, &kept)) {
        // Never write over it when it cannot be kept aside.
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Could not keep the damaged \"%1\"").arg(path));
        return false;
    }
    if (!kept.isEmpty())
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Kept the damaged \"%1\" as \"%2\"").arg(path, kept));
    damagedPath.clear();
    // A save still waiting on the writer must not keep the list written here.
    if (damagedToKeep)
        damagedToKeep->store(false);
    damagedToKeep.reset();
    return true;
}

QStringList VorendaMain::shelfIds()
{
    QStringList ids;
    for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
        ids << shelf->id;
    return ids;
}

QByteArray VorendaMain::mainListBytes(const QStringList& ids) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE %1>").arg(documentType));
    xml.writeStartElement(QStringLiteral("Root"));
    xml.writeStartElement(QStringLiteral("Preferences"));

    xml.writeEmptyElement(QStringLiteral("General"));
    xml.writeAttribute(QStringLiteral("runatstartup"), boolText(runAtStartup));
    xml.writeAttribute(QStringLiteral("autoupdates"), boolText(autoUpdates));
    xml.writeAttribute(QStringLiteral("maxthumbsize"), QString::number(VorendaGlobal::SHELF_MAXTHUMBSIZE));
    xml.writeAttribute(QStringLiteral("singleclickopen"), boolText(VorendaGlobal::singleClickOpen));
    xml.writeAttribute(QStringLiteral("showkiosk"), boolText(showKiosk));
    xml.writeAttribute(QStringLiteral("kioskpassword"), VorendaGlobal::kioskPasswordHash);
    xml.writeAttribute(QStringLiteral("showlabelmode"), QString::number(VorendaGlobal::showLabelMode));
    xml.writeAttribute(QStringLiteral("searchboxoption"), QString::number(VorendaGlobal::searchBoxOption));
    xml.writeAttribute(QStringLiteral("language"), VorendaGlobal::appLanguage);
    xml.writeAttribute(QStringLiteral("animhover"), boolText(VorendaGlobal::animHover));
    xml.writeAttribute(QStringLiteral("animclick"), boolText(VorendaGlobal::animClick));
    // Tags come from the cabinets' files, which may carry any character: the same
    // encoding keeps this file writable.
    xml.writeAttribute(QStringLiteral("tags"),
                       encodeDataText(VorendaGlobal::tags.join(QLatin1Char(',')).trimmed().toLower()));

    xml.writeEmptyElement(QStringLiteral("Hotkeys"));
    xml.writeAttribute(QStringLiteral("showall"), showAllKey.toString(QKeySequence::PortableText));
    xml.writeAttribute(QStringLiteral("hideall"), hideAllKey.toString(QKeySequence::PortableText));
    xml.writeAttribute(QStringLiteral("quicksearch"), quickSearchKey.toString(QKeySequence::PortableText));
    xml.writeEndElement(); // Preferences

    xml.writeStartElement(QStringLiteral("Cabinets"));
    for (const QString& id : ids) {
        xml.writeEmptyElement(QStringLiteral("Cabinet"));
        xml.writeAttribute(QStringLiteral("id"), id);
    }
    // Kept as they were read: a cabinet whose id was written by another hand or program
    // is not dropped from the list for good.
    for (const QString& id : unusableIds) {
        xml.writeEmptyElement(QStringLiteral("Cabinet"));
        xml.writeAttribute(QStringLiteral("id"), id);
    }
    xml.writeEndElement(); // Cabinets
    xml.writeEndElement(); // Root
    xml.writeEndDocument();
    return bytes;
}

bool VorendaMain::saveIfChanged(bool cabinetsToo)
{
    // A cabinet's file is on disk before the list names it, and a deleted one leaves the
    // list before its file goes: a save for a cabinet keeps the cabinets as last written.
    const QStringList ids = cabinetsToo ? shelfIds() : writtenIds;
    const QByteArray bytes = mainListBytes(ids);
    if (VorendaGlobal::readOnlyConfig || listCutShort)
        return bytes == writtenList;
    // A list that failed to save differs from what was last written, so it is tried again;
    // one handed to the writer already is written there, in order before what follows.
    if (bytes != writtenList && bytes != listInFlight)
        saveList(ids);
    else if (cabinetsToo)
        VorendaGlobal::save();
    return bytes == writtenList || bytes == listInFlight;
}

void VorendaMain::listKept(const QStringList& ids, const QByteArray& bytes)
{
    writtenIds = ids;
    writtenList = bytes;
    FailedSaves::instance().saved(dataFilePath());
}

bool VorendaMain::save(const QString& path)
{
    return writeList(path, shelfIds());
}

bool VorendaMain::writeList(const QString& path, const QStringList& ids)
{
    if (VorendaGlobal::readOnlyConfig)
        return false;
    saveError = tr("The damaged file cannot be kept aside.");
    if (!keepDamagedFile(path))
        return false;
    const QByteArray bytes = mainListBytes(ids);
    QString error;
    if (writeListFile(path, bytes, &error)) {
        writtenList = bytes;
        writtenIds = ids;
        return true;
    }
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Cannot write \"%1\": %2").arg(path, error));
    saveError = error;
    return false;
}

bool VorendaMain::writeListFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = saveFileOpenError(file);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = saveFileError(file);
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file, error);
}

bool VorendaMain::load(const QString& path)
{
    damagedToKeep.reset();
    // A list that is gone or holds nothing while a copy of it was kept aside is read
    // from that copy.
    const QFileInfo info(path);
    const bool empty = info.exists() && !info.isSymLink() && DamagedFile::holdsNothing(path);
    const QString kept =
        (info.exists() || info.isSymLink()) && !empty ? QString() : DamagedFile::latestKept(path);
    bool read = false;
    if (kept.isEmpty()) {
        read = readList(path);
    } else {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\" is %2; read from the copy kept as \"%3\"")
                                    .arg(path, empty ? QStringLiteral("empty") : QStringLiteral("missing"), kept));
        read = readList(kept);
        // The copy stays as it is; the next save writes the list anew.
        damagedPath.clear();
        if (read) {
            RecoveryNotices::instance().tell(
                empty ? tr("The list of cabinets held nothing. It was read from the copy kept as %1, and is written "
                           "anew.")
                            .arg(QDir::toNativeSeparators(kept))
                      : tr("The list of cabinets was missing. It was read from the copy kept as %1, and is written "
                           "anew.")
                            .arg(QDir::toNativeSeparators(kept)));
        }
    }
    // Every cabinet file in the data folder belongs in the list, whatever the list says:
    // one it does not name would otherwise stay hidden for good.
    const QList<VorendaShelf*> added = listCutShort ? QList<VorendaShelf*>() : addUnlistedShelves();
    if (!added.isEmpty())
        RecoveryNotices::instance().tell(unlistedShelvesText(added));
    // What this load mended is written by the start at once, so that a crash neither
    // brings its message back nor leaves the list damaged on disk.
    listMended = !kept.isEmpty() || !added.isEmpty() || !damagedPath.isEmpty();
    if (read || !added.isEmpty())
        emit shelvesChanged();
    return read;
}

QString VorendaMain::unlistedShelvesText(const QList<VorendaShelf*>& added)
{
    // Hundreds of names would push the message's button off the screen.
    const int shown = std::min<int>(added.size(), namedUnlistedShelves);
    QStringList names;
    for (int i = 0; i < shown; ++i) {
        const QString name = added.at(i)->name;
        names << (name.isEmpty() ? tr("a cabinet without a name")
                                 : tr("\"%1\"").arg(name.size() > 60 ? name.left(59) + QChar(0x2026) : name));
    }
    if (added.size() == shown) {
        return tr("The list of cabinets did not name every cabinet in the store folder. These are shown again: %1.")
            .arg(names.join(QStringLiteral(", ")));
    }
    return tr("The list of cabinets did not name every cabinet in the store folder. These are shown again: %1, "
              "and %n more.",
              "the names of the first cabinets", added.size() - shown)
        .arg(names.join(QStringLiteral(", ")));
}

bool VorendaMain::readList(const QString& path)
{
    QFile file(path);
    if (!openRegularFile(file)) {
        if (!QFileInfo::exists(path))
            return false;
        // Something is there that is no file to read (a FIFO, a folder, no permission).
        RecoveryNotices::instance().tell(
            tr("The list of cabinets and the preferences, %1, cannot be read as a file, so the preferences and "
               "hotkeys are at their defaults. When the list is next saved, what stands there is kept beside it, "
               "named %1 followed by \".damaged-\" and the date and time.")
                .arg(QDir::toNativeSeparators(path)));
        return refuseDamagedFile(path, QStringLiteral("\"%1\" cannot be read as a file").arg(path));
    }
    // What another editor or a careless hand left (another encoding, bytes that are not
    // UTF-8, a stray "&" or "<") costs its characters alone: read whole, the list is
    // mended before the reader sees it, and a fault costs only what it hits. A list far
    // larger than any user's is read up to this size.
    constexpr qint64 largestList = qint64(64) << 20;
    const ReadableXml text = ReadableXml::of(file.read(largestList));
    shelfListCut = false;
    unusableIds.clear();
    MainListWalk walk;
    walk.documentType = documentType;
    int generals = 0;
    walk.general = [this, &generals](QXmlStreamReader& xml) { readGeneralElement(xml, generals++ > 0); };
    walk.hotkeys = [this](QXmlStreamReader& xml) { readHotkeysElement(xml); };
    walk.cabinet = [this](QXmlStreamReader& xml) { readListedShelf(xml); };
    walk.stopped = [this] { return listCutShort; };
    const XmlValueResets resets;
    const MainListWalkEnd end = walk.run(text.bytes);
    if (end.refused) {
        RecoveryNotices::instance().tell(
            tr("The list of cabinets and the preferences, %1, is not such a list, so it was not read: the "
               "preferences and hotkeys are at their defaults. When the list is next saved, the file as it was is "
               "kept beside it, named %1 followed by \".damaged-\" and the date and time.")
                .arg(QDir::toNativeSeparators(path)));
        return refuseDamagedFile(path, QStringLiteral("\"%1\" ").arg(path) + end.refusal);
    }
    if (shelfListCut) {
        damagedPath = path;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\" lists more than %2 cabinets; only the first %2 "
                                               "are opened")
                                    .arg(path)
                                    .arg(maxShelves));
    }
    if (listCutShort)
        return true;
    tellUnusableIds(path);
    QStringList changes;
    if (text.mended()) {
        damagedPath = path;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\" mended before reading: encoding %2, %3 read as "
                                               "U+FFFD, %4 as Latin-1, %5 stray \"&\" and %6 stray \"<\" read as text, "
                                               "%7")
                                    .arg(path, text.convertedFrom.isEmpty() ? QStringLiteral("UTF-8") : text.convertedFrom)
                                    .arg(text.replaced)
                                    .arg(text.asLatin1)
                                    .arg(text.ampersands)
                                    .arg(text.lessThans)
                                    .arg(text.droppedAfterRoot ? QStringLiteral("what followed the root element dropped")
                                                               : QStringLiteral("nothing dropped")));
        if (!text.convertedFrom.isEmpty()) {
            changes << tr("it was saved as %1 and was read as such; it is written back as UTF-8.")
                           .arg(text.convertedFrom);
        }
        if (text.asLatin1 > 0)
            changes << tr("%n character(s) that are not UTF-8 were read as Latin-1.", "", text.asLatin1);
        if (text.replaced > 0) {
            changes << tr("%n character(s) that could not be read were replaced by \"%1\".", "", text.replaced)
                           .arg(QChar(0xFFFD));
        }
        if (text.ampersands + text.lessThans > 0) {
            changes << tr("%n \"&\" or \"<\" that began no markup were read as the characters they are.", "",
                          text.ampersands + text.lessThans);
        }
        if (text.droppedAfterRoot)
            changes << tr("something stood after the end of the list; it was not read as part of it.");
    }
    if (text.closers > 0) {
        changes << tr("%n \"]]>\" in a text were read as the characters they are.", "", text.closers);
    }
    if (generals > 1) {
        damagedPath = path;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\" holds %2 General elements; read one over the other")
                                    .arg(path)
                                    .arg(generals));
        changes << tr("the general preferences stood in it more than once; all were read, the later ones where they "
                      "differ, and the tags of all are kept.");
    }
    if (!resets.noted().isEmpty()) {
        damagedPath = path;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\": values reset: %2")
                                    .arg(path, resets.noted().join(QStringLiteral(", "))));
        changes << tr("%n value(s) the program cannot use were reset to ones it can: %1.", "", resets.noted().size())
                       .arg(resets.noted().join(QStringLiteral(", ")));
    }
    if (end.damaged) {
        damagedPath = path;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\" is damaged at line %2: %3; %4 cabinet entries "
                                               "lost, general preferences %5, hotkeys %6")
                                    .arg(path)
                                    .arg(end.line)
                                    .arg(end.error)
                                    .arg(end.lostCabinets)
                                    .arg(end.generalRead ? QStringLiteral("read") : QStringLiteral("lost"),
                                         end.hotkeysRead ? QStringLiteral("read") : QStringLiteral("lost")));
        const QString line = QLocale().toString(end.line);
        const bool whole = end.generalRead && end.hotkeysRead && !end.generalPartly && !end.hotkeysPartly
                           && end.lostCabinets == 0 && !end.cut;
        if (whole) {
            changes << tr("it is damaged at line %1; every preference, hotkey and cabinet before and after the "
                          "damage is kept.")
                           .arg(line);
        } else {
            changes << (end.cut ? tr("it ends early, at line %1; whatever stood after that is lost.").arg(line)
                                : tr("it is damaged at line %1.").arg(line));
            if (!end.generalRead)
                changes << tr("The general preferences could not be read and are at their defaults.");
            else if (end.generalPartly)
                changes << tr("The general preferences were read up to the damage; the others are at their defaults.");
            if (!end.hotkeysRead)
                changes << tr("The hotkeys could not be read and are at their defaults.");
            else if (end.hotkeysPartly)
                changes << tr("The hotkeys were read up to the damage; the others are at their defaults.");
            if (end.lostCabinets > 0) {
                changes << tr("%n cabinet(s) of the list could not be read; each one whose file is in the store "
                              "folder is shown again.",
                              "", end.lostCabinets);
            }
        }
    }
    if (!changes.isEmpty())
        tellRepair(path, changes);
    return true;
}

void VorendaMain::tellUnusableIds(const QString& path)
{
    // Told once: the list keeps naming them at every start, and the settings remember
    // which were told.
    const QString toldKey = QStringLiteral("UnusableCabinetIdsTold");
    const QStringList toldBefore = settings.value(toldKey).toStringList();
    QStringList fresh;
    for (const QString& id : qAsConst(unusableIds)) {
        if (!toldBefore.contains(id))
            fresh << id;
    }
    if (!VorendaGlobal::readOnlyConfig && toldBefore != unusableIds) {
        if (unusableIds.isEmpty())
            settings.remove(toldKey);
        else
            settings.setValue(toldKey, unusableIds);
    }
    if (fresh.isEmpty())
        return;
    QStringList shown;
    for (const QString& id : qAsConst(fresh).mid(0, namedUnlistedShelves))
        shown << tr("\"%1\"").arg(id.size() > 60 ? id.left(59) + QChar(0x2026) : id);
    QString names = shown.join(QStringLiteral(", "));
    if (fresh.size() > shown.size())
        names = tr("%1, and %n more", "the first ids", fresh.size() - shown.size()).arg(names);
    RecoveryNotices::instance().tell(
        tr("The list of cabinets, %1, names %n cabinet(s) by an id that Vorenda cannot use: %2. No cabinet is opened "
           "for it, and the list keeps naming it as it is.",
           "", fresh.size())
            .arg(QDir::toNativeSeparators(path), names));
}

void VorendaMain::tellRepair(const QString& path, QStringList changes)
{
    // One message: the sentences after the first start anew.
    for (int i = 1; i < changes.size(); ++i)
        changes[i].replace(0, 1, changes[i].left(1).toUpper());
    RecoveryNotices::instance().tell(
        tr("The list of cabinets and the preferences was repaired as it was read: %1\n\nWhen it is next saved, "
           "the file as it was is kept beside it, named %2 followed by \".damaged-\" and the date and time.")
            .arg(changes.join(QLatin1Char(' ')), QDir::toNativeSeparators(path)));
}

bool VorendaMain::refuseDamagedFile(const QString& path, const QString& reason)
{
    damagedPath = path;
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: ") + reason);
    return false;
}

QList<VorendaShelf*> VorendaMain::addUnlistedShelves()
{
    // A cabinet's file is named by its id. Sorted by name, so every start rebuilds
    // the same list in the same order.
    static const QRegularExpression dataFileName(QStringLiteral("\\A[0-9a-fA-F]{32}\\.dat\\z"));
    // FIFOs and the like too, so that the log names what is skipped.
    const QDir folder(VorendaGlobal::getDataLocation());
    const QStringList files = folder.entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::System, QDir::Name);
    QList<VorendaShelf*> added;
    for (const QString& file : files) {
        if (!dataFileName.match(file).hasMatch())
            continue;
        if (!isRegularFile(folder.absoluteFilePath(file))) {
            VorendaGlobal::addToLog(QStringLiteral("VorendaMain: \"%1\" is not a regular file; no cabinet is made of it")
                                        .arg(folder.absoluteFilePath(file)));
            continue;
        }
        if (hasDataFile(file))
            continue;
        // Another program's file under a name of this form is none of ours to open or
        // write; a file with a kept copy is a cabinet's, read from that copy.
        const QString path = folder.absoluteFilePath(file);
        if (!CabinetFileSignature::fileLooksLikeCabinet(path) && DamagedFile::latestKept(path).isEmpty()) {
            VorendaGlobal::addToLog(
                QStringLiteral("VorendaMain: \"%1\" holds no cabinet; no cabinet is made of it, and it is left as it is")
                    .arg(path));
            continue;
        }
        if (VorendaGlobal::shelves.size() >= maxShelves) {
            VorendaGlobal::addToLog(
                QStringLiteral("VorendaMain: More than %1 cabinets in \"%2\"; the others are not opened")
                    .arg(maxShelves)
                    .arg(VorendaGlobal::getDataLocation()));
            break;
        }
        const QString written = file.chopped(4);
        const QString id = StoredCabinetId::read(written);
        // The same id in other letters names another cabinet's file, open or still to be
        // taken in under its own name: this one gets an id of its own.
        const bool writtenIdOpen = std::any_of(VorendaGlobal::shelves.cbegin(), VorendaGlobal::shelves.cend(),
                                               [&written](const VorendaShelf* shelf) { return shelf->id == written; });
        const bool sharesTheId = isListed(id) || (written != id && files.contains(id + QStringLiteral(".dat")));
        const QString adopted = sharesTheId ? StoredCabinetId::renewDataFile(written, writtenIdOpen)
                                            : StoredCabinetId::adoptDataFile(written, id);
        if (adopted.isEmpty())
            continue;
        if (VorendaShelf* shelf = onCreateNewShelf(adopted, 0, -1))
            added << shelf;
    }
    if (!added.isEmpty()) {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The cabinet list was rebuilt from \"%1\": %2 cabinets added")
                                    .arg(VorendaGlobal::getDataLocation())
                                    .arg(added.size()));
    }
    return added;
}

bool VorendaMain::hasDataFile(const QString& fileName)
{
    return std::any_of(VorendaGlobal::shelves.cbegin(), VorendaGlobal::shelves.cend(),
                       [&fileName](const VorendaShelf* shelf) { return shelf->fileName == fileName; });
}

void VorendaMain::readGeneralElement(QXmlStreamReader& xml, bool repeated)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    setBoolAttribute(attributes, QStringLiteral("runatstartup"), runAtStartup);
    setBoolAttribute(attributes, QStringLiteral("autoupdates"), autoUpdates);
    setBoundedIntAttribute(attributes, QStringLiteral("maxthumbsize"), &VorendaGlobal::SHELF_MAXTHUMBSIZE,
                           VorendaGlobal::SHELF_MINIMAGESIZE, VorendaGlobal::SHELF_THUMBSIZE);
    setBoolAttribute(attributes, QStringLiteral("singleclickopen"), VorendaGlobal::singleClickOpen);
    setBoolAttribute(attributes, QStringLiteral("showkiosk"), showKiosk);
    setStringAttribute(attributes, QStringLiteral("kioskpassword"), VorendaGlobal::kioskPasswordHash, true);
    setBoundedIntAttribute(attributes, QStringLiteral("showlabelmode"), &VorendaGlobal::showLabelMode, 0, 2);
    setBoundedIntAttribute(attributes, QStringLiteral("searchboxoption"), &VorendaGlobal::searchBoxOption, 0, 2);
    setBoolAttribute(attributes, QStringLiteral("animhover"), VorendaGlobal::animHover);
    setBoolAttribute(attributes, QStringLiteral("animclick"), VorendaGlobal::animClick);
    if (!attributes.hasAttribute(QStringLiteral("tags"))) {
        if (!repeated)
            VorendaGlobal::tags.clear();
    } else {
        const QString text = decodeDataText(attributes.value(QStringLiteral("tags")).toString()).trimmed().toLower();
        if (!text.isEmpty()) {
            QStringList tags = (repeated ? VorendaGlobal::tags : QStringList())
                + text.split(QLatin1Char(','), Qt::SkipEmptyParts);
            tags.removeDuplicates();
            VorendaGlobal::tags = tags;
        }
    }
}

void VorendaMain::readHotkeysElement(QXmlStreamReader& xml)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    QKeySequence showAll = showAllKey;
    QKeySequence hideAll = hideAllKey;
    QKeySequence quickSearch = quickSearchKey;
    setKeySequenceAttribute(attributes, QStringLiteral("showall"), showAll, false);
    setKeySequenceAttribute(attributes, QStringLiteral("hideall"), hideAll, false);
    setKeySequenceAttribute(attributes, QStringLiteral("quicksearch"), quickSearch, false);
    setHotkeys(showAll, hideAll, quickSearch);
}

void VorendaMain::readListedShelf(QXmlStreamReader& xml)
{
    if (TerminationSignals::requested()) {
        listCutShort = true;
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Loading stopped by the end of the session"));
        return;
    }
    if (VorendaGlobal::shelves.size() < maxShelves) {
        readShelfElement(xml);
    } else {
        // Every cabinet is a window with its own data: a list this long is no user's,
        // and opening it would take the machine's memory.
        shelfListCut = true;
    }
}

void VorendaMain::readShelfElement(QXmlStreamReader& xml)
{
    const QString written = xml.attributes().value(QStringLiteral("id")).toString();
    readUnknownElement(xml);
    const QString id = StoredCabinetId::read(written);
    if (id.isEmpty()) {
        // Its file could never be read nor written: a cabinet of it would lose every edit.
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The cabinet id \"%1\" is not valid; no cabinet is made of it")
                                    .arg(written.left(64)));
        // The list keeps naming it, within the bound of the cabinets it opens.
        if (!written.isEmpty() && written.size() <= maxUnusableIdLength && !unusableIds.contains(written)
            && unusableIds.size() < maxShelves)
            unusableIds << written;
        return;
    }
    if (isListed(id)) {
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The cabinet \"%1\" is listed more than once; it is opened once")
                                    .arg(id));
        return;
    }
    onCreateNewShelf(StoredCabinetId::adoptDataFile(written, id), 0, -1);
}

bool VorendaMain::isListed(const QString& id)
{
    return std::any_of(VorendaGlobal::shelves.cbegin(), VorendaGlobal::shelves.cend(), [&id](const VorendaShelf* shelf) {
        return shelf->id.compare(id, Qt::CaseInsensitive) == 0;
    });
}
