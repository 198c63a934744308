// Sleeps until an absolute time on the steady clock, without spinning: on
// POSIX systems with clock_nanosleep to an absolute time; on Windows on a
// high-resolution waitable timer, or, where the system refuses one, with a
// 1 ms system timer period and a plain sleep.
#pragma once

#include <chrono>

namespace app::display {

class Sleeper {
  public:
    Sleeper();
    Sleeper(const Sleeper &) = delete;
    Sleeper &operator=(const Sleeper &) = delete;
    ~Sleeper();

    // Returns at `deadline` or a little after it; at once if it has passed.
    void sleepuntil(std::chrono::steady_clock::time_point deadline) const;

  private:
#ifdef _WIN32
    void *timer_ = nullptr;   // high-resolution waitable timer, when granted
    bool fineperiod_ = false; // timeBeginPeriod(1) in force
#endif
};

} // namespace app::display
