/*
 * Scans the arguments up to "--" for the help and version flags, and prints the matching answer to
 * standard output.
 */
#include "ProgramInformation.h"

#include <cstdio>
#include <cstring>

ProgramInformation::ProgramInformation(const char* name, const char* usage, const char* summary)
    : name(name)
    , usage(usage)
    , summary(summary)
{
}

const char* ProgramInformation::version()
{
    return VORENDA_VERSION;
}

bool ProgramInformation::answered(int argc, char** argv) const
{
    bool help = false;
    bool showVersion = false;
    for (int i = 1; i < argc; ++i) {
        // Past "--" the arguments are the program's own data, never options.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        // Either flag may stand anywhere and repeat; when both appear, only the help is printed.
        help = help || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        showVersion = showVersion || std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0;
    }
    if (help) {
        std::printf("Usage: %s%s%s\n%s\n\nOptions:\n"
                    "  -h, --help     Show this help and exit.\n"
                    "  -v, --version  Show the version and exit.\n",
                    name, *usage ? " " : "", usage, summary);
    } else if (showVersion) {
        std::printf("%s %s\n", name, version());
    }
    // Flushed so that the answer is out before the caller ends the program.
    std::fflush(stdout);
    return help || showVersion;
}
