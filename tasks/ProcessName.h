#pragma once

#include "platform/Records.h"

#include <QString>

namespace tasks {

// The name the task list shows for a snapshot entry's file name: the text up
// to its first NUL, the part after its last backslash, in lower case, as
// display text (toolkit::DisplayText): whoever starts a process chooses its name.
QString ProcessNameFromExeFile(const char (&exeFile)[platform::MAX_PATH]);

} // namespace tasks
