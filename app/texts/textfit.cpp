#include "app/texts/textfit.h"

#include <algorithm>

namespace app {

namespace {

constexpr std::size_t kept = 64;
std::vector<Misfit> found;

} // namespace

void notefit(std::string_view text, float width, float height, float roomwidth, float roomheight) {
    constexpr float spare = 0.5F;
    if ((width <= roomwidth + spare && height <= roomheight + spare) || found.size() >= kept) {
        return;
    }
    const bool known =
        std::any_of(found.begin(), found.end(), [&](const Misfit &m) { return m.text == text; });
    if (!known) {
        found.push_back({std::string(text), width, height, roomwidth, roomheight});
    }
}

const std::vector<Misfit> &misfits() {
    return found;
}

void clearmisfits() {
    found.clear();
}

} // namespace app
