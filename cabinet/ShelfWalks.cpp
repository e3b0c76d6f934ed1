/*
 * Adds items to a cabinet from outside sources: file and folder dialogs, favourite folders,
 * standard places, application walks, folder walks on the cabinet's RecurseDirThread, list walks,
 * URL pastes and the bookmark importer. setUp wires each source's signals either to VorendaShelf
 * slots or to this object's own slots; the VorendaShelf slots at the end forward through
 * ShelfParts back into this object. Each reply to a found file or folder must hand control back
 * with next(), but a paused progress window holds that call until its Continue (the ready signal)
 * makes it. Once stop sets walksStopped, every handler returns at once. endedWalks counts finished
 * folder walks, so an answer given in a modal question can be matched to the walk that asked it.
 */
#include "ShelfWalks.h"

#include "AddProgressWidget.h"
#include "ApplicationWalk.h"
#include "BookmarksImport.h"
#include "BookmarksWarningDialog.h"
#include "CategoryHeaderItem.h"
#include "CommandTable.h"
#include "FavoriteFolders.h"
#include "FileInfoProvider.h"
#include "ListIteratorThread.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "OverrideCursor.h"
#include "PathFunctions.h"
#include "RecurseDirThread.h"
#include "SafariBookmarksParser.h"
#include "StandardPlaces.h"
#include "SubfoldersWarningDialog.h"
#include "ShelfParts.h"
#include "ThumbType.h"
#include "VorendaShelf.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QVariantMap>

namespace {

// Returns the walk's caller data as a category key, or -1 when it isn't an int, as with the map
// that an own-category application walk carries.
int categoryKeyOf(const QVariant& data)
{
    bool ok = false;
    const int key = ApplicationWalk::callerData(data).toInt(&ok);
    return ok ? key : -1;
}

// The desktop entries' menu category of the utilities.
const QString UTILITY = QStringLiteral("Utility");

// A walk whose hits go into a category of their own names it and its parent.
const QString OWN_CATEGORY_PARENT = QStringLiteral("parent");
const QString OWN_CATEGORY_NAME = QStringLiteral("name");

// What a folder walk of a folder's contents reports: its folders (as the answer to the
// subfolder question decides) and the folders without files of their own.
constexpr RecurseDirThread::WalkOptions contentsWalk = RecurseDirThread::EmitDirFound | RecurseDirThread::EmitEmptyDirs;

} // namespace

ShelfWalks::ShelfWalks(VorendaShelf& shelf)
    : shelf(shelf)
{
}

// Call once, after the cabinet's threads, view and importer exist; a second call would connect
// every signal again and run each handler twice.
void ShelfWalks::setUp()
{
    RecurseDirThread* walker = shelf.recurseDirThread;
    // The walker reports to the cabinet's slots, which forward to fileFound, dirFound and
    // folderWalkFinished here.
    connect(walker, &RecurseDirThread::fileFound, &shelf, &VorendaShelf::onFileFound);
    connect(walker, &RecurseDirThread::dirFound, &shelf, &VorendaShelf::onDirFound);
    connect(walker, &RecurseDirThread::finished, &shelf, &VorendaShelf::onRecurseDirThreadFinished);
    connect(shelf.listIteratorThread, &ListIteratorThread::finished, &shelf,
            &VorendaShelf::onListIteratorThreadFinished);
    connect(shelf.view, &AbstractThumbnailView::urlPasteProgress, this, &ShelfWalks::urlPasteProgress);
    connect(shelf.view, &AbstractThumbnailView::urlPasteFinished, this, &ShelfWalks::urlPasteFinished);
    // Direct connections: the importer reads the answers to a folder back from the
    // references as soon as the slot returns.
    SafariBookmarksParser* importer = shelf.bookmarksParser;
    connect(importer, &SafariBookmarksParser::bookmarkFound, &shelf, &VorendaShelf::onBookmarkFound);
    connect(importer, &SafariBookmarksParser::folderFound, &shelf, &VorendaShelf::onFolderFound);
    connect(importer, &SafariBookmarksParser::finished, &shelf, &VorendaShelf::onBookmarksParserFinished);
    connect(importer, &SafariBookmarksParser::progress, this, &ShelfWalks::bookmarksProgress);
    // A deleted cabinet lives on until the event loop deletes it; its walks must not
    // reach it (nor save its removed data file) meanwhile.
    connect(&shelf, &VorendaShelf::shelfRemoved, this, &ShelfWalks::stop);
    // A walk under way ends with the program rather than keep its thread waiting; what
    // it has added so far is saved with the cabinet.
    if (QCoreApplication::instance()) {
        // Connected with this object as context, so the connection goes away together with this
        // object.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            // The program's quit has saved what the paste made; its end needs no layout.
            disconnect(shelf.view, &AbstractThumbnailView::urlPasteFinished, this, nullptr);
            // Unlike stop, walksStopped stays false, so a walk's finish handler can still run and
            // save the cabinet.
            abortAll();
        });
    }
}

