// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's and the user's names and the version record, from the
// system's wide calls and handed on in UTF-8.

#include "platform/Records.h"

namespace platform::windows_backend {

// The NetBIOS name of the computer (GetComputerNameW).
BOOL ComputerName(char* buffer, DWORD& size);
// The name of the user the program runs as (GetUserNameW).
BOOL UserName(char* buffer, DWORD& size);
// GetVersionExW: the version the system admits to, which is the true one
// when the program's manifest names the system among those it supports.
BOOL VersionRecord(OSVERSIONINFOEX& info);
// LookupAccountSidW on the local system, with the caller's buffers untouched
// on failure.
BOOL AccountOfSid(const SID& sid, WCHAR* name, DWORD& nameSize, WCHAR* domain, DWORD& domainSize,
                  SID_NAME_USE& use);

} // namespace platform::windows_backend
