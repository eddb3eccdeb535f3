// SPDX-License-Identifier: GPL-3.0-or-later
// LoadComputerInfo as the main window's load runs it: the version record and
// the names on the labels, the registry reads it makes, and the speed rule.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/Label.h"
#include "shell/frmMain.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using namespace platform;

namespace {

const std::string ProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
const QString NtKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
const QString WindowsKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

// The texts passed here must be shorter than szCSDVersion: strncpy fills the rest with NULs, but
// writes no terminator when the text takes up the whole array.
OSVERSIONINFOEX version(DWORD platformId, DWORD major, DWORD minor, DWORD build, const char* servicePack,
                        BYTE productType = VER_NT_WORKSTATION)
{
    OSVERSIONINFOEX info;
    info.wProductType = productType;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.dwBuildNumber = build;
    info.dwPlatformId = platformId;
    std::strncpy(info.szCSDVersion, servicePack, sizeof info.szCSDVersion);
    return info;
}

// Finds the window while its constructor is still running, when the test's own variable cannot be
// used yet. It returns the first match, so no second frmMain may be alive at that moment, and null
// when there is none.
frmMain* windowBeingBuilt()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<frmMain*>(window))
            return main;
    return nullptr;
}

// The value names that RegQueryValueExA was asked for, in order.
std::vector<std::string> valuesRead(const FakeServices& fake)
{
    std::vector<std::string> names;
    for (const std::string& call : fake.callsTo("RegQueryValueExA")) {
        const auto open = call.find('"');
        // Takes the text between the first two quotes of the logged call. With quotes at positions
        // 20 and 25, it copies 25 - 20 - 1 = 4 characters from position 21, the length of ~MHZ.
        names.push_back(call.substr(open + 1, call.find('"', open + 1) - open - 1));
    }
    return names;
}

// Registration values under the root and both registration keys, each
// telling where it was found, and a processor description.
void scriptRegistry(FakeServices& fake)
{
    // The empty QString is the root itself, which the rows with an empty regPath expect to be
    // read. As the texts contain their key, a label shows which of the three places its value came
    // from.
    for (const QString& key : {QString(), WindowsKey, NtKey}) {
        fake.setRegistryText(key.toStdString(), "RegisteredOrganization", "organization at " + key.toStdString());
        fake.setRegistryText(key.toStdString(), "RegisteredOwner", "owner at " + key.toStdString());
        fake.setRegistryText(key.toStdString(), "ProductID", "id at " + key.toStdString());
    }
    fake.setRegistryText(ProcessorKey, "VendorIdentifier", "AuthenticAMD");
    fake.setRegistryText(ProcessorKey, "Identifier", "AMD EPYC");
    fake.setRegistryText(ProcessorKey, "~MHZ", "2245");
}

// One row: the record that the fake hands out, then the three label texts and the RegPath expected
// from it. A row without a record expects zeros for the version and an empty RegPath.
struct VersionCase {
    std::optional<OSVERSIONINFOEX> record;
    QString platform;
    QString version;
    QString update;
    QString regPath;
};

