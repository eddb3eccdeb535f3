#include "platform/linux/ProcFiles.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::linux_backend {

bool ReadFileStart(int directory, const char* path, std::string& content, std::size_t limit)
{
    const int file = ::openat(directory, path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    content.clear();
    char buffer[4096];
    bool ok = true;
    while (content.size() < limit) {
        const ssize_t count = ::read(file, buffer, std::min(sizeof buffer, limit - content.size()));
        if (count < 0) {
            ok = false;
            break;
        }
        if (count == 0)
            break;
        content.append(buffer, std::size_t(count));
    }
    ::close(file);
    return ok;
}

std::optional<std::string_view> ReadProcFileOnce(int directory, const char* path, std::span<char> buffer)
{
    const int file = ::openat(directory, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return std::nullopt;
    const ssize_t count = ::pread(file, buffer.data(), buffer.size(), 0);
    ::close(file);
    if (count < 0)
        return std::nullopt;
    return std::string_view(buffer.data(), std::size_t(count));
}

KeptOpenProcFile::KeptOpenProcFile(const char* path)
    : m_path(path)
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
        m_file = ::open(m_path, O_RDONLY | O_CLOEXEC);
    if (m_file < 0)
        return false;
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
        const char* name = entry->d_name;
        long number = 0;
        const char* end = name + std::strlen(name);
        const auto [stop, error] = std::from_chars(name, end, number);
        if (error == std::errc() && stop == end && number > 0)
            entries.push_back(number);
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
    if (!stream) {
        ::close(own);
        return {};
    }
    // A duplicate shares the position of the caller's descriptor.
    ::rewinddir(stream);
    return ReadNumericEntries(stream);
}

} // namespace platform::linux_backend
