// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/ProcessName.h"

#include "platform/toolkit/DisplayText.h"
#include "platform/toolkit/NumberFormat.h"

#include <cstring>

namespace tasks {

ExeFileNaming ExeFileNamingOf(platform::DWORD platformId)
{
    return platformId == platform::VER_PLATFORM_LINUX ? ExeFileNaming::ProcessNames : ExeFileNaming::WindowsPaths;
}

QString ProcessNameFromExeFile(const char (&exeFile)[platform::MAX_PATH], ExeFileNaming naming)
{
    // The field need not hold a NUL at all when the name fills it.
    const auto length = qsizetype(strnlen(exeFile, platform::MAX_PATH));
    QString fileName = QString::fromUtf8(exeFile, length);
    if (naming == ExeFileNaming::WindowsPaths)
        fileName.remove(0, fileName.lastIndexOf(QLatin1Char('\\')) + 1);
    return toolkit::DisplayText(std::move(fileName).toLower());
}

QString ProcessLabel(const QString& name, std::int32_t processId)
{
    return QStringLiteral("%1 (%2)").arg(toolkit::Isolated(name), toolkit::PlainDecimal(processId));
}

} // namespace tasks
