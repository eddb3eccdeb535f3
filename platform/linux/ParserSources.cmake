# SPDX-License-Identifier: GPL-3.0-or-later
# INFOSISTEMA_LINUX_PARSER_SOURCES: the backend's pure functions over the text
# of /proc, /sys and /etc, with the file reading they share. The backend
# builds them, and fuzz/ builds them again, instrumented, for its programs.
set(INFOSISTEMA_LINUX_PARSER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CpuStatParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstallationId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KernelRelease.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinuxMemory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MeminfoParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OsRelease.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcParsing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessStatmParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryView.cpp
)
