// SPDX-License-Identifier: GPL-3.0-or-later
// The memory figures of the "Memória" tab, the memory load worked out from
// them, and the CPU load sampled on each tick.

#include "MemoryTabFixture.h"

#include "platform/toolkit/Label.h"

#include <string>
#include <vector>

namespace {

constexpr platform::ULONGLONG KiB = 1024;
constexpr platform::ULONGLONG GiB = KiB * KiB * KiB;

struct FiguresRow {
    const char* locale;
    platform::MEMORYSTATUS status;
    // total / available / share of physical memory, page file, virtual memory
    const char* texts[9];
};

TEST_F(MemoryTab, KilobytesAndSharesFollowTheLocale)
{
    platform::MEMORYSTATUS large;
    large.dwMemoryLoad = 33;
    large.dwTotalPhys = 3 * GiB;
    large.dwAvailPhys = 2 * GiB - 128 * KiB;
    large.dwTotalPageFile = 3000; // 2.93 KiB shows as 3 ...
    large.dwAvailPageFile = 1536; // ... 1.5 KiB as 2, and the share is of the shown figures
    large.dwTotalVirtual = 0x7FFFFFFFF000;
    large.dwAvailVirtual = 0x7FFFFFFFF000 / 4;
    platform::MEMORYSTATUS small;
    small.dwMemoryLoad = 50;
    small.dwTotalPhys = 1024 * KiB;
    small.dwAvailPhys = 512 * KiB;
    small.dwTotalPageFile = 8 * GiB;
    small.dwAvailPageFile = 0;
    small.dwTotalVirtual = 1000 * KiB;
    small.dwAvailVirtual = 375 * KiB;

    const FiguresRow rows[] = {
        {"pt_BR", large,
         {"3.145.728", "2.097.024", "66,66%", "3", "2", "66,67%", "137.438.953.468", "34.359.738.367", "25,00%"}},
        {"en_US", large,
         {"3,145,728", "2,097,024", "66.66%", "3", "2", "66.67%", "137,438,953,468", "34,359,738,367", "25.00%"}},
        {"pt_BR", small, {"1.024", "512", "50,00%", "8.388.608", "0", "0,00%", "1.000", "375", "37,50%"}},
        {"en_US", small, {"1,024", "512", "50.00%", "8,388,608", "0", "0.00%", "1,000", "375", "37.50%"}},
    };
    frmMain& form = open();
    const toolkit::Label* labels[] = {form.lblTotPhys,       form.lblAvailPhys,     form.lblPercPhysical,
                                      form.lblTotalPageFile, form.lblAvailPageFile, form.lblPercPage,
                                      form.lblTotalVirtual,  form.lblAvailVirtual,  form.lblPercVirtual};
    for (const FiguresRow& row : rows) {
        WithLocale locale(row.locale);
        fake.memoryStatus = row.status;
        tick();
        for (std::size_t i = 0; i < std::size(labels); ++i)
            EXPECT_EQ(labels[i]->text().toStdString(), row.texts[i]) << row.locale << " " << labels[i]->objectName().toStdString();
        EXPECT_EQ(ticker().MemLoad, std::int16_t(row.status.dwMemoryLoad));
    }
}

TEST_F(MemoryTab, MemoryLoadFallsBackOnTheShownPhysicalFigures)
{
    struct Row {
        platform::DWORD memoryLoad;
        platform::ULONGLONG total, available; // KiB
        std::int16_t memLoad;
        const char* physicalShare;
    };
    const Row rows[] = {
        {37, 1024, 1000, 37, "97,66%"}, // the status's load wins whatever the figures say
        {80, 1000, 200, 80, "20,00%"},  // the column shows the available share
        {0, 1024, 640, 38, "62,50%"},   // 62.5 available rounds to 62
        {0, 1024, 384, 62, "37,50%"},   // 37.5 rounds to 38
        {0, 0, 0, 0, "0,00%"},          // no total: no share, no load, no crash
    };
    WithLocale locale("pt_BR");
    open();
    for (const Row& row : rows) {
        fake.memoryStatus = {};
        fake.memoryStatus.dwMemoryLoad = row.memoryLoad;
        fake.memoryStatus.dwTotalPhys = row.total * KiB;
        fake.memoryStatus.dwAvailPhys = row.available * KiB;
        tick();
        EXPECT_EQ(ticker().MemLoad, row.memLoad) << row.memoryLoad << " " << row.available << "/" << row.total;
        EXPECT_EQ(window->lblPercPhysical->text().toStdString(), row.physicalShare);
        EXPECT_EQ(window->lblLoadMemory->text(), QString::number(row.memLoad));
    }
    // Every share of an all-zero status is 0 as well.
    EXPECT_EQ(window->lblPercPage->text(), QStringLiteral("0,00%"));
    EXPECT_EQ(window->lblPercVirtual->text(), QStringLiteral("0,00%"));
}

TEST_F(MemoryTab, CpuIsSampledAfterTheMemoryLoadAndBeforeTheGauges)
{
    open();
    fake.memoryStatus.dwMemoryLoad = 7;
    tick();
    fake.memoryStatus.dwMemoryLoad = 42;
    fake.calls.clear();
    std::int16_t memLoadAtSample = -1;
    QString memoryGaugeAtSample;
    fake.onCall = [&](const std::string& call) {
        if (call == "GetSystemTimes()") {
            memLoadAtSample = ticker().MemLoad;
            memoryGaugeAtSample = window->lblLoadMemory->text();
        }
    };
    tick();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"GlobalMemoryStatus()", "GetSystemTimes()"}));
    EXPECT_EQ(memLoadAtSample, 42);
    EXPECT_EQ(memoryGaugeAtSample, QStringLiteral("7"));
    EXPECT_EQ(window->lblLoadMemory->text(), QStringLiteral("42"));
}

TEST_F(MemoryTab, CpuGaugeShowsTheLoadSinceThePreviousTick)
{
    fake.cpuTimes.push_back(cpu); // the load's first reading
    open();
    EXPECT_EQ(ticker().CpuLoad, 0);
    EXPECT_EQ(window->lblLoadCPU->text(), QStringLiteral("0"));

    for (int load : {25, 100, 3}) {
        nextCpuLoad(load);
        tick();
        EXPECT_EQ(ticker().CpuLoad, load);
        EXPECT_EQ(window->lblLoadCPU->text(), QString::number(load));
    }
    // No CPU time since the last reading (the fake repeats it), then a
    // failed reading: both keep the last load.
    tick();
    EXPECT_EQ(ticker().CpuLoad, 3);
    fake.systemTimesFail = true;
    tick();
    EXPECT_EQ(window->lblLoadCPU->text(), QStringLiteral("3"));
}

} // namespace
