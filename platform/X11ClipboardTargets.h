#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

// The targets the owner of the CLIPBOARD selection offers, by their own names. Qt hands some
// over renamed (a browser's "text/x-moz-url" as "text/uri-list"), which hides who gave the
// data; the owner's own list tells a browser's link from a file manager's file.
//
// Asked on a connection of its own, whose answer comes through the event loop: the
// windows go on while the owner thinks. An owner that has not answered within the time
// given is silent; Qt would wait seconds for it too, so its data is better not read.
class X11ClipboardTargets : public QObject
{
    Q_OBJECT

public:
    enum Outcome {
        // The owner's list; empty where the platform is not X11 or when this program owns
        // the clipboard (its data is at hand).
        Listed,
        // Nobody owns the clipboard, or the owner refused or answered in parts.
        Unknown,
        // No answer in time.
        Silent,
    };

    // Whether there is an owner to ask: not where the platform is not X11, nor while this
    // program owns the clipboard.
    static bool hasOwnerToAsk();

    explicit X11ClipboardTargets(QObject* parent = nullptr);
    ~X11ClipboardTargets() override;

    // Asks once; finished() follows on a later turn of the event loop, within about
    // `timeoutMs` milliseconds. `withBrowserLinks` asks for browserLinks() too.
    void ask(int timeoutMs = 1000, bool withBrowserLinks = false);
    bool isAsking() const { return asking; }
    // A browser's own "text/x-moz-url" bytes, all its links with their titles, asked for
    // once the owner listed that target within the same time; empty otherwise. Qt hands
    // over the first link alone, as a URI list.
    QByteArray browserLinks() const { return links; }

signals:
    void finished(X11ClipboardTargets::Outcome outcome, const QStringList& offered);

private:
    struct ConnectionCloser
    {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };

    void readEvents();
    // Asks for the browser's links after its list of targets; false when not offered.
    bool askForBrowserLinks(const QStringList& offered);
    void readBrowserLinks(xcb_atom_t property);
    void finish(Outcome outcome, const QStringList& offered = {});
    // Queued, so that no caller sees the answer inside ask().
    void finishLater(Outcome outcome);

    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection;
    QSocketNotifier* notifier = nullptr;
    QTimer deadline;
    xcb_window_t window = XCB_WINDOW_NONE;
    bool asking = false;
    // The list is in; the browser's links are being asked for.
    bool askingLinks = false;
    bool wantsLinks = false;
    QStringList listed;
    QByteArray links;
};