// Runs only commands whose table row adds from the file system; returns false for any other
// command, or for a row without a run function, so the caller can handle it elsewhere.
bool ShelfWalks::runCommand(MenuType type, int parameter)
{
    const CommandRow* row = CommandTable::find(type);
    if (!row || !row->run || !row->addsFromFileSystem())
        return false;
    row->run(CommandCall(shelf, parameter));
    // What a walk adds is counted when it ends.
    shelf.updateStatusLabel();
    return true;
}

// Remembers the last folder under Cabinets/ItemsDir_<id>, apart from the LastDir_<id> that
// addChosenFolder keeps, so each dialog opens where it was last used in this cabinet.
void ShelfWalks::addChosenFiles(int categoryKey)
{
    shelf.settings.beginGroup(QStringLiteral("Cabinets"));
    const QString dirKey = QStringLiteral("ItemsDir_%1").arg(shelf.id);
    const QString startFolder =
        shelf.settings.value(dirKey, getStorageLocation(QStandardPaths::HomeLocation)).toString();
    // Turns a ';' list into the space-separated form a dialog filter needs, e.g. "*.mp3;*.aac"
    // becomes "*.mp3 *.aac".
    const auto patterns = [](const char* list) {
        return QString::fromLatin1(list).replace(QLatin1Char(';'), QLatin1Char(' '));
    };
    const QString filter = VorendaShelf::tr("All Files (%1);;Images (%2);;Music (%3);;Videos (%4)")
                               .arg(QStringLiteral("*"),
                                    FileInfoProvider::imageFilePatterns().join(QLatin1Char(' ')),
                                    patterns("*.mp3;*.aac;*.wma;*.oga;*.wav"),
                                    patterns("*.mov;*.avi;*.wmv;*.3gp;*.mpg;*.mp4;*.mpeg;*.flv;*.asf;*.mpe;"
                                             "*.3g2;*.vob;*.rm;*.m4v;*.divx;*.xvid;*.3gpp"));
    // Marks the cabinet as busy with a modal dialog for as long as the dialog is open.
    shelf.dialogOpen = true;
    const QStringList files = QFileDialog::getOpenFileNames(&shelf, VorendaShelf::tr("Select File(s)"), startFolder,
                                                            filter, nullptr, QFileDialog::DontResolveSymlinks);
    shelf.dialogOpen = false;

    OverrideCursor busy(Qt::BusyCursor);
    // Lets the closed dialog vanish and the busy cursor show before the adds begin.
    QCoreApplication::processEvents();
    QString lastFolder;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // Skips empty names, files gone since they were chosen, and hidden files.
        if (file.isEmpty() || !QFile::exists(file) || info.isHidden())
            continue;
        shelf.addItem(QString(), removeTrailingSeparator(info.absoluteFilePath()), QPixmap(), categoryKey, GenericPath);
        // Ends as the folder of the last file that was added; if every file was skipped it stays
        // empty and the saved folder is kept.
        lastFolder = info.absolutePath();
    }
    if (!lastFolder.isEmpty())
        shelf.settings.setValue(dirKey, lastFolder);
    // The settings group stays open across the adds and is closed only here; each beginGroup needs
    // exactly one endGroup.
    shelf.settings.endGroup();
}

