// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program: the main window on this operating system's services.

#include "platform/CommandLineIO.h"
#include "platform/NativeServices.h"
#include "shell/ApplicationInfo.h"
#include "shell/CommandLine.h"
#include "shell/QtTranslations.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Read before the GUI starts: the help, the version and a refusal need no display.
    const CommandLine::Outcome outcome =
        CommandLine::Interpret(platform::ProgramArguments(argc, argv), platform::HelpOnThisSystem());
    if (outcome.request != CommandLine::Request::OpenWindow) {
        // Help and version as output, the error as an error; 2 for a refusal.
        const bool refused = outcome.request == CommandLine::Request::Refuse;
        platform::WriteAnswer(outcome.answer, refused ? platform::AnswerStream::Error : platform::AnswerStream::Output,
                              ApplicationInfo::Name());
        return refused ? 2 : 0;
    }

    // Before the toolkit, so that what the services prepare in the
    // background overlaps with its start.
    const std::unique_ptr<platform::SystemServices> services = platform::CreateNativeServices();
    QApplication application(argc, argv); // takes Qt's own options out of the arguments
    QApplication::setApplicationName(ApplicationInfo::Name());
    QApplication::setApplicationVersion(ApplicationInfo::Version());
    // Lets the desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(ApplicationInfo::Id());
    QtTranslations::Install(application); // without the catalogue, Qt's few texts stay in English

    frmMain window(*services);
    window.Show();
    return QApplication::exec();
}
