// Starts the program: the main window on this operating system's services.

#include "platform/linux/LinuxServices.h"
#include "platform/toolkit/QtTranslations.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("infosistema"));
    // The colour dialog and the text fields' menus in the user's language.
    toolkit::InstallQtTranslations(application, QLocale());

    platform::LinuxServices services;
    frmMain window(services);
    window.Show();
    return QApplication::exec();
}
