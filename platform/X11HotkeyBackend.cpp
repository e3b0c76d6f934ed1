/*
 * Provides global hotkeys by passively grabbing each hotkey's keycodes on the root window of Qt's
 * own X connection, once for each Caps Lock and Num Lock state, and matching the presses in a
 * native event filter. registerHotkey() turns a QKeySequence into keycodes and an X modifier mask
 * through grabFor(), replaces any grab under the same id and stores it in grabs.
 * unregisterHotkey() and the destructor release the grabs. ensureConnection() must succeed before
 * any grab, and it installs the filter once. isHeldElsewhere() tests a key with a trial grab, and
 * nativeEventFilter() turns a matching root key press into a queued activated(id).
 */
#include "X11HotkeyBackend.h"

#include "X11Keysyms.h"
#include "X11ModifierMasks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QX11Info>

#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace {

// Modifier bits that tell hotkeys apart; the lock bits are masked out.
constexpr quint16 anyModifier = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2
                                | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

// Shift and Control have fixed X bits, while Alt and Meta take whatever bits the keyboard's masks
// give them. Keypad and group-switch modifiers are dropped.
quint16 xModifiers(Qt::KeyboardModifiers modifiers, const X11ModifierMasks& masks)
{
    quint16 result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        result |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        result |= masks.alt;
    if (modifiers & Qt::MetaModifier)
        result |= masks.super;
    return result;
}

// Collects every keycode that produces keysym in the current layout, without duplicates. The xcb
// array ends at XCB_NO_SYMBOL and is freed here.
QVector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    QVector<xcb_keycode_t> result;
    xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(symbols, keysym);
    if (!keycodes)
        return result;
    for (xcb_keycode_t* keycode = keycodes; *keycode != XCB_NO_SYMBOL; ++keycode) {
        if (!result.contains(*keycode))
            result.append(*keycode);
    }
    std::free(keycodes);
    return result;
}

} // namespace

X11HotkeyBackend::X11HotkeyBackend() = default;

X11HotkeyBackend::~X11HotkeyBackend()
{
    // Grabs made on Qt's shared connection would outlive this object, so each one is released and
    // flushed here.
    if (connection && !grabs.isEmpty()) {
        for (const Grab& grab : qAsConst(grabs))
            ungrabAll(grab);
        xcb_flush(connection);
    }
    // QAbstractNativeEventFilter's destructor takes the filter off the dispatcher.
}

bool X11HotkeyBackend::servesHotkeys() const
{
    return QX11Info::isPlatformX11();
}

bool X11HotkeyBackend::ensureConnection()
{
    // Borrows Qt's connection and root window the first time it is called; the connection is never
    // disconnected here.
    if (connection)
        return true;
    if (!QX11Info::isPlatformX11()) {
        error = QStringLiteral("global hotkeys need an X11 session (platform \"%1\")")
                    .arg(QGuiApplication::platformName());
        return false;
    }
    connection = QX11Info::connection();
    root = QX11Info::appRootWindow();
    if (!connection || !root) {
        // Set back to null so that a later call tries again.
        connection = nullptr;
        error = QStringLiteral("no connection to the X server");
        return false;
    }
    if (!filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        filterInstalled = true;
    }
    return true;
}

QVector<quint16> X11HotkeyBackend::lockCombinations() const
{
    // Four variants: neither lock, Caps Lock, Num Lock and both, so a hotkey fires whatever the
    // lock state. Before any grabFor(), numLockMask is 0, and the list holds 0 and LOCK twice
    // each.
    return {0, XCB_MOD_MASK_LOCK, numLockMask, quint16(XCB_MOD_MASK_LOCK | numLockMask)};
}

X11HotkeyBackend::Grab X11HotkeyBackend::grabFor(const QKeySequence& sequence, QString* reason)
{
    Grab grab;
    // Only the first key of a multi-key sequence is used. For example, Ctrl+Alt+K splits into
    // Qt::Key_K and Control|Alt.
    const int combined = sequence[0];
    const int key = combined & ~int(Qt::KeyboardModifierMask);
    const quint32 keysym = keysymForQtKey(key);
    if (keysym == 0) {
        *reason = QStringLiteral("no X key for \"%1\"").arg(sequence.toString(QKeySequence::PortableText));
        return grab;
    }
    // The symbol table is built on each call, so layout changes since the last registration are
    // seen.
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    const X11ModifierMasks masks = X11ModifierMasks::query(connection, symbols);
    grab.keycodes = keycodesOf(symbols, keysym);
    grab.modifiers = xModifiers(Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)), masks);
    xcb_key_symbols_free(symbols);
    // Refreshed as a side effect, and read by lockCombinations() and nativeEventFilter().
    numLockMask = masks.numLock;
    if (grab.keycodes.isEmpty())
        *reason = QStringLiteral("the keyboard layout has no key for \"%1\"")
                      .arg(sequence.toString(QKeySequence::PortableText));
    return grab;
}

