// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Security identifiers as text, "S-1-5-18": revision, authority, then each
// sub-authority, in decimal.

#include "platform/Records.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Turns a SID into its decimal text and back, and builds and recognises the SIDs of Unix users.
// Both directions treat the six authority bytes as one big-endian 48-bit number. The parser
// answers a refusal with an empty optional, never a partly filled SID.
inline std::string SidText(const SID& sid)
{
    unsigned long long authority = 0;
    for (const BYTE part : sid.IdentifierAuthority)
        authority = authority << 8 | part;
    std::string text = "S-" + std::to_string(sid.Revision) + "-" + std::to_string(authority);
    // The second bound keeps a count above 15 from reading past the array.
    for (int index = 0; index < sid.SubAuthorityCount && index < SID_SUB_AUTHORITIES_MAX; ++index)
        text += "-" + std::to_string(sid.SubAuthority[index]);
    return text;
}

// None for a text that is not a SID of at most SID_SUB_AUTHORITIES_MAX
// sub-authorities.
inline std::optional<SID> SidFromText(std::string_view text)
{
    if (text.substr(0, 2) != "S-")
        return std::nullopt;
    text.remove_prefix(2);
    // Takes one number and the '-' behind it off the front, so successive calls walk the fields:
    // "1-5-18", "5-18", "18".
    auto next = [&text](unsigned long long& value, unsigned long long largest) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // An empty field fails here, so "S-1" is refused for want of an authority.
        if (error != std::errc() || end == text.data() || value > largest)
            return false;
        text.remove_prefix(std::size_t(end - text.data()));
        if (!text.empty() && text.front() == '-')
            text.remove_prefix(1);
        else if (!text.empty())
            return false;
        return true;
    };
    SID sid;
    unsigned long long value = 0;
    if (!next(value, 0xFF))
        return std::nullopt;
    sid.Revision = BYTE(value);
    if (!next(value, 0xFFFFFFFFFFFFull))
        return std::nullopt;
    // Lowest byte last: 258 puts 2 in byte 5 and 1 in byte 4.
    for (int index = 5; index >= 0; --index, value >>= 8)
        sid.IdentifierAuthority[index] = BYTE(value & 0xFF);
    // The count is tested first, so a sixteenth sub-authority is refused before anything is
    // written.
    while (!text.empty()) {
        if (sid.SubAuthorityCount == SID_SUB_AUTHORITIES_MAX || !next(value, 0xFFFFFFFFull))
            return std::nullopt;
        sid.SubAuthority[sid.SubAuthorityCount++] = DWORD(value);
    }
    return sid;
}

// A Unix user's SID, S-1-22-1-<uid>, and the uid of one.
inline SID UnixUserSid(DWORD userId)
{
    SID sid;
    sid.Revision = 1;
    sid.IdentifierAuthority[5] = UNIX_USER_AUTHORITY;
    sid.SubAuthorityCount = 2;
    sid.SubAuthority[0] = UNIX_USER_SUB_AUTHORITY;
    sid.SubAuthority[1] = userId;
    return sid;
}
inline std::optional<DWORD> UnixUserOfSid(const SID& sid)
{
    // Only the authority of this sample is compared, so its uid does not matter. Root's SID gives
    // an optional holding 0, which differs from none.
    const SID unixUser = UnixUserSid(0);
    for (int index = 0; index < 6; ++index)
        if (sid.IdentifierAuthority[index] != unixUser.IdentifierAuthority[index])
            return std::nullopt;
    if (sid.Revision != 1 || sid.SubAuthorityCount != 2 || sid.SubAuthority[0] != UNIX_USER_SUB_AUTHORITY)
        return std::nullopt;
    return sid.SubAuthority[1];
}

} // namespace platform
