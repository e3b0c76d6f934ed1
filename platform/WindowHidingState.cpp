#include "WindowHidingState.h"

#include "X11Atoms.h"

#include <QGuiApplication>
#include <QHash>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// WM_STATE's value for a window shown as an icon (ICCCM 4.1.3.1).
constexpr quint32 iconicState = 3;
constexpr quint32 allDesktops = 0xFFFFFFFF;
// The most windows read from the window manager's stacking list.
constexpr quint32 mostWindows = 4096;

struct Atoms
{
    xcb_atom_t wmState, netWmState, hidden, wmDesktop, showingDesktop, supportingCheck, currentDesktop, stacking, sticky;
};

// Asked of the server once: atoms do not change while it runs.
const Atoms& atoms(xcb_connection_t* connection)
{
    static const Atoms known = [connection] {
        const char* names[] = {"WM_STATE",          "_NET_WM_STATE",        "_NET_WM_STATE_HIDDEN",
                               "_NET_WM_DESKTOP",   "_NET_SHOWING_DESKTOP", "_NET_SUPPORTING_WM_CHECK",
                               "_NET_CURRENT_DESKTOP", "_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_STICKY"};
        constexpr int count = int(sizeof names / sizeof names[0]);
        xcb_intern_atom_cookie_t cookies[count];
        for (int i = 0; i < count; ++i)
            cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
        xcb_atom_t values[count];
        for (int i = 0; i < count; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            values[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        return Atoms{values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8]};
    }();
    return known;
}

template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template<typename Reply>
ReplyPointer<Reply> take(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom,
                                      xcb_atom_t type, quint32 count)
{
    return xcb_get_property(connection, 0, window, atom, type, 0, count);
}

// A window's place on the root window, as asked for by a geometry and a translation.
struct PlaceQuestion
{
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t origin;
};

PlaceQuestion askPlace(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root)
{
    return {xcb_get_geometry(connection, window), xcb_translate_coordinates(connection, window, root, 0, 0)};
}

QRect place(xcb_connection_t* connection, const PlaceQuestion& question)
{
    const auto geometry = take(xcb_get_geometry_reply(connection, question.geometry, nullptr));
    const auto origin = take(xcb_translate_coordinates_reply(connection, question.origin, nullptr));
    if (!geometry || !origin)
        return QRect();
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// The monitors' areas in the X server's pixels.
QRegion monitors()
{
    QRegion region;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        region += QRect(logical.topLeft(), logical.size() * screen->devicePixelRatio());
    }
    return region;
}

int area(const QRegion& region)
{
    int sum = 0;
    for (const QRect& rect : region)
        sum += rect.width() * rect.height();
    return sum;
}

// The program's own top-level windows: they do not hide one another from the user, who
// reaches them all by the same ways.
QSet<xcb_window_t> ownWindows()
{
    QSet<xcb_window_t> own;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle())
            own.insert(xcb_window_t(window->winId()));
    }
    return own;
}

