# SPDX-License-Identifier: GPL-3.0-or-later
# INFOSISTEMA_MINGW_RUNTIME_DLLS: the mingw runtime DLLs that every program
# of this build and the Qt DLLs load (C++ library, unwinder, threads), as the
# compiler finds them.
include_guard(GLOBAL)

set(INFOSISTEMA_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The compiler echoes the bare name back when it has no such file.
    if(NOT IS_ABSOLUTE "${dll_path}")
        message(FATAL_ERROR "The compiler knows no ${dll}")
    endif()
    get_filename_component(dll_path "${dll_path}" REALPATH)
    list(APPEND INFOSISTEMA_MINGW_RUNTIME_DLLS "${dll_path}")
endforeach()
