// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ProcessorInfo.h"

#include "platform/linux/ProcText.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace platform::linux_backend {

namespace {

// "key<tabs>: value" lines of the first entry.
std::map<std::string_view, std::string_view> firstEntry(std::string_view cpuinfo)
{
    // Keys and values are views into cpuinfo, so the map is usable only while that text lives.
    std::map<std::string_view, std::string_view> fields;
    // The visitor's bool steers ForEachLine: blank lines ahead of the first stored field are
    // passed over, and the first one after it ends the walk.
    ForEachLine(cpuinfo, [&fields](std::string_view line) {
        // A blank line ends an entry.
        if (Trimmed(line).empty())
            return fields.empty();
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return true;
        // The split is at the first colon, so a value that holds colons itself stays whole.
        const std::string_view value = Trimmed(line.substr(colon + 1));
        // Dropping empty values lets a lookup treat them as missing, and emplace keeps the first
        // value when a key repeats.
        if (!value.empty())
            fields.emplace(Trimmed(line.substr(0, colon)), value);
        return true;
    });
    return fields;
}

// The text, blanks around it aside, as one number; base only for integers.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text, int base = 10)
{
    // WholeNumber refuses surrounding blanks, so a text with a line end, such as "1800000\n", has
    // to be trimmed first.
    return WholeNumber<Number>(Trimmed(text), base);
}

std::optional<DWORD> wholeMhz(double mhz)
{
    // The negated comparison also turns away NaN, and the upper bound keeps the conversion to
    // DWORD within range.
    if (!(mhz >= 0.5) || mhz >= double(std::numeric_limits<DWORD>::max()))
        return std::nullopt;
    return DWORD(std::nearbyint(mhz));
}

std::optional<DWORD> khzToMhz(std::optional<std::string_view> khz)
{
    if (!khz)
        return std::nullopt;
    const auto value = parseNumber<unsigned long long>(*khz);
    // Dividing as double keeps the fraction for wholeMhz to round: 2803700 kHz becomes 2803.7 and
    // then 2804 MHz.
    return value ? wholeMhz(double(*value) / 1000.0) : std::nullopt;
}

} // namespace

ProcessorInfo ParseProcessorInfo(std::string_view cpuinfo)
{
    const auto fields = firstEntry(cpuinfo);
    const auto field = [&fields](std::string_view key) -> std::optional<std::string_view> {
        const auto found = fields.find(key);
        if (found == fields.end())
            return std::nullopt;
        return found->second;
    };

    ProcessorInfo info;
    if (const auto vendor = field("vendor_id")) {
        // The fields are views into the caller's text, so the result takes its own copies.
        info.vendor = std::string(*vendor);
    } else if (const auto implementer = field("CPU implementer")) {
        std::string_view code = *implementer;
        // from_chars accepts no "0x" prefix in base 16, so it is removed: "0x41" is read as "41",
        // which gives 0x41 and the name "ARM".
        if (code.substr(0, 2) == "0x" || code.substr(0, 2) == "0X")
            code.remove_prefix(2);
        if (const auto number = parseNumber<unsigned>(code, 16))
            info.vendor = ArmImplementerName(*number);
    }
    // x86 and 32-bit Arm write "model name"; older Arm kernels "Processor",
    // MIPS "cpu model", PowerPC "cpu".
    for (std::string_view key : {"model name", "Processor", "cpu model", "cpu"}) {
        if (const auto model = field(key)) {
            info.model = std::string(*model);
            break;
        }
    }
    // A speed that is not one whole number text leaves currentMhz empty, without affecting the
    // other fields.
    if (const auto mhz = field("cpu MHz"))
        info.currentMhz = parseNumber<double>(*mhz);
    return info;
}

std::optional<std::string> ArmImplementerName(unsigned code)
{
    static constexpr std::array<std::pair<unsigned, std::string_view>, 19> Names{{
        {0x41, "ARM"},       {0x42, "Broadcom"},  {0x43, "Cavium"},   {0x44, "DEC"},
        {0x46, "Fujitsu"},   {0x48, "HiSilicon"}, {0x49, "Infineon"}, {0x4D, "Motorola"},
        {0x4E, "NVIDIA"},    {0x50, "APM"},       {0x51, "Qualcomm"}, {0x53, "Samsung"},
        {0x56, "Marvell"},   {0x61, "Apple"},     {0x66, "Faraday"},  {0x69, "Intel"},
        {0x6D, "Microsoft"}, {0x70, "Phytium"},   {0xC0, "Ampere"},
    }};
    for (const auto& [known, name] : Names)
        if (known == code)
            return std::string(name);
    return std::nullopt;
}

std::optional<DWORD> NominalSpeedMhz(std::optional<std::string_view> baseFrequencyKhz,
                                     std::optional<std::string_view> maxFrequencyKhz,
                                     std::optional<double> currentMhz)
{
    // A source that is missing, malformed or outside wholeMhz's range counts as unknown and passes
    // the choice on, so a base frequency of "0" falls through to the maximum.
    if (const auto base = khzToMhz(baseFrequencyKhz))
        return base;
    if (const auto max = khzToMhz(maxFrequencyKhz))
        return max;
    return currentMhz ? wholeMhz(*currentMhz) : std::nullopt;
}

} // namespace platform::linux_backend