// The windows stacked above `id`, lowest first, with the window that stands for `id` among
// them: the window manager's list of its clients, else the root window's children, of
// which the one holding `id` stands for it.
QVector<xcb_window_t> windowsAbove(xcb_connection_t* connection, xcb_window_t root, xcb_window_t id,
                                   const QVector<quint32>& stacking)
{
    QVector<xcb_window_t> order(stacking.cbegin(), stacking.cend());
    xcb_window_t standsFor = id;
    if (order.isEmpty()) {
        const auto tree = take(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        order = QVector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
        // Framed by a window manager that keeps no list: the frame is the root's child.
        for (int depth = 0; depth < 8 && !order.contains(standsFor); ++depth) {
            const auto up = take(xcb_query_tree_reply(connection, xcb_query_tree(connection, standsFor), nullptr));
            if (!up || up->parent == root || up->parent == XCB_WINDOW_NONE)
                break;
            standsFor = up->parent;
        }
    }
    const int at = order.indexOf(standsFor);
    if (at < 0)
        return {};
    return order.mid(at + 1);
}

struct Cache
{
    QHash<xcb_window_t, WindowHidingState> states;
    bool forgetScheduled = false;
};

Cache& cache()
{
    static Cache kept;
    return kept;
}

WindowHidingState read(xcb_connection_t* connection, xcb_window_t id)
{
    const Atoms& atom = atoms(connection);
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    WindowHidingState state;

    // Everything that does not depend on another answer, asked at once.
    const auto wmState = askProperty(connection, id, atom.wmState, atom.wmState, 2);
    const auto netState = askProperty(connection, id, atom.netWmState, XCB_ATOM_ATOM, 64);
    const auto desktop = askProperty(connection, id, atom.wmDesktop, XCB_ATOM_CARDINAL, 1);
    const auto showing = askProperty(connection, root, atom.showingDesktop, XCB_ATOM_CARDINAL, 1);
    const auto check = askProperty(connection, root, atom.supportingCheck, XCB_ATOM_WINDOW, 1);
    const auto current = askProperty(connection, root, atom.currentDesktop, XCB_ATOM_CARDINAL, 1);
    const auto stacking = askProperty(connection, root, atom.stacking, XCB_ATOM_WINDOW, mostWindows);
    const PlaceQuestion ownPlace = askPlace(connection, id, root);
    const auto ownAttributes = xcb_get_window_attributes(connection, id);

    const QVector<quint32> netStates = X11Atoms::property32(connection, netState, XCB_ATOM_ATOM);
    state.minimized = X11Atoms::property32(connection, wmState, atom.wmState).value(0) == iconicState
                      || netStates.contains(atom.hidden);
    const QVector<quint32> desktopValue = X11Atoms::property32(connection, desktop, XCB_ATOM_CARDINAL);
    const bool showingFlag = X11Atoms::property32(connection, showing, XCB_ATOM_CARDINAL).value(0) != 0;
    const QVector<quint32> checkWindow = X11Atoms::property32(connection, check, XCB_ATOM_WINDOW);
    const QVector<quint32> currentDesktop = X11Atoms::property32(connection, current, XCB_ATOM_CARDINAL);
    const QVector<quint32> order = X11Atoms::property32(connection, stacking, XCB_ATOM_WINDOW);
    const QRect own = place(connection, ownPlace);
    const auto attributes = take(xcb_get_window_attributes_reply(connection, ownAttributes, nullptr));

    // The window manager runs while the window it names names itself too (EWMH).
    if (showingFlag && !checkWindow.isEmpty()) {
        const auto self = askProperty(connection, xcb_window_t(checkWindow.first()), atom.supportingCheck,
                                      XCB_ATOM_WINDOW, 1);
        state.desktopShown = X11Atoms::property32(connection, self, XCB_ATOM_WINDOW).value(0) == checkWindow.first();
    }
    // Sticky, a window manager may keep the number of the desktop it is shown on.
    state.onAllDesktops = desktopValue.value(0) == allDesktops || netStates.contains(atom.sticky);
    state.onOtherDesktop = !desktopValue.isEmpty() && !currentDesktop.isEmpty() && !state.onAllDesktops
                           && desktopValue.first() != currentDesktop.first();
    // The program mapped it, yet the window manager keeps it unmapped: on no desktop the user
    // is on, whatever the window says (a tiling one's other workspace, or one that took it
    // off a desktop it should be on every one of).
    state.unmappedByManager = attributes && attributes->map_state != XCB_MAP_STATE_VIEWABLE && !state.minimized;
    if (own.isValid())
        state.offScreens = !monitors().intersects(own);
    if (!own.isValid() || state.minimized || state.onOtherDesktop || state.unmappedByManager)
        return state;

    // The windows above it that the user sees: mapped, not minimized, on this desktop.
    const QSet<xcb_window_t> mine = ownWindows();
    QVector<xcb_window_t> above;
    for (const xcb_window_t window : windowsAbove(connection, root, id, order)) {
        if (!mine.contains(window))
            above.append(window);
    }
    struct Question
    {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t netState;
        xcb_get_property_cookie_t desktop;
        PlaceQuestion place;
    };
    QVector<Question> questions;
    questions.reserve(above.size());
    for (const xcb_window_t window : qAsConst(above))
        questions.append({xcb_get_window_attributes(connection, window),
                          askProperty(connection, window, atom.netWmState, XCB_ATOM_ATOM, 64),
                          askProperty(connection, window, atom.wmDesktop, XCB_ATOM_CARDINAL, 1),
                          askPlace(connection, window, root)});
    QRegion covering;
    for (const Question& question : qAsConst(questions)) {
        const auto attributes = take(xcb_get_window_attributes_reply(connection, question.attributes, nullptr));
        const bool hidden = X11Atoms::property32(connection, question.netState, XCB_ATOM_ATOM).contains(atom.hidden);
        const QVector<quint32> itsDesktop = X11Atoms::property32(connection, question.desktop, XCB_ATOM_CARDINAL);
        const QRect rect = place(connection, question.place);
        const bool elsewhere = !itsDesktop.isEmpty() && !currentDesktop.isEmpty() && itsDesktop.first() != allDesktops
                               && itsDesktop.first() != currentDesktop.first();
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !hidden && !elsewhere && rect.isValid())
            covering += rect.intersected(own);
    }
    state.covered = 2 * area(covering) >= own.width() * own.height();
    return state;
}

} // namespace

WindowHidingState WindowHidingState::of(const QWindow* window)
{
    if (!window || !window->handle() || !QX11Info::isPlatformX11())
        return WindowHidingState();
    const auto id = xcb_window_t(window->winId());
    Cache& kept = cache();
    const auto known = kept.states.constFind(id);
    if (known != kept.states.cend())
        return known.value();
    const WindowHidingState state = read(QX11Info::connection(), id);
    kept.states.insert(id, state);
    if (!kept.forgetScheduled) {
        kept.forgetScheduled = true;
        QTimer::singleShot(0, qApp, &WindowHidingState::forget);
    }
    return state;
}

void WindowHidingState::forget()
{
    cache().states.clear();
    cache().forgetScheduled = false;
}
