// SPDX-License-Identifier: GPL-3.0-or-later
#include "PidNamespace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child process ends.
enum Outcome : int { Passed = 0, Failed = 1, Skipped = 2 };

bool WriteFile(const char* path, const std::string& text)
{
    // Flushing before the check makes a write the kernel refuses count as failure, as a failed
    // open does.
    std::ofstream file(path);
    file << text;
    return bool(file.flush());
}

// Namespaces for the caller's next child; as root the pid and mount
// namespaces suffice, another user owns them through a user namespace. The
// ids are the kernel's own, not those a fakeroot shows.
bool UnshareNamespaces()
{
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) == 0)
        return true;
    // Read before unsharing: inside a new user namespace the ids are unmapped until the maps are
    // written.
    const auto user = uid_t(syscall(SYS_geteuid));
    const auto group = gid_t(syscall(SYS_getegid));
    // Without privilege, the kernel accepts gid_map only once setgroups is denied, so the order
    // matters.
    return unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) == 0
        && WriteFile("/proc/self/setgroups", "deny")
        && WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1")
        && WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
}

// Mounts the pid namespace's /proc over the one the mount namespace was
// copied with. The mount it covers is made private first, so that the new
// one reaches no other mount namespace. /proc is a mount point of its own
// wherever a /proc is mounted, in a chroot too, where / is none; / serves
// only where /proc is not mounted at all.
bool MountOwnProc()
{
    const bool covered = mount(nullptr, "/proc", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return covered && mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
}

int ExitCode(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return Failed;
    // A child killed by a signal has no exit code and counts as Failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : Failed;
}

} // namespace

void InChildProcess(const std::function<void()>& body)
{
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        std::cout.flush();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? Failed : ::testing::Test::IsSkipped() ? Skipped : Passed);
    }
    // The child printed its failures and skips, with their reasons, as they came.
    switch (ExitCode(child)) {
    case Passed:
        return;
    case Skipped:
        GTEST_SKIP() << "skipped in a child process (see above)";
    default:
        FAIL() << "failed in a child process (see above)";
    }
}

void InPidNamespace(const std::function<void()>& body, ProcOfTheNamespace proc)
{
    InChildProcess([&body, proc] {
        if (!UnshareNamespaces())
            GTEST_SKIP() << "cannot make a pid namespace (root, or user namespaces, needed)";
        // The namespace's first process is the next child.
        InChildProcess([&body, proc] {
            if (proc == ProcOfTheNamespace::Mounted) {
                ASSERT_TRUE(MountOwnProc()) << "cannot mount the pid namespace's /proc: " << std::strerror(errno);
            }
            body();
        });
    });
}
