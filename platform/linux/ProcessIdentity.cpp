#include "platform/linux/ProcessIdentity.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::linux_backend {

namespace {

// PIDFS_MAGIC, "PIDF": the filesystem of pidfds that have an inode each.
constexpr decltype(statfs::f_type) PidfsMagic = 0x50494446;

bool IsPidfsFile(int pidfd)
{
    struct statfs filesystem {};
    return ::fstatfs(pidfd, &filesystem) == 0 && filesystem.f_type == PidfsMagic;
}

} // namespace

int OpenPidfd(int processId)
{
    return int(::syscall(SYS_pidfd_open, processId, 0));
}

std::uint64_t PidfdIdentity(int pidfd)
{
    // The kernel's kind of pidfd does not change while the program runs.
    static const bool unique = IsPidfsFile(pidfd);
    struct stat file {};
    if (!unique || ::fstat(pidfd, &file) != 0)
        return 0;
    return std::uint64_t(file.st_ino);
}

} // namespace platform::linux_backend
