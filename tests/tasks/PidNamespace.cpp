#include "PidNamespace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How the namespace's first process ends.
enum Outcome : int { Passed = 0, Failed = 1, Skipped = 2, NoNamespace = 3, NoProc = 4 };

bool WriteFile(const char* path, const std::string& text)
{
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
    const auto user = uid_t(syscall(SYS_geteuid));
    const auto group = gid_t(syscall(SYS_getegid));
    return unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) == 0
        && WriteFile("/proc/self/setgroups", "deny")
        && WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1")
        && WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
}

[[noreturn]] void RunAsFirstProcess(const std::function<void()>& body, ProcOfTheNamespace proc)
{
    if (proc == ProcOfTheNamespace::Mounted
        && (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0))
        _exit(NoProc);
    body();
    std::cout.flush();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? Failed : ::testing::Test::IsSkipped() ? Skipped : Passed);
}

int ExitCode(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return Failed;
    return WIFEXITED(status) ? WEXITSTATUS(status) : Failed;
}

} // namespace

void InPidNamespace(const std::function<void()>& body, ProcOfTheNamespace proc)
{
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t helper = fork();
    ASSERT_GE(helper, 0);
    if (helper == 0) {
        if (!UnshareNamespaces())
            _exit(NoNamespace);
        const pid_t first = fork();
        if (first == 0)
            RunAsFirstProcess(body, proc);
        _exit(first < 0 ? NoNamespace : ExitCode(first));
    }
    switch (ExitCode(helper)) {
    case Passed:
        return;
    case Skipped:
        GTEST_SKIP() << "skipped in its pid namespace";
    case NoNamespace:
        GTEST_SKIP() << "cannot make a pid namespace (root, or user namespaces, needed)";
    case NoProc:
        FAIL() << "cannot mount the pid namespace's /proc";
    default:
        FAIL() << "failed in its pid namespace (see above)";
    }
}
