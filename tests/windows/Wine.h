// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the tests run under Wine, whose answers differ from a Windows
// machine's in known ways.

#include "platform/windows/Win32.h"

inline bool RunsOnWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}