TEST(ComputerInfo, ShowsTheVersionRecordByPlatform)
{
    // Filling the whole array with 'x' leaves no NUL in it. The row that uses this record expects
    // an empty update label and not a run of x, while platform and version still show.
    OSVERSIONINFOEX unterminated = version(VER_PLATFORM_WIN32_NT, 5, 0, 2195, "");
    std::memset(unterminated.szCSDVersion, 'x', sizeof unterminated.szCSDVersion);

    // The minor number has at least two digits: 0 gives "00" and 100 stays "100", but platform 0
    // shows 3.10.0. Builds are shown whole and unsigned: 0xC0000001 gives 3221225473. Neighbouring
    // builds pin the limits between names, 21999 and 22000 for Windows 10 and 11, 17762 and 17763
    // for Server 2016 and 2019. Unknown versions of platform 2, such as 6.4 or 11.0, fall back to
    // "Microsoft Windows NT". Platform 1 reads under WindowsKey, platform 2 and Linux under NtKey.
    const std::vector<VersionCase> cases = {
        {version(1, 4, 0, 950, " A "), "Microsoft Windows '95", "4.00.950", " A ", WindowsKey},
        {version(1, 4, 10, 67766222, ""), "Microsoft Windows '98", "4.10.67766222", "", WindowsKey},
        {version(1, 4, 90, 3000, "C"), "Microsoft Windows '98", "4.90.3000", "C", WindowsKey},
        {version(2, 3, 51, 1057, "Service Pack 5"), "Microsoft Windows NT", "3.51.1057", "Service Pack 5", NtKey},
        {version(2, 4, 0, 1381, "Service Pack 6"), "Microsoft Windows NT", "4.00.1381", "Service Pack 6", NtKey},
        {version(2, 5, 0, 2195, "Service Pack 4"), "Microsoft Windows 2000", "5.00.2195", "Service Pack 4", NtKey},
        {version(2, 5, 1, 2600, "Service Pack 3"), "Microsoft Windows XP", "5.01.2600", "Service Pack 3", NtKey},
        {version(2, 5, 2, 3790, "Service Pack 2"), "Microsoft Windows XP x64", "5.02.3790", "Service Pack 2", NtKey},
        {version(2, 6, 0, 6002, "Service Pack 2"), "Microsoft Windows Vista", "6.00.6002", "Service Pack 2", NtKey},
        {version(2, 6, 1, 7601, "Service Pack 1"), "Microsoft Windows 7", "6.01.7601", "Service Pack 1", NtKey},
        {version(2, 6, 2, 9200, ""), "Microsoft Windows 8", "6.02.9200", "", NtKey},
        {version(2, 6, 3, 9600, ""), "Microsoft Windows 8.1", "6.03.9600", "", NtKey},
        {version(2, 10, 0, 19045, ""), "Microsoft Windows 10", "10.00.19045", "", NtKey},
        {version(2, 10, 0, 21999, ""), "Microsoft Windows 10", "10.00.21999", "", NtKey},
        {version(2, 10, 0, 22000, ""), "Microsoft Windows 11", "10.00.22000", "", NtKey},
        {version(2, 10, 0, 26100, ""), "Microsoft Windows 11", "10.00.26100", "", NtKey},
        // Servers and domain controllers by their own names, from 10.0 on by build.
        {version(2, 5, 0, 2195, "", VER_NT_SERVER), "Microsoft Windows 2000", "5.00.2195", "", NtKey},
        {version(2, 5, 2, 3790, "Service Pack 2", VER_NT_SERVER), "Microsoft Windows Server 2003", "5.02.3790",
         "Service Pack 2", NtKey},
        {version(2, 6, 0, 6002, "Service Pack 2", VER_NT_SERVER), "Microsoft Windows Server 2008", "6.00.6002",
         "Service Pack 2", NtKey},
        {version(2, 6, 1, 7601, "Service Pack 1", VER_NT_DOMAIN_CONTROLLER), "Microsoft Windows Server 2008 R2",
         "6.01.7601", "Service Pack 1", NtKey},
        {version(2, 6, 2, 9200, "", VER_NT_SERVER), "Microsoft Windows Server 2012", "6.02.9200", "", NtKey},
        {version(2, 6, 3, 9600, "", VER_NT_SERVER), "Microsoft Windows Server 2012 R2", "6.03.9600", "", NtKey},
        {version(2, 10, 0, 14393, "", VER_NT_SERVER), "Microsoft Windows Server 2016", "10.00.14393", "", NtKey},
        {version(2, 10, 0, 17762, "", VER_NT_SERVER), "Microsoft Windows Server 2016", "10.00.17762", "", NtKey},
        {version(2, 10, 0, 17763, "", VER_NT_DOMAIN_CONTROLLER), "Microsoft Windows Server 2019", "10.00.17763",
         "", NtKey},
        {version(2, 10, 0, 20348, "", VER_NT_SERVER), "Microsoft Windows Server 2022", "10.00.20348", "", NtKey},
        {version(2, 10, 0, 26100, "", VER_NT_SERVER), "Microsoft Windows Server 2025", "10.00.26100", "", NtKey},
        {version(2, 6, 4, 9841, ""), "Microsoft Windows NT", "6.04.9841", "", NtKey},
        {version(2, 6, 4, 9841, "", VER_NT_SERVER), "Microsoft Windows NT", "6.04.9841", "", NtKey},
        {version(2, 6, 100, 0xC0000001u, ""), "Microsoft Windows NT", "6.100.3221225473", "", NtKey},
        {version(2, 11, 0, 30000, ""), "Microsoft Windows NT", "11.00.30000", "", NtKey},
        {version(0, 3, 10, 0, "Win32s"), "", "3.10.0", "Win32s", ""},
        {version(VER_PLATFORM_LINUX, 6, 1, 0, "Debian GNU/Linux 12 (bookworm)"), "Linux", "6.01.0",
         "Debian GNU/Linux 12 (bookworm)", NtKey},
        {unterminated, "Microsoft Windows 2000", "5.00.2195", "", NtKey},
        {std::nullopt, "", "0.00.0", "", ""},
    };
    for (const VersionCase& c : cases) {
        // A new fake for each row starts with an empty call log, which the exact comparisons below
        // rely on. It is declared before the window and so outlives it.
        FakeServices fake;
        // The record and the registry must be in place before the window is built, since the load
        // runs during construction and the labels are checked straight after it.
        fake.version = c.record;
        scriptRegistry(fake);
        frmMain window(fake);
        const QString row = c.version;
        EXPECT_EQ(window.lblOSPlatform->text(), c.platform) << row.toStdString();
        EXPECT_EQ(window.lblOSVersion->text(), c.version) << row.toStdString();
        EXPECT_EQ(window.lblOSUpdate->text(), c.update) << row.toStdString();
        EXPECT_EQ(window.MyComputer().RegPath, c.regPath) << row.toStdString();
        // Comparing with a list of one entry also fails when the load asks for the version twice.
        EXPECT_EQ(fake.callsTo("GetVersionExA"), std::vector<std::string>{"GetVersionExA(156)"});

        EXPECT_EQ(window.lblRegisteredOrganization->text(), "organization at " + c.regPath) << row.toStdString();
        EXPECT_EQ(window.lblRegisteredUser->text(), "owner at " + c.regPath) << row.toStdString();
        EXPECT_EQ(window.lblProductID->text(), "id at " + c.regPath) << row.toStdString();
        // The whole list is compared, so a changed order, a repeated read or a skipped one fails.
        // It is the same for all rows, including those where RegPath is empty.
        EXPECT_EQ(valuesRead(fake), (std::vector<std::string>{"RegisteredOrganization", "RegisteredOwner",
                                                              "ProductID", "VendorIdentifier", "Identifier", "~MHZ"}))
            << row.toStdString();
    }
}

