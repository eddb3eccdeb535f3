// Starts the program: the main window on this operating system's services.

#include "platform/linux/LinuxServices.h"
#include "shell/ApplicationInfo.h"
#include "shell/CommandLine.h"
#include "shell/QtTranslations.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // --help and --version answer before the GUI starts, so they need no display.
    const CommandLine::Outcome early = CommandLine::Interpret(CommandLine::FromMain(argc, argv));
    if (early.request == CommandLine::Request::ShowHelp || early.request == CommandLine::Request::ShowVersion)
        return CommandLine::Answer(early);

    QApplication application(argc, argv); // takes Qt's own options out of the arguments
    QApplication::setApplicationName(QStringLiteral("infosistema"));
    QApplication::setApplicationVersion(ApplicationInfo::Version());
    // Lets the desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(ApplicationInfo::Id());
    const CommandLine::Outcome outcome = CommandLine::Interpret(QApplication::arguments());
    if (outcome.request != CommandLine::Request::OpenWindow)
        return CommandLine::Answer(outcome);

    QtTranslations::Install(application); // without the catalogue, Qt's few texts stay in English
    platform::LinuxServices services;
    frmMain window(services);
    window.Show();
    return QApplication::exec();
}
