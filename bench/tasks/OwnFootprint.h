// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmark program's own memory, from /proc/self/smaps_rollup, in kB:
// its Rss, its Pss, and its anonymous memory (heap and stacks, which other
// programs' use of the same libraries does not move).

#include <cstdlib>
#include <fstream>
#include <string>

struct OwnFootprint {
    long rssKb = 0;
    long pssKb = 0;
    long anonymousKb = 0;
};

inline OwnFootprint MeasureOwnFootprint()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    OwnFootprint footprint;
    for (std::string line; std::getline(rollup, line);) {
        const long kb = std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
        if (line.rfind("Rss:", 0) == 0)
            footprint.rssKb = kb;
        else if (line.rfind("Pss:", 0) == 0)
            footprint.pssKb = kb;
        else if (line.rfind("Anonymous:", 0) == 0)
            footprint.anonymousKb = kb;
    }
    return footprint;
}
