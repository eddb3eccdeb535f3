// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux backend against the running system: each figure is compared with
// what the test reads for itself from the kernel, the password database and
// the distribution's files.

#include "platform/linux/InstallationId.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/LinuxSystemInfo.h"
#include "platform/toolkit/Label.h"
#include "RegistryReading.h"
#include "shell/frmMain.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace platform;
using namespace platform::linux_backend;

namespace {

// Compares the Linux backend with the machine the tests run on. Small readers take the expected
// figures straight from /proc, /sys, /etc and the id command; the tests then hold them against
// what LinuxSystemInfo answers and, in the last test, against the labels of frmMain. The figures
// differ from one machine to the next, so where a source is absent several tests skip or expect an
// empty answer. One helper forks a child that changes its user and environment, which leaves the
// test process itself as it was.
const QByteArray TestKey = "a key of the tests";

// A file that cannot be opened and an empty one both give an empty string, so callers need only
// isEmpty() to see that there is nothing to compare.
QString readTrimmed(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The first "key : value" line of /proc/cpuinfo with this key.
QString cpuinfoField(const QString& key)
{
    const QString cpuinfo = readTrimmed(QStringLiteral("/proc/cpuinfo"));
    for (const QString& line : cpuinfo.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The test on the colon passes over blank lines, where indexOf gives -1. The key is
        // trimmed because cpuinfo pads it with tabs, and only the first colon splits, so a value
        // may hold colons of its own.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

QString prettyName()
{
    QString osRelease = readTrimmed(QStringLiteral("/etc/os-release"));
    if (osRelease.isEmpty())
        osRelease = readTrimmed(QStringLiteral("/usr/lib/os-release"));
    // The \1 asks for the same quote at the end as at the start, or for none. PRETTY_NAME="Debian
    // 12" gives Debian 12 in the second capture. MultilineOption lets ^ and $ match at each line
    // of the file.
    const auto match = QRegularExpression(QStringLiteral("^PRETTY_NAME=([\"']?)(.*)\\1$"),
                                          QRegularExpression::MultilineOption)
                           .match(osRelease);
    // The name expected of the backend when neither file gives one.
    return match.hasMatch() ? match.captured(2) : QStringLiteral("Linux");
}

// The login name as id(1) gives it; the environment's when id finds none.
QString loginName()
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    // An id that is not installed, crashes or exits with an error falls through to the
    // environment. For a user without a password entry id fails, so the number it may print is not
    // taken for a name.
    if (id.waitForFinished() && id.exitStatus() == QProcess::NormalExit && id.exitCode() == 0)
        return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    // USER goes before LOGNAME, the order that AUserWithoutPasswordEntryIsNamedByTheEnvironment
    // expects of the backend. A variable set to nothing counts as missing.
    for (const char* variable : {"USER", "LOGNAME"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return qEnvironmentVariable(variable);
    return QString();
}

// The kernel's "major.minor.patch" numbers, each 0 when missing.
std::array<unsigned, 3> kernelNumbers()
{
    std::array<unsigned, 3> numbers{};
    const QByteArray release = readTrimmed(QStringLiteral("/proc/sys/kernel/osrelease")).toLatin1();
    // sscanf stops at the first part that does not match and leaves the rest at their initial 0:
    // "5.15-rc3" gives 5, 15 and 0.
    std::sscanf(release.constData(), "%u.%u.%u", &numbers[0], &numbers[1], &numbers[2]);
    return numbers;
}

TEST(LinuxSystemInfoLive, WritesTheHostNameAtTheStartOfTheBufferOnly)
{
    const std::string hostName = readTrimmed(QStringLiteral("/proc/sys/kernel/hostname")).toStdString();
    ASSERT_FALSE(hostName.empty());
    LinuxSystemInfo system(TestKey);

    std::array<char, 255> buffer;
    // The filler makes each byte that the call writes visible, so the test can tell a bare write
    // of the name from one that also clears the rest.
    buffer.fill('Z');
    DWORD size = buffer.size();
    ASSERT_EQ(system.GetComputerNameA(buffer.data(), size), 1);
    EXPECT_EQ(std::string(buffer.data()), hostName);
    // The size goes in as the room in the buffer and comes back as the length of the name without
    // its NUL.
    EXPECT_EQ(size, hostName.size());
    // What follows the NUL must still be filler: with a name of 4 characters, 255 - 4 - 1 = 250
    // bytes of Z.
    EXPECT_EQ(std::string(buffer.data() + hostName.size() + 1, buffer.end()),
              std::string(buffer.size() - hostName.size() - 1, 'Z'));

    // A buffer without room for the NUL stays as it was.
    buffer.fill('Z');
    // Room for the name alone is one byte short, the largest size that must still be refused.
    size = DWORD(hostName.size());
    EXPECT_EQ(system.GetComputerNameA(buffer.data(), size), 0);
    EXPECT_EQ(buffer[0], 'Z');
}

TEST(LinuxSystemInfoLive, TheUserIsTheEffectiveUsersLoginName)
{
    const QString expected = loginName();
    LinuxSystemInfo system(TestKey);
    std::array<char, 255> buffer{};
    DWORD size = buffer.size();
    // With no name from id or the environment the backend has none to give either, and the call
    // must fail.
    if (expected.isEmpty()) {
        EXPECT_EQ(system.GetUserNameA(buffer.data(), size), 0);
        return;
    }
    ASSERT_EQ(system.GetUserNameA(buffer.data(), size), 1);
    EXPECT_EQ(QString::fromLocal8Bit(buffer.data()), expected);
    EXPECT_EQ(size, std::strlen(buffer.data()));
}

// In a child that runs as a user the password database does not know.
std::string userNameWithoutPasswordEntry(const char* user, const char* logname)
{
    // The starting number is arbitrary; the loop moves on until it reaches one without an entry.
    uid_t unknown = 54321;
    while (getpwuid(unknown))
        ++unknown;
    int channel[2];
    if (pipe(channel) != 0)
        return "pipe failed";
    // The child changes its own copy of the environment and its own user id, so nothing has to be
    // put back in the parent.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // A null argument removes the variable, so a value inherited from the shell that started
        // the tests cannot answer in its place.
        user ? setenv("USER", user, 1) : unsetenv("USER");
        logname ? setenv("LOGNAME", logname, 1) : unsetenv("LOGNAME");
        std::array<char, 255> buffer{};
        DWORD size = buffer.size();
        const char* answer = "no name";
        // Each outcome has its own text, so a failed seteuid shows up in the parent's comparison
        // and is not mistaken for a missing name.
        if (seteuid(unknown) != 0)
            answer = "seteuid failed";
        else if (LinuxSystemInfo(TestKey).GetUserNameA(buffer.data(), size))
            answer = buffer.data();
        const ssize_t written = write(channel[1], answer, std::strlen(answer));
        // _exit ends the child without exit handlers and without flushing the stdio buffers copied
        // from the parent, which could print the test output twice.
        _exit(written < 0);
    }
    // The parent must give up its own writing end. While it stays open, read never reports the end
    // of the data and the loop below would wait for ever.
    close(channel[1]);
    std::string answer;
    char chunk[256];
    // Reading comes before waitpid, so the child cannot be left blocked on a full pipe while the
    // parent waits for its exit.
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, std::size_t(got));
    close(channel[0]);
    int status = 0;
    // Collects the child so that it does not linger as a zombie; the status itself is not
    // examined.
    waitpid(child, &status, 0);
    return answer;
}

TEST(LinuxSystemInfoLive, AUserWithoutPasswordEntryIsNamedByTheEnvironment)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking on a user id that has no password entry needs root";
    // The three calls go down the order of choice: USER wins over LOGNAME, LOGNAME serves when
    // USER is unset, and without both the call fails.
    EXPECT_EQ(userNameWithoutPasswordEntry("from-user", "from-logname"), "from-user");
    EXPECT_EQ(userNameWithoutPasswordEntry(nullptr, "from-logname"), "from-logname");
    EXPECT_EQ(userNameWithoutPasswordEntry(nullptr, nullptr), "no name");
}

TEST(LinuxSystemInfoLive, TheVersionIsTheKernelReleaseAndTheDistribution)
{
    LinuxSystemInfo system(TestKey);
    OSVERSIONINFOEX info;
    // The caller says through the size which of the two records it holds, so it must be set before
    // the call.
    info.dwOSVersionInfoSize = OSVERSIONINFO_SIZE;
    ASSERT_EQ(system.GetVersionExA(info), 1);
    const auto kernel = kernelNumbers();
    EXPECT_EQ(info.dwMajorVersion, kernel[0]);
    EXPECT_EQ(info.dwMinorVersion, kernel[1]);
    EXPECT_EQ(info.dwBuildNumber, kernel[2]);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_LINUX);
    EXPECT_EQ(info.dwOSVersionInfoSize, OSVERSIONINFO_SIZE);
    // Makes sure that a NUL lies inside the field before the next line reads it as a C string,
    // which would otherwise run past its end.
    ASSERT_NE(std::memchr(info.szCSDVersion, 0, sizeof info.szCSDVersion), nullptr);
    EXPECT_EQ(QString::fromUtf8(info.szCSDVersion), prettyName().left(127));

    // The longer record: no server, service pack or suite on Linux.
    OSVERSIONINFOEX longer;
    longer.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    // A value other than 0 beforehand, so that the 0 expected below proves the backend wrote the
    // field.
    longer.wProductType = VER_NT_SERVER;
    ASSERT_EQ(system.GetVersionExA(longer), 1);
    EXPECT_EQ(longer.dwMajorVersion, kernel[0]);
    EXPECT_EQ(longer.wProductType, 0);

    OSVERSIONINFOEX wrongSize;
    wrongSize.dwOSVersionInfoSize = 276; // the wide record of Windows
    // A size the backend does not know is refused, and the version number stays 0.
    EXPECT_EQ(system.GetVersionExA(wrongSize), 0);
    EXPECT_EQ(wrongSize.dwMajorVersion, 0u);
}

TEST(LinuxSystemInfoLive, TheRegistryDescribesThisProcessor)
{
    LinuxSystemInfo system(TestKey);
    const QString vendor = cpuinfoField(QStringLiteral("vendor_id"));
    if (!vendor.isEmpty()) {
        // The registry's text values count their closing NUL as data, hence the one added to the
        // expected text.
        EXPECT_EQ(registryText(system, ProcessorKey, "VendorIdentifier"), vendor.toStdString() + '\0');
    }
    const QString model = cpuinfoField(QStringLiteral("model name"));
    if (!model.isEmpty()) {
        EXPECT_EQ(registryText(system, ProcessorKey, "Identifier"), model.toStdString() + '\0');
    }
    if (vendor.isEmpty() && model.isEmpty())
        GTEST_SKIP() << "this processor's cpuinfo has neither vendor_id nor model name";
}

TEST(LinuxSystemInfoLive, TheInstallationIdIsStableAndHidesTheMachineId)
{
    const std::string machineId = readTrimmed(QStringLiteral("/etc/machine-id")).toStdString();
    LinuxSystemInfo first(TestKey);
    const auto id = registryText(first, CurrentVersionKey, "ProductID");
    // Without a valid machine id there must be no product id at all, not one made from nothing;
    // only after that check does the test skip.
    if (!IsMachineId(machineId)) {
        EXPECT_FALSE(id);
        GTEST_SKIP() << "this system has no machine id";
    }
    ASSERT_TRUE(id);
    // Drops the closing NUL, which would keep the $ of the pattern from matching.
    const QString shown = QString::fromStdString(id->substr(0, id->size() - 1));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}-\\d{5}-\\d{5}-\\d{5}$")).match(shown).hasMatch());
    // A separate object with the same key must arrive at the same id, so the id cannot depend on
    // chance or on the state of one object.
    LinuxSystemInfo second(TestKey);
    EXPECT_EQ(registryText(second, CurrentVersionKey, "ProductID"), id);

