// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window says when the system refuses a command on a process: which
// command, on which process (its name as the list shows it, and its id), and
// why, where the system's error code says it.

#include "platform/Records.h"

#include <QString>

#include <cstdint>

namespace tasks {

// "Não foi possível finalizar firefox (4242): permissão negada".
QString EndRefusedNotice(const QString& name, std::int32_t processId, platform::DWORD error);
// "Não foi possível mudar a prioridade de firefox (4242) para Alta: ...";
// priorityCaption is the menu entry's caption.
QString PriorityRefusedNotice(const QString& name, std::int32_t processId, const QString& priorityCaption,
                              platform::DWORD error);

} // namespace tasks
