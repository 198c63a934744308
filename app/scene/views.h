// The views the learner switches on and off, each a check box of the
// panel's table (panelcontrols.h): all off at start. What each one is
// called, shown and written as is its row in viewrows.h.
#pragma once

namespace app {

// One bit each; a moment's link writes their digits in the order of their
// rows' `digit` (viewrows.h).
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
// here fails to build (-Wswitch under -Werror); viewrows.h checks that its
// rows are these.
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
