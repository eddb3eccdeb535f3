// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/CommandLine.h"

#include <QString>

#include <algorithm>

namespace platform::linux_backend {

namespace {

constexpr char16_t Ellipsis = u'\u2026';

} // namespace

CommandLine::CommandLine(std::size_t keptLength)
    : m_keptLength(std::max<std::size_t>(keptLength, 2))
    // A character is at most four bytes and at least one code unit.
    , m_keptBytes(4 * (m_keptLength + 1))
{
}

bool CommandLine::take(std::string_view piece)
{
    m_anyTaken = m_anyTaken || !piece.empty();
    for (const char byte : piece) {
        if (m_inArgumentZero) {
            if (byte == '\0')
                m_inArgumentZero = false;
            else if (byte == '/')
                m_lastComponent.clear();
            else if (m_lastComponent.size() < std::size_t(MAX_PATH))
                m_lastComponent += byte;
        } else if (m_goesOn) {
            break;
        }
        append(byte);
    }
    return m_inArgumentZero || !m_goesOn;
}

void CommandLine::append(char byte)
{
    if (byte == '\0') {
        ++m_pendingNuls;
        return;
    }
    if (m_goesOn)
        return;
    // A run of NULs followed by more text stands for as many blanks.
    const std::size_t room = m_keptBytes - m_text.size();
    if (m_pendingNuls >= room) {
        m_text.append(room, ' ');
        m_goesOn = true;
        return;
    }
    m_text.append(m_pendingNuls, ' ');
    m_pendingNuls = 0;
    if (m_text.size() < m_keptBytes)
        m_text += byte;
    else
        m_goesOn = true;
}

std::string CommandLine::argumentZero(bool wholeFileRead) const
{
    return m_inArgumentZero && !wholeFileRead ? std::string() : m_lastComponent;
}

std::u16string CommandLine::text(bool wholeFileRead) const
{
    std::u16string text = QString::fromUtf8(m_text.data(), qsizetype(m_text.size())).toStdU16String();
    if (!m_goesOn && wholeFileRead && text.size() <= m_keptLength)
        return text;
    std::size_t cut = std::min(text.size(), m_keptLength - 1);
    // Never between the two halves of a character beyond the first plane.
    if (cut > 0 && cut < text.size() && QChar::isLowSurrogate(text[cut]))
        --cut;
    text.resize(cut);
    text += Ellipsis;
    return text;
}

} // namespace platform::linux_backend
