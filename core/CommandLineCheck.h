#pragma once

#include <QByteArray>

// The options a start of the program takes: its own (--help and --version, answered
// before) and those of Qt's that the application object reads (-platform, -style,
// -session ...), with one dash or two. Anything else that looks like an option is refused
// before a display is opened, so a mistyped option neither starts the program nor needs
// a display to be told.
namespace CommandLineCheck {

// The first argument that is no option the program or Qt takes; empty when all are.
// Nothing past "--" is an option.
QByteArray unknownOption(int argc, char** argv);

// Says on standard error that `option` is unknown and how to see the help, naming
// `program`; returns the exit code for a wrong command line, 2.
int refuse(const char* program, const QByteArray& option);

} // namespace CommandLineCheck
