// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the named DLLs one after another and prints, in milliseconds, what
// each load took: the DLL's own mapping and start, and that of every DLL it
// brings in that is not loaded yet, so the order decides who is charged for
// a shared import. Under Wine this shows which of a program's imports cost
// its start the most.
//   dll_load_time name.dll [name.dll...]

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t* argv[])
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double total = 0;
    for (int index = 1; index < argc; ++index) {
        LARGE_INTEGER before, after;
        QueryPerformanceCounter(&before);
        const HMODULE module = LoadLibraryW(argv[index]);
        QueryPerformanceCounter(&after);
        const double milliseconds = double(after.QuadPart - before.QuadPart) * 1000.0 / double(frequency.QuadPart);
        total += milliseconds;
        std::printf("%8.2f %ls%s\n", milliseconds, argv[index], module ? "" : " (not loaded)");
    }
    std::printf("%8.2f in all\n", total);
    return 0;
}
