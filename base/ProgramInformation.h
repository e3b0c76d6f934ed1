#pragma once

// What a program says of itself on its command line. --help (-h) and --version (-v) are
// answered from the bare arguments, before any application object exists: a GUI
// application would need a display just to print a line, and would start the program.
class ProgramInformation
{
public:
    // `name` as typed on the command line, `usage` what follows the name in the usage
    // line (may be empty), `summary` one or more lines on what the program is for.
    ProgramInformation(const char* name, const char* usage, const char* summary);

    // True when the arguments ask for help or the version: the answer is then on
    // standard output and the program should end with exit code 0. Every other
    // argument is left to the program (Qt's own options among them).
    bool answered(int argc, char** argv) const;

    // The version every program of the project carries.
    static const char* version();

private:
    const char* name;
    const char* usage;
    const char* summary;
};
