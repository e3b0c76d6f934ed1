#include "CabinetCommands.h"

#include "DamagedFile.h"
#include "DockableWidget.h"
#include "DovalinnailClient.h"
#include "KestrimnailClient.h"
#include "KillPoint.h"
#include "MyThumbnailView.h"
#include "OverrideCursor.h"
#include "ShelfParts.h"
#include "ShelfRemoval.h"
#include "ShelfStyling.h"
#include "StoreWriter.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

CabinetCommands::CabinetCommands(VorendaShelf& shelf)
    : shelf(shelf)
{
}

void CabinetCommands::deleteCabinet()
{
    const QPointer<VorendaShelf> self(&shelf);
    bool ok = false;
    ShelfRemoval(shelf).cabinetRequest(&ok);
    if (!self || !ok)
        return;

    // Nothing of the cabinet may run on once it goes: no walk adds items, no helper
    // delivers a picture, and no save writes its data file back.
    ShelfParts::of(shelf).walks.stop();
    ShelfParts::of(shelf).jobs.abort();
    ShelfParts::of(shelf).dataFile.markDeleted();
    {
        OverrideCursor busy(Qt::BusyCursor);
        shelf.view->clear();
    }
    // A read-only configuration keeps every file; a missing file is no error.
    const QString path = ShelfDataFile::path(shelf);
    shelf.frame->hide();
    shelf.deleteLater();
    // The list lets go of it before its file goes, so that it never names a cabinet
    // without a file.
    emit shelf.shelfRemoved(&shelf);
    // Its file goes on the writer, after the list that no longer names it. Its kept
    // copies go too: a cabinet file that is missing is read from one.
    const bool removeFile = !path.isEmpty() && !VorendaGlobal::readOnlyConfig;
    StoreWriter::ofProcess().submit(
        QStringLiteral("remove:") + path,
        [path, removeFile] {
            KillPoint::reached("deleted-cabinet-unlisted");
            if (removeFile) {
                QFile::remove(path);
                DamagedFile::removeKept(path);
            }
        },
        nullptr, nullptr, StoreWriter::Order::Step);
}

void CabinetCommands::newCabinet(int styleKey)
{
    // The controller writes its list of cabinets as soon as it has made the new one.
    emit shelf.createNewShelf(QString(), 0, styleKey);
}

void CabinetCommands::hideCabinet()
{
    shelf.frame->hide();
}

void CabinetCommands::changeStyle(int styleKey)
{
    // The quick-start panel calls this directly, past the command table's kiosk rule.
    if (shelf.kiosk)
        return;
    const ShelfStyle style = VorendaGlobal::shelfStyles.contains(styleKey) ? VorendaGlobal::shelfStyles.value(styleKey)
                                                                           : VorendaGlobal::defaultShelfStyle;
    ShelfStyling styling(shelf);
    styling.apply(style, AllElements, false);
    styling.commit(style);
}
