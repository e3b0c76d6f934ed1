#include "IconStandIns.h"

#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <utility>

namespace {

// Icons come one by one from the worker: those of a moment share a walk.
constexpr int gatherMs = 50;
// Within a frame's time, so that the program answers meanwhile.
constexpr int sliceMs = 8;

} // namespace

IconStandIns::IconStandIns(VorendaShelf& shelf)
    : shelf(shelf)
{
    timer.setInterval(gatherMs);
    QObject::connect(&timer, &QTimer::timeout, &shelf, [this] { step(); });
}

void IconStandIns::replace(qint64 standInKey, const QPixmap& picture)
{
    arrived.insert(standInKey, picture);
    if (!timer.isActive())
        timer.start();
}

void IconStandIns::step()
{
    if (applying.isEmpty()) {
        if (arrived.isEmpty()) {
            timer.stop();
            return;
        }
        applying = std::exchange(arrived, {});
        QList<VorendaShelf*> cabinets = VorendaGlobal::shelves;
        if (!cabinets.contains(&shelf))
            cabinets.append(&shelf);
        walk.clear();
        for (VorendaShelf* cabinet : qAsConst(cabinets)) {
            if (!cabinet || !cabinet->view)
                continue;
            const QList<AbstractThumbnailItem*> items = cabinet->view->getAllItems();
            for (AbstractThumbnailItem* item : items)
                walk.append(item);
        }
        walked = 0;
        // An interval of 0 runs the next slice as soon as pending events are handled; the end of
        // the walk restores the gathering pause.
        timer.setInterval(0);
    }
    QElapsedTimer spent;
    spent.start();
    // Elapsed time is checked only when walked is a multiple of 64. For example, item 0 checks the
    // clock, items 1 to 63 run unchecked and item 64 checks again, so a slice can pass sliceMs by
    // up to 63 items.
    while (walked < walk.size() && (walked % 64 != 0 || spent.elapsed() < sliceMs)) {
        auto* item = qobject_cast<MyThumbnailItem*>(walk.at(walked++).data());
        if (!item)
            continue;
        const auto found = applying.constFind(item->getImage().cacheKey());
        if (found != applying.constEnd())
            item->setImage(found.value());
    }
    if (walked < walk.size())
        return;
    applying.clear();
    walk.clear();
    timer.setInterval(gatherMs);
}