// All six values differ, so two labels that were swapped would show. The Linux record makes NtKey
// the place where the registration values are looked up.
TEST(ComputerInfo, PutsEachRegistryValueOnItsOwnLabel)
{
    FakeServices fake;
    fake.version = version(VER_PLATFORM_LINUX, 6, 1, 0, "");
    // The tags must come out as typed. A Qt label left to detect the format itself could take them
    // for markup and show bold text, which is why the text format is checked as well.
    fake.setRegistryText(NtKey.toStdString(), "RegisteredOrganization", "Empresa <b>Ltda</b>");
    fake.setRegistryText(NtKey.toStdString(), "RegisteredOwner", "Maria");
    fake.setRegistryText(NtKey.toStdString(), "ProductID", "12345-67890-13579-24680");
    fake.setRegistryText(ProcessorKey, "VendorIdentifier", "GenuineIntel");
    fake.setRegistryText(ProcessorKey, "Identifier", "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz");
    // A REG_DWORD is stored with its lowest byte first: 0x08 + 0x07 * 256 = 8 + 1792 = 1800.
    fake.setRegistryBytes(ProcessorKey, "~MHZ", REG_DWORD, {0x08, 0x07, 0x00, 0x00});

    frmMain window(fake);
    EXPECT_EQ(window.lblRegisteredOrganization->text(), QStringLiteral("Empresa <b>Ltda</b>"));
    EXPECT_EQ(window.lblRegisteredOrganization->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.lblRegisteredUser->text(), QStringLiteral("Maria"));
    EXPECT_EQ(window.lblProductID->text(), QStringLiteral("12345-67890-13579-24680"));
    EXPECT_EQ(window.lblProcessorMake->text(), QStringLiteral("GenuineIntel"));
    EXPECT_EQ(window.lblProcessorModel->text(), QStringLiteral("Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz"));
    EXPECT_EQ(window.lblProcessorSpeed->text(), QStringLiteral("1800 MHz"));
}

