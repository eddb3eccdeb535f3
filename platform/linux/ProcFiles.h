// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the system's files (/proc, /sys, /etc) with plain system calls:
// many small files are read per snapshot, so no stream objects and no
// allocation per read.
//
// Only regular files are read. A FIFO, device, socket or directory put where
// a file is expected reads as missing, and opening never blocks, so such a
// file cannot stop the program.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::linux_backend {

// Whether a symbolic link in a path's last component is followed. Files of
// /proc and /sys are never links; one in /etc may be (/etc/os-release
// usually links to /usr/lib/os-release), and then its target must be a
// regular file.
enum class Links { Refuse, Follow };

// A descriptor of path (relative to directory, an open directory descriptor,
// or absolute), open for reading, or -1 when it cannot be opened or is not a
// regular file.
int OpenRegularFile(int directory, const char* path, Links links);

// The content of path into content, at most limit bytes of it; false when it
// cannot be opened or read, as when its process has just ended.
bool ReadFileStart(int directory, const char* path, std::string& content, std::size_t limit,
                   Links links = Links::Refuse);

// A descriptor of the directory at path (the system's /proc unless told),
// or -1 when it cannot be opened or is not a proc file system. The kernel
// makes every file in one, so its files need no check of their own.
int OpenProcDirectory(const char* path = "/proc");

// The start of a /proc file (path relative to directory, one that
// OpenProcDirectory gave) read with one pread into buffer, which the caller
// keeps for the next file: the bytes read, or none when the file cannot be
// opened or read. A /proc file is written whole by the first read, so one
// read gives as much of it as buffer holds, and never blocks. With owner,
// also the file's owner: a file of /proc/<id> belongs to the user the
// process runs as.
std::optional<std::string_view> ReadProcFileOnce(int directory, const char* path, std::span<char> buffer,
                                                 unsigned* owner = nullptr);

// A /proc file whose content may be far longer than buffer (a command line
// may be megabytes), handed to take a buffer's worth at a time, in order,
// until take returns false, the file ends or limit bytes were read: one
// pread for the usual short file, and no more memory for a long one. Whether
// the reading reached the file's end; none when it cannot be opened or read.
std::optional<bool> ReadProcFileInPieces(int directory, const char* path, std::span<char> buffer, std::size_t limit,
                                         const std::function<bool(std::string_view)>& take);

// A /proc file kept open and read again from its start on each call. The
// kernel writes such a file afresh at every read from offset 0, and opening
// it costs about as much as the kernel's writing, so a file read on every
// tick is opened once. When opening fails, the next read tries again.
class KeptOpenProcFile {
public:
    explicit KeptOpenProcFile(std::string path);
    ~KeptOpenProcFile();
    KeptOpenProcFile(const KeptOpenProcFile&) = delete;
    KeptOpenProcFile& operator=(const KeptOpenProcFile&) = delete;

    // The current content into content, at most limit bytes of it, in one
    // read so that it is one consistent picture; false when the file cannot
    // be opened or read.
    bool ReadFromStart(std::string& content, std::size_t limit);

private:
    std::string m_path;
    int m_file = -1;
};

// The whole numeric entries of a directory (processes in /proc, threads in
// /proc/<pid>/task); empty when it cannot be read.
std::vector<long> NumericEntries(const char* directoryPath);
// The same of an open directory descriptor, which stays open and is read from
// its start.
std::vector<long> NumericEntries(int directory);

} // namespace platform::linux_backend
