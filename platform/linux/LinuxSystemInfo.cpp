// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxSystemInfo.h"

#include "platform/linux/KernelRelease.h"
#include "platform/linux/OsRelease.h"
#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcText.h"
#include "platform/linux/ProcessorInfo.h"
#include "platform/Sid.h"

#include <QString>

#include <fcntl.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform::linux_backend {

namespace {

constexpr char CentralProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr char CurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char Cpufreq[] = "/sys/devices/system/cpu/cpu0/cpufreq/";

// The first maxBytes bytes of a regular file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes, Links links = Links::Refuse)
{
    std::string text;
    if (!ReadFileStart(AT_FDCWD, path.c_str(), text, maxBytes, links))
        return std::nullopt;
    return text;
}

// Writes name and its NUL at the start of buffer when they fit in size bytes,
// and leaves the rest of it alone.
BOOL writeName(const std::string& name, char* buffer, DWORD& size)
{
    // The NUL counts for the fit but not for the size returned: "ada" needs size 4 and sets it to
    // 3. A buffer too small leaves size as it was.
    if (name.size() + 1 > size)
        return 0;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    size = DWORD(name.size());
    return 1;
}

// Finds the account name of a user id; nothing when the lookup fails, the id has no entry or its
// name is empty.
std::optional<std::string> passwordDatabaseName(uid_t user)
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 for no fixed limit, and its value is just a first guess. ERANGE doubles
    // the buffer: from 16384 bytes, six doublings reach 1 MiB, where the last try is made.
    std::vector<char> scratch(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(user, &entry, scratch.data(), scratch.size(), &found)) == ERANGE
           && scratch.size() < 1024 * 1024)
        scratch.resize(scratch.size() * 2);
    // An unknown id is no error to getpwuid_r: it returns 0 and leaves found null, so both have to
    // be tested.
    if (error != 0 || !found || !found->pw_name || !*found->pw_name)
        return std::nullopt;
    // Copied, because pw_name points into scratch, which ends with this function.
    return std::string(found->pw_name);
}

// The name of the effective user. The environment is asked only when the password database has no
// name, USER before LOGNAME, and an empty variable counts as unset.
std::optional<std::string> loginName()
{
    if (auto name = passwordDatabaseName(geteuid()))
        return name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* name = std::getenv(variable); name && *name)
            return std::string(name);
    return std::nullopt;
}

// A first file that was read but yields no pretty name gives "Linux", without a look at the
// second.
std::string distributionName(const std::string& root)
{
    // /usr/lib/os-release is only the fallback: /etc/os-release, when it
    // exists, is the whole truth. Either may be a link.
    constexpr std::size_t Limit = 64 * 1024;
    auto osRelease = readFile(root + "/etc/os-release", Limit, Links::Follow);
    if (!osRelease)
        osRelease = readFile(root + "/usr/lib/os-release", Limit, Links::Follow);
    // os-release(5) names "Linux" as the default pretty name.
    return ParsePrettyName(osRelease.value_or(std::string())).value_or("Linux");
}

} // namespace

LinuxSystemInfo::LinuxSystemInfo(QByteArray installationIdKey, std::string root)
    : m_installationIdKey(std::move(installationIdKey))
    , m_root(std::move(root))
{
}

BOOL LinuxSystemInfo::GetComputerNameA(char* buffer, DWORD& size)
{
    // The array starts zeroed and gethostname is told one byte less than it holds, so the last
    // byte stays NUL even where a cut name comes without one.
    std::array<char, HOST_NAME_MAX + 1> name{};
    if (gethostname(name.data(), name.size() - 1) != 0)
        return 0;
    return writeName(name.data(), buffer, size);
}

BOOL LinuxSystemInfo::GetUserNameA(char* buffer, DWORD& size)
{
    const auto name = loginName();
    return name ? writeName(*name, buffer, size) : 0;
}

