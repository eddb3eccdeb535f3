// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/InstallationId.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcText.h"

#include <QMessageAuthenticationCode>
#include <QStandardPaths>
#include <QStringDecoder>

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace platform::linux_backend {

namespace {

// The built-in key; a setting of the same name replaces it.
constexpr char BuiltInKey[] = "36a51ea127a4ffb298a93803457519b0";
constexpr std::string_view KeyName = "installationIdKey";
// Far more than a settings file of one key needs.
constexpr std::size_t SettingsSizeLimit = 4096;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

namespace {

bool IsValidUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(QByteArrayView(text.data(), qsizetype(text.size()))));
    return !decoder.hasError();
}

// The text of a value as QSettings reads it, when it is one plain text.
std::optional<QByteArray> PlainTextValue(std::string_view value)
{
    value = Trimmed(value);
    // Outside double quotes commas make a list; "@" starts a typed value,
    // quoted or not; backslashes and quotes within are escapes.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (quoted)
        value = value.substr(1, value.size() - 2);
    const bool plain = !value.empty() && value.front() != '@' && (quoted || value.find(',') == std::string_view::npos)
        && value.find_first_of("\\\"") == std::string_view::npos
        && std::none_of(value.begin(), value.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; })
        && IsValidUtf8(value);
    if (!plain)
        return std::nullopt;
    return QByteArray(value.data(), qsizetype(value.size()));
}

} // namespace

KeySetting KeySettingOfText(std::string_view settings)
{
    KeySetting setting;
    bool inGeneral = true; // keys before any section are General's
    ForEachLine(settings, [&](std::string_view line) {
        line = Trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            return;
        if (line.front() == '[') {
            inGeneral = line == "[General]";
            return;
        }
        const std::size_t equals = line.find('=');
        if (!inGeneral || equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != KeyName)
            return;
        if (const std::optional<QByteArray> text = PlainTextValue(line.substr(equals + 1)))
            setting = {KeySetting::Kind::Text, *text};
        else
            setting = {KeySetting::Kind::NotText, {}};
    });
    return setting;
}

std::vector<std::string> SettingsFilePaths()
{
    // QStandardPaths gives the user's folder first, then $XDG_CONFIG_DIRS.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    std::vector<std::string> paths;
    if (folders.isEmpty())
        return paths;
    const std::string user = folders.first().toStdString();
    paths.push_back(user + "/infosistema/infosistema.conf");
    paths.push_back(user + "/infosistema.conf");
    for (qsizetype i = 1; i < folders.size(); ++i)
        paths.push_back(folders[i].toStdString() + "/infosistema/infosistema.conf");
    for (qsizetype i = 1; i < folders.size(); ++i)
        paths.push_back(folders[i].toStdString() + "/infosistema.conf");
    return paths;
}

QByteArray InstallationIdKey(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::string text;
        // One byte more than the limit tells a file that is too long.
        if (!ReadFileStart(AT_FDCWD, path.c_str(), text, SettingsSizeLimit + 1, Links::Follow)
            || text.size() > SettingsSizeLimit)
            continue;
        const KeySetting setting = KeySettingOfText(text);
        if (setting.kind == KeySetting::Kind::Text)
            return setting.text;
        if (setting.kind == KeySetting::Kind::NotText)
            break;
    }
    return QByteArray(BuiltInKey);
}

bool IsMachineId(std::string_view text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), isHexDigit)
        && text.find_first_not_of('0') != std::string_view::npos;
}

QString InstallationIdFor(std::string_view machineId, const QByteArray& key)
{
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, key);
    code.addData(machineId.data(), qsizetype(machineId.size()));
    const QByteArray digest = code.result();
    // The hash holds input it has not compressed yet, and the id is shorter
    // than one block. A block of zeros after the result is taken pushes the
    // id out of it, so the memory the hash frees keeps no copy of the id.
    const std::array<char, 64> zeros{};
    code.addData(zeros.data(), qsizetype(zeros.size()));

    QStringList groups;
    for (int group = 0; group < 4; ++group) {
        const auto byte = [&](int i) { return quint32(quint8(digest[group * 4 + i])); };
        const quint32 number = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        groups << QStringLiteral("%1").arg(number % 100000, 5, 10, QLatin1Char('0'));
    }
    return groups.join(QLatin1Char('-'));
}

std::optional<QString> InstallationIdOfText(std::string_view text, const QByteArray& key)
{
    const std::string_view machineId = Trimmed(text);
    if (!IsMachineId(machineId))
        return std::nullopt;
    return InstallationIdFor(machineId, key);
}

std::optional<QString> ReadInstallationId(const char* path, const QByteArray& key)
{
    // Read with plain system calls into a buffer on this stack frame, which
    // is wiped before returning: no stream or string keeps a copy.
    // machine-id(5) may be a link, to a regular file.
    const int file = OpenRegularFile(AT_FDCWD, path, Links::Follow);
    if (file < 0)
        return std::nullopt;
    std::array<char, 64> text{};
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(file, text.data() + length, text.size() - length);
        if (got <= 0)
            break;
        length += std::size_t(got);
    }
    ::close(file);

    const std::optional<QString> id = InstallationIdOfText(std::string_view(text.data(), length), key);
    explicit_bzero(text.data(), text.size());
    return id;
}

} // namespace platform::linux_backend
