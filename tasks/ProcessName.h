// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Records.h"

#include <QString>

#include <cstdint>

namespace tasks {

// What a snapshot entry's file name holds on a platform: on Windows the
// program's file name, or on older systems its full path, whose last
// component is the name; on Linux the process's own name, in which a
// backslash is a character like any other.
enum class ExeFileNaming { WindowsPaths, ProcessNames };

// The naming of the platform a version record (GetVersionExA) names; the
// Windows one for any platform id but Linux's.
ExeFileNaming ExeFileNamingOf(platform::DWORD platformId);

// The name the task list shows for a snapshot entry's file name: the text up
// to its first NUL (of a Windows path, the part after its last backslash),
// in lower case, as display text (toolkit::DisplayText): whoever starts a
// process chooses its name.
QString ProcessNameFromExeFile(const char (&exeFile)[platform::MAX_PATH], ExeFileNaming naming);

// A process as the window names it, "sleep (6839)": its name (display text)
// kept apart from the words around it, whichever way its letters run, and
// its id.
QString ProcessLabel(const QString& name, std::int32_t processId);

} // namespace tasks