// Adds the chosen folder itself as one item; it does not walk the folder's contents.
void ShelfWalks::addChosenFolder(int categoryKey)
{
    shelf.settings.beginGroup(QStringLiteral("Cabinets"));
    const QString dirKey = QStringLiteral("LastDir_%1").arg(shelf.id);
    const QString startFolder =
        shelf.settings.value(dirKey, getStorageLocation(QStandardPaths::HomeLocation)).toString();
    shelf.dialogOpen = true;
    const QString folder = QFileDialog::getExistingDirectory(&shelf, VorendaShelf::tr("Select Folder"), startFolder,
                                                             QFileDialog::ShowDirsOnly
                                                                 | QFileDialog::DontResolveSymlinks);
    shelf.dialogOpen = false;
    if (!folder.isEmpty())
        shelf.settings.setValue(dirKey, folder);
    shelf.settings.endGroup();
    // A cancelled dialog returns an empty string, so nothing is saved and nothing is added.
    if (!folder.isEmpty())
        shelf.addItem(QString(), removeTrailingSeparator(folder), QPixmap(), categoryKey, GenericPath);
}

// With firstOnly only the first favourite is added; an empty list adds nothing.
void ShelfWalks::addFavorites(int categoryKey, bool firstOnly)
{
    const QList<FavoriteFolders::Folder> favorites = FavoriteFolders::list();
    for (const FavoriteFolders::Folder& folder : favorites) {
        // Without a label of its own the item takes the folder's name.
        shelf.addItem(folder.name, folder.path, QPixmap(), categoryKey, GenericPath);
        if (firstOnly)
            break;
    }
}

void ShelfWalks::addFolderShortcut(StandardPlaces::Place place, const QString& name, int categoryKey)
{
    const QString target = StandardPlaces::folder(place);
    // A place with no folder on this system adds nothing.
    if (!target.isEmpty())
        shelf.addItem(name, target, QPixmap(), categoryKey, GenericPath);
}

// Starts a folder walk over the contents of a standard place; with foldersAsItems the walk also
// gets DirAsFile.
void ShelfWalks::addPlaceContents(StandardPlaces::Place place, bool foldersAsItems, int categoryKey)
{
    if (walksStopped)
        return;
    const QString folder = StandardPlaces::folder(place);
    if (folder.isEmpty())
        return;
    const auto options = foldersAsItems ? contentsWalk | RecurseDirThread::DirAsFile : contentsWalk;
    shelf.recurseDirThread->start(addTrailingSeparator(folder), categoryKey, options);
}

void ShelfWalks::addApplications(int categoryKey)
{
    walkApplications(QString(), categoryKey, QString());
}

void ShelfWalks::addUtilities(int categoryKey, const QString& ownCategory)
{
    walkApplications(UTILITY, categoryKey, ownCategory);
}

// An empty desktopCategory walks all applications, any other value only those in that category.
// With ownCategory the caller data is a map of parent key and name instead of a plain key, so that
// categoryFor makes the category only when an entry turns up.
void ShelfWalks::walkApplications(const QString& desktopCategory, int categoryKey, const QString& ownCategory)
{
    if (walksStopped)
        return;
    const auto selection = desktopCategory.isEmpty() ? ApplicationWalk::AllApplications : ApplicationWalk::InCategory;
    QVariant target = categoryKey;
    if (!ownCategory.isEmpty())
        target = QVariantMap{{OWN_CATEGORY_PARENT, categoryKey}, {OWN_CATEGORY_NAME, ownCategory}};
    shelf.recurseDirThread->start(ApplicationWalk::jobs(target, selection, desktopCategory));
}

// Plain key data gives that key (-1 if it is unreadable). Map data gives the key of the category
// named in the map under its parent, or the parent key if addCategory returns no category.
int ShelfWalks::categoryFor(const QVariant& data)
{
    const QVariant target = ApplicationWalk::callerData(data);
    if (target.type() != QVariant::Map)
        return categoryKeyOf(data);
    // Made with the first entry that is listed, so a walk without one leaves no empty
    // category behind; later entries find it by its name.
    const QVariantMap own = target.toMap();
    const int parentKey = own.value(OWN_CATEGORY_PARENT).toInt();
    CategoryHeaderItem* category = shelf.addCategory(own.value(OWN_CATEGORY_NAME).toString(), parentKey);
    return category ? category->getKey() : parentKey;
}

void ShelfWalks::addFolder(const QString& path, int categoryKey)
{
    // A stopped cabinet or an empty path starts no walk.
    if (walksStopped || path.isEmpty())
        return;
    shelf.recurseDirThread->start(addTrailingSeparator(path), categoryKey, contentsWalk);
}

