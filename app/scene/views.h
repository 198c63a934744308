// The views the learner switches on and off, each a check box of the
// panel's table (panelcontrols.h): all off at start.
#pragma once

#include <cstddef>

namespace app {

// One bit each, in the order a moment's link writes them (moment.h).
enum class View {
    previews,
    projector,
    vectors,
    energy,
    // Goals.
    goals,
    // Sound.
    sound,
};
// Whether `v` is one of the views: a case each, so that a view left out
// here fails to build (-Wswitch under -Werror) and viewcount follows them.
constexpr bool isview(View v) {
    switch (v) {
    case View::previews:
    case View::projector:
    case View::vectors:
    case View::energy:
    case View::goals:
    case View::sound:
        return true;
    }
    return false;
}
// How many, each with its check box: the build fails unless the panel's
// table (panelcontrols.h) has one for each.
inline constexpr std::size_t viewcount = [] {
    std::size_t n = 0;
    while (isview(static_cast<View>(n))) {
        ++n;
    }
    return n;
}();

class Views {
  public:
    bool on(View v) const { return (bits_ >> static_cast<unsigned>(v)) & 1U; }
    void set(View v, bool on) {
        const unsigned bit = 1U << static_cast<unsigned>(v);
        bits_ = on ? bits_ | bit : bits_ & ~bit;
    }
    void toggle(View v) { set(v, !on(v)); }
    bool operator==(const Views &) const = default;

  private:
    unsigned bits_ = 0;
};

// The views shown now. Changed through setviews (scene.h), which colours
// the bodies for the projector theme.
inline Views views;

} // namespace app
