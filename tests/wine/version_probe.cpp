// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the Windows version as the backend's GetVersionExA reports it to a
// program that carries the program's manifest, major.minor.build, on a
// second line its product type (workstation, domain controller or server),
// and on a third the platform as the information tab names it.

#include "platform/NativeServices.h"
#include "platform/toolkit/Label.h"
#include "shell/frmMain.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const std::unique_ptr<platform::SystemServices> services = platform::CreateNativeServices();
    platform::OSVERSIONINFOEX info;
    info.dwOSVersionInfoSize = platform::OSVERSIONINFOEX_SIZE;
    if (!services->GetVersionExA(info))
        return 1;
    std::printf("%lu.%lu.%lu\n%d\n", static_cast<unsigned long>(info.dwMajorVersion),
                static_cast<unsigned long>(info.dwMinorVersion), static_cast<unsigned long>(info.dwBuildNumber),
                int(info.wProductType));

    QApplication application(argc, argv);
    const frmMain window(*services);
    std::printf("%s\n", window.lblOSPlatform->text().toUtf8().constData());
    return 0;
}
