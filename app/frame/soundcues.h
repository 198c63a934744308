// What the sound follows in a frame, worked out once with the frame's view
// (frameview.h): whether sound is wanted and how loud, whether time runs,
// the test body's speed, and running counts of what happened (a count that
// grew since the last frame is a sound to start). The synthesiser
// (app/sound/synth.h) reads only this.
#pragma once

#include <array>
#include <cstdint>

namespace app {

// The events that have a sound of their own. A new event is one value
// here, one count in SoundCues and its sound in synth.cpp.
enum class SoundEvent { reset, collision, escape, goal };
inline constexpr std::size_t soundeventcount = 4;

struct SoundCues {
    bool on = false;      // the Sound view is on
    double volume = 0.0;  // 0 to 1
    bool running = false; // time runs and the pair is not frozen
    double speed = 0.0;   // of the test body about the central body
    // Passages of the apsides since start-up (counted only where they are
    // marked: not on a nearly circular orbit).
    std::uint64_t periapses = 0, apoapses = 0;
    // Kicks since start-up, and the last one's place in the kicks' table
    // (keys.h), -1 before the first.
    std::uint64_t kicks = 0;
    int lastkick = -1;
    // Each event's count since start-up, by SoundEvent.
    std::array<std::uint64_t, soundeventcount> events{};
    // Requests to hear the previews, and the four kicks' periods now (in
    // the kicks' table's order; 0 for an orbit that escapes or a kick
    // without a direction).
    std::uint64_t previewplays = 0;
    std::array<double, 4> previewperiods{};
};

} // namespace app
