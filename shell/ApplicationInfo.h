// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who the program is to the desktop: the reverse-DNS application id that
// names its menu entry, its icon and its AppStream metadata, its version and
// its copyright, all from the build (CMakeLists.txt), which writes the same
// values into the installed files; the name it is started by and the title
// it shows.

#include <QString>

namespace ApplicationInfo {

inline QString Id() { return QStringLiteral(INFOSISTEMA_APPLICATION_ID); }
inline QString Version() { return QStringLiteral(INFOSISTEMA_VERSION); }
inline QString Name() { return QStringLiteral("infosistema"); }
inline QString Title() { return QStringLiteral("Informações sobre o sistema"); }
// The years and the holder, "2026 Equipe do infosistema".
inline QString Copyright() { return QStringLiteral(INFOSISTEMA_COPYRIGHT); }

} // namespace ApplicationInfo
