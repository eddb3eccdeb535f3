// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's description read from a scratch tree in place of /etc,
// /proc and /sys: its files are the ones read, a link is followed where the
// system's may be one, and a FIFO or directory in place of a file reads as
// missing instead of stopping the program.

#include "platform/linux/InstallationId.h"
#include "platform/linux/LinuxSystemInfo.h"
#include "RegistryReading.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;
using namespace platform::linux_backend;
using namespace std::chrono_literals;

namespace {

const QByteArray TestKey = "a key of the tests";
constexpr char MachineId[] = "0123456789abcdef0123456789abcdef";
constexpr char CpufreqDirectory[] = "sys/devices/system/cpu/cpu0/cpufreq/";

struct Description {
    std::string distribution;
    std::optional<std::string> vendor;
    std::optional<std::string> mhz;
    std::optional<std::string> productId;
};

// What the computer tab reads, taken on a thread that a blocked read cannot
// hold for ever.
Description describe(ScratchTree& tree)
{
    LinuxSystemInfo system(TestKey, tree.root());
    Description description;
    const bool finished = tree.finishesWithin(5s, [&] {
        OSVERSIONINFOEX version{};
        version.dwOSVersionInfoSize = sizeof version;
        if (system.GetVersionExA(version))
            description.distribution = version.szCSDVersion;
        description.vendor = registryText(system, ProcessorKey, "VendorIdentifier");
        description.mhz = registryText(system, ProcessorKey, "~MHZ");
        description.productId = registryText(system, CurrentVersionKey, "ProductID");
    });
    EXPECT_TRUE(finished) << "a read blocked";
    return description;
}

std::string dword(DWORD value)
{
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

TEST(LinuxSystemInfoFiles, ReadsTheFilesUnderItsRootAndFollowsTheUsualLinks)
{
    ScratchTree tree;
    tree.file("usr/lib/os-release", "PRETTY_NAME=\"Distribuição de teste\"\n");
    tree.link("etc/os-release", "../usr/lib/os-release");
    tree.file("proc/cpuinfo", "vendor_id\t: GenuineTest\ncpu MHz\t\t: 1234.5\n");
    tree.file(std::string(CpufreqDirectory) + "base_frequency", "2100000\n");
    tree.file("var/lib/dbus/machine-id", std::string(MachineId) + "\n");
    tree.link("etc/machine-id", "../var/lib/dbus/machine-id");

    const Description description = describe(tree);
    EXPECT_EQ(description.distribution, "Distribuição de teste");
    EXPECT_EQ(description.vendor, std::string("GenuineTest") + '\0');
    EXPECT_EQ(description.mhz, dword(2100));
    EXPECT_EQ(description.productId, InstallationIdFor(MachineId, TestKey).toStdString() + '\0');
}

TEST(LinuxSystemInfoFiles, AFifoOrDirectoryInPlaceOfAFileReadsAsMissing)
{
    ScratchTree tree;
    tree.fifo("etc/os-release");
    tree.directory("usr/lib/os-release");
    tree.fifo("proc/cpuinfo");
    tree.fifo(std::string(CpufreqDirectory) + "base_frequency");
    tree.directory(std::string(CpufreqDirectory) + "cpuinfo_max_freq");
    tree.fifo("etc/machine-id");

    const Description description = describe(tree);
    EXPECT_EQ(description.distribution, "Linux");
    EXPECT_EQ(description.vendor, std::nullopt);
    EXPECT_EQ(description.mhz, std::nullopt);
    EXPECT_EQ(description.productId, std::nullopt);
}

TEST(LinuxSystemInfoFiles, ALinkWhereNoneIsExpectedReadsAsMissing)
{
    ScratchTree tree;
    tree.file("elsewhere/cpuinfo", "vendor_id\t: GenuineTest\n");
    tree.link("proc/cpuinfo", "../elsewhere/cpuinfo");

    EXPECT_EQ(describe(tree).vendor, std::nullopt);
}

} // namespace
