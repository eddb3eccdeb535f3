// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the top-level window of the given title to close, as Windows itself
// asks: "message" posts WM_CLOSE, as a program or the taskbar's "Close
// window" does; "system-menu" posts WM_SYSCOMMAND with SC_CLOSE, as the
// title bar's close box, the system menu and Alt+F4 do. Exits 1 when no
// window has that title.
//   close_window title message|system-menu

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t* argv[])
{
    const bool asMessage = argc == 3 && std::wcscmp(argv[2], L"message") == 0;
    const bool asSystemMenu = argc == 3 && std::wcscmp(argv[2], L"system-menu") == 0;
    if (!asMessage && !asSystemMenu) {
        std::fwprintf(stderr, L"usage: close_window title message|system-menu\n");
        return 2;
    }
    const HWND window = ::FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fwprintf(stderr, L"close_window: no window titled \"%ls\"\n", argv[1]);
        return 1;
    }
    const BOOL posted = asMessage ? ::PostMessageW(window, WM_CLOSE, 0, 0)
                                  : ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return posted ? 0 : 1;
}
