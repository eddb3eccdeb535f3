// SPDX-License-Identifier: GPL-3.0-or-later
// A process for the live tests to start, inspect and end: it runs the number
// of threads given as its first argument (the main thread included) until it
// is killed. A second argument gives the main thread work: "spin" keeps one
// processor busy, "hold <MB>" first fills that many megabytes of memory.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Where the memory held lives, out of the optimiser's sight: memory that is
// never read again would not be written at all.
char* volatile held = nullptr;

int main(int argc, char* argv[])
{
    const int threads = argc > 1 ? std::atoi(argv[1]) : 1;
    const std::string work = argc > 2 ? argv[2] : "";
    const auto sleepForever = [] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    };
    std::vector<std::thread> others;
    for (int started = 1; started < threads; ++started)
        others.emplace_back(sleepForever);
    if (work == "spin") {
        volatile unsigned long long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (work == "hold" && argc > 3) {
        const std::size_t bytes = std::size_t(std::atoi(argv[3])) * 1024 * 1024;
        // Written, so that every page is in memory.
        held = static_cast<char*>(std::malloc(bytes));
        if (held)
            std::memset(held, 1, bytes);
    }
    sleepForever();
}
