/*
 * Moves the floating cabinets restored at a start so that none lands on an earlier one's place. It
 * gathers the undocked, unmaximized shelves and their frame rectangles in two parallel lists, asks
 * cascadedApart for a top-left per rectangle, then moves and logs only those whose point changed.
 */
#include "RestoredCabinetPlaces.h"

#include "DockableWidget.h"
#include "ScreenFunctions.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

namespace RestoredCabinetPlaces {

void cascade(const QList<VorendaShelf*>& shelves)
{
    // Docked and full-screen cabinets stand where their edge or screen puts them.
    QList<VorendaShelf*> floating;
    QList<QRect> frames;
    for (VorendaShelf* shelf : shelves) {
        if (!shelf->frame || shelf->frame->mode() != DockableWidget::Undocked || shelf->frame->isMaximized())
            continue;
        floating << shelf;
        frames << shelf->frameGeometry();
    }
    // topLefts is read by the same index as floating and frames, so it must hold one point per
    // frame, in their order.
    const QList<QPoint> topLefts = cascadedApart(frames);
    for (int i = 0; i < floating.size(); ++i) {
        if (topLefts.at(i) == frames.at(i).topLeft())
            continue;
        floating.at(i)->move(topLefts.at(i));
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Cascaded the cabinet \"%1\" from %2,%3 to %4,%5")
                                    .arg(floating.at(i)->id)
                                    .arg(frames.at(i).x())
                                    .arg(frames.at(i).y())
                                    .arg(topLefts.at(i).x())
                                    .arg(topLefts.at(i).y()));
    }
}

} // namespace RestoredCabinetPlaces
