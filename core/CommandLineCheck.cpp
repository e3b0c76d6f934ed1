#include "CommandLineCheck.h"

#include <cstdio>
#include <cstring>

namespace {

// Qt's options that take the next argument as their value.
constexpr const char* optionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                            "qwindowicon", "icon", "session", "style", "stylesheet",
                                            "display", "name"};
// Qt's options that stand alone, and the program's own.
constexpr const char* flags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb",
                                 "help", "version", "h", "v"};
// Qt's options written with their value after '='.
constexpr const char* joinedOptions[] = {"style=", "stylesheet=", "qmljsdebugger="};

bool listed(const char* name, const char* const* begin, const char* const* end)
{
    for (auto it = begin; it != end; ++it) {
        if (std::strcmp(name, *it) == 0)
            return true;
    }
    return false;
}

bool joined(const char* name)
{
    for (const char* prefix : joinedOptions) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

QByteArray CommandLineCheck::unknownOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            break;
        // A lone dash and plain words are no options.
        if (argument[0] != '-' || argument[1] == '\0')
            continue;
        // Qt reads "--style" as "-style".
        const char* name = argument + (argument[1] == '-' ? 2 : 1);
        if (listed(name, std::begin(optionsWithValue), std::end(optionsWithValue))) {
            ++i;
            continue;
        }
        if (!listed(name, std::begin(flags), std::end(flags)) && !joined(name))
            return QByteArray(argument);
    }
    return QByteArray();
}

int CommandLineCheck::refuse(const char* program, const QByteArray& option)
{
    std::fprintf(stderr, "%s: unknown option '%s'\nTry '%s --help' for more information.\n", program,
                 option.constData(), program);
    std::fflush(stderr);
    return 2;
}
