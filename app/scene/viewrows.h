// Every fact of each view, one row a view: the digit a moment's link gives
// it, the name the page's messages and controls call it by, its texts and
// the part of the panel that draws it. Everything that lists the views
// reads these rows: the link (moment.cpp), the panel's check boxes
// (panelcontrols.h, and so the page's own controls and the locks), the
// course page's `views` message (message.cpp) and Describe (describe.cpp).
// A new view is its bit in views.h, its row here, its texts and, when it
// draws something, its part.
#pragma once

#include "app/scene/views.h"
#include "app/texts/texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

// Which part of the panel draws what a view shows there (the display's
// panel/ draws each).
enum class ViewPart {
    none,         // only its check box: the projector theme recolours the scene instead
    arrowscales,  // a line under its check box: the scales the arrows are drawn at
    previewtable, // the previews' table under the controls
    goal,         // the goal's rows under the previews' table
    energychart,  // the energy chart under the goal
    soundnote,    // the line over Hear previews when the machine has no sound device
};

struct ViewRow {
    View view;
    std::size_t digit; // its place among the `v=` digits of a moment's link
    const char *name;  // its id: check box, lock=, `views` message
    Text label;        // its check box; Describe's list of the views on
    // What Describe's account of the picture adds while it is on.
    std::optional<Text> playarea;
    ViewPart part;
};

// In views.h's order.
inline constexpr std::array viewrows{
    ViewRow{View::previews, 0, "preview", Text::previewkicks, Text::pageplaypreviews,
            ViewPart::previewtable},
    ViewRow{View::projector, 1, "projector", Text::projectortheme, std::nullopt, ViewPart::none},
    ViewRow{View::vectors, 2, "vectors", Text::vectors, Text::pageplayvectors,
            ViewPart::arrowscales},
    ViewRow{View::energy, 3, "energy", Text::energyview, std::nullopt, ViewPart::energychart},
    // Goals.
    ViewRow{View::goals, 4, "goals", Text::goalsview, std::nullopt, ViewPart::goal},
    // Sound.
    ViewRow{View::sound, 5, "sound", Text::soundview, std::nullopt, ViewPart::soundnote},
};

// How many views there are, each with its check box and its link digit.
inline constexpr std::size_t viewcount = viewrows.size();

namespace viewrowcheck {

// How many views isview counts from the first.
constexpr std::size_t counted() {
    std::size_t n = 0;
    while (isview(static_cast<View>(n))) {
        ++n;
    }
    return n;
}

// Whether row i is view i, and the digits and names are each one view's.
constexpr bool wellformed() {
    for (std::size_t i = 0; i < viewrows.size(); ++i) {
        const ViewRow &r = viewrows[i];
        if (static_cast<std::size_t>(r.view) != i || r.digit >= viewrows.size() ||
            std::string_view(r.name).empty()) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (viewrows[j].digit == r.digit || std::string_view(viewrows[j].name) == r.name) {
                return false;
            }
        }
    }
    return true;
}

} // namespace viewrowcheck

static_assert(viewrowcheck::counted() == viewrows.size(),
              "a view of views.h without its row in viewrows, or a row too many");
static_assert(viewrowcheck::wellformed(),
              "viewrows out of views.h's order, or two rows sharing a link digit or a name");

constexpr const ViewRow &viewrow(View v) {
    return viewrows[static_cast<std::size_t>(v)];
}

// The view of link digit `d` (below viewcount).
constexpr View viewatdigit(std::size_t d) {
    for (const ViewRow &r : viewrows) {
        if (r.digit == d) {
            return r.view;
        }
    }
    return viewrows.front().view; // not reached: the digits are 0 to viewcount - 1
}

// Whether a view on has its part drawn by `part`.
constexpr bool partshown(const Views &on, ViewPart part) {
    for (const ViewRow &r : viewrows) {
        if (r.part == part && on.on(r.view)) {
            return true;
        }
    }
    return false;
}

// The view called `name`, or none.
constexpr std::optional<View> viewnamed(std::string_view name) {
    for (const ViewRow &r : viewrows) {
        if (r.name == name) {
            return r.view;
        }
    }
    return std::nullopt;
}

} // namespace app