    // No run of six characters of the machine id shows (the assertion names
    // none of them, so a failure does not print the id either).
    bool shares = false;
    for (std::size_t start = 0; start + 6 <= machineId.size(); ++start)
        shares = shares || shown.contains(QString::fromStdString(machineId.substr(start, 6)));
    EXPECT_FALSE(shares);
}

// The nominal speed as cpufreq gives it, else the current one from cpuinfo.
std::optional<double> expectedMhz(bool& exact)
{
    exact = true;
    const QString cpufreq = QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/");
    // The files are tried in the backend's order, base frequency before maximum. Both hold kHz, so
    // 2100000 becomes 2100 MHz; a missing, unreadable or zero figure passes to the next.
    for (const QString& file : {QStringLiteral("base_frequency"), QStringLiteral("cpuinfo_max_freq")}) {
        bool ok = false;
        const double khz = readTrimmed(cpufreq + file).toDouble(&ok);
        if (ok && khz > 0)
            return khz / 1000.0;
    }
    // Tells the caller that the figure is a momentary one, to be compared with a tolerance.
    exact = false;
    bool ok = false;
    const double mhz = cpuinfoField(QStringLiteral("cpu MHz")).toDouble(&ok);
    return ok && mhz > 0 ? std::optional<double>(mhz) : std::nullopt;
}

