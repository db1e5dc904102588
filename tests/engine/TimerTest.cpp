/*
 * Tests a periodic timer against a clock that moves only when the test advances it. The timer
 * ticks on its own thread, so each step advances the clock and then waits in real time: Reaches
 * polls for a tick that must come, and Settle gives an unwanted tick the chance to show.
 */
#include "engine/core/Timer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;
using engine::ManualClock;
using engine::Timer;

namespace {

// Waits (in real time, at most a few seconds) for `count` to reach `expected`.
bool Reaches(const std::atomic<int>& count, int expected) {
    for (int i = 0; i < 5000 && count.load() < expected; ++i)
        std::this_thread::sleep_for(1ms);
    // Equality, not "at least", so a count that has overshot fails as well.
    return count.load() == expected;
}

// Lets the timer's thread look at the clock a few times.
void Settle() {
    std::this_thread::sleep_for(20ms);
}

} // namespace

TEST(TimerTest, TicksWhenDueThenEveryPeriodAndCatchesUp) {
    const auto clock = std::make_shared<ManualClock>();
    // Declared before the timer, so it outlives the callback that refers to it.
    std::atomic<int> ticks{0};
    Timer timer(
        10s, 5s, [&] { ++ticks; }, clock);
    clock->Advance(9s);
    Settle();
    EXPECT_EQ(ticks.load(), 0) << "not due yet";
    clock->Advance(1s);
    EXPECT_TRUE(Reaches(ticks, 1));
    clock->Advance(4s);
    Settle();
    EXPECT_EQ(ticks.load(), 1);
    clock->Advance(1s);
    EXPECT_TRUE(Reaches(ticks, 2));
    clock->Advance(15s); // three periods at once
    // The ticks due at 20 s, 25 s and 30 s raise the count from 2 to 5.
    EXPECT_TRUE(Reaches(ticks, 5));
    Settle();
    EXPECT_EQ(ticks.load(), 5);
}

TEST(TimerTest, AThrowingTickDoesNotStopTheTimer) {
    const auto clock = std::make_shared<ManualClock>();
    std::atomic<int> ticks{0};
    Timer timer(
        1s, 1s,
        [&] {
            if (++ticks == 1)
                throw std::runtime_error("first tick fails");
        },
        clock);
    clock->Advance(1s);
    ASSERT_TRUE(Reaches(ticks, 1));
    clock->Advance(1s);
    EXPECT_TRUE(Reaches(ticks, 2));
}

TEST(TimerTest, DestructionStopsTicking) {
    const auto clock = std::make_shared<ManualClock>();
    std::atomic<int> ticks{0};
    {
        Timer timer(
            1s, 1s, [&] { ++ticks; }, clock);
        clock->Advance(1s);
        ASSERT_TRUE(Reaches(ticks, 1));
    }
    // Ten more periods pass here without a timer.
    clock->Advance(10s);
    Settle();
    EXPECT_EQ(ticks.load(), 1);
}
