// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ProcFiles.h"

#include "platform/linux/ProcText.h"

#include <algorithm>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::linux_backend {

int OpenRegularFile(int directory, const char* path, Links links)
{
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int file = ::openat(directory, path, flags);
    if (file < 0)
        return -1;
    // The type is asked of the open descriptor, not of the path, which could name another file by
    // then.
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return -1;
    }
    return file;
}

namespace {

// Hands file to take a buffer's worth at a time, from its start, until take
// returns false, the file ends or limit bytes were read, and closes it.
// Whether the reading reached the file's end; none when a read failed. A
// short read ends the file: /proc fills a read as far as the file goes, and
// a regular file gives less only at its end.
std::optional<bool> TakeInPieces(int file, std::span<char> buffer, std::size_t limit,
                                 const std::function<bool(std::string_view)>& take)
{
    std::optional<bool> ended = false;
    for (std::size_t offset = 0; offset < limit;) {
        const std::size_t wanted = std::min(buffer.size(), limit - offset);
        const ssize_t count = ::pread(file, buffer.data(), wanted, off_t(offset));
        if (count < 0) {
            ended = std::nullopt;
            break;
        }
        offset += std::size_t(count);
        const bool last = std::size_t(count) < wanted;
        const bool wantsMore = take(std::string_view(buffer.data(), std::size_t(count)));
        if (last)
            ended = true;
        if (last || !wantsMore)
            break;
    }
    ::close(file);
    return ended;
}

} // namespace

bool ReadFileStart(int directory, const char* path, std::string& content, std::size_t limit, Links links)
{
    const int file = OpenRegularFile(directory, path, links);
    if (file < 0)
        return false;
    content.clear();
    char buffer[4096];
    return TakeInPieces(file, buffer, limit, [&content](std::string_view piece) {
               content.append(piece);
               return true;
           })
        .has_value();
}

int OpenProcDirectory(const char* path)
{
    // PROC_SUPER_MAGIC, the file system type of every proc mount.
    constexpr decltype(statfs::f_type) ProcMagic = 0x9fa0;
    const int directory = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return -1;
    struct statfs filesystem {};
    if (::fstatfs(directory, &filesystem) != 0 || filesystem.f_type != ProcMagic) {
        ::close(directory);
        return -1;
    }
    return directory;
}

std::optional<std::string_view> ReadProcFileOnce(int directory, const char* path, std::span<char> buffer,
                                                 unsigned* owner)
{
    const int file = ::openat(directory, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (file < 0)
        return std::nullopt;
    struct stat status {};
    // The extra system call is made only for a caller that wants the owner.
    if (owner && ::fstat(file, &status) != 0) {
        ::close(file);
        return std::nullopt;
    }
    const ssize_t count = ::pread(file, buffer.data(), buffer.size(), 0);
    ::close(file);
    // Set before the read's result is checked, so owner may change even when nothing is returned.
    if (owner)
        *owner = status.st_uid;
    if (count < 0)
        return std::nullopt;
    // The view points into buffer and holds only until the caller reuses it. An empty file gives
    // an empty view, not nullopt.
    return std::string_view(buffer.data(), std::size_t(count));
}

std::optional<bool> ReadProcFileInPieces(int directory, const char* path, std::span<char> buffer, std::size_t limit,
                                         const std::function<bool(std::string_view)>& take)
{
    const int file = ::openat(directory, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (file < 0)
        return std::nullopt;
    return TakeInPieces(file, buffer, limit, take);
}

KeptOpenProcFile::KeptOpenProcFile(std::string path)
    : m_path(std::move(path))
{
}

KeptOpenProcFile::~KeptOpenProcFile()
{
    if (m_file >= 0)
        ::close(m_file);
}

bool KeptOpenProcFile::ReadFromStart(std::string& content, std::size_t limit)
{
    if (m_file < 0)
        m_file = OpenRegularFile(AT_FDCWD, m_path.c_str(), Links::Refuse);
    if (m_file < 0)
        return false;
    // Sized to the limit first so that one pread can write straight into the string, then cut to
    // what arrived. The max turns a failed read's -1 into 0, which would otherwise convert to a
    // huge size.
    content.resize(limit);
    const ssize_t count = ::pread(m_file, content.data(), limit, 0);
    content.resize(std::size_t(std::max<ssize_t>(count, 0)));
    return count >= 0;
}

namespace {

std::vector<long> ReadNumericEntries(DIR* directory)
{
    std::vector<long> entries;
    if (!directory)
        return entries;
    while (const dirent* entry = ::readdir(directory)) {
        const std::optional<long> number = WholeNumber<long>(entry->d_name);
        if (number && *number > 0)
            entries.push_back(*number);
    }
    ::closedir(directory);
    return entries;
}

} // namespace

std::vector<long> NumericEntries(const char* directoryPath)
{
    return ReadNumericEntries(::opendir(directoryPath));
}

std::vector<long> NumericEntries(int directory)
{
    // The stream owns and closes its own descriptor; the caller's stays open.
    const int own = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return {};
    DIR* stream = ::fdopendir(own);
    // A failed fdopendir leaves the descriptor with this function; after a success closedir closes
    // it.
    if (!stream) {
        ::close(own);
        return {};
    }
    // A duplicate shares the position of the caller's descriptor.
    ::rewinddir(stream);
    return ReadNumericEntries(stream);
}

} // namespace platform::linux_backend