BOOL LinuxSystemInfo::LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize,
                                        WCHAR* domain, DWORD& domainSize, SID_NAME_USE& use)
{
    const std::optional<DWORD> user = UnixUserOfSid(sid);
    // Accounts of another machine are refused, as are SIDs that stand for no Unix user. These
    // failures leave both sizes untouched, unlike the one for short buffers below.
    if (systemName || !user)
        return 0;
    // No fallback to the environment as in loginName: its variables describe this process's user,
    // not the owner of the SID.
    const std::optional<std::string> login = passwordDatabaseName(uid_t(*user));
    if (!login)
        return 0;
    const std::u16string accountName = QString::fromUtf8(*login).toStdU16String();
    // Sizes count UTF-16 units. On failure they tell the room needed with the NUL, on success the
    // lengths without it: "root" asks for 5 and 1, then returns 4 and 0. The domain is an empty
    // string, so one unit is enough.
    if (accountName.size() + 1 > nameSize || domainSize < 1) {
        nameSize = DWORD(accountName.size() + 1);
        domainSize = 1;
        return 0;
    }
    std::copy(accountName.c_str(), accountName.c_str() + accountName.size() + 1, name);
    domain[0] = u'\0';
    nameSize = DWORD(accountName.size());
    domainSize = 0;
    use = SidTypeUser;
    return 1;
}

BOOL LinuxSystemInfo::GetVersionExA(OSVERSIONINFOEX& info)
{
    const DWORD size = info.dwOSVersionInfoSize;
    if (size != OSVERSIONINFO_SIZE && size != OSVERSIONINFOEX_SIZE)
        return 0;
    utsname system{};
    if (uname(&system) != 0)
        return 0;
    const KernelVersion kernel = ParseKernelRelease(system.release);
    info.dwMajorVersion = kernel.major;
    info.dwMinorVersion = kernel.minor;
    info.dwBuildNumber = kernel.patch;
    info.dwPlatformId = VER_PLATFORM_LINUX;
    const std::string name(CutUtf8(distributionName(m_root), sizeof info.szCSDVersion - 1));
    std::fill(std::begin(info.szCSDVersion), std::end(info.szCSDVersion), '\0');
    std::copy(name.begin(), name.end(), info.szCSDVersion);
    // Linux has no service packs, suites or product types.
    if (size == OSVERSIONINFOEX_SIZE) {
        info.wServicePackMajor = info.wServicePackMinor = info.wSuiteMask = 0;
        info.wProductType = info.wReserved = 0;
    }
    return 1;
}

RegistryView LinuxSystemInfo::registryOfThisSystem() const
{
    RegistryView registry;
    // Both keys are added before any value is known, so an unreadable file leaves out a value and
    // not its key.
    registry.addKey(CentralProcessorKey);
    registry.addKey(CurrentVersionKey);

    // The first processor's entry is a few kilobytes; reading no further spares
    // the kernel describing every other processor.
    const auto cpuinfo = readFile(m_root + "/proc/cpuinfo", 8 * 1024);
    const ProcessorInfo processor = ParseProcessorInfo(cpuinfo.value_or(std::string()));
    if (processor.vendor)
        registry.setValue(CentralProcessorKey, "VendorIdentifier", RegistryValue::text(*processor.vendor));
    if (processor.model)
        registry.setValue(CentralProcessorKey, "Identifier", RegistryValue::text(*processor.model));
    const std::string cpufreq = m_root + Cpufreq;
    // Whether these files exist depends on the cpufreq driver. A missing one is passed on as
    // nothing, beside the speed from cpuinfo, and "~MHZ" is left out when no speed results.
    const auto baseFrequency = readFile(cpufreq + "base_frequency", 64);
    const auto maxFrequency = readFile(cpufreq + "cpuinfo_max_freq", 64);
    if (const auto mhz = NominalSpeedMhz(baseFrequency, maxFrequency, processor.currentMhz))
        registry.setValue(CentralProcessorKey, "~MHZ", RegistryValue::number(*mhz));

    if (const auto id = ReadInstallationId((m_root + "/etc/machine-id").c_str(), m_installationIdKey))
        registry.setValue(CurrentVersionKey, "ProductID", RegistryValue::text(id->toStdString()));
    return registry;
}

LONG LinuxSystemInfo::RegOpenKeyExA(HKEY root, const char* subKey, DWORD, DWORD access, HKEY& result)
{
    // Built once and kept, so later opens read no files and show the values of the first, even if
    // the processor's speed has changed since.
    if (!m_registry)
        m_registry = registryOfThisSystem();
    return m_registry->open(root, subKey, access, result);
}

LONG LinuxSystemInfo::RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD& type, BYTE* data,
                                       DWORD& size)
{
    // Without a registry no key has been opened yet, so whatever handle the caller passes is
    // invalid. The code is the return value itself.
    return m_registry ? m_registry->query(key, valueName, type, data, size) : ERROR_INVALID_HANDLE;
}

LONG LinuxSystemInfo::RegCloseKey(HKEY key)
{
    return m_registry ? m_registry->close(key) : ERROR_INVALID_HANDLE;
}

} // namespace platform::linux_backend
