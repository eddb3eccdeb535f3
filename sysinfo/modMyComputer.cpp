// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysinfo/modMyComputer.h"

#include "platform/toolkit/DisplayText.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/NumberFormat.h"
#include "shell/frmMain.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace platform;

namespace {

const QString CentralProcessorKey = QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0");

// The name of an NT system by its version and by whether it is a server (a
// domain controller is one too): servers share their version numbers with
// workstations, and from 10.0 on each is told by its build; builds from
// 22000 on are Windows 11, which still reports 10.0. The versions not named
// here (NT 3.x and 4, and any later one) are named by the family.
QString NtSystemName(const OSVERSIONINFOEX& info)
{
    enum class Edition { Any, Workstation, Server };
    struct NamedVersion {
        DWORD major;
        DWORD minor;
        DWORD firstBuild;
        Edition edition;
        const char* name;
    };
    // Latest first within a major and minor version.
    static constexpr NamedVersion Names[] = {
        {5, 0, 0, Edition::Any, "Microsoft Windows 2000"},
        {5, 1, 0, Edition::Workstation, "Microsoft Windows XP"},
        {5, 2, 0, Edition::Workstation, "Microsoft Windows XP x64"},
        {5, 2, 0, Edition::Server, "Microsoft Windows Server 2003"},
        {6, 0, 0, Edition::Workstation, "Microsoft Windows Vista"},
        {6, 0, 0, Edition::Server, "Microsoft Windows Server 2008"},
        {6, 1, 0, Edition::Workstation, "Microsoft Windows 7"},
        {6, 1, 0, Edition::Server, "Microsoft Windows Server 2008 R2"},
        {6, 2, 0, Edition::Workstation, "Microsoft Windows 8"},
        {6, 2, 0, Edition::Server, "Microsoft Windows Server 2012"},
        {6, 3, 0, Edition::Workstation, "Microsoft Windows 8.1"},
        {6, 3, 0, Edition::Server, "Microsoft Windows Server 2012 R2"},
        {10, 0, 22000, Edition::Workstation, "Microsoft Windows 11"},
        {10, 0, 0, Edition::Workstation, "Microsoft Windows 10"},
        {10, 0, 26100, Edition::Server, "Microsoft Windows Server 2025"},
        {10, 0, 20348, Edition::Server, "Microsoft Windows Server 2022"},
        {10, 0, 17763, Edition::Server, "Microsoft Windows Server 2019"},
        {10, 0, 0, Edition::Server, "Microsoft Windows Server 2016"},
    };
    const bool server = info.wProductType == VER_NT_SERVER || info.wProductType == VER_NT_DOMAIN_CONTROLLER;
    const Edition edition = server ? Edition::Server : Edition::Workstation;
    for (const NamedVersion& named : Names)
        if (info.dwMajorVersion == named.major && info.dwMinorVersion == named.minor
            && info.dwBuildNumber >= named.firstBuild
            && (named.edition == Edition::Any || named.edition == edition))
            return QString::fromLatin1(named.name);
    return QStringLiteral("Microsoft Windows NT");
}

// The caption of lblOSPlatform; a null text leaves the label alone.
QString PlatformCaption(const OSVERSIONINFOEX& info)
{
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return info.dwMinorVersion == 0 ? QStringLiteral("Microsoft Windows '95")
                                        : QStringLiteral("Microsoft Windows '98");
    case VER_PLATFORM_WIN32_NT:
        return NtSystemName(info);
    case VER_PLATFORM_LINUX:
        return QStringLiteral("Linux");
    default:
        return QString();
    }
}

// The key of the registration data; a null text keeps RegPath as it is.
QString RegistrationKey(DWORD platformId)
{
    switch (platformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    case VER_PLATFORM_WIN32_NT:
    case VER_PLATFORM_LINUX:
        return QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    default:
        return QString();
    }
}

// The service-pack text before its NUL; empty when the field has none.
QString ServicePackText(const char (&field)[128])
{
    const void* nul = std::memchr(field, '\0', sizeof field);
    if (!nul)
        return QString();
    return QString::fromUtf8(field, static_cast<const char*>(nul) - field);
}

} // namespace

