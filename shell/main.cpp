// Starts the program: the main window on this operating system's services.

#include "platform/linux/LinuxServices.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // First, so that what the services prepare in the background overlaps
    // with the start of the toolkit.
    platform::LinuxServices services;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("infosistema"));

    frmMain window(services);
    window.Show();
    return QApplication::exec();
}
