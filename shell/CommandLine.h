// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: --help and --version, in Portuguese, and a
// refusal of anything else but paths. The help names what works on this
// system; the version says, as GNU programs do, under which licence. Qt's own options (-platform, -style,
// -display ...) are let through for QApplication to take. It is read before
// Qt starts, so none of its answers needs a display.

#include "platform/CommandLineIO.h"

#include <QString>
#include <QStringList>

namespace CommandLine {

enum class Request { OpenWindow, ShowHelp, ShowVersion, Refuse };

struct Outcome {
    Request request = Request::OpenWindow;
    // The help, the version and its licence, or the one-line error.
    platform::Answer answer;
};

// Reads the arguments, the program's path first. Arguments that name files
// or folders are let through: the program opens its window and reads none.
// The help tells what system tells of the operating system.
Outcome Interpret(const QStringList& arguments, const platform::SystemHelp& system);

} // namespace CommandLine
