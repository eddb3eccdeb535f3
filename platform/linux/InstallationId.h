#pragma once
// An installation id: a number that tells this installation apart from
// others without revealing the machine id it comes from. The machine id
// (machine-id(5)) is confidential; it is hashed under a key of this
// application (HMAC-SHA256) and only the hash's digits are ever shown.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace platform::linux_backend {

// The key the id is derived under: the setting "installationIdKey" of
// QSettings("infosistema", "infosistema") when present, else the built-in
// key. Only read, never written.
QByteArray InstallationIdKey();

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
