// Starts the program: the main window on this operating system's services.

#include "platform/NativeServices.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("infosistema"));

    const std::unique_ptr<platform::SystemServices> services = platform::CreateNativeServices();
    frmMain window(*services);
    window.Show();
    return QApplication::exec();
}
