#include "platform/linux/LinuxServices.h"

#include "platform/linux/OpenFileLimit.h"
#include "platform/linux/WindowOrder.h"

namespace platform {

LinuxServices::LinuxServices()
{
    // Before the first pidfd: the process list keeps one per process.
    linux_backend::RaiseOpenFileLimit();
    m_processes.PrepareFirstSnapshot();
}

void LinuxServices::GlobalMemoryStatus(MEMORYSTATUS& status) { m_memory.GlobalMemoryStatus(status); }

BOOL LinuxServices::GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user)
{
    return m_memory.GetSystemTimes(idle, kernel, user);
}

HANDLE LinuxServices::CreateToolhelp32Snapshot(DWORD flags, DWORD processId)
{
    return m_processes.CreateToolhelp32Snapshot(flags, processId);
}

BOOL LinuxServices::Process32First(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_processes.Process32First(snapshot, entry);
}

BOOL LinuxServices::Process32Next(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_processes.Process32Next(snapshot, entry);
}

HANDLE LinuxServices::OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId)
{
    return m_processes.OpenProcess(access, inheritHandle, processId);
}

BOOL LinuxServices::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    return m_processes.GetExitCodeProcess(process, exitCode);
}

BOOL LinuxServices::TerminateProcess(HANDLE process, UINT exitCode)
{
    return m_processes.TerminateProcess(process, exitCode);
}

BOOL LinuxServices::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    return m_processes.SetPriorityClass(process, priorityClass);
}

BOOL LinuxServices::CloseHandle(HANDLE handle) { return m_processes.CloseHandle(handle); }

DWORD LinuxServices::GetLastError() { return m_processes.GetLastError(); }

BOOL LinuxServices::GetComputerNameA(char* buffer, DWORD& size)
{
    return m_systemInfo.GetComputerNameA(buffer, size);
}

BOOL LinuxServices::GetUserNameA(char* buffer, DWORD& size) { return m_systemInfo.GetUserNameA(buffer, size); }

BOOL LinuxServices::GetVersionExA(OSVERSIONINFO& info) { return m_systemInfo.GetVersionExA(info); }

LONG LinuxServices::RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result)
{
    return m_systemInfo.RegOpenKeyExA(root, subKey, options, access, result);
}

LONG LinuxServices::RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type,
                                     BYTE* data, DWORD& size)
{
    return m_systemInfo.RegQueryValueExA(key, valueName, reserved, type, data, size);
}

LONG LinuxServices::RegCloseKey(HKEY key) { return m_systemInfo.RegCloseKey(key); }

BOOL LinuxServices::SetWindowPos(HWND window, HWND insertAfter, int, int, int, int, UINT flags)
{
    return linux_backend::SetWindowOrder(window, insertAfter, flags);
}

} // namespace platform
