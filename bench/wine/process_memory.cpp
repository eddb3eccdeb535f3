// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the memory of the running processes of the given image names as
// Windows counts it, what its Task Manager shows: the working set and the
// private bytes (the commit charge, memory of the process's own that no
// other shares), in kilobytes, one line per process: name, working set,
// private bytes. The private bytes are read as PagefileUsage, which Windows
// keeps equal to PrivateUsage and which Wine, unlike PrivateUsage, fills in.
//   process_memory name.exe [name.exe...]

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <vector>

int wmain(int argc, wchar_t* argv[])
{
    std::vector<DWORD> ids(4096);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), DWORD(ids.size() * sizeof(DWORD)), &bytes))
        return 1;
    ids.resize(bytes / sizeof(DWORD));
    for (const DWORD id : ids) {
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        if (!process)
            continue;
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        PROCESS_MEMORY_COUNTERS counters{};
        if (QueryFullProcessImageNameW(process, 0, path, &size)
            && GetProcessMemoryInfo(process, &counters, sizeof counters)) {
            const wchar_t* separator = std::wcsrchr(path, L'\\');
            const wchar_t* name = separator ? separator + 1 : path;
            for (int index = 1; index < argc; ++index)
                if (_wcsicmp(name, argv[index]) == 0)
                    std::wprintf(L"%ls %llu %llu\n", name,
                                 static_cast<unsigned long long>(counters.WorkingSetSize / 1024),
                                 static_cast<unsigned long long>(counters.PagefileUsage / 1024));
        }
        CloseHandle(process);
    }
    return 0;
}
