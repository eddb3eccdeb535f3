// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/NtProcessList.h"

#include "platform/windows/Win32.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform::windows_backend {

// The layout of the 64-bit system, whose offsets the process explorers and
// Wine's own headers give alike.
static_assert(sizeof(void*) != 8
              || (offsetof(NtProcessRecord, CreateTime) == 0x20 && offsetof(NtProcessRecord, ImageName) == 0x38
                  && offsetof(NtProcessRecord, BasePriority) == 0x48
                  && offsetof(NtProcessRecord, UniqueProcessId) == 0x50
                  && offsetof(NtProcessRecord, PageFaultCount) == 0x80
                  && offsetof(NtProcessRecord, WorkingSetSize) == 0x90 && sizeof(NtProcessRecord) == 0x100));
static_assert(sizeof(void*) != 8 || sizeof(NtUnicodeString) == 16);

namespace {

using NtStatus = LONG;
constexpr NtStatus StatusSuccess = 0;
constexpr NtStatus StatusInfoLengthMismatch = NtStatus(0xC0000004);
constexpr NtStatus StatusBufferTooSmall = NtStatus(0xC0000023);
constexpr ULONG SystemProcessInformation = 5;
constexpr ULONG ProcessCommandLineInformation = 60;

using NtQuerySystemInformationCall = NtStatus(NTAPI*)(ULONG informationClass, void* information, ULONG size,
                                                      ULONG* returnedSize);
using NtQueryInformationProcessCall = NtStatus(NTAPI*)(::HANDLE process, ULONG informationClass, void* information,
                                                       ULONG size, ULONG* returnedSize);

template <typename Call>
Call NtdllCall(const char* name)
{
    const ::HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll ? reinterpret_cast<Call>(reinterpret_cast<void*>(::GetProcAddress(ntdll, name))) : nullptr;
}

// The list of a busy system is a few hundred kilobytes; more than this is
// no list the program could show.
constexpr ULONG ProcessListLimit = 64u * 1024 * 1024;
// Where the next call starts: the room the last list needed.
std::atomic<ULONG> processListRoom = 512u * 1024;

// The text that a UNICODE_STRING of the buffer names, when it lies inside
// the buffer; none otherwise.
std::optional<std::u16string> TextInBuffer(const NtUnicodeString& text, std::span<const std::byte> buffer)
{
    if (text.Length == 0)
        return std::u16string();
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    if (text.Length % 2 != 0 || text.Buffer < start || text.Buffer - start > buffer.size()
        || text.Length > buffer.size() - (text.Buffer - start))
        return std::nullopt;
    std::u16string result(text.Length / 2, u'\0');
    std::memcpy(result.data(), buffer.data() + (text.Buffer - start), text.Length);
    return result;
}

} // namespace

std::vector<NtProcess> ParseNtProcessList(std::span<const std::byte> buffer)
{
    std::vector<NtProcess> processes;
    std::size_t offset = 0;
    while (buffer.size() - offset >= sizeof(NtProcessRecord)) {
        NtProcessRecord record;
        std::memcpy(&record, buffer.data() + offset, sizeof record);
        NtProcess& process = processes.emplace_back();
        process.processId = DWORD(record.UniqueProcessId);
        process.parentId = DWORD(record.InheritedFromUniqueProcessId);
        process.threads = record.NumberOfThreads;
        process.basePriority = record.BasePriority;
        process.imageName = TextInBuffer(record.ImageName, buffer).value_or(std::u16string());
        process.figures.creationTime = record.CreateTime;
        process.figures.kernelTime = record.KernelTime;
        process.figures.userTime = record.UserTime;
        process.figures.memory = MemoryCountersOf(record);
        if (record.NextEntryOffset < sizeof record || record.NextEntryOffset > buffer.size() - offset)
            break;
        offset += record.NextEntryOffset;
    }
    return processes;
}

std::optional<std::vector<NtProcess>> ReadNtProcessList()
{
    static const auto query = NtdllCall<NtQuerySystemInformationCall>("NtQuerySystemInformation");
    if (!query)
        return std::nullopt;
    ULONG room = processListRoom.load();
    // The list may grow between the call that tells its size and the next.
    for (int attempt = 0; attempt < 8 && room <= ProcessListLimit; ++attempt) {
        // Aligned for the records' 64-bit fields.
        std::vector<ULONGLONG> buffer((room + sizeof(ULONGLONG) - 1) / sizeof(ULONGLONG));
        ULONG needed = 0;
        const NtStatus status = query(SystemProcessInformation, buffer.data(), room, &needed);
        if (status == StatusSuccess)
            return ParseNtProcessList(std::as_bytes(std::span(buffer)).first(room));
        if (status != StatusInfoLengthMismatch && status != StatusBufferTooSmall)
            return std::nullopt;
        // Room for the processes that start meanwhile.
        room = std::max(room * 2, needed + needed / 4);
        processListRoom.store(room);
    }
    return std::nullopt;
}

std::optional<std::u16string> ReadCommandLine(void* process)
{
    static const auto query = NtdllCall<NtQueryInformationProcessCall>("NtQueryInformationProcess");
    if (!query)
        return std::nullopt;
    // The record, then the text it points to: most command lines fit the
    // first room, and none is longer than 32767 characters.
    constexpr ULONG Limit = sizeof(NtUnicodeString) + 0x10000;
    ULONG room = 2048;
    std::vector<ULONGLONG> buffer;
    for (;;) {
        buffer.assign(room / sizeof(ULONGLONG), 0);
        ULONG needed = 0;
        const NtStatus status = query(process, ProcessCommandLineInformation, buffer.data(), room, &needed);
        if (status == StatusSuccess)
            break;
        if ((status != StatusInfoLengthMismatch && status != StatusBufferTooSmall) || needed <= room
            || needed > Limit)
            return std::nullopt;
        room = (needed + sizeof(ULONGLONG) - 1) / sizeof(ULONGLONG) * sizeof(ULONGLONG);
    }
    const std::span<const std::byte> bytes = std::as_bytes(std::span(buffer));
    NtUnicodeString text;
    std::memcpy(&text, bytes.data(), sizeof text);
    std::optional<std::u16string> commandLine = TextInBuffer(text, bytes);
    if (commandLine && commandLine->empty())
        return std::nullopt;
    return commandLine;
}

} // namespace platform::windows_backend
