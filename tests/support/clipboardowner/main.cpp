// clipboard-owner [--refuse-targets-into PROPERTY | --silent] TARGET FILE [TARGET FILE...]:
// owns the CLIPBOARD selection of $DISPLAY and offers exactly the given targets, each with
// the bytes of its file, as another program would; with the first option it refuses the
// list of targets to a requestor that asks for it into PROPERTY, as a busy or odd owner
// gives none; with --silent it answers no request at all, as a hung program, and writes
// "asked TARGET into PROPERTY" for each; Qt as an owner adds targets of its own ("text/x-moz-url" beside every URL list),
// so it cannot stand for a browser. Writes "owning" once it owns the selection, then
// "served TARGET" for each target whose bytes it gave, and serves requests until another
// client takes the selection or it is killed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Target
{
    xcb_atom_t atom;
    std::string bytes;
};

xcb_atom_t intern(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Answers one request: the list of targets, or the bytes of one, or a refusal.
void answer(xcb_connection_t* connection, const xcb_selection_request_event_t& request, xcb_atom_t targetsAtom,
            const std::vector<Target>& targets, const std::vector<std::string>& names, xcb_atom_t refusedProperty)
{
    const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
    bool served = false;
    if (request.target == targetsAtom && property != refusedProperty) {
        std::vector<xcb_atom_t> atoms{targetsAtom};
        for (const Target& target : targets)
            atoms.push_back(target.atom);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.data());
        served = true;
    }
    for (size_t i = 0; i < targets.size() && !served; ++i) {
        if (request.target == targets[i].atom) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, targets[i].atom, 8,
                                uint32_t(targets[i].bytes.size()), targets[i].bytes.data());
            served = true;
            std::printf("served %s\n", names[i].c_str());
            std::fflush(stdout);
        }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = served ? property : xcb_atom_t(XCB_ATOM_NONE);
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

// Writes what a request asks for, by the atoms' names, and leaves it unanswered.
void tellAsked(xcb_connection_t* connection, const xcb_selection_request_event_t& request)
{
    const auto name = [connection](xcb_atom_t atom) {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
        std::string text = reply ? std::string(xcb_get_atom_name_name(reply),
                                               size_t(xcb_get_atom_name_name_length(reply)))
                                 : std::string("?");
        std::free(reply);
        return text;
    };
    std::printf("asked %s into %s\n", name(request.target).c_str(), name(request.property).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const bool refusing = argc > 1 && std::strcmp(argv[1], "--refuse-targets-into") == 0;
    const bool silent = argc > 1 && std::strcmp(argv[1], "--silent") == 0;
    const int first = refusing ? 3 : silent ? 2 : 1;
    if (argc < first + 2 || (argc - first) % 2 != 0) {
        std::fprintf(stderr, "usage: clipboard-owner [--refuse-targets-into PROPERTY | --silent] TARGET FILE "
                             "[TARGET FILE...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "clipboard-owner: no X server\n");
        return 1;
    }
    const xcb_atom_t refusedProperty = refusing ? intern(connection, argv[2]) : xcb_atom_t(XCB_ATOM_NONE);
    std::vector<Target> targets;
    std::vector<std::string> names;
    for (int i = first; i + 1 < argc; i += 2) {
        std::ifstream file(argv[i + 1], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "clipboard-owner: cannot read %s\n", argv[i + 1]);
            return 1;
        }
        names.push_back(argv[i]);
        targets.push_back({intern(connection, argv[i]),
                           std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = intern(connection, "CLIPBOARD");
    const xcb_atom_t targetsAtom = intern(connection, "TARGETS");
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool owning = owner && owner->owner == window;
    std::free(owner);
    if (!owning) {
        std::fprintf(stderr, "clipboard-owner: the selection was not given\n");
        return 1;
    }
    std::printf("owning\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = event->response_type & ~0x80;
        if (type == XCB_SELECTION_REQUEST && silent)
            tellAsked(connection, *reinterpret_cast<xcb_selection_request_event_t*>(event));
        else if (type == XCB_SELECTION_REQUEST)
            answer(connection, *reinterpret_cast<xcb_selection_request_event_t*>(event), targetsAtom, targets, names,
                   refusedProperty);
        std::free(event);
        if (type == XCB_SELECTION_CLEAR)
            break;
    }
    xcb_disconnect(connection);
    return 0;
}
