#include "app/controls/locks.h"

#include <array>

namespace app {

namespace {

Locks current;

struct GroupName {
    std::string_view name;
    PanelGroup group;
};
constexpr std::array<GroupName, 4> groupnames{{
    {"speeds", PanelGroup::speeds},
    {"views", PanelGroup::views},
    {"languages", PanelGroup::languages},
    {"help", PanelGroup::help},
}};

// The rows `name` names, or none.
Locks named(std::string_view name) {
    Locks l;
    for (const GroupName &g : groupnames) {
        if (g.name == name) {
            for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
                l[i] = panelcontrols[i].group == g.group;
            }
            return l;
        }
    }
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        if (name == panelcontrols[i].id) {
            l[i] = true;
        }
    }
    return l;
}

} // namespace

std::optional<Locks> parselocks(std::string_view list) {
    Locks out;
    while (true) {
        const std::size_t comma = list.find(',');
        const Locks l = named(list.substr(0, comma));
        if (l.none()) {
            return std::nullopt;
        }
        out |= l;
        if (comma == std::string_view::npos) {
            return out;
        }
        list = list.substr(comma + 1);
    }
}

void setlocks(const Locks &l) {
    current = l;
}

bool locked(std::size_t index) {
    return index < current.size() && current[index];
}

std::optional<std::size_t> lockrow(const Control &control) {
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const Control &c = panelcontrols[i].control;
        const bool same =
            c.kind == control.kind &&
            (c.kind == ControlKind::key ? c.key != nullptr && control.key != nullptr &&
                                              std::string_view(c.key) == control.key
                                        : c == control);
        if (same) {
            return i;
        }
    }
    return std::nullopt;
}

bool locked(const Control &control) {
    const std::optional<std::size_t> i = lockrow(control);
    return i && current[*i];
}

bool keylocked(std::string_view key) {
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const Control &c = panelcontrols[i].control;
        if (c.kind == ControlKind::key && c.key != nullptr && key == c.key) {
            return current[i];
        }
    }
    return false;
}

} // namespace app