// The panel is one shared instance for all cabinets. wiredProgressPanel records which instance
// this object is connected to, so each instance is connected once, and a new instance gets its own
// connections.
AddProgressWidget* ShelfWalks::progressPanel()
{
    AddProgressWidget* panel = AddProgressWidget::instance();
    if (wiredProgressPanel != panel) {
        // Continue and Abort act on this cabinet's walkers only while the window is
        // shown for this cabinet; an idle walker elsewhere is never woken.
        wiredProgressPanel = panel;
        connect(panel, &AddProgressWidget::ready, this, [this, panel] {
            if (panel->shelf != &shelf)
                return;
            // Continue resumes all four sources of this cabinet together.
            shelf.recurseDirThread->next();
            shelf.listIteratorThread->next();
            shelf.view->setUrlPastePaused(false);
            shelf.bookmarksParser->setPaused(false);
        });
        connect(panel, &AddProgressWidget::aborted, this, [this, panel] {
            if (panel->shelf != &shelf)
                return;
            abortAll();
            BookmarksImport(shelf).ended();
        });
    }
    return panel;
}

// Returns false while the panel is shown for another cabinet. A null item returns true and leaves
// the panel unchanged. Pictures are only scaled down: a 512x256 picture in a 128x128 box becomes
// 128x64.
bool ShelfWalks::showProgress(MyThumbnailItem* item)
{
    AddProgressWidget* panel = progressPanel();
    if (panel->shelf && panel->shelf != &shelf)
        return false;
    if (!item)
        return true;
    QPixmap picture = item->getImage();
    const QSize box = panel->thumbnail->size();
    if (picture.width() > box.width() || picture.height() > box.height())
        picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    panel->thumbnail->setPixmap(picture);
    panel->nameLabel->setText(item->properties.name);
    panel->typeLabel->setText(item->properties.typeName);
    // repaint paints at once instead of at the next event pass.
    panel->repaint();
    if (panel->isHidden())
        panel->show(&shelf);
    return true;
}

void ShelfWalks::fileFound(QString name, const QString& path, const QVariant& data)
{
    if (walksStopped || shelf.recurseDirThread->aborted())
        return;

    // An application report that applicationWalk.take turns down adds nothing, and the walk moves
    // on.
    if (ApplicationWalk::isApplicationReport(data) && !applicationWalk.take(path, data, name)) {
        shelf.recurseDirThread->next();
        return;
    }

    MyThumbnailItem* item = shelf.addItem(name, path, QPixmap(), categoryFor(data), GenericPath);
    // While another cabinet holds the panel, items are still added, but without being shown or
    // paused.
    if (!showProgress(item)) {
        shelf.recurseDirThread->next();
        return;
    }
    if (progressPanel()->paused)
        return;  // Continue on the progress window lets the walk go on
    shelf.recurseDirThread->next();
}

// subfolderChoice of -1 means the question has not been asked yet. The answer then serves every
// further folder of the walk until folderWalkFinished or a cancel resets it to -1.
void ShelfWalks::dirFound(const QString& name, const QString& path, const QVariant& data)
{
    if (walksStopped || shelf.recurseDirThread->aborted())
        return;

    // exec runs a nested event loop in which the cabinet can be deleted; the QPointer detects
    // that, and the handler then returns without touching it.
    const QPointer<VorendaShelf> self(&shelf);
    // Taken before the question, so that a walk which finishes while the question is open can be
    // told apart from the walk that asked.
    const quint64 walk = endedWalks;
    shelf.dialogOpen = true;
    if (shelf.subfolderChoice == -1) {
        SubfoldersWarningDialog question(&shelf);
        const int answer = question.exec(path);
        if (!self)
            return;
        shelf.subfolderChoice = answer;
    }
    shelf.dialogOpen = false;
    // The walk may have been stopped or may have ended while the question was open;
    // the answer then belongs to nothing.
    if (walk != endedWalks || walksStopped || shelf.recurseDirThread->aborted())
        return;

    const int parentKey = categoryKeyOf(data);
    switch (shelf.subfolderChoice) {
    case SubfoldersWarningDialog::Subcategories:
        // The walk goes on with the new category's key as its data, so the files of this folder
        // land there. If no category can be made, the switch breaks and the walk ends as it does
        // on a cancel.
        if (CategoryHeaderItem* category = shelf.addCategory(name, parentKey)) {
            shelf.recurseDirThread->next(QVariant(category->getKey()), RecurseDirThread::EmitDirFound);
            return;
        }
        break;
    case SubfoldersWarningDialog::Flatten:
        // The walk goes on with the parent's data unchanged and no options.
        shelf.recurseDirThread->next(data, {});
        return;
    case SubfoldersWarningDialog::Skip:
        shelf.recurseDirThread->next(data, RecurseDirThread::SkipSubfolders);
        return;
    case SubfoldersWarningDialog::AsItems:
        // The folder becomes an item in the parent category, and the walk continues with
        // DirAsFile.
        showProgress(shelf.addItem(name, path, QPixmap(), parentKey, GenericPath));
        shelf.recurseDirThread->next(data, RecurseDirThread::EmitDirFound | RecurseDirThread::DirAsFile);
        return;
    default:
        break;
    }

    // Cancelled: the whole walk stops.
    AddProgressWidget* panel = progressPanel();
    if (panel->shelf == &shelf)
        panel->abort();
    shelf.recurseDirThread->abort();
    shelf.subfolderChoice = -1;
}

