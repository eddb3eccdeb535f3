// SPDX-License-Identifier: GPL-3.0-or-later
// The system's process list read from its buffer: each record's figures,
// and records, offsets and names that do not lie inside the buffer.

#include "platform/windows/NtProcessList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace platform::windows_backend {
namespace {

// A buffer of the call: records at the given offsets, each followed by room
// (where the system puts its threads' records), and names behind them.
class ListBuffer {
public:
    // Whole eight-byte words back the buffer, so its start is aligned for records with eight-byte
    // fields. The size rounds up, for instance 13 bytes take 2 words, while m_size keeps the exact
    // figure that parse() hands on. Bytes never written stay zero.
    explicit ListBuffer(std::size_t size)
        : m_words((size + 7) / 8)
        , m_size(size)
    {
    }
    // The offset is not checked against the size, and the sum is unsigned: std::size_t(-64) wraps
    // round to the address 64 bytes before the buffer, which one case below relies on.
    std::uintptr_t address(std::size_t offset) const { return reinterpret_cast<std::uintptr_t>(bytes()) + offset; }
    void put(std::size_t offset, const NtProcessRecord& record) { std::memcpy(bytes() + offset, &record, sizeof record); }
    // Stores the text without a NUL and returns the descriptor that points at it, with both
    // lengths in bytes: the 11 characters of "notepad.exe" give 22. Assign the result to a record
    // before put(), which copies the record as it then stands.
    NtUnicodeString putName(std::size_t offset, const std::u16string& name)
    {
        std::memcpy(bytes() + offset, name.data(), name.size() * 2);
        return {WORD(name.size() * 2), WORD(name.size() * 2), address(offset)};
    }
    // A size below m_size ends the span early while the bytes behind it stay filled, so a parser
    // that reads too far shows up as an extra process.
    std::vector<NtProcess> parse(std::size_t size) const
    {
        return ParseNtProcessList(std::span(reinterpret_cast<const std::byte*>(bytes()), size));
    }
    std::vector<NtProcess> parse() const { return parse(m_size); }

private:
    std::byte* bytes() const { return reinterpret_cast<std::byte*>(const_cast<ULONGLONG*>(m_words.data())); }
    std::vector<ULONGLONG> m_words;
    std::size_t m_size;
};

constexpr std::size_t Entry = sizeof(NtProcessRecord) + 80; // a record and one thread's

// Figures are multiples of the id, so that a field mixed up with another gives a wrong number: id
// 1234 has 1234 % 7 + 1 = 3 threads and 3702 page faults. The products are made in 32 bits, and
// the user time is the first to wrap, at ids above 143165.
NtProcessRecord Record(DWORD id, DWORD next)
{
    NtProcessRecord record;
    record.NextEntryOffset = next;
    record.UniqueProcessId = id;
    record.InheritedFromUniqueProcessId = 4;
    record.NumberOfThreads = id % 7 + 1;
    record.BasePriority = 8;
    record.CreateTime = 133'000'000'000'000'000ull + id;
    record.KernelTime = 10'000 * id;
    record.UserTime = 30'000 * id;
    record.WorkingSetSize = 4096 * id;
    record.PeakWorkingSetSize = 8192 * id;
    record.PageFaultCount = id * 3;
    return record;
}

TEST(NtProcessList, EachRecordGivesItsProcessAndItsFigures)
{
    // The 64 bytes behind the three entries hold both names: 22 bytes from the start and 16 bytes
    // from offset 32, so they do not overlap.
    ListBuffer buffer(3 * Entry + 64);
    NtProcessRecord idle = Record(0, Entry); // the idle process has no name
    NtProcessRecord notepad = Record(1234, Entry);
    notepad.ImageName = buffer.putName(3 * Entry, u"notepad.exe");
    NtProcessRecord last = Record(5678, 0);
    last.ImageName = buffer.putName(3 * Entry + 32, u"ação.exe");
    buffer.put(0, idle);
    buffer.put(Entry, notepad);
    buffer.put(2 * Entry, last);

    const std::vector<NtProcess> processes = buffer.parse();
    ASSERT_EQ(processes.size(), 3u);
    EXPECT_EQ(processes[0].processId, 0u);
    EXPECT_EQ(processes[0].imageName, u"");
    const NtProcess& process = processes[1];
    EXPECT_EQ(process.processId, 1234u);
    EXPECT_EQ(process.parentId, 4u);
    EXPECT_EQ(process.threads, 1234u % 7 + 1);
    EXPECT_EQ(process.basePriority, 8);
    EXPECT_EQ(process.imageName, u"notepad.exe");
    EXPECT_EQ(process.figures.creationTime, 133'000'000'000'001'234ull);
    EXPECT_EQ(process.figures.kernelTime, 12'340'000u);
    EXPECT_EQ(process.figures.userTime, 37'020'000u);
    EXPECT_EQ(process.figures.memory.WorkingSetSize, 4096u * 1234);
    EXPECT_EQ(process.figures.memory.PeakWorkingSetSize, 8192u * 1234);
    EXPECT_EQ(process.figures.memory.PageFaultCount, 3702u);
    EXPECT_EQ(process.figures.memory.cb, PROCESS_MEMORY_COUNTERS_SIZE);
    EXPECT_EQ(processes[2].imageName, u"ação.exe");
}

TEST(NtProcessList, NothingOutsideTheBufferIsRead)
{
    // Each row after the first changes one input of the sound case, so a failure points at one
    // check.
    struct Case {
        const char* what;
        DWORD firstNext;         // the first record's offset to the second
        std::size_t parsedSize;  // of the buffer of two entries
        std::size_t nameOffset;  // of the second record's name, from the buffer's start
        WORD nameLength;         // in bytes
        std::vector<DWORD> ids;  // listed
        bool secondNamed;
    };
    const std::size_t size = 2 * Entry + 64;
    // A bad offset or a short buffer costs the whole record, but the ones before it stay listed. A
    // bad name costs only the name: the process is still listed, with an empty one.
    const Case cases[] = {
        {"both whole", Entry, size, 2 * Entry, 8, {1, 2}, true},
        {"an offset back to itself", 0x10, size, 2 * Entry, 8, {1}, false},
        {"an offset past the end", DWORD(size), size, 2 * Entry, 8, {1}, false},
        {"the second record cut short", Entry, Entry + sizeof(NtProcessRecord) - 1, 2 * Entry, 8, {1}, false},
        {"a name past the end", Entry, size, size - 4, 8, {1, 2}, false},
        {"a name of an odd length", Entry, size, 2 * Entry, 7, {1, 2}, false},
        {"a name before the buffer", Entry, size, std::size_t(-64), 8, {1, 2}, false},
        {"nothing", Entry, sizeof(NtProcessRecord) - 1, 2 * Entry, 8, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListBuffer buffer(size);
        buffer.put(0, Record(1, c.firstNext));
        NtProcessRecord second = Record(2, 0);
        // The text takes 8 bytes and is written only where it fits. For size - 4 and for the
        // wrapped -64 the copy would itself write outside the buffer, so there only the descriptor
        // points to the bad place.
        if (c.nameOffset < size - 8)
            buffer.putName(c.nameOffset, u"abcd");
        second.ImageName = {c.nameLength, c.nameLength, buffer.address(c.nameOffset)};
        buffer.put(Entry, second);

        const std::vector<NtProcess> processes = buffer.parse(c.parsedSize);
        std::vector<DWORD> ids;
        for (const NtProcess& process : processes)
            ids.push_back(process.processId);
        EXPECT_EQ(ids, c.ids);
        // A mismatch in the ids above does not stop the test, so the count is checked before the
        // second process is indexed.
        if (processes.size() == 2) {
            EXPECT_EQ(processes[1].imageName, c.secondNamed ? u"abcd" : u"");
        }
    }
}

} // namespace
} // namespace platform::windows_backend
