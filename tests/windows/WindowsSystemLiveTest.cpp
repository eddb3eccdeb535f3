// SPDX-License-Identifier: GPL-3.0-or-later
// The memory, name, version, registry and window calls of the Windows
// backend on the running system. Under Wine the system's figures differ from
// a Windows machine's (ProductId is Wine's own, RegisteredOwner is empty), so
// these tests hold the backend to its contract and the system's own answers,
// not to any machine's values.

#include "Wine.h"

#include "platform/windows/Utf16Text.h"
#include "platform/windows/Win32.h"
#include "platform/windows/WindowsServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Inside the backend's namespace the program's types (HANDLE, HWND, DWORD)
// come before the system's, as in the backend itself.
namespace platform::windows_backend {
namespace {

constexpr char ProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

TEST(WindowsSystem, MemoryFiguresAreTheSystemsAndConsistent)
{
    WindowsServices services;
    MEMORYSTATUS status;
    services.GlobalMemoryStatus(status);
    ::MEMORYSTATUSEX system{};
    system.dwLength = sizeof system;
    // Asked separately from the backend, a moment later. The installed memory does not change
    // between the two calls and is compared exactly; the available figures do, so they are only
    // held to their totals.
    ASSERT_TRUE(::GlobalMemoryStatusEx(&system));

    EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_LE(status.dwMemoryLoad, 100u);
    EXPECT_EQ(status.dwTotalPhys, system.ullTotalPhys);
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_LE(status.dwAvailPageFile, status.dwTotalPageFile);
    // The bound is the largest 32-bit number, so a figure cut to 32 bits fails here.
    EXPECT_GT(status.dwTotalVirtual, 0xFFFFFFFFull) << "a 64-bit program's address space";
    EXPECT_LE(status.dwAvailVirtual, status.dwTotalVirtual);
}

TEST(WindowsSystem, CpuTimesGrowAndKernelTimeHoldsIdleTime)
{
    WindowsServices services;
    FILETIME idle, kernel, user;
    ASSERT_EQ(services.GetSystemTimes(idle, kernel, user), 1);
    // The system counts idle time as part of kernel time, so a smaller kernel figure would mean
    // that the values were swapped or changed on the way.
    EXPECT_GE(kernel.ticks, idle.ticks);
    // Keep a processor busy for a moment, then look again.
    const ULONGLONG start = ::GetTickCount64();
    // The counts advance in clock steps of some milliseconds, so two readings in a row could be
    // equal. 100 ms spans several steps.
    while (::GetTickCount64() - start < 100) {
    }
    FILETIME idle2, kernel2, user2;
    ASSERT_EQ(services.GetSystemTimes(idle2, kernel2, user2), 1);
    // Kernel time includes idle time, so this sum grows whether the processors work or rest. Idle
    // time alone may stand still on a busy machine, hence only "not less" below.
    EXPECT_GT(kernel2.ticks + user2.ticks, kernel.ticks + user.ticks);
    EXPECT_GE(idle2.ticks, idle.ticks);
}

TEST(WindowsSystem, TheComputerNameIsTheSystemsInUtf8AndNeedsRoomForItsNul)
{
    WindowsServices services;
    wchar_t system[MAX_COMPUTERNAME_LENGTH + 1] = {};
    ::DWORD systemSize = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(::GetComputerNameW(system, &systemSize));
    // After success systemSize is the length without the NUL, so the view covers just the name.
    const std::string expected = Utf8FromUtf16(Utf16View(system, systemSize));

    // The filling makes each byte that the call writes visible.
    std::vector<char> buffer(255, 'x');
    DWORD size = 255;
    ASSERT_EQ(services.GetComputerNameA(buffer.data(), size), 1);
    EXPECT_EQ(std::string(buffer.data()), expected);
    EXPECT_EQ(size, expected.size());
    // The name's NUL lies at expected.size(), so the byte after it is the first that must be
    // untouched.
    EXPECT_EQ(buffer[expected.size() + 1], 'x') << "the rest of the buffer is left alone";

    // Room for the name but not for its NUL, so one byte too few: the call must fail as a whole
    // and not leave a cut name behind.
    std::vector<char> small(expected.size(), 'y');
    size = DWORD(expected.size());
    EXPECT_EQ(services.GetComputerNameA(small.data(), size), 0);
    EXPECT_EQ(size, expected.size());
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string(expected.size(), 'y'));
}

// Wine takes the user name from WINEUSERNAME, so there the test can choose
// a name with accents; Windows keeps to the signed-in user's.
TEST(WindowsSystem, TheUserNameComesInUtf8)
{
    wchar_t saved[256] = {};
    // The length is 0 when the variable is not set; the last line of the test then removes it
    // again instead of restoring a text.
    const bool hadName = ::GetEnvironmentVariableW(L"WINEUSERNAME", saved, 256) > 0;
    ::SetEnvironmentVariableW(L"WINEUSERNAME", L"José");

    wchar_t system[257] = {};
    ::DWORD systemSize = 257;
    ASSERT_TRUE(::GetUserNameW(system, &systemSize));
    const std::string expected = Utf8FromUtf16(Utf16View(system));
    // Elsewhere the variable has no effect, and the backend is only compared with the name the
    // system itself gave.
    if (RunsOnWine()) {
        EXPECT_EQ(expected, "Jos\xC3\xA9");
    }

    WindowsServices services;
    char buffer[255];
    DWORD size = sizeof buffer;
    EXPECT_EQ(services.GetUserNameA(buffer, size), 1);
    EXPECT_EQ(std::string(buffer), expected);
    // An accented letter is one unit in the system's text but two bytes here: "José" has 4 units
    // and gives 5.
    EXPECT_EQ(size, expected.size()) << "the length in bytes, without the NUL";

    ::SetEnvironmentVariableW(L"WINEUSERNAME", hadName ? saved : nullptr);
}

TEST(WindowsSystem, TheVersionRecordIsNtsAndNeedsItsSize)
{
    WindowsServices services;
    OSVERSIONINFOEX info;
    // The size is set before the call because it selects the record: this one gives the classic
    // fields, the longer one below also the product type.
    info.dwOSVersionInfoSize = OSVERSIONINFO_SIZE;
    ASSERT_EQ(services.GetVersionExA(info), 1);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_GE(info.dwMajorVersion, 5u);
    // Searches the field only, so a service pack text without an ending NUL inside it fails
    // instead of being read past its end.
    EXPECT_NE(std::memchr(info.szCSDVersion, '\0', sizeof info.szCSDVersion), nullptr);
    EXPECT_EQ(info.wProductType, 0) << "the classic record has no room for it";

    // The longer record tells a workstation, a server or a domain controller.
    OSVERSIONINFOEX longer;
    longer.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    ASSERT_EQ(services.GetVersionExA(longer), 1);
    EXPECT_EQ(longer.dwBuildNumber, info.dwBuildNumber);
    EXPECT_TRUE(longer.wProductType == VER_NT_WORKSTATION || longer.wProductType == VER_NT_SERVER
                || longer.wProductType == VER_NT_DOMAIN_CONTROLLER)
        << int(longer.wProductType);

    OSVERSIONINFOEX wrong;
    // A size that belongs to neither of the two records is refused, and the version field still
    // reads 0 afterwards.
    wrong.dwOSVersionInfoSize = 276; // the system's own wide record
    EXPECT_EQ(services.GetVersionExA(wrong), 0);
    EXPECT_EQ(wrong.dwMajorVersion, 0u);
}

// Returns the value's bytes as the backend gives them, ending NUL included, so "ab" comes back as
// 3 bytes. A missing key, a missing value and data over 1024 bytes all give no result.
std::optional<std::string> TextValue(SystemServices& services, const char* keyPath, const char* name)
{
    HKEY key = 0;
    if (services.RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
        return std::nullopt;
    BYTE data[1024] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    const LONG read = services.RegQueryValueExA(key, name, nullptr, type, data, size);
    // Closed before the result is looked at, so that a failed read does not leave the key open.
    services.RegCloseKey(key);
    if (read != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data), size);
}

TEST(WindowsRegistry, TheProcessorKeyAnswers)
{
    WindowsServices services;
    HKEY key = 0;
    ASSERT_EQ(services.RegOpenKeyExA(HKEY_LOCAL_MACHINE, ProcessorKey, 0, KEY_QUERY_VALUE, key), ERROR_SUCCESS);
    EXPECT_NE(key, 0);

    for (const char* name : {"VendorIdentifier", "identifier"}) { // names match in any case
        BYTE data[1024];
        DWORD size = sizeof data;
        DWORD type = 0;
        ASSERT_EQ(services.RegQueryValueExA(key, name, nullptr, type, data, size), ERROR_SUCCESS) << name;
        EXPECT_EQ(type, REG_SZ);
        // Stops the test on an empty answer, as the next line indexes with size - 1. More than 1
        // also means that there is text besides the NUL.
        ASSERT_GT(size, 1u);
        EXPECT_EQ(data[size - 1], 0) << "a text's size counts its ending NUL";
    }
    // Exactly the size of a REG_DWORD, which has no ending NUL that would need more room.
    BYTE speed[4];
    DWORD size = sizeof speed;
    DWORD type = 0;
    EXPECT_EQ(services.RegQueryValueExA(key, "~MHZ", nullptr, type, speed, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);

    // Asked while the key is still open, so the error speaks of the missing value; after the close
    // below the same kind of call reports the handle instead.
    EXPECT_EQ(services.RegQueryValueExA(key, "NoSuchValue", nullptr, type, speed, size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(services.RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(services.RegQueryValueExA(key, "~MHZ", nullptr, type, speed, size), ERROR_INVALID_HANDLE);
    EXPECT_NE(services.RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_NE(services.RegCloseKey(0), ERROR_SUCCESS) << "closing key 0 is harmless";
}

TEST(WindowsRegistry, OnlyReadingIsAllowed)
{
    WindowsServices services;
    HKEY key = 0;
    constexpr DWORD KeySetValue = 0x2;
    // The write right makes the whole request fail; it is not reduced to the reading part. The key
    // itself exists, so the error cannot come from a wrong path.
    EXPECT_EQ(services.RegOpenKeyExA(HKEY_LOCAL_MACHINE, ProcessorKey, 0, KEY_QUERY_VALUE | KeySetValue, key),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, 0) << "left alone on failure";
    EXPECT_EQ(services.RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\NoSuchKey\\Here", 0, KEY_QUERY_VALUE, key),
              ERROR_FILE_NOT_FOUND);
    // The root is checked as a handle first: the empty path does not turn this into a key that was
    // not found.
    EXPECT_EQ(services.RegOpenKeyExA(0x1234, "", 0, KEY_QUERY_VALUE, key), ERROR_INVALID_HANDLE)
        << "a root that is neither the local machine nor a key opened here";
}

TEST(WindowsRegistry, TheRegistrationKeyOfNtOpens)
{
    // Its values are Wine's own under Wine, and RegisteredOwner may be
    // empty; what matters is that the key and a text value read through.
    WindowsServices services;
    EXPECT_TRUE(TextValue(services, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName"));
}

// A key of the test's own under HKEY_LOCAL_MACHINE, deleted at the end.
class OwnRegistryKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs at the same time apart, and the accented ending sends the
        // key's path through the UTF-8 conversion as well.
        path = "SOFTWARE\\InfoSistemaTest-" + std::to_string(::GetCurrentProcessId()) + "-Ação";
        if (::RegCreateKeyExW(reinterpret_cast<::HKEY>(HKEY_LOCAL_MACHINE), WideText(Utf16FromUtf8(path)), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            GTEST_SKIP() << "cannot write a key of its own under HKEY_LOCAL_MACHINE (needs an administrator)";
    }
    void TearDown() override
    {
        // Runs after a skipped SetUp too, when no key was made. Otherwise the handle is closed
        // first and then the key goes with all its sub-keys, such as the one a test below adds.
        if (!key)
            return;
        ::RegCloseKey(key);
        ::RegDeleteTreeW(reinterpret_cast<::HKEY>(HKEY_LOCAL_MACHINE), WideText(Utf16FromUtf8(path)));
    }
    // Stores exactly the units given, with the size in bytes, and adds no NUL. The caller includes
    // one in the data when the value should have it.
    void write(const char* name, ::DWORD type, std::u16string data)
    {
        ASSERT_EQ(::RegSetValueExW(key, WideText(Utf16FromUtf8(name)), 0, type,
                                   reinterpret_cast<const ::BYTE*>(data.data()), ::DWORD(data.size() * 2)),
                  ERROR_SUCCESS);
    }

    std::string path;
    ::HKEY key = nullptr;
};

TEST_F(OwnRegistryKey, TextsWithAccentsReadBackInUtf8)
{
    struct Case {
        const char* name;
        ::DWORD type;
        std::u16string stored;
        std::string read;
    };
    // The explicit lengths keep the NULs that a plain literal would lose. "José" with its NUL is 5
    // units stored and 6 bytes read, since the accented letter takes two. A text stored without a
    // NUL comes back with one added, even the empty one as a single byte, and %WINDIR% is returned
    // unexpanded.
    const Case cases[] = {
        {"RegisteredOwner", REG_SZ, std::u16string(u"José\0", 5), std::string("Jos\xC3\xA9\0", 6)},
        {"Organização", REG_SZ, std::u16string(u"JOÃO-PC\0", 8), std::string("JO\xC3\x83O-PC\0", 9)},
        {"List", REG_MULTI_SZ, std::u16string(u"ã\0é\0\0", 5), std::string("\xC3\xA3\0\xC3\xA9\0\0", 7)},
        {"Expand", REG_EXPAND_SZ, std::u16string(u"%WINDIR%\\ç\0", 11), std::string("%WINDIR%\\\xC3\xA7\0", 12)},
        {"NoEndingNul", REG_SZ, u"Jo\u00E3o", std::string("Jo\xC3\xA3o\0", 6)},
        {"Empty", REG_SZ, u"", std::string("\0", 1)},
    };
    for (const Case& c : cases)
        write(c.name, c.type, c.stored);

    WindowsServices services;
    for (const Case& c : cases)
        EXPECT_EQ(TextValue(services, path.c_str(), c.name), c.read) << c.name;
}

TEST_F(OwnRegistryKey, DataThatDoesNotFitIsRefusedWithItsSize)
{
    write("Name", REG_SZ, std::u16string(u"Sebastião\0", 10)); // 11 bytes in UTF-8
    WindowsServices services;
    HKEY opened = 0;
    ASSERT_EQ(services.RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, opened), ERROR_SUCCESS);

    // One byte less than the 11 needed: the 10 stored units would fit if counted as characters, so
    // the check must use the converted length.
    BYTE data[10];
    std::memset(data, 'x', sizeof data);
    DWORD size = sizeof data;
    DWORD type = 0;
    EXPECT_EQ(services.RegQueryValueExA(opened, "Name", nullptr, type, data, size), ERROR_MORE_DATA);
    // On refusal only the size changes, to what a second call needs. The type and the buffer keep
    // the values set above.
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), sizeof data), std::string(10, 'x'));

    // The size is an input as well as an output, so the 11 from the refused call is cleared first;
    // the 11 below is then a new answer.
    size = 0;
    EXPECT_EQ(services.RegQueryValueExA(opened, "Name", nullptr, type, nullptr, size), ERROR_SUCCESS);
    EXPECT_EQ(size, 11u) << "without a buffer only the size and type are reported";
    EXPECT_EQ(type, REG_SZ);

    // A sub-key opens relative to a key opened here.
    HKEY child = 0;
    ::HKEY created = nullptr;
    // Made with the system's own call, as the backend opens keys only for reading. The name is
    // then asked for in lower case, since key names match in any case too.
    ASSERT_EQ(::RegCreateKeyExW(key, L"Filho", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(created);
    EXPECT_EQ(services.RegOpenKeyExA(opened, "filho", 0, KEY_QUERY_VALUE, child), ERROR_SUCCESS);
    services.RegCloseKey(child);
    services.RegCloseKey(opened);
}

// A window of the test's own, to move into and out of the topmost band.
TEST(WindowsWindowOrder, OwnWindowsGoIntoAndOutOfTheTopmostBand)
{
    ::HWND window = ::CreateWindowExW(0, L"STATIC", L"topmost", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr,
                                      nullptr, nullptr);
    // The window is created without WS_VISIBLE, so nothing appears on the screen while the test
    // runs.
    ASSERT_TRUE(window) << "error " << ::GetLastError();
    const auto handle = reinterpret_cast<HWND>(window);
    // Reads the style from the system each time, so that a call that returns 1 without moving the
    // window is noticed.
    const auto isTopmost = [window] { return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    ::RECT before{};
    ::GetWindowRect(window, &before);

    WindowsServices services;
    // The zeros are ignored only because of the two flags; without them the window would go to the
    // screen's corner and lose its size.
    EXPECT_EQ(services.SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 1);
    EXPECT_TRUE(isTopmost());
    EXPECT_EQ(services.SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 1);
    EXPECT_FALSE(isTopmost());
    ::RECT after{};
    ::GetWindowRect(window, &after);
    EXPECT_TRUE(::EqualRect(&before, &after)) << "place and size stay";

    // The system itself accepts HWND_TOP, but the backend takes only the moves into and out of the
    // topmost band. The window still exists here, so the refusal can only concern that value.
    EXPECT_EQ(services.SetWindowPos(handle, 0 /* HWND_TOP */, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 0);
    ::DestroyWindow(window);
    EXPECT_EQ(services.SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 0)
        << "no such window any more";
    // The desktop window exists but belongs to another process, so this refusal differs from the
    // one for the destroyed window above.
    EXPECT_EQ(services.SetWindowPos(reinterpret_cast<HWND>(::GetDesktopWindow()), HWND_TOPMOST, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE),
              0)
        << "a window of another program";
}

} // namespace
} // namespace platform::windows_backend
