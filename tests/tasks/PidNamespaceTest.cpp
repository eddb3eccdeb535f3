// SPDX-License-Identifier: GPL-3.0-or-later
// The pid namespaces the live tests run in, where Debian's package builders
// run the tests: as root in a chroot.

#include "PidNamespace.h"

#include "platform/linux/ProcFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The namespace's first process sees itself, and only itself, in its /proc.
void ExpectTheNamespacesOwnProc()
{
    EXPECT_EQ(getpid(), 1);
    std::array<char, 16> self{};
    const ssize_t length = readlink("/proc/self", self.data(), self.size() - 1);
    EXPECT_EQ(std::string(self.data(), length > 0 ? std::size_t(length) : 0), "1");
    EXPECT_EQ(platform::linux_backend::NumericEntries("/proc"), std::vector<long>{1});
}

// In a chroot, / is a folder of a mount, not a mount point: the namespace's
// /proc is still mounted. The test makes a chroot of its own, with nothing
// but its /proc, unless it already runs in one.
TEST(PidNamespace, IsMadeInAChrootWhoseRootIsNoMountPoint)
{
    std::string root = ::testing::TempDir() + "chroot-XXXXXX";
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    const std::string proc = root + "/proc";
    ASSERT_EQ(mkdir(proc.c_str(), 0555), 0);

    InChildProcess([&root, &proc] {
        if (unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "cannot make a mount namespace (root needed): " << std::strerror(errno);
        // Where / is a mount point, the mounts here are made private to
        // this child before the chroot is made.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
            ASSERT_EQ(mount("proc", proc.c_str(), "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr), 0);
            ASSERT_EQ(chroot(root.c_str()), 0);
            ASSERT_EQ(chdir("/"), 0);
        }
        ASSERT_NE(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << "/ is a mount point";
        EXPECT_EQ(errno, EINVAL);

        InPidNamespace(ExpectTheNamespacesOwnProc);
    });
    EXPECT_EQ(rmdir(proc.c_str()), 0);
    EXPECT_EQ(rmdir(root.c_str()), 0);
}

} // namespace