TEST(LinuxSystemInfoLive, TheInformationTabShowsThisSystem)
{
    LinuxServices services;
    frmMain window(services);

    EXPECT_EQ(window.lblComputerName->text(), readTrimmed(QStringLiteral("/proc/sys/kernel/hostname")));
    EXPECT_EQ(window.lblUserName->text(), loginName());
    EXPECT_EQ(window.lblOSPlatform->text(), QStringLiteral("Linux"));
    const auto kernel = kernelNumbers();
    // The minor number is padded to two digits, so kernel 6.1.0 shows as 6.01.0.
    EXPECT_EQ(window.lblOSVersion->text(), QString::asprintf("%u.%02u.%u", kernel[0], kernel[1], kernel[2]));
    EXPECT_EQ(window.lblOSUpdate->text(), prettyName().left(127));
    // Processors whose cpuinfo lacks these fields are named from others.
    if (const QString vendor = cpuinfoField(QStringLiteral("vendor_id")); !vendor.isEmpty()) {
        EXPECT_EQ(window.lblProcessorMake->text(), vendor);
    }
    if (const QString model = cpuinfoField(QStringLiteral("model name")); !model.isEmpty()) {
        EXPECT_EQ(window.lblProcessorModel->text(), model);
    }
    EXPECT_EQ(window.lblRegisteredUser->text(), QString());
    EXPECT_EQ(window.lblRegisteredOrganization->text(), QString());
    const QRegularExpression idForm(QStringLiteral("^\\d{5}-\\d{5}-\\d{5}-\\d{5}$"));
    const bool hasMachineId = IsMachineId(readTrimmed(QStringLiteral("/etc/machine-id")).toStdString());
    // Only the form is compared, and in both directions: an id must show when the machine id is
    // valid and must not when it is not.
    EXPECT_EQ(idForm.match(window.lblProductID->text()).hasMatch(), hasMachineId);

    bool exact = true;
    const auto mhz = expectedMhz(exact);
    if (!mhz) {
        EXPECT_EQ(window.lblProcessorSpeed->text(), QString());
        return;
    }
    const QString speed = window.lblProcessorSpeed->text();
    ASSERT_TRUE(speed.endsWith(QStringLiteral(" MHz"))) << speed.toStdString();
    // Takes off the four characters of " MHz", whose presence the line above has made certain.
    const double shown = speed.chopped(4).toDouble();
    if (exact) {
        // nearbyint rounds a half to the even number in the default mode, as the backend's own
        // rounding does: 2244.5 gives 2244.
        EXPECT_EQ(shown, std::nearbyint(*mhz));
    } else {
        // cpuinfo's current speed may move between the two reads.
        EXPECT_NEAR(shown, *mhz, *mhz * 0.05);
    }
}

} // namespace
