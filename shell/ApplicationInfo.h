#pragma once
// Who the program is to the desktop: the reverse-DNS application id that
// names its menu entry, its icon and its AppStream metadata, and its version.
// Both come from the build (CMakeLists.txt), which writes the same values into
// the installed files.

#include <QString>

namespace ApplicationInfo {

inline QString Id() { return QStringLiteral(INFOSISTEMA_APPLICATION_ID); }
inline QString Version() { return QStringLiteral(INFOSISTEMA_VERSION); }

} // namespace ApplicationInfo
