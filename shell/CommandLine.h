#pragma once
// The program's command line: --help and --version, in Portuguese, and a
// refusal of anything else but paths. Qt's own options (-platform, -style,
// -display ...) are let through for QApplication to take. It is read before
// Qt starts, so none of its answers needs a display.

#include <QString>
#include <QStringList>

namespace CommandLine {

enum class Request { OpenWindow, ShowHelp, ShowVersion, Refuse };

struct Outcome {
    Request request = Request::OpenWindow;
    QString text; // the help, the version line or the one-line error
};

// Reads the arguments, the program's path first. Arguments that name files
// or folders are let through: the program opens its window and reads none.
Outcome Interpret(const QStringList& arguments);

} // namespace CommandLine
