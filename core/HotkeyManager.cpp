/*
 * Keeps one HotkeyTrigger per distinct key sequence in `map`, each holding its receivers and the
 * id under which the backend registered it, or 0 when it is not registered. The backend's
 * activated(id) signal is routed to the trigger with that id. A counter of suspensions decides
 * when registrations are let go and taken back. Receivers are watched for destruction so that
 * their keys are released too.
 */
#include "HotkeyManager.h"

#include "GlobalHotkeyBackend.h"
#include "VorendaGlobal.h"

#include <QCoreApplication>

namespace {
HotkeyManager* hotkeyManager = nullptr;
}

HotkeyManager::HotkeyManager(QObject* parent)
    : QObject(parent)
{
}

HotkeyManager::~HotkeyManager()
{
    clear();
    // Only this instance clears the static pointer, so a later instance() builds a fresh manager.
    if (hotkeyManager == this)
        hotkeyManager = nullptr;
}

HotkeyManager* HotkeyManager::instance()
{
    if (!hotkeyManager)
        hotkeyManager = new HotkeyManager(QCoreApplication::instance());
    return hotkeyManager;
}

GlobalHotkeyBackend* HotkeyManager::platform()
{
    // The backend is created lazily, on the first registration or query, and connected once here,
    // so onActivated hears every activation.
    if (!backend) {
        backend = GlobalHotkeyBackend::create();
        QObject::connect(backend.get(), &GlobalHotkeyBackend::activated, this, &HotkeyManager::onActivated);
    }
    return backend.get();
}

void HotkeyManager::setBackend(std::unique_ptr<GlobalHotkeyBackend> replacement)
{
    HotkeyManager* self = instance();
    // clear() unregisters through the old backend before it is replaced; bindings made later
    // register with the new one.
    clear();
    self->backend = std::move(replacement);
    if (self->backend)
        QObject::connect(self->backend.get(), &GlobalHotkeyBackend::activated, self, &HotkeyManager::onActivated);
}

bool HotkeyManager::registerTrigger(HotkeyTrigger* trigger)
{
    GlobalHotkeyBackend* service = platform();
    // nextId advances only on success, so a refused attempt leaves the same id for the next one,
    // and ids stay unique.
    if (service->registerHotkey(nextId, trigger->sequence())) {
        // While suspended, the id is still assigned and kept, so the last resume() registers it
        // again.
        if (suspensions > 0)
            service->unregisterHotkey(nextId);
        trigger->setId(nextId++);
        return true;
    }
    VorendaGlobal::addToLog(QStringLiteral("HotkeyManager: Could not register the hotkey \"%1\": %2")
                                .arg(trigger->sequence().toString(QKeySequence::PortableText),
                                     service->errorString()));
    // A backend that serves no hotkeys refuses every key; that is logged but not signalled.
    if (service->servesHotkeys())
        emit registrationRefused(trigger->sequence());
    return false;
}

bool HotkeyManager::connect(const QKeySequence& sequence, QObject* receiver, const char* member)
{
    if (sequence.isEmpty() || !receiver || !member)
        return false;
    HotkeyManager* self = instance();
    HotkeyTrigger* trigger = self->map.value(sequence);
    if (!trigger) {
        trigger = new HotkeyTrigger(sequence);
        self->map.insert(sequence, trigger);
    }
    // addReceiver's true means a new receiver was added; watch() then ties its destruction to
    // releasing its keys.
    if (trigger->addReceiver(receiver, member))
        self->watch(receiver);
    // For a new trigger this is empty when the member named nothing; an existing trigger keeps its
    // other receivers.
    if (!trigger->hasReceivers()) {
        // The member string named nothing to connect to.
        self->removeTrigger(sequence);
        return false;
    }
    // Already registered counts as success; a trigger left at id 0 by an earlier refusal is tried
    // again here.
    return trigger->id() != 0 || self->registerTrigger(trigger);
}

void HotkeyManager::disconnect(const QKeySequence& sequence, QObject* receiver, const char* member)
{
    // Unlike connect, this never creates the manager: with none, nothing is bound.
    if (sequence.isEmpty() || !hotkeyManager)
        return;
    HotkeyTrigger* trigger = hotkeyManager->map.value(sequence);
    if (!trigger)
        return;
    trigger->removeReceiver(receiver, member);
    if (!trigger->hasReceivers())
        hotkeyManager->removeTrigger(sequence);
}

