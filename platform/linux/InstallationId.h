// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An installation id: a number that tells this installation apart from
// others without revealing the machine id it comes from. The machine id
// (machine-id(5)) is confidential; it is hashed under a key of this
// application (HMAC-SHA256) and only the hash's digits are ever shown.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::linux_backend {

// What a settings file in QSettings' INI format says of "installationIdKey"
// in its General section: nothing, one plain text (bare or in double quotes),
// or a value that is not plain text: a list, a typed value (@Variant,
// @ByteArray), escapes, control characters, bytes that are not UTF-8, or an
// empty text. The last line that sets the key counts.
struct KeySetting {
    enum class Kind { Missing, Text, NotText };
    Kind kind = Kind::Missing;
    QByteArray text;
};
KeySetting KeySettingOfText(std::string_view settings);

// The files that QSettings("infosistema", "infosistema") reads, in its order:
// the user's ($XDG_CONFIG_HOME or ~/.config) infosistema/infosistema.conf
// and infosistema.conf, then infosistema/infosistema.conf in each folder of
// $XDG_CONFIG_DIRS (/etc/xdg when unset), then infosistema.conf in each.
std::vector<std::string> SettingsFilePaths();

// The key the id is derived under: "installationIdKey" of the first of paths
// that is a regular file of at most 4 KiB and sets it, each opened without
// blocking, so that a FIFO, a device or a huge file is passed over; the
// built-in key when none sets it or its value is not plain text. Only read,
// never written.
QByteArray InstallationIdKey(const std::vector<std::string>& paths = SettingsFilePaths());

// A machine id as machine-id(5) writes it: 32 hexadecimal digits, not all zero.
bool IsMachineId(std::string_view text);

// "ddddd-ddddd-ddddd-ddddd": four groups of five digits from the keyed hash.
QString InstallationIdFor(std::string_view machineId, const QByteArray& key);

// The id of a machine id file's text (surrounding blanks and the newline
// allowed); nothing when the text holds no valid id.
std::optional<QString> InstallationIdOfText(std::string_view text, const QByteArray& key);

// The id of the machine id stored at path (surrounding blanks and the
// newline allowed); nothing when the file is missing, is not a regular file
// or holds no valid id.
// No copy of the machine id outlives the call.
std::optional<QString> ReadInstallationId(const char* path, const QByteArray& key);

} // namespace platform::linux_backend
