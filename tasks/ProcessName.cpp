#include "tasks/ProcessName.h"

#include <cstring>

namespace tasks {

QString ProcessNameFromExeFile(const char (&exeFile)[platform::MAX_PATH])
{
    // The field need not hold a NUL at all when the name fills it.
    const auto length = qsizetype(strnlen(exeFile, platform::MAX_PATH));
    // The snapshot's text is in the system's code page, UTF-8 here.
    QString fileName = QString::fromLocal8Bit(exeFile, length);
    fileName.remove(0, fileName.lastIndexOf(QLatin1Char('\\')) + 1);
    return std::move(fileName).toLower();
}

} // namespace tasks
