#pragma once
// Reading files under /proc with plain system calls: many small files are
// read per snapshot, so no stream objects and no allocation per read.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::linux_backend {

// The content of path (relative to directory, an open directory descriptor,
// or absolute) into content, at most limit bytes of it; false when it cannot
// be opened or read, as when its process has just ended.
bool ReadFileStart(int directory, const char* path, std::string& content, std::size_t limit);

// The start of a /proc file (path relative to directory, an open directory
// descriptor) read with one pread into buffer, which the caller keeps for the
// next file: the bytes read, or none when the file cannot be opened or read.
// A /proc file is written whole by the first read, so one read gives as much
// of it as buffer holds, and never blocks.
std::optional<std::string_view> ReadProcFileOnce(int directory, const char* path, std::span<char> buffer);

// A /proc file kept open and read again from its start on each call. The
// kernel writes such a file afresh at every read from offset 0, and opening
// it costs about as much as the kernel's writing, so a file read on every
// tick is opened once. When opening fails, the next read tries again.
class KeptOpenProcFile {
public:
    explicit KeptOpenProcFile(const char* path);
    ~KeptOpenProcFile();
    KeptOpenProcFile(const KeptOpenProcFile&) = delete;
    KeptOpenProcFile& operator=(const KeptOpenProcFile&) = delete;

    // The current content into content, at most limit bytes of it, in one
    // read so that it is one consistent picture; false when the file cannot
    // be opened or read.
    bool ReadFromStart(std::string& content, std::size_t limit);

private:
    const char* m_path;
    int m_file = -1;
};

// The whole numeric entries of a directory (processes in /proc, threads in
// /proc/<pid>/task); empty when it cannot be read.
std::vector<long> NumericEntries(const char* directoryPath);
// The same of an open directory descriptor, which stays open and is read from
// its start.
std::vector<long> NumericEntries(int directory);

} // namespace platform::linux_backend