bool X11HotkeyBackend::registerHotkey(int id, const QKeySequence& sequence)
{
    // Cleared first, so errorString() describes only this call.
    error.clear();
    if (sequence.isEmpty()) {
        error = QStringLiteral("empty key sequence");
        return false;
    }
    if (!ensureConnection())
        return false;
    const Grab grab = grabFor(sequence, &error);
    if (grab.keycodes.isEmpty())
        return false;
    // The old grab under this id is released only once the new sequence has resolved, so an
    // unknown key leaves the old hotkey in place.
    unregisterHotkey(id);
    if (!grabAll(grab)) {
        // A partly made grab is undone in full, so no lock variant stays held.
        ungrabAll(grab);
        xcb_flush(connection);
        return false;
    }
    grabs.insert(id, grab);
    return true;
}

bool X11HotkeyBackend::isHeldElsewhere(const QKeySequence& sequence)
{
    // True only when the server refuses a trial grab with BadAccess. Other errors, and a sequence
    // with no key, give false.
    if (sequence.isEmpty() || !QX11Info::isPlatformX11())
        return false;
    // What a registration was refused for stays to be told.
    const QString lastError = error;
    const bool connected = ensureConnection();
    // ensureConnection() may write error, so the earlier reason is put back.
    error = lastError;
    if (!connected)
        return false;
    QString reason;
    const Grab grab = grabFor(sequence, &reason);
    // A key of our own hotkeys is ours: a grab and release here would let go of it.
    for (const Grab& own : qAsConst(grabs)) {
        if (own.modifiers != grab.modifiers)
            continue;
        for (xcb_keycode_t keycode : grab.keycodes) {
            if (own.keycodes.contains(keycode))
                return false;
        }
    }
    // The server refuses a grab of the key where another client holds it; one it grants
    // is let go at once.
    QVector<xcb_void_cookie_t> cookies;
    // The trial uses the plain modifiers only, without the lock variants.
    for (xcb_keycode_t keycode : grab.keycodes)
        cookies.append(xcb_grab_key_checked(connection, 1, root, grab.modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC));
    bool held = false;
    // Cookies and keycodes share indexes, so a granted cookie finds the key to release.
    for (int index = 0; index < cookies.size(); ++index) {
        if (xcb_generic_error_t* failure = xcb_request_check(connection, cookies.at(index))) {
            // The loop goes on after a refusal, so every granted trial grab is still released.
            held = held || failure->error_code == XCB_ACCESS;
            std::free(failure);
        } else {
            xcb_ungrab_key(connection, grab.keycodes.at(index), root, grab.modifiers);
        }
    }
    xcb_flush(connection);
    return held;
}

bool X11HotkeyBackend::grabAll(const Grab& grab)
{
    // All checked requests are sent first and checked afterwards, so the replies are awaited
    // together. For example, 2 keycodes give 8 requests.
    QVector<xcb_void_cookie_t> cookies;
    const QVector<quint16> locks = lockCombinations();
    for (xcb_keycode_t keycode : grab.keycodes) {
        for (quint16 lock : locks)
            cookies.append(xcb_grab_key_checked(connection, 1, root, grab.modifiers | lock, keycode,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool ok = true;
    for (const xcb_void_cookie_t& cookie : qAsConst(cookies)) {
        if (xcb_generic_error_t* failure = xcb_request_check(connection, cookie)) {
            // Only the first failure is reported in error, but every failure is freed.
            if (ok) {
                error = failure->error_code == XCB_ACCESS
                            ? QStringLiteral("another program holds the key combination")
                            : QStringLiteral("the X server refused the grab (error %1)").arg(failure->error_code);
            }
            ok = false;
            std::free(failure);
        }
    }
    return ok;
}

void X11HotkeyBackend::ungrabAll(const Grab& grab)
{
    // Ungrabbing a combination this client does not hold changes nothing.
    const QVector<quint16> locks = lockCombinations();
    for (xcb_keycode_t keycode : grab.keycodes) {
        for (quint16 lock : locks)
            xcb_ungrab_key(connection, keycode, root, grab.modifiers | lock);
    }
}

void X11HotkeyBackend::unregisterHotkey(int id)
{
    const auto found = grabs.constFind(id);
    // An unknown id, or no connection yet, leaves nothing to release.
    if (found == grabs.constEnd() || !connection)
        return;
    ungrabAll(found.value());
    xcb_flush(connection);
    grabs.erase(found);
}

bool X11HotkeyBackend::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(result)
    if (grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // Only presses delivered to the root window come from these passive grabs.
    if (press->event != root)
        return false;
    // Lock bits and Num Lock are stripped to match the grabbed mask. For example, Ctrl with Caps
    // Lock on gives CONTROL|LOCK, which becomes CONTROL.
    const quint16 modifiers = press->state & anyModifier & ~numLockMask;
    for (auto it = grabs.cbegin(); it != grabs.cend(); ++it) {
        if (it->modifiers != modifiers || !it->keycodes.contains(press->detail))
            continue;
        // The window manager gives the focus to a window that the program shows
        // in answer to the press only when its user time is that of the press.
        QX11Info::setAppUserTime(press->time);
        QX11Info::setAppTime(press->time);
        // Receivers run after the native event has been handled, never inside Qt's
        // event processing: they may open dialogs with their own event loops.
        const int id = it.key();
        QMetaObject::invokeMethod(
            this, [this, id] { emit activated(id); }, Qt::QueuedConnection);
        // Returning true consumes the press, so Qt does not deliver it as well.
        return true;
    }
    return false;
}
