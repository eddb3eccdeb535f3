#include "platform/linux/InstallationId.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcText.h"

#include <QMessageAuthenticationCode>
#include <QSettings>

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace platform::linux_backend {

namespace {

// The built-in key; a setting of the same name replaces it.
constexpr char BuiltInKey[] = "36a51ea127a4ffb298a93803457519b0";

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

QByteArray InstallationIdKey()
{
    const QSettings settings(QStringLiteral("infosistema"), QStringLiteral("infosistema"));
    return settings.value(QStringLiteral("installationIdKey"), QByteArray(BuiltInKey)).toByteArray();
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