void HotkeyManager::clear()
{
    if (!hotkeyManager)
        return;
    // A copy of the keys, because removeTrigger takes entries out of the map.
    const QList<QKeySequence> sequences = hotkeyManager->map.keys();
    for (const QKeySequence& sequence : sequences)
        hotkeyManager->removeTrigger(sequence);
}

void HotkeyManager::suspend()
{
    HotkeyManager* self = instance();
    // The counter grows even without a backend, so each resume() still balances it; with no
    // backend, nothing is registered yet.
    if (self->suspensions++ > 0 || !self->backend)
        return;
    for (const HotkeyTrigger* trigger : qAsConst(self->map)) {
        if (trigger->id() != 0)
            self->backend->unregisterHotkey(trigger->id());
    }
}

void HotkeyManager::resume()
{
    HotkeyManager* self = instance();
    // A resume() without a matching suspend() leaves the count at 0 and does nothing.
    if (self->suspensions == 0 || --self->suspensions > 0 || !self->backend)
        return;
    QList<QKeySequence> refused;
    for (HotkeyTrigger* trigger : qAsConst(self->map)) {
        if (trigger->id() == 0 || self->backend->registerHotkey(trigger->id(), trigger->sequence()))
            continue;
        // Another program took the key meanwhile; a later connect tries again.
        VorendaGlobal::addToLog(QStringLiteral("HotkeyManager: Could not register the hotkey \"%1\" again: %2")
                                    .arg(trigger->sequence().toString(QKeySequence::PortableText),
                                         self->backend->errorString()));
        // Id 0 marks the key as refused, so isRefused() answers true and connect() retries it.
        trigger->setId(0);
        refused << trigger->sequence();
    }
    // Told like any key refused, once the map is walked: a receiver may rebind keys.
    if (self->backend->servesHotkeys()) {
        for (const QKeySequence& sequence : qAsConst(refused))
            emit self->registrationRefused(sequence);
    }
}

bool HotkeyManager::isSuspended()
{
    return hotkeyManager && hotkeyManager->suspensions > 0;
}

bool HotkeyManager::isBound(const QKeySequence& sequence)
{
    return hotkeyManager && hotkeyManager->map.contains(sequence);
}

bool HotkeyManager::isRefused(const QKeySequence& sequence)
{
    return isBound(sequence) && hotkeyId(sequence) == 0;
}

bool HotkeyManager::isHeldElsewhere(const QKeySequence& sequence)
{
    // May create the backend, just to ask it.
    GlobalHotkeyBackend* service = instance()->platform();
    if (!service->servesHotkeys())
        return false;
    // For a key we bind, only a refused registration means someone else holds it; the backend
    // would otherwise report our own grab.
    return isBound(sequence) ? isRefused(sequence) : service->isHeldElsewhere(sequence);
}

int HotkeyManager::hotkeyId(const QKeySequence& sequence)
{
    const HotkeyTrigger* trigger = hotkeyManager ? hotkeyManager->map.value(sequence) : nullptr;
    return trigger ? trigger->id() : 0;
}

void HotkeyManager::removeTrigger(const QKeySequence& sequence)
{
    HotkeyTrigger* trigger = map.take(sequence);
    if (!trigger)
        return;
    if (trigger->id() != 0 && backend)
        backend->unregisterHotkey(trigger->id());
    delete trigger;
}

void HotkeyManager::onActivated(int id)
{
    // Ids start at 1, so 0 names no registration.
    if (id == 0)
        return;
    // A copy: a receiver may rebind hotkeys while it runs.
    const QList<HotkeyTrigger*> triggers = map.values();
    for (HotkeyTrigger* trigger : triggers) {
        if (trigger->id() == id) {
            trigger->activate();
            return;
        }
    }
}

void HotkeyManager::watch(QObject* receiver)
{
    // UniqueConnection: a receiver bound to several keys is watched once.
    QObject::connect(receiver, &QObject::destroyed, this, &HotkeyManager::onReceiverDestroyed, Qt::UniqueConnection);
}

void HotkeyManager::onReceiverDestroyed(QObject* receiver)
{
    // Qt drops the dead connections itself; without this the grab would stay.
    const QList<QKeySequence> sequences = map.keys();
    for (const QKeySequence& sequence : sequences) {
        HotkeyTrigger* trigger = map.value(sequence);
        // Each trigger forgets the receiver; triggers left empty are unregistered and deleted.
        trigger->forgetReceiver(receiver);
        if (!trigger->hasReceivers())
            removeTrigger(sequence);
    }
}
