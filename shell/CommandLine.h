#pragma once
// The program's command line: --help and --version, in Portuguese, and a
// refusal of anything else. Qt's own options (-platform, -style, -display ...)
// are let through for QApplication to take. It is read before Qt starts, so
// none of its answers needs a display.

#include <QString>
#include <QStringList>

namespace CommandLine {

enum class Request { OpenWindow, ShowHelp, ShowVersion, Refuse };

struct Outcome {
    Request request = Request::OpenWindow;
    QString text; // the help, the version line or the one-line error
};

// Reads the arguments, the program's path first.
Outcome Interpret(const QStringList& arguments);

// The arguments as main() receives them, before Qt has seen them.
QStringList FromMain(int argc, char* argv[]);

// Prints what the outcome asks for (help and version to standard output, the
// error to standard error) and returns the exit status: 0, or 2 for a refusal.
int Answer(const Outcome& outcome);

} // namespace CommandLine
