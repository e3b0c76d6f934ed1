/*
 * Says in translated text why a key cannot be a hotkey and builds the lists of keys already held,
 * for a panel to combine. reason checks the quit key first, then the taken list in order, and
 * answers with the first owner whose key matches. cabinets reads each shelf through the installed
 * CabinetLink and gives an empty list when no link is installed.
 */
#include "HotkeyRefusal.h"

#include "CabinetLink.h"
#include "VorendaGlobal.h"

QKeySequence HotkeyRefusal::quitKey()
{
    // The controller binds the key under this text; the same translation names it here.
    return QKeySequence::fromString(QCoreApplication::translate("VorendaMain", "Ctrl+Q"), QKeySequence::PortableText);
}

QString HotkeyRefusal::reason(const QKeySequence& key, const QList<Taken>& taken)
{
    if (key.isEmpty())
        return QString();
    const QString name = key.toString(QKeySequence::NativeText);
    if (key == quitKey())
        return tr("%1 quits the program, so it cannot be a hotkey.").arg(name);
    for (const Taken& other : taken) {
        // The key is not empty by this point, so a taken entry whose key is empty never matches.
        if (other.key != key)
            continue;
        return other.cabinet ? tr("%1 already shows the cabinet “%2”.").arg(name, other.owner)
                             : tr("%1 is already the hotkey of “%2”.").arg(name, other.owner);
    }
    return QString();
}

QList<HotkeyRefusal::Taken> HotkeyRefusal::commands(const QKeySequence& showAll, const QKeySequence& hideAll,
                                                    const QKeySequence& quickSearch)
{
    return {{showAll, tr("Show All Cabinets"), false},
            {hideAll, tr("Hide All Cabinets"), false},
            {quickSearch, tr("Quick Search"), false}};
}

QList<HotkeyRefusal::Taken> HotkeyRefusal::cabinets(const VorendaShelf* except)
{
    QList<Taken> taken;
    const CabinetLink* link = CabinetLink::installed();
    if (!link)
        return taken;
    for (const VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        // The cabinet being edited is skipped so that its own stored key does not refuse itself;
        // null shelves are skipped too.
        if (shelf && shelf != except)
            taken.append({link->showHotkey(shelf), link->shownName(shelf), true});
    }
    return taken;
}
