// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedProcesses.h"

#include <cstdio>

using namespace platform;

ScriptedProcesses::ScriptedProcesses(int count)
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
