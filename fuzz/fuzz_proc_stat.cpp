// SPDX-License-Identifier: GPL-3.0-or-later
// /proc/<pid>/stat and the command line: the listed name and priority, what
// is kept of the command line; the thread group of a thread's status, and
// whose ids a /proc lists.

#include "FuzzCheck.h"

#include "platform/linux/CommandLine.h"
#include "platform/linux/ProcParsing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

using namespace platform;
using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string stat = input.ConsumeRandomLengthString();
    const std::string cmdline = input.ConsumeRemainingBytesAsString();

    // The same bytes as a status file: the number is all or nothing.
    if (const std::optional<long> group = ParseStatusNumber(stat, "Tgid"))
        FUZZ_CHECK(stat.find("Tgid:") != std::string::npos);
    // Own ids only on the word of an NSpid or Pid line.
    if (ListsOwnIds(stat, 42))
        FUZZ_CHECK(stat.find("NSpid:") != std::string::npos || stat.find("Pid:") != std::string::npos);

    const std::optional<ProcStat> parsed = ParseProcStat(stat);
    if (!parsed)
        return 0;
    (void)IsKernelThread(*parsed);
    const LONG base = BasePriority(parsed->nice, parsed->policy);
    FUZZ_CHECK(base == 24 || base == 13 || base == 8 || base == 4);

    // The command line as a snapshot takes it, in pieces: what it keeps is
    // bounded and names the process as the whole would.
    CommandLine commandLine(16);
    for (std::size_t offset = 0; offset < cmdline.size(); offset += 7)
        if (!commandLine.take(std::string_view(cmdline).substr(offset, 7)))
            break;
    FUZZ_CHECK(commandLine.text(true).size() <= 16);
    const std::string name = ListedName(parsed->name, commandLine.argumentZero(true));
    // The kernel cuts its name at 15 bytes; the field, at MAX_PATH.
    if (parsed->name.size() <= 15) {
        char whole[MAX_PATH];
        char kept[MAX_PATH];
        CopyExeFile(ListedName(parsed->name, cmdline), whole);
        CopyExeFile(name, kept);
        FUZZ_CHECK(std::memcmp(whole, kept, MAX_PATH) == 0);
    }
    char exeFile[MAX_PATH];
    CopyExeFile(name, exeFile);
    const std::size_t length = strnlen(exeFile, MAX_PATH);
    FUZZ_CHECK(length < MAX_PATH);
    FUZZ_CHECK(std::memcmp(exeFile, name.data(), length) == 0);
    // A name without NULs is never cut to nothing.
    FUZZ_CHECK(length > 0 || name.empty() || name.front() == '\0');
    return 0;
}