// Control and direction characters from the system must appear as visible codes such as <U+202E>,
// while ordinary letters, the Hebrew one included, stay as they are.
TEST(ComputerInfo, SystemTextsCannotPoseAsOthers)
{
    FakeServices fake;
    // U+202E makes the text after it run from right to left, so left as it is, "21 sseltsop" would
    // read as "postless 12".
    fake.version = version(VER_PLATFORM_LINUX, 6, 1, 0, "Debian\u202E21 sseltsop");
    fake.computerName = "host\u202Etsoh";
    // An escape character followed by [8m is the terminal sequence for hidden text; only the
    // escape character itself is replaced by a code.
    fake.userName = "ana\x1B[8m";
    fake.setRegistryText(NtKey.toStdString(), "RegisteredOwner", "Maria\u2066\u05D0");
    fake.setRegistryText(ProcessorKey, "Identifier", "CPU\r\nfalse line");
    fake.setRegistryText(ProcessorKey, "~MHZ", "\u200F2400");

    frmMain window(fake);
    // Built after the window because it copies the label pointers, which exist only once the
    // window does.
    const std::pair<toolkit::Label*, QString> shown[] = {
        {window.lblOSUpdate, QStringLiteral("Debian<U+202E>21 sseltsop")},
        {window.lblComputerName, QStringLiteral("host<U+202E>tsoh")},
        {window.lblUserName, QStringLiteral("ana<U+001B>[8m")},
        {window.lblRegisteredUser, QStringLiteral("Maria<U+2066>\u05D0")},
        {window.lblProcessorModel, QStringLiteral("CPU<U+000D><U+000A>false line")},
        {window.lblProcessorSpeed, QStringLiteral("<U+200F>2400 MHz")},
    };
    for (const auto& [label, text] : shown) {
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
        // What a screen reader reads is what the label shows.
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).contains(text))
            << label->objectName().toStdString();
    }
}

// One row: the raw registry value, or none when the value is to be missing, and the whole label
// text, with its unit, expected from it.
struct SpeedCase {
    const char* what;
    std::optional<FakeRegistryValue> value;
    QString label;
};

TEST(ComputerInfo, ShowsTheSpeedOnlyWhenItIsNotBlank)
{
    // 300 characters without a closing NUL, more than the 255 that the label is expected to show.
    const std::string longText(300, '9');
    // The number is 0x60 + 0x09 * 256 = 96 + 2304 = 2400. Blanks around a text are dropped, so "
    // 900 " gives "900 MHz". When nothing is left, or the value is missing, the label stays empty
    // and does not show a lone unit.
    const std::vector<SpeedCase> cases = {
        {"number", FakeRegistryValue{REG_DWORD, {0x60, 0x09, 0x00, 0x00}}, "2400 MHz"},
        {"text", FakeRegistryValue{REG_SZ, {'2', '4', '0', '0', 0}}, "2400 MHz"},
        {"text with blanks", FakeRegistryValue{REG_SZ, {' ', '9', '0', '0', ' ', 0}}, "900 MHz"},
        {"blank text", FakeRegistryValue{REG_SZ, {' ', ' ', 0}}, ""},
        {"missing", std::nullopt, ""},
        {"longer than the buffer", FakeRegistryValue{REG_SZ, std::vector<BYTE>(longText.begin(), longText.end())},
         QString(255, QLatin1Char('9')) + " MHz"},
    };
    for (const SpeedCase& c : cases) {
        FakeServices fake;
        if (c.value)
            fake.setRegistryBytes(ProcessorKey, "~MHZ", c.value->type, c.value->data);
        frmMain window(fake);
        EXPECT_EQ(window.lblProcessorSpeed->text(), c.label) << c.what;
        // The name buffer must keep its fixed length whatever the load has read, even after the
        // text of 300 characters.
        EXPECT_EQ(window.MyComputer().NameBuffer.text().size(), 255) << c.what;
    }
}

