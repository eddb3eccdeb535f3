// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/RefusalNotice.h"

#include "tasks/ProcessName.h"

namespace tasks {

namespace {

// ": <reason>" for the error codes whose reason a user can act on; nothing
// for the others, which only say that the command failed.
QString Reason(platform::DWORD error)
{
    switch (error) {
    case platform::DWORD(platform::ERROR_ACCESS_DENIED):
        return QStringLiteral(": permissão negada");
    case platform::DWORD(platform::ERROR_INVALID_PARAMETER):
        return QStringLiteral(": o processo já terminou");
    case platform::DWORD(platform::ERROR_TOO_MANY_OPEN_FILES):
        return QStringLiteral(": descritores esgotados");
    case platform::DWORD(platform::ERROR_FOREIGN_PID_NAMESPACE):
        return QStringLiteral(": o /proc é de outro namespace de PID");
    default:
        return QString();
    }
}

} // namespace

QString EndRefusedNotice(const QString& name, std::int32_t processId, platform::DWORD error)
{
    return QStringLiteral("Não foi possível finalizar %1").arg(ProcessLabel(name, processId)) + Reason(error);
}

QString PriorityRefusedNotice(const QString& name, std::int32_t processId, const QString& priorityCaption,
                              platform::DWORD error)
{
    return QStringLiteral("Não foi possível mudar a prioridade de %1 para %2")
               .arg(ProcessLabel(name, processId), priorityCaption)
        + Reason(error);
}

} // namespace tasks
