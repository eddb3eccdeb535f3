// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task list's optional columns: the CPU share, the memory, the owner and
// the command line of each process. None is shown at start, so that the
// list first shows its four columns alone; the header's "Colunas" menu shows
// and hides each one (menu indexes 1 to 4), and a shown column joins the
// list's right end.

#include <QString>

#include <array>
#include <optional>

namespace tasks {

enum class OptionalColumn { Cpu, Memory, User, CommandLine };

struct OptionalColumnLook {
    OptionalColumn which;
    const char* caption;      // also the menu entry's
    double widthTwips;
    bool byValue;             // numbers: sorted by value, largest first, right-aligned
    const char* spokenForm;   // "%1" is the cell's text
};

inline constexpr int OptionalColumnCount = 4;

// In menu order; the menu index of an entry is its place here plus 1.
const std::array<OptionalColumnLook, OptionalColumnCount>& OptionalColumns();
const OptionalColumnLook& LookOf(OptionalColumn which);

// The CPU share as the column shows it, one decimal in the user's locale and
// " %" ("12,5 %"); the empty text when it is not known.
QString CpuShareText(std::optional<double> percent);
// The working set in whole kilobytes, grouped as the memory tab shows them.
QString MemoryText(unsigned long long bytes);

} // namespace tasks
