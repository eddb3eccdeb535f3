// SPDX-License-Identifier: GPL-3.0-or-later
// The information tab on the Windows backend: each row is compared with what
// the test asks the system for itself through its wide calls. Under Wine the
// registration rows hold Wine's own values (RegisteredOwner may be empty,
// ProductId is fixed); the rows must show whatever the system holds.

// The system's headers come first, so that the program's records are read
// before them and their macros are gone before the window's headers.
#include "platform/windows/Win32.h"

#include "platform/toolkit/Label.h"
#include "platform/windows/WindowsServices.h"
#include "shell/frmMain.h"

#include <QString>

#include <gtest/gtest.h>

namespace platform::windows_backend {
namespace {

QString QtText(const wchar_t* text) { return QString::fromWCharArray(text); }

// A text value of HKEY_LOCAL_MACHINE, or an empty text when there is none.
QString SystemText(const wchar_t* keyPath, const wchar_t* name)
{
    wchar_t data[1024] = {};
    ::DWORD size = sizeof data - sizeof(wchar_t); // room for a NUL the value may lack
    if (::RegGetValueW(reinterpret_cast<::HKEY>(HKEY_LOCAL_MACHINE), keyPath, name, RRF_RT_REG_SZ, nullptr, data,
                       &size)
        != ERROR_SUCCESS)
        return QString();
    return QtText(data);
}

TEST(WindowsInformationTab, ShowsThisSystem)
{
    WindowsServices services;
    frmMain window(services);

    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    ::DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(::GetComputerNameW(name, &size));
    EXPECT_EQ(window.lblComputerName->text(), QtText(name));
    wchar_t user[257] = {};
    size = 257;
    ASSERT_TRUE(::GetUserNameW(user, &size));
    EXPECT_EQ(window.lblUserName->text(), QtText(user));

    ::OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(::GetVersionExW(&version));
    ASSERT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    // Each system's name is checked on each system Wine plays (tests/wine).
    EXPECT_TRUE(window.lblOSPlatform->text().startsWith(QStringLiteral("Microsoft Windows ")))
        << window.lblOSPlatform->text().toStdString();
    EXPECT_EQ(window.lblOSVersion->text(), QString::asprintf("%lu.%02lu.%lu", version.dwMajorVersion,
                                                            version.dwMinorVersion, version.dwBuildNumber));
    EXPECT_EQ(window.lblOSUpdate->text(), QtText(version.szCSDVersion));

    // The registration data of an NT system, read only.
    const wchar_t* registration = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    EXPECT_EQ(window.lblRegisteredUser->text(), SystemText(registration, L"RegisteredOwner"));
    EXPECT_EQ(window.lblRegisteredOrganization->text(), SystemText(registration, L"RegisteredOrganization"));
    EXPECT_EQ(window.lblProductID->text(), SystemText(registration, L"ProductId"));
    EXPECT_FALSE(window.lblProductID->text().isEmpty()) << "every NT system holds a product id";

    const wchar_t* processor = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
    EXPECT_EQ(window.lblProcessorMake->text(), SystemText(processor, L"VendorIdentifier"));
    EXPECT_EQ(window.lblProcessorModel->text(), SystemText(processor, L"Identifier"));
    ::DWORD mhz = 0;
    size = sizeof mhz;
    ASSERT_EQ(::RegGetValueW(reinterpret_cast<::HKEY>(HKEY_LOCAL_MACHINE), processor, L"~MHz", RRF_RT_REG_DWORD,
                             nullptr, &mhz, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(window.lblProcessorSpeed->text(), QString::number(mhz) + QStringLiteral(" MHz"));
}

} // namespace
} // namespace platform::windows_backend
