// Starts the program: the main window on this operating system's services.

#include "platform/linux/LinuxServices.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("infosistema"));

    platform::LinuxServices services;
    frmMain window(services);
    window.Show();
    return QApplication::exec();
}
