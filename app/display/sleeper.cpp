#include "app/display/sleeper.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: timeapi.h needs its types.
#include <thread>
#include <timeapi.h>
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
#else
#include <cerrno>
#include <ctime>
#endif

namespace app::display {

#ifdef _WIN32

Sleeper::Sleeper() {
    // Windows 10 1803 and later wake a high-resolution timer's waiter within
    // a fraction of a millisecond; older systems refuse the flag.
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                    TIMER_ALL_ACCESS);
    if (timer_ == nullptr) {
        // The default timer wakes sleepers only every 15.6 ms: far too
        // coarse for 150 iterations a second.
        fineperiod_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    }
}

Sleeper::~Sleeper() {
    if (timer_ != nullptr) {
        CloseHandle(timer_);
    }
    if (fineperiod_) {
        timeEndPeriod(1);
    }
}

void Sleeper::sleepuntil(std::chrono::steady_clock::time_point deadline) const {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
        return;
    }
    if (timer_ != nullptr) {
        // Due times on the system clock could jump; a relative due time
        // worked out from the steady clock cannot. Negative means relative,
        // in units of 100 ns.
        LARGE_INTEGER due;
        due.QuadPart =
            -std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<1, 10000000>>>(
                 left)
                 .count();
        if (due.QuadPart == 0) {
            due.QuadPart = -1;
        }
        if (SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != 0 &&
            WaitForSingleObject(timer_, INFINITE) == WAIT_OBJECT_0) {
            return;
        }
    }
    std::this_thread::sleep_until(deadline);
}

#else

Sleeper::Sleeper() = default;
Sleeper::~Sleeper() = default;

void Sleeper::sleepuntil(std::chrono::steady_clock::time_point deadline) const {
    // The steady clock is CLOCK_MONOTONIC; sleeping to an absolute time on it
    // neither drifts nor restarts its count after a signal.
    const auto since = deadline.time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec until{};
    until.tv_sec = static_cast<time_t>(secs.count());
    until.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

#endif

} // namespace app::display
