// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Computer and user names, the version record and a read-only registry view
// built from the running Linux system.

#include "platform/Records.h"
#include "platform/linux/InstallationId.h"
#include "platform/linux/RegistryView.h"

#include <QByteArray>

#include <optional>
#include <string>

namespace platform::linux_backend {

class LinuxSystemInfo {
public:
    // installationIdKey: the key the installation id is derived under; root:
    // the directory whose etc/, proc/ and sys/ are read, the system's root
    // when empty.
    explicit LinuxSystemInfo(QByteArray installationIdKey = InstallationIdKey(), std::string root = {});

    // The host name (gethostname).
    BOOL GetComputerNameA(char* buffer, DWORD& size);
    // The effective user's login name from the password database; USER or
    // LOGNAME when the database has no entry for the user.
    BOOL GetUserNameA(char* buffer, DWORD& size);
    // Platform VER_PLATFORM_LINUX; major, minor and build from the kernel
    // release; szCSDVersion the distribution's PRETTY_NAME.
    BOOL GetVersionExA(OSVERSIONINFOEX& info);
    // A Unix user's SID (S-1-22-1-<uid>) names the user's login name from the
    // password database, in the empty domain.
    BOOL LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize, WCHAR* domain,
                           DWORD& domainSize, SID_NAME_USE& use);

    // The registry holds the first processor's description and the
    // installation id (see registryOfThisSystem); it is read from the system
    // when a key is first opened.
    LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result);
    LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type, BYTE* data,
                          DWORD& size);
    LONG RegCloseKey(HKEY key);

private:
    RegistryView registryOfThisSystem() const;

    QByteArray m_installationIdKey;
    std::string m_root;
    std::optional<RegistryView> m_registry;
};

} // namespace platform::linux_backend
