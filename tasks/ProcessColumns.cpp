// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/ProcessColumns.h"

#include "platform/toolkit/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace tasks {

const std::array<OptionalColumnLook, OptionalColumnCount>& OptionalColumns()
{
    // After the four columns of the list; the widths fit a figure and its
    // caption, a user name, and as much of a command line as stays readable
    // with the horizontal scroll bar.
    static const std::array<OptionalColumnLook, OptionalColumnCount> columns{{
        {OptionalColumn::Cpu, "CPU", 900, true, "CPU: %1"},
        {OptionalColumn::Memory, "Memória", 1200, true, "Memória: %1 KB"},
        {OptionalColumn::User, "Usuário", 1200, false, "Usuário: %1"},
        {OptionalColumn::CommandLine, "Linha de comando", 6000, false, "Linha de comando: %1"},
    }};
    return columns;
}

const OptionalColumnLook& LookOf(OptionalColumn which)
{
    return OptionalColumns()[std::size_t(which)];
}

QString CpuShareText(std::optional<double> percent)
{
    if (!percent)
        return QString();
    // In whole tenths, as two whole numbers: the locale writes those several
    // times faster than a fraction, and a list writes thousands of them.
    QLocale locale = toolkit::UserLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto tenths = static_cast<long long>(std::llround(std::max(0.0, *percent) * 10.0));
    return locale.toString(tenths / 10) + locale.decimalPoint() + locale.toString(tenths % 10) + QStringLiteral(" %");
}

QString MemoryText(unsigned long long bytes)
{
    return toolkit::KilobyteText(bytes);
}

} // namespace tasks