modMyComputer::modMyComputer(SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modMyComputer::LoadComputerInfo()
{
    // Names and values come from files that others write: each is shown as
    // display text, which no control character can disguise.
    DWORD size = DWORD(NameBuffer.length());
    NameBuffer.lendTo([&](char* buffer) { return m_services.GetComputerNameA(buffer, size); });
    m_form.lblComputerName->setText(toolkit::DisplayText(TrimBlanks(NameBuffer.beforeFirstNul())));

    size = DWORD(NameBuffer.length());
    const BOOL userKnown = NameBuffer.lendTo([&](char* buffer) { return m_services.GetUserNameA(buffer, size); });
    // Without a user name the buffer still holds the computer name, which
    // must not pass for the user's.
    m_form.lblUserName->setText(userKnown ? toolkit::DisplayText(NameBuffer.beforeFirstNul()) : QString());

    OsInfo.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    m_services.GetVersionExA(OsInfo);

    if (const QString platform = PlatformCaption(OsInfo); !platform.isNull())
        m_form.lblOSPlatform->setText(platform);
    m_form.lblOSVersion->setText(toolkit::PlainDecimal(OsInfo.dwMajorVersion) + QLatin1Char('.')
                                 + toolkit::Format(OsInfo.dwMinorVersion, toolkit::NumberPattern::TwoDigits)
                                 + QLatin1Char('.') + toolkit::PlainDecimal(OsInfo.dwBuildNumber));
    m_form.lblOSUpdate->setText(toolkit::DisplayText(ServicePackText(OsInfo.szCSDVersion)));

    if (const QString key = RegistrationKey(OsInfo.dwPlatformId); !key.isNull())
        RegPath = key;
    m_form.lblRegisteredOrganization->setText(toolkit::DisplayText(
        GetRegistryValue(HKEY_LOCAL_MACHINE, RegPath, QStringLiteral("RegisteredOrganization"))));
    m_form.lblRegisteredUser->setText(
        toolkit::DisplayText(GetRegistryValue(HKEY_LOCAL_MACHINE, RegPath, QStringLiteral("RegisteredOwner"))));
    m_form.lblProductID->setText(
        toolkit::DisplayText(GetRegistryValue(HKEY_LOCAL_MACHINE, RegPath, QStringLiteral("ProductID"))));

    m_form.lblProcessorMake->setText(toolkit::DisplayText(
        GetRegistryValue(HKEY_LOCAL_MACHINE, CentralProcessorKey, QStringLiteral("VendorIdentifier"))));
    m_form.lblProcessorModel->setText(toolkit::DisplayText(
        GetRegistryValue(HKEY_LOCAL_MACHINE, CentralProcessorKey, QStringLiteral("Identifier"))));
    NameBuffer.assign(GetRegistryValue(HKEY_LOCAL_MACHINE, CentralProcessorKey, QStringLiteral("~MHZ")));
    if (const QString speed = TrimBlanks(NameBuffer.text()); !speed.isEmpty())
        m_form.lblProcessorSpeed->setText(toolkit::DisplayText(speed) + QStringLiteral(" MHz"));
}

QString modMyComputer::GetRegistryValue(HKEY root, const QString& subKey, const QString& valueName)
{
    constexpr DWORD BufferSize = 1024;
    std::array<BYTE, BufferSize> data{};
    DWORD size = BufferSize;
    DWORD type = 0;
    HKEY key = 0;
    QString value;

    const QByteArray path = subKey.toUtf8();
    const QByteArray name = valueName.toUtf8();
    if (m_services.RegOpenKeyExA(root, path.constData(), 0, KEY_QUERY_VALUE, key) == ERROR_SUCCESS
        && m_services.RegQueryValueExA(key, name.constData(), nullptr, type, data.data(), size) == ERROR_SUCCESS
        && size > 0) {
        size = std::min(size, BufferSize);
        // Only the one ending NUL goes; NULs before it are part of the data.
        if (data[size - 1] == 0)
            --size;
        if (type == REG_DWORD) {
            // Least significant byte first; read as unsigned, as the only
            // number the program reads is a speed.
            DWORD number = 0;
            for (DWORD i = std::min<DWORD>(size, 4); i-- > 0;)
                number = number << 8 | data[i];
            value = toolkit::PlainDecimal(number);
        } else {
            value = QString::fromUtf8(reinterpret_cast<const char*>(data.data()), qsizetype(size));
        }
    }
    m_services.RegCloseKey(key);
    return value;
}
