/*
 * Asks the X11 CLIPBOARD owner for its TARGETS list, and if wanted its text/x-moz-url bytes, over
 * a separate xcb connection, so the windows keep working while the owner answers. ask() opens the
 * connection, creates a 1x1 input-only window and sends ConvertSelection. A QSocketNotifier then
 * runs readEvents(), which waits for the SelectionNotify aimed at that window, reads the property
 * and may send a second request that readBrowserLinks() handles. finish() resets the flags, stops
 * the deadline, drops the notifier and the connection, and emits finished() once per round of
 * asking; the single-shot deadline ends a round that got no answer.
 */
#include "X11ClipboardTargets.h"

#include "X11Atoms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QX11Info>

#include <cstdlib>

namespace {

constexpr quint32 MaxTargets = 1024;
// More links than a paste keeps (see ShelfPaste) are never read whole.
constexpr quint32 MaxLinkBytes = 8 * 1024 * 1024;
// Only this target's bytes are fetched after the list, and only when the owner listed it.
const char* const BrowserLinks = "text/x-moz-url";
// The property the answer is asked into; a name of our own, which no other request uses.
const char* const AnswerProperty = "_VORENDA_CLIPBOARD_TARGETS";

} // namespace

// Other X clients can only be asked on X11. While this process owns the clipboard, no other
// client's list exists to read.
bool X11ClipboardTargets::hasOwnerToAsk()
{
    return QX11Info::isPlatformX11() && !QGuiApplication::clipboard()->ownsClipboard();
}

X11ClipboardTargets::X11ClipboardTargets(QObject* parent)
    : QObject(parent)
{
    // Single-shot, and stopped by finish(), so the lambda only runs for a round that got no full
    // answer in time.
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] {
        // The answer may wait unread in the connection's queue.
        readEvents();
        // An owner that listed its targets answered; its links may stay out.
        if (asking)
            finish(askingLinks ? Listed : Silent, askingLinks ? listed : QStringList());
    });
}

X11ClipboardTargets::~X11ClipboardTargets() = default;

void X11ClipboardTargets::ask(int timeoutMs, bool withBrowserLinks)
{
    // A second ask() while one is pending is ignored, along with its arguments.
    if (asking)
        return;
    // Set before the early exits, because finish() does nothing unless asking is set.
    asking = true;
    wantsLinks = withBrowserLinks;
    // With no owner, a later turn of the event loop emits Listed with an empty list.
    if (!hasOwnerToAsk()) {
        finishLater(Listed);
        return;
    }
    // Failures show through xcb_connection_has_error(), which is checked next.
    connection.reset(xcb_connect(nullptr, nullptr));
    xcb_connection_t* x = connection.get();
    const xcb_screen_t* screen =
        xcb_connection_has_error(x) ? nullptr : xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (!screen) {
        finishLater(Unknown);
        return;
    }
    // The requestor window receives both the answer property and the SelectionNotify. It is not
    // mapped here.
    window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    // XCB_CURRENT_TIME means no server timestamp has to be fetched first.
    xcb_convert_selection(x, window, X11Atoms::intern(x, "CLIPBOARD"), X11Atoms::intern(x, "TARGETS"),
                          X11Atoms::intern(x, AnswerProperty), XCB_CURRENT_TIME);
    xcb_flush(x);
    // The notifier wakes readEvents() whenever the private socket has data, so replies arrive
    // through Qt's event loop.
    notifier = new QSocketNotifier(xcb_get_file_descriptor(x), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &X11ClipboardTargets::readEvents);
    deadline.start(timeoutMs);
    // The interning round trips may have queued the answer already.
    QMetaObject::invokeMethod(this, &X11ClipboardTargets::readEvents, Qt::QueuedConnection);
}

void X11ClipboardTargets::readEvents()
{
    xcb_connection_t* x = connection.get();
    if (!asking || !x)
        return;
    // A broken connection, for example a lost server, ends the round with Unknown.
    if (xcb_connection_has_error(x)) {
        finish(Unknown);
        return;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
        // Masking 0x80 clears the bit X sets on events sent by another client, and the owner sends
        // SelectionNotify that way.
        const bool found = (event->response_type & ~0x80) == XCB_SELECTION_NOTIFY
            && reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window;
        const xcb_atom_t answered = found ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property
                                          : xcb_atom_t(XCB_ATOM_NONE);
        // The fields are copied out first because the event is freed here.
        std::free(event);
        if (!found)
            continue;
        // While askingLinks is set, the next SelectionNotify answers the links request, even when
        // it is a refusal.
        if (askingLinks) {
            readBrowserLinks(answered);
            return;
        }
        // NONE means the owner refused the conversion.
        if (answered == XCB_ATOM_NONE) {
            finish(Unknown);
            return;
        }
        xcb_atom_t type = XCB_ATOM_NONE;
        const QVector<quint32> atoms = X11Atoms::property32(x, window, answered, XCB_ATOM_ANY, MaxTargets, true, &type);
        // An answer in parts carries a size where the list would be.
        if (atoms.isEmpty() || type == X11Atoms::intern(x, "INCR")) {
            finish(Unknown);
            return;
        }
        listed = X11Atoms::names(x, QVector<xcb_atom_t>(atoms.cbegin(), atoms.cend()));
        // When the links are wanted and offered, the round goes on, and finished() waits for the
        // second answer or the deadline.
        if (!askForBrowserLinks(listed))
            finish(Listed, listed);
        return;
    }
}

bool X11ClipboardTargets::askForBrowserLinks(const QStringList& offered)
{
    if (!wantsLinks || !offered.contains(QLatin1String(BrowserLinks)))
        return false;
    xcb_connection_t* x = connection.get();
    // Set before the request, so that readEvents() routes the next SelectionNotify to
    // readBrowserLinks().
    askingLinks = true;
    xcb_convert_selection(x, window, X11Atoms::intern(x, "CLIPBOARD"), X11Atoms::intern(x, BrowserLinks),
                          X11Atoms::intern(x, AnswerProperty), XCB_CURRENT_TIME);
    xcb_flush(x);
    return true;
}

void X11ClipboardTargets::readBrowserLinks(xcb_atom_t property)
{
    xcb_connection_t* x = connection.get();
    // A refusal, or an answer in parts, leaves the first link Qt hands over.
    if (property != XCB_ATOM_NONE) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(x, 1, window, property, XCB_ATOM_ANY, 0, MaxLinkBytes / 4);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr)) {
            // The bytes are kept only when they are 8-bit, not INCR, and complete (bytes_after 0).
            // Otherwise links is not set here.
            if (reply->format == 8 && reply->type != X11Atoms::intern(x, "INCR") && reply->bytes_after == 0)
                links = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                   xcb_get_property_value_length(reply));
            std::free(reply);
        }
    }
    finish(Listed, listed);
}

void X11ClipboardTargets::finish(Outcome outcome, const QStringList& offered)
{
    // Deadline, notifier and queued calls can all reach finish(); only the first one emits.
    if (!asking)
        return;
    asking = false;
    askingLinks = false;
    deadline.stop();
    // The answer may arrive inside the notifier's own signal.
    if (notifier) {
        // The notifier is only disabled and deleted later, because deleting it now would destroy
        // the sender while its signal is still running.
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }
    // After this, a queued readEvents() stops at its null check.
    connection.reset();
    // Emitted last, once all state is reset, so a slot may call ask() again.
    emit finished(outcome, offered);
}

void X11ClipboardTargets::finishLater(Outcome outcome)
{
    QMetaObject::invokeMethod(this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
}
