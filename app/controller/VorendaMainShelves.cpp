#include "VorendaMain.h"

#include "DockableWidget.h"
#include "DynamicAction.h"
#include "PersonalizationWidget.h"
#include "QuickSearchWidget.h"
#include "QuickStartDialog.h"
#include "ScreenFunctions.h"
#include "ShowCabinetEntry.h"
#include "StoreWriter.h"
#include "TextFunctions.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "WelcomeDialog.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QUuid>

int VorendaMain::freeShowHotkeyPlace() const
{
    for (int place = 1; place <= 10; ++place) {
        const QKeySequence key = showHotkeyAt(place);
        bool taken = false;
        for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
            taken = taken || (shelf->frame && shelf->frame->showHotkey() == key);
        if (!taken)
            return place;
    }
    return 0;
}

QKeySequence VorendaMain::showHotkeyAt(int place)
{
    // The digits in the keyboard's order: 1 to 9, then 0.
    return QKeySequence::fromString(tr("Ctrl+%1").arg(place % 10), QKeySequence::PortableText);
}

QString VorendaMain::freeShelfName(int preferred) const
{
    const auto taken = [](const QString& name) {
        for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
            if (shelf->name == name)
                return true;
        }
        return false;
    };
    if (preferred > 0 && !taken(tr("Cabinet %1").arg(preferred)))
        return tr("Cabinet %1").arg(preferred);
    for (int n = 1; n <= 999; ++n) {
        const QString name = tr("Cabinet %1").arg(n);
        if (!taken(name))
            return name;
    }
    return QString();
}

VorendaShelf* VorendaMain::onCreateNewShelf(const QString& id, uint date, int styleKey)
{
    if (!id.isEmpty()) {
        for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves))
            if (shelf->id == id)
                return shelf;
    }

    const bool brandNew = id.isEmpty();
    // A new cabinet opens beside the one it was made from, else beside the last one shown.
    VorendaShelf* beside = brandNew ? qobject_cast<VorendaShelf*>(sender()) : nullptr;
    for (auto it = VorendaGlobal::shelves.crbegin(); brandNew && !beside && it != VorendaGlobal::shelves.crend(); ++it) {
        if ((*it)->isVisible())
            beside = *it;
    }
    auto* shelf = new VorendaShelf(nullptr);
    if (brandNew) {
        // The name carries the number of its show key where it can, so that a cabinet
        // named after a renamed one is not shown by another one's number.
        const int place = freeShowHotkeyPlace();
        if (place > 0)
            shelf->frame->setShowHotkey(showHotkeyAt(place));
        shelf->name = freeShelfName(place);
        shelf->id = getHash(QUuid::createUuid().toString() + QString::number(QDateTime::currentSecsSinceEpoch()));
    } else {
        shelf->id = id;
    }
    if (date != 0)
        shelf->date = date;
    shelf->fileName = QStringLiteral("%1.dat").arg(shelf->id);
    shelf->setWindowTitle(tr("Vorenda"));
    shelf->style = VorendaGlobal::shelfStyles.contains(styleKey) ? VorendaGlobal::shelfStyles.value(styleKey)
                                                                 : VorendaGlobal::defaultShelfStyle;
    shelf->initialize();
    wireShelf(shelf);
    VorendaGlobal::shelves.append(shelf);

    QAction* entry = addMenuAction(showShelfMenu, ShowCabinetEntry::text(*shelf), QVariant(), shelf, SLOT(show()), -1);
    shelfEntries.insert(shelf, entry);
    shelf->showCabinetEntry = entry;
    emptyAction->setVisible(false);

    if (brandNew) {
        if (beside && beside->isVisible())
            placeBeside(shelf, beside);
        shelf->show();
        emit shelvesChanged();
        // A new cabinet is on disk at once, not only when the program quits: its own file
        // first, so that the list never names a cabinet without one.
        shelf->save();
        StoreWriter::ofProcess().reachAfterWrites("new-cabinet-file-saved");
        save();
        QuickStartDialog::instance()->show(shelf);
    }
    return shelf;
}

