// SPDX-License-Identifier: GPL-3.0-or-later
// What one tick of the "Memória" tab costs: the whole UpdateTicker with both
// gauges and traces on scripted services and the tab on screen, and the
// live backend's two calls that every tick makes.

#include "platform/fake/FakeServices.h"
#include "platform/linux/LinuxMemory.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QSlider>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void UpdateTickerBothGauges(benchmark::State& state)
{
    platform::FakeServices fake;
    fake.memoryStatus.dwMemoryLoad = 47;
    fake.memoryStatus.dwTotalPhys = 16ULL << 30;
    fake.memoryStatus.dwAvailPhys = 9ULL << 30;
    fake.memoryStatus.dwTotalPageFile = 18ULL << 30;
    fake.memoryStatus.dwAvailPageFile = 5ULL << 30;
    fake.memoryStatus.dwTotalVirtual = 0x7FFFFFFFF000;
    fake.memoryStatus.dwAvailVirtual = 0x7FFF00000000;
    frmMain window(fake);
    window.Timer1->stop();
    window.Timer2->stop();
    window.Show();
    window.SSTab1->setTab(2);
    window.sldStep->setValue(int(state.range(0)) - 1);
    platform::FakeCpuTimes cpu;
    std::uint64_t tick = 0;
    for (auto _ : state) {
        // A load that moves, so that the bars and the traces move too.
        const int load = int(tick++ % 100);
        cpu.idle += platform::ULONGLONG(100 - load);
        cpu.kernel += platform::ULONGLONG(100 - load);
        cpu.user += platform::ULONGLONG(load);
        fake.cpuTimes = {cpu};
        fake.calls.clear();
        window.Ticker().UpdateTicker();
    }
}
BENCHMARK(UpdateTickerBothGauges)->Arg(1)->Arg(11)->Unit(benchmark::kMicrosecond);

void LiveGlobalMemoryStatus(benchmark::State& state)
{
    platform::linux_backend::LinuxMemory memory;
    platform::MEMORYSTATUS status;
    for (auto _ : state) {
        memory.GlobalMemoryStatus(status);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(LiveGlobalMemoryStatus)->Unit(benchmark::kMicrosecond);

void LiveGetSystemTimes(benchmark::State& state)
{
    platform::linux_backend::LinuxMemory memory;
    platform::FILETIME idle, kernel, user;
    for (auto _ : state)
        benchmark::DoNotOptimize(memory.GetSystemTimes(idle, kernel, user));
}
BENCHMARK(LiveGetSystemTimes)->Unit(benchmark::kMicrosecond);

void LiveBothCallsOfATick(benchmark::State& state)
{
    platform::linux_backend::LinuxMemory memory;
    platform::MEMORYSTATUS status;
    platform::FILETIME idle, kernel, user;
    for (auto _ : state) {
        memory.GlobalMemoryStatus(status);
        benchmark::DoNotOptimize(memory.GetSystemTimes(idle, kernel, user));
    }
}
BENCHMARK(LiveBothCallsOfATick)->Unit(benchmark::kMicrosecond);

} // namespace
