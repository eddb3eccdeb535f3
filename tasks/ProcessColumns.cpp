#include "tasks/ProcessColumns.h"

#include "platform/toolkit/NumberFormat.h"

#include <cmath>

namespace tasks {

const std::array<OptionalColumnLook, 4>& OptionalColumns()
{
    // After the four columns of the list; the widths fit a figure and its
    // caption, a user name, and as much of a command line as stays readable
    // with the horizontal scroll bar.
    static const std::array<OptionalColumnLook, 4> columns{{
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
    QLocale locale = toolkit::UserLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(std::round(*percent * 10.0) / 10.0, 'f', 1) + QStringLiteral(" %");
}

QString MemoryText(unsigned long long bytes)
{
    return toolkit::Format(double(bytes / 1024), QStringLiteral("###,##0"));
}

} // namespace tasks
