// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/SystemNames.h"

#include "platform/windows/Utf16Text.h"
#include "platform/windows/Win32.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace platform::windows_backend {

namespace {

// Asks a name call with ever larger buffers until the name fits. The two
// calls report sizes differently (with or without the NUL), so the name is
// taken up to its NUL and the size out serves only to grow the buffer.
template <typename NameCall>
std::optional<std::string> AskName(NameCall call)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        auto size = ::DWORD(buffer.size());
        if (call(buffer.data(), &size))
            return Utf8FromUtf16(Utf16View(buffer.data(), ::wcsnlen(buffer.data(), buffer.size())));
        const ::DWORD error = ::GetLastError();
        if ((error != ERROR_BUFFER_OVERFLOW && error != ERROR_INSUFFICIENT_BUFFER) || size <= buffer.size())
            return std::nullopt;
        buffer.assign(size, L'\0');
    }
}

// Writes the name and its NUL at the start of buffer when they fit in size
// bytes; otherwise leaves buffer and size alone.
BOOL WriteName(const std::optional<std::string>& name, char* buffer, DWORD& size)
{
    if (!name || name->size() + 1 > size)
        return 0;
    std::memcpy(buffer, name->c_str(), name->size() + 1);
    size = DWORD(name->size());
    return 1;
}

} // namespace

BOOL ComputerName(char* buffer, DWORD& size)
{
    return WriteName(AskName(::GetComputerNameW), buffer, size);
}

BOOL UserName(char* buffer, DWORD& size)
{
    return WriteName(AskName(::GetUserNameW), buffer, size);
}

BOOL VersionRecord(OSVERSIONINFOEX& info)
{
    const DWORD size = info.dwOSVersionInfoSize;
    if (size != OSVERSIONINFO_SIZE && size != OSVERSIONINFOEX_SIZE)
        return 0;
    ::OSVERSIONINFOEXW system{};
    system.dwOSVersionInfoSize = sizeof system;
    if (!::GetVersionExW(reinterpret_cast<::OSVERSIONINFOW*>(&system)))
        return 0;
    info.dwMajorVersion = system.dwMajorVersion;
    info.dwMinorVersion = system.dwMinorVersion;
    info.dwBuildNumber = system.dwBuildNumber;
    info.dwPlatformId = system.dwPlatformId;
    CopyToField(Utf8FromUtf16(Utf16View(system.szCSDVersion)), info.szCSDVersion);
    // The classic record's caller has room for the classic fields only.
    if (size == OSVERSIONINFOEX_SIZE) {
        info.wServicePackMajor = system.wServicePackMajor;
        info.wServicePackMinor = system.wServicePackMinor;
        info.wSuiteMask = system.wSuiteMask;
        info.wProductType = system.wProductType;
        info.wReserved = 0;
    }
    return 1;
}

BOOL AccountOfSid(const SID& sid, WCHAR* name, DWORD& nameSize, WCHAR* domain, DWORD& domainSize,
                  SID_NAME_USE& use)
{
    // The program's record holds the system's binary form.
    const auto system = const_cast<::PSID>(static_cast<const void*>(&sid));
    if (!::IsValidSid(system))
        return 0;
    std::wstring accountName(std::max<DWORD>(nameSize, 1), L'\0');
    std::wstring accountDomain(std::max<DWORD>(domainSize, 1), L'\0');
    ::DWORD nameLength = nameSize;
    ::DWORD domainLength = domainSize;
    ::SID_NAME_USE kind{};
    if (!::LookupAccountSidW(nullptr, system, accountName.data(), &nameLength, accountDomain.data(), &domainLength,
                             &kind)) {
        if (::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
            nameSize = nameLength;
            domainSize = domainLength;
        }
        return 0;
    }
    std::copy(accountName.data(), accountName.data() + nameLength + 1, name);
    std::copy(accountDomain.data(), accountDomain.data() + domainLength + 1, domain);
    nameSize = nameLength;
    domainSize = domainLength;
    use = SID_NAME_USE(kind);
    return 1;
}

} // namespace platform::windows_backend
