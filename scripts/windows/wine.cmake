# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's programs (tests, custom commands) under Wine on the
# build machine: CTest and add_custom_command call them through wine-run, a
# script generated here that knows where this build's DLLs are.

find_program(WINE_PROGRAM wine)
if(NOT WINE_PROGRAM)
    message(STATUS "Wine not found: the Windows programs are built but not run")
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/mingw-runtime.cmake)

# The folders of the Qt and mingw runtime DLLs, as Windows paths: Z: is the
# whole Unix file system in every Wine prefix.
set(dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll IN LISTS INFOSISTEMA_MINGW_RUNTIME_DLLS)
    get_filename_component(dir "${dll}" DIRECTORY)
    list(APPEND dll_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
list(TRANSFORM dll_dirs PREPEND "Z:")
list(JOIN dll_dirs ";" WINE_PATH)

# Qt's offscreen platform, which the tests use, finds no fonts on Windows but
# those of one folder (QT_QPA_FONTDIR): there go the families that the
# program falls back to on Linux, from the same Debian packages.
set(WINE_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
file(GLOB fonts
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-*.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf)
if(NOT fonts)
    message(FATAL_ERROR "No DejaVu Sans or Liberation Sans fonts (fonts-dejavu-core, fonts-liberation2) for the tests under Wine")
endif()
file(REMOVE_RECURSE "${WINE_FONT_DIR}")
file(MAKE_DIRECTORY "${WINE_FONT_DIR}")
foreach(font IN LISTS fonts)
    get_filename_component(name "${font}" NAME)
    file(CREATE_LINK "${font}" "${WINE_FONT_DIR}/${name}" SYMBOLIC)
endforeach()

set(WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