void ShelfWalks::folderWalkFinished()
{
    if (walksStopped)
        return;
    // A question still open in dirFound then sees a different count and drops its answer.
    ++endedWalks;
    if (wiredProgressPanel && wiredProgressPanel->shelf == &shelf)
        wiredProgressPanel->close();
    shelf.subfolderChoice = -1;
    applicationWalk.clear();
    shelf.updateStatusLabel();
    shelf.save();
}

// The list is deleted before the walksStopped check, so it is freed even after stop.
void ShelfWalks::listWalkFinished(QList<void*>* list)
{
    delete list;
    if (walksStopped)
        return;
    if (wiredProgressPanel && wiredProgressPanel->shelf == &shelf)
        wiredProgressPanel->close();
    shelf.save();
}

// A pause holds the paste through setUrlPastePaused; the panel's ready signal releases it.
void ShelfWalks::urlPasteProgress(AbstractThumbnailItem* item)
{
    if (walksStopped)
        return;
    // Without a new item yet the window waits for the first one.
    auto* shown = qobject_cast<MyThumbnailItem*>(item);
    if (shown && showProgress(shown) && progressPanel()->paused)
        shelf.view->setUrlPastePaused(true);
}

void ShelfWalks::urlPasteFinished()
{
    if (walksStopped)
        return;
    if (wiredProgressPanel && wiredProgressPanel->shelf == &shelf)
        wiredProgressPanel->close();
    shelf.updateStatusLabel();
}

// The importer reads data, emitDirFound, skipSubfolders and abort back as soon as this returns.
// Answer 1 makes a category, 2 clears emitDirFound, 3 sets skipSubfolders, and any other answer
// sets abort and resets the choice to -1.
void ShelfWalks::bookmarkFolderFound(const QString& name, QVariant& data, bool& emitDirFound, bool& skipSubfolders,
                                     bool& abort)
{
    const QPointer<VorendaShelf> self(&shelf);
    shelf.dialogOpen = true;
    if (shelf.bookmarkFolderChoice == -1) {
        // Switched on only while the question is open; if the cabinet is deleted during the
        // question, the importer is told to abort.
        ShelfParts::of(shelf).items.paintWhileAsking(true);
        BookmarksWarningDialog question(&shelf);
        const int answer = question.exec();
        if (!self) {
            abort = true;
            return;
        }
        ShelfParts::of(shelf).items.paintWhileAsking(false);
        shelf.bookmarkFolderChoice = answer;
    }
    shelf.dialogOpen = false;

    switch (shelf.bookmarkFolderChoice) {
    case 1: {
        QString category = name;
        // The folder names bookmarksbar and bookmarksmenu, in any case, get translated display
        // names; any other name is used as it stands.
        if (name.compare(QLatin1String("bookmarksbar"), Qt::CaseInsensitive) == 0)
            category = VorendaShelf::tr("Bookmarks Bar");
        else if (name.compare(QLatin1String("bookmarksmenu"), Qt::CaseInsensitive) == 0)
            category = VorendaShelf::tr("Bookmarks Menu");
        if (CategoryHeaderItem* header = shelf.addCategory(category, categoryKeyOf(data))) {
            // The new key replaces the data, so bookmarks inside this folder go into this
            // category.
            data = QVariant(header->getKey());
            return;
        }
        break;
    }
    case 2:
        emitDirFound = false;
        return;
    case 3:
        skipSubfolders = true;
        return;
    default:
        break;
    }
    abort = true;
    shelf.bookmarkFolderChoice = -1;
}

