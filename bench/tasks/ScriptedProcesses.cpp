// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedProcesses.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace platform;

// Builds the whole table up front, so that a walk only copies entries and formats nothing. A
// process's index, id and handle follow from one another by arithmetic: index 2 gets id 1008,
// which OpenProcess returns as the handle and the image name query turns back into 2.
ScriptedProcesses::ScriptedProcesses(int count, int commandLineLength)
    : m_commandLineLength(std::size_t(commandLineLength))
{
    const LONG basePriorities[] = {8, 8, 8, 13, 4, 24};
    m_processes.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        PROCESSENTRY32& entry = m_processes[std::size_t(i)];
        entry.dwSize = PROCESSENTRY32_SIZE;
        entry.th32ProcessID = DWORD(1000 + i * 4);
        entry.cntThreads = DWORD(1 + i % 40);
        entry.pcPriClassBase = basePriorities[i % 6];
        std::snprintf(entry.szExeFile, sizeof entry.szExeFile, "C:\\Program Files\\App\\Worker%05d.EXE", i);
    }
}

BOOL ScriptedProcesses::Process32First(HANDLE, PROCESSENTRY32& entry)
{
    m_next = 0;
    return Process32Next(0, entry);
}

BOOL ScriptedProcesses::Process32Next(HANDLE, PROCESSENTRY32& entry)
{
    if (m_next >= m_processes.size())
        return 0;
    entry = m_processes[m_next++];
    return 1;
}

// A process is opened by its id, as its handle.
HANDLE ScriptedProcesses::OpenProcess(DWORD, BOOL, DWORD processId)
{
    return m_commandLineLength > 0 ? HANDLE(processId) : 0;
}

BOOL ScriptedProcesses::QueryFullProcessImageNameW(HANDLE process, DWORD, WCHAR* exeName, DWORD& size)
{
    // Undoes the constructor's 1000 + i * 4. A handle below 1000 wraps to a huge unsigned value,
    // which the bounds test rejects too.
    const std::size_t index = (std::size_t(process) - 1000) / 4;
    if (m_commandLineLength == 0 || index >= m_processes.size()) {
        m_lastError = DWORD(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // size comes in as the room with the terminator and goes out as the length without it: 256
    // units need 257.
    if (m_commandLineLength + 1 > size) {
        m_lastError = DWORD(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const char* const path = m_processes[index].szExeFile;
    std::u16string text(path, path + std::char_traits<char>::length(path));
    text += u" --type=renderer --lang=pt-BR --data=";
    // Pads or cuts: Worker00000's path and options take 73 units, so a length of 256 adds 183.
    text.resize(m_commandLineLength, u'x');
    std::copy(text.c_str(), text.c_str() + text.size() + 1, exeName);
    size = DWORD(text.size());
    return 1;
}
