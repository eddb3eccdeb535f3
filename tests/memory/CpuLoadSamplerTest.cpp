// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU load between two readings of the CPU times.

#include "memory/CpuLoadSampler.h"

#include <gtest/gtest.h>

namespace {

TEST(CpuLoadSampler, FirstReadingGivesZeroThenEachGivesTheLoadSinceThePrevious)
{
    CpuLoadSampler sampler;
    EXPECT_EQ(sampler.Take({1000, 3000, 5000}), 0);
    // 100 ticks: 25 idle, 75 busy (25 of kernel time, 50 of user time).
    EXPECT_EQ(sampler.Take({1025, 3050, 5050}), 75);
    EXPECT_EQ(sampler.Take({1125, 3150, 5050}), 0);
    EXPECT_EQ(sampler.Take({1125, 3150, 5150}), 100);
}

TEST(CpuLoadSampler, NoElapsedTimeKeepsTheLastLoad)
{
    CpuLoadSampler sampler;
    sampler.Take({0, 0, 0});
    ASSERT_EQ(sampler.Take({40, 80, 20}), 60);
    EXPECT_EQ(sampler.Take({40, 80, 20}), 60);
    // The aggregate shrinks when a processor goes offline: no time either,
    // and the next reading counts from the new one.
    EXPECT_EQ(sampler.Take({30, 60, 10}), 60);
    EXPECT_EQ(sampler.Take({40, 70, 10}), 0);
}

TEST(CpuLoadBetween, RoundsHalvesToEvenAndStaysWithin0To100)
{
    struct Row {
        CpuTimesSample later;
        std::optional<std::int16_t> load;
    };
    const Row rows[] = {
        {{7, 7, 1}, 12},   // 1 busy of 8: 12.5
        {{5, 5, 3}, 38},   // 3 of 8: 37.5
        {{0, 0, 0}, std::nullopt},
        {{50, 10, 0}, 0},  // more idle than time passed
        {{0, 10, 0}, 100}, // all kernel time, none idle
    };
    for (const Row& row : rows)
        EXPECT_EQ(CpuLoadBetween({0, 0, 0}, row.later), row.load) << row.later.idle << " " << row.later.kernel;
}

} // namespace