void ShelfWalks::bookmarkFound(const QString& name, const QString& url, const QVariant& data)
{
    // Kept so that bookmarksProgress can show the latest bookmark added.
    lastBookmark = shelf.addItem(name, url, QPixmap(), categoryKeyOf(data), GenericWebUrl);
}

void ShelfWalks::bookmarksProgress()
{
    // The window shows the last item of each slice of the import, and a pause holds
    // the import after it.
    if (walksStopped || !lastBookmark)
        return;
    if (showProgress(lastBookmark) && progressPanel()->paused)
        shelf.bookmarksParser->setPaused(true);
}

// No walksStopped check is needed here, because stop disconnects the importer from both the
// cabinet and this object.
void ShelfWalks::bookmarksFinished(int folders, int urls, bool aborted)
{
    lastBookmark = nullptr;
    if (wiredProgressPanel && wiredProgressPanel->shelf == &shelf)
        wiredProgressPanel->close();
    BookmarksImport(shelf).finished(folders, urls, aborted);
}

// Runs once. Every source is disconnected before the aborts, so signals still on their way reach
// neither the cabinet nor this object.
void ShelfWalks::stop()
{
    if (walksStopped)
        return;
    walksStopped = true;
    disconnect(shelf.recurseDirThread, nullptr, &shelf, nullptr);
    disconnect(shelf.listIteratorThread, nullptr, &shelf, nullptr);
    disconnect(shelf.view, &AbstractThumbnailView::urlPasteProgress, this, nullptr);
    disconnect(shelf.view, &AbstractThumbnailView::urlPasteFinished, this, nullptr);
    disconnect(shelf.bookmarksParser, nullptr, &shelf, nullptr);
    disconnect(shelf.bookmarksParser, nullptr, this, nullptr);
    abortAll();
    if (wiredProgressPanel) {
        disconnect(wiredProgressPanel, nullptr, this, nullptr);
        if (wiredProgressPanel->shelf == &shelf)
            wiredProgressPanel->close();
    }
}

// Unlike abortAll, this also aborts the panel when it is shown for this cabinet.
void ShelfWalks::abort()
{
    abortAll();
    if (wiredProgressPanel && wiredProgressPanel->shelf == &shelf)
        wiredProgressPanel->abort();
}

void ShelfWalks::abortAll()
{
    shelf.recurseDirThread->abort();
    shelf.listIteratorThread->abort();
    shelf.view->abortUrlPaste();
    shelf.bookmarksParser->abort();
}

// ---- The cabinet's entry points

void VorendaShelf::addItems(int, const QString& path, int categoryKey)
{
    // The first argument is ignored; only the path and the category matter.
    ShelfParts::of(*this).walks.addFolder(path, categoryKey);
}

// Receives the walker connection made in setUp and passes the find on to this cabinet's
// ShelfWalks.
void VorendaShelf::onFileFound(QString name, QString path, QVariant data)
{
    ShelfParts::of(*this).walks.fileFound(name, path, data);
}

void VorendaShelf::onDirFound(QString name, QString path, QVariant data)
{
    ShelfParts::of(*this).walks.dirFound(name, path, data);
}

void VorendaShelf::onRecurseDirThreadFinished(int, int, bool)
{
    ShelfParts::of(*this).walks.folderWalkFinished();
}

void VorendaShelf::onListIteratorThreadFinished(QList<void*>* list, int, bool)
{
    ShelfParts::of(*this).walks.listWalkFinished(list);
}

void VorendaShelf::onFolderFound(QString name, QVariant& data, bool& emitDirFound, bool& skipSubfolders, bool& abort)
{
    // The references are passed through unchanged, so the importer sees the answers written into
    // them.
    ShelfParts::of(*this).walks.bookmarkFolderFound(name, data, emitDirFound, skipSubfolders, abort);
}

void VorendaShelf::onBookmarkFound(QString name, QString url, QVariant data)
{
    ShelfParts::of(*this).walks.bookmarkFound(name, url, data);
}

void VorendaShelf::onBookmarksParserFinished(int folders, int urls, bool aborted)
{
    ShelfParts::of(*this).walks.bookmarksFinished(folders, urls, aborted);
}