void VorendaMain::placeBeside(VorendaShelf* shelf, const VorendaShelf* other)
{
    const QRect from = other->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(from.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size a new cabinet has on that screen.
    const QSize size(screen->geometry().width() * 40 / 100, screen->geometry().height() * 80 / 100);
    // A step further while another cabinet stands exactly there, as one made before from
    // the same cabinet: each keeps its top in sight.
    const auto taken = [shelf](const QPoint& topLeft) {
        for (const VorendaShelf* one : qAsConst(VorendaGlobal::shelves)) {
            if (one != shelf && one->isVisible() && one->frameGeometry().topLeft() == topLeft)
                return true;
        }
        return false;
    };
    QPoint topLeft = cascadedTopLeft(from, size);
    for (int step = 0; step < VorendaGlobal::shelves.size() && taken(topLeft); ++step)
        topLeft = cascadedTopLeft(QRect(topLeft, size), size);
    shelf->setGeometry(QRect(topLeft, size));
}

void VorendaMain::wireShelf(VorendaShelf* shelf)
{
    connect(shelf, &VorendaShelf::createNewShelf, this,
            qOverload<const QString&, uint, int>(&VorendaMain::onCreateNewShelf));
    connect(shelf, &VorendaShelf::shelfRemoved, this, &VorendaMain::onShelfDeleted);
    connect(shelf, &VorendaShelf::shelfShown, this, &VorendaMain::onShelfShown);
    // A cabinet that goes without saying so must not stay listed.
    connect(shelf, &QObject::destroyed, this, [this, shelf] { forgetShelf(shelf); });

    connect(this, &VorendaMain::aboutToQuit, shelf, &VorendaShelf::quit);
    connect(this, &VorendaMain::aboutToEndSession, shelf, &VorendaShelf::endSession);
    connect(this, &VorendaMain::showAll, shelf, &VorendaShelf::show);
    if (shelf->frame)
        connect(this, &VorendaMain::hideAll, shelf->frame, &DockableWidget::hide);

    // The add-progress window's Continue and Abort are wired by the cabinet that shows
    // it, so they reach that cabinet's walkers only.
    connect(QuickSearchWidget::instance(), &QuickSearchWidget::search, shelf, &VorendaShelf::search);
}

void VorendaMain::forgetShelf(VorendaShelf* shelf)
{
    VorendaGlobal::shelves.removeAll(shelf);
    if (QAction* entry = shelfEntries.take(shelf))
        delete entry;
    if (VorendaGlobal::shelves.isEmpty() && emptyAction)
        emptyAction->setVisible(true);
}

void VorendaMain::onCreateNewShelf()
{
    settings.setValue(QStringLiteral("WelcomeShown"), true);
    firstShelf = onCreateNewShelf(QString(), 0, defaultStyleKey);
    if (!firstShelf)
        return;
    firstShelf->show();
    // The welcome wizard fills the first cabinet; the quick-start panel would stand in its way.
    if (QuickStartDialog::instance()->currentShelf == firstShelf)
        QuickStartDialog::instance()->close();
    WelcomeDialog welcome;
    welcome.exec(firstShelf);
}

void VorendaMain::onCreateNewShelf(QVariant data, bool checked)
{
    Q_UNUSED(checked)
    if (data.isValid())
        onCreateNewShelf(QString(), 0, data.toInt());
}

void VorendaMain::onShelfShown(VorendaShelf* shelf)
{
    Q_UNUSED(shelf)
}

void VorendaMain::onShelfDeleted(VorendaShelf* shelf)
{
    forgetShelf(shelf);
    if (PersonalizationWidget::instance()->shelf == shelf)
        PersonalizationWidget::instance()->close();
    save();
    emit shelvesChanged();
    // Without a status area nothing would be left to reach the program by: a new
    // cabinet takes the last one's place.
    if (withinReach && VorendaGlobal::shelves.isEmpty() && !hasStatusArea())
        QTimer::singleShot(0, this, [this] { bringCabinetsToFront(); });
}
