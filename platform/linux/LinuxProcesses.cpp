#include "platform/linux/LinuxProcesses.h"

namespace platform::linux_backend {

HANDLE LinuxProcesses::CreateToolhelp32Snapshot(DWORD, DWORD) { return INVALID_HANDLE_VALUE; }
BOOL LinuxProcesses::Process32First(HANDLE, PROCESSENTRY32&) { return 0; }
BOOL LinuxProcesses::Process32Next(HANDLE, PROCESSENTRY32&) { return 0; }
HANDLE LinuxProcesses::OpenProcess(DWORD, BOOL, DWORD) { return 0; }
BOOL LinuxProcesses::GetExitCodeProcess(HANDLE, DWORD&) { return 0; }
BOOL LinuxProcesses::TerminateProcess(HANDLE, UINT) { return 0; }
BOOL LinuxProcesses::SetPriorityClass(HANDLE, DWORD) { return 0; }
BOOL LinuxProcesses::CloseHandle(HANDLE) { return 0; }

} // namespace platform::linux_backend
