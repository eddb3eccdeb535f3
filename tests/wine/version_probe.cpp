// Prints the Windows version as the backend's GetVersionExA reports it to a
// program that carries the program's manifest: major.minor.build.

#include "platform/NativeServices.h"

#include <cstdio>

int main()
{
    const std::unique_ptr<platform::SystemServices> services = platform::CreateNativeServices();
    platform::OSVERSIONINFO info;
    info.dwOSVersionInfoSize = platform::OSVERSIONINFO_SIZE;
    if (!services->GetVersionExA(info))
        return 1;
    std::printf("%lu.%lu.%lu\n", static_cast<unsigned long>(info.dwMajorVersion),
                static_cast<unsigned long>(info.dwMinorVersion), static_cast<unsigned long>(info.dwBuildNumber));
    return 0;
}
