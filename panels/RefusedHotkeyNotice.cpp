#include "RefusedHotkeyNotice.h"

#include "ControllerLink.h"
#include "HotkeyManager.h"
#include "HotkeyRefusal.h"
#include "VorendaGlobal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

RefusedHotkeyNotice::RefusedHotkeyNotice(QObject* parent)
    : QObject(parent)
{
    connect(HotkeyManager::instance(), &HotkeyManager::registrationRefused, this, &RefusedHotkeyNotice::refused);
}

RefusedHotkeyNotice* RefusedHotkeyNotice::install()
{
    static RefusedHotkeyNotice* notice = nullptr;
    if (!notice)
        notice = new RefusedHotkeyNotice(HotkeyManager::instance());
    return notice;
}

QString RefusedHotkeyNotice::actionOf(const QKeySequence& key)
{
    QList<HotkeyRefusal::Taken> known;
    if (const ControllerLink* link = ControllerLink::installed()) {
        const ControllerPreferences preferences = link->preferences(VorendaGlobal::main);
        known = HotkeyRefusal::commands(preferences.showAllKey, preferences.hideAllKey, preferences.quickSearchKey);
    }
    known += HotkeyRefusal::cabinets();
    for (const HotkeyRefusal::Taken& taken : qAsConst(known)) {
        if (!taken.key.isEmpty() && taken.key == key)
            return taken.cabinet ? tr("show the cabinet “%1”").arg(taken.owner) : taken.owner;
    }
    return QString();
}

QString RefusedHotkeyNotice::lineFor(const QKeySequence& key)
{
    const QString name = key.toString(QKeySequence::NativeText);
    const QString action = actionOf(key);
    return action.isEmpty() ? tr("The hotkey %1 could not be set up.").arg(name)
                            : tr("The hotkey %1 for “%2” could not be set up.").arg(name, action);
}

void RefusedHotkeyNotice::refused(const QKeySequence& key)
{
    if (told.contains(key) || waiting.contains(key))
        return;
    waiting.append(key);
    // The names are read once the binding that refused has ended.
    if (waiting.size() == 1)
        QTimer::singleShot(0, this, &RefusedHotkeyNotice::tell);
}

void RefusedHotkeyNotice::tell()
{
    QStringList lines;
    for (const QKeySequence& key : qAsConst(waiting)) {
        told.insert(key);
        // A key given up meanwhile (changed in Preferences) is no longer news.
        if (HotkeyManager::isRefused(key))
            lines << lineFor(key);
    }
    waiting.clear();
    if (lines.isEmpty())
        return;
    lines << tr("Another program, often the window manager, already uses the key. "
                "Choose another key in Preferences.");
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Hotkey Not Available"), lines.join(QLatin1String("\n\n")),
                                QMessageBox::Ok);
    box->setObjectName(QStringLiteral("refusedHotkeyNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Still open when the session ends, it goes with it.
    connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    box->show();
}