// One row: the two names the system reports, where nullopt stands for a name that cannot be had,
// and what the labels and the shared buffer hold afterwards.
struct NamesCase {
    const char* what;
    std::optional<std::string> computer;
    std::optional<std::string> user;
    QString computerLabel;
    QString userLabel;
    QString bufferAfterUser; // its first characters when the version is asked for
};

TEST(ComputerInfo, ShowsTheNamesFromTheSharedBuffer)
{
    const QString nul(QChar(0));
    // In the first row "  DESKTOP  " fills positions 0 to 10. Then "me" and its NUL overwrite
    // positions 0 to 2, which takes the D, and "ESKTOP  " stays behind the NUL. The computer label
    // is trimmed, the user label is not. "jo\xC3\xA3o" is five bytes but four characters. Without
    // a user name the buffer still holds the computer name, and the user label must be empty
    // rather than repeat it.
    const std::vector<NamesCase> cases = {
        {"user shorter than computer", "  DESKTOP  ", "me", "DESKTOP", "me",
         "me" + nul + "ESKTOP  " + nul + nul},
        {"user with blanks is untrimmed", "PC", " ana ", "PC", " ana ", " ana " + nul + nul + nul + nul + nul + nul},
        {"user in the system's code page", "PC", "jo\xC3\xA3o", "PC", "joão", "joão" + nul + nul + nul + nul + nul + nul},
        {"no user name", "DESKTOP", std::nullopt, "DESKTOP", "", "DESKTOP" + nul + nul + nul + nul},
        {"no computer name", std::nullopt, "me", "", "me", "me" + nul + nul + nul + nul + nul + nul + nul + nul + nul},
    };
    for (const NamesCase& c : cases) {
        FakeServices fake;
        fake.computerName = c.computer;
        fake.userName = c.user;
        QString bufferAtVersion;
        // Takes a copy of the buffer in the middle of the load, after both names were fetched. The
        // hook has to be set before the window is built, and it reaches the unfinished window
        // through windowBeingBuilt().
        fake.onCall = [&](const std::string& line) {
            // rfind with position 0 tests only the start of the line, so this means "begins with".
            if (line.rfind("GetVersionExA(", 0) == 0)
                bufferAtVersion = windowBeingBuilt()->MyComputer().NameBuffer.text();
        };
        frmMain window(fake);
        EXPECT_EQ(window.lblComputerName->text(), c.computerLabel) << c.what;
        EXPECT_EQ(window.lblUserName->text(), c.userLabel) << c.what;
        // Also fails when the hook never ran, because the copy would then still be empty.
        EXPECT_EQ(bufferAtVersion.size(), 255) << c.what;
        // Compares only as many characters as the row lists; the size check above covers the total
        // length.
        EXPECT_EQ(bufferAtVersion.left(c.bufferAfterUser.size()), c.bufferAfterUser) << c.what;
        EXPECT_EQ(fake.callsTo("GetComputerNameA"), std::vector<std::string>{"GetComputerNameA(255)"});
        EXPECT_EQ(fake.callsTo("GetUserNameA"), std::vector<std::string>{"GetUserNameA(255)"});
    }
}

TEST(ComputerInfo, FixedLengthTextPadsCutsAndKeepsWhatLiesBehindAWrittenNul)
{
    // A new text is filled with NULs, whereas assign() fills up with blanks: "abc" becomes "abc"
    // and five blanks.
    FixedLengthText text(8);
    EXPECT_EQ(text.text(), QString(8, QChar(0)));
    text.assign(QStringLiteral("abc"));
    EXPECT_EQ(text.text(), QStringLiteral("abc     "));
    text.assign(QStringLiteral("abcdefghij"));
    EXPECT_EQ(text.text(), QStringLiteral("abcdefgh"));
    // strcpy writes x, y and a NUL over "abc", so positions 3 to 7 keep "defgh". It returns the
    // buffer, so the comparison is true and the callback reports success.
    text.lendTo([](char* buffer) { return std::strcpy(buffer, "xy") != nullptr; });
    EXPECT_EQ(text.text(), QString("xy") + QChar(0) + "defgh");
    // text() returns all eight characters, the NUL and the old rest included; beforeFirstNul()
    // stops at the NUL.
    EXPECT_EQ(text.beforeFirstNul(), QStringLiteral("xy"));
}

} // namespace
