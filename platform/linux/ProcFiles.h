#pragma once
// Reading files under /proc with plain system calls: many small files are
// read per snapshot, so no stream objects and no allocation per read.

#include <cstddef>
#include <string>
#include <vector>

namespace platform::linux_backend {

// The content of path (relative to directory, an open directory descriptor,
// or absolute) into content, at most limit bytes of it; false when it cannot
// be opened or read, as when its process has just ended.
bool ReadFileStart(int directory, const char* path, std::string& content, std::size_t limit);

// The whole numeric entries of a directory (processes in /proc, threads in
// /proc/<pid>/task); empty when it cannot be read.
std::vector<long> NumericEntries(const char* directoryPath);

} // namespace platform::linux_backend
