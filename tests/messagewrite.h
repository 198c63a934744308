// A course page's message written as its text, in its one written form
// (message.h's names and fields): readmessage gives back the same message,
// and a text so written reads and writes back unchanged. The tests and the
// fuzz target write the messages they send with it.
#pragma once

#include "app/controls/panelcontrols.h"
#include "app/moments/message.h"
#include "app/moments/moment.h"

#include <string>

namespace app {

inline std::string writemessage(const HostMessage &m) {
    const CommandName *name = nullptr;
    for (const CommandName &n : commandnames) {
        if (n.command == m.command) {
            name = &n;
        }
    }
    if (name == nullptr) {
        return {};
    }
    std::string out = messagehead(name->type);
    switch (m.command) {
    case HostCommand::kick:
        out += textfield(name->field, m.kick);
        break;
    case HostCommand::speed:
    case HostCommand::language: {
        const Control c = m.command == HostCommand::speed
                              ? Control{ControlKind::setspeed, nullptr, m.speed}
                              : Control{ControlKind::setlanguage, nullptr, Speed::full,
                                        View::previews, m.language};
        const PanelControl *row = findcontrol(c);
        out += textfield(name->field, row != nullptr ? row->id : "?");
        break;
    }
    case HostCommand::views: {
        std::string on;
        for (const PanelControl &c : panelcontrols) {
            if (c.control.kind == ControlKind::toggleview && m.views.on(c.control.view)) {
                if (!on.empty()) {
                    on += ',';
                }
                on += c.id;
            }
        }
        out += textfield(name->field, on);
        break;
    }
    case HostCommand::moment:
        out += textfield(name->field, writemoment(m.moment));
        break;
    case HostCommand::goal:
        out += textfield(name->field, m.goal);
        break;
    default:
        break;
    }
    return out + "}";
}

} // namespace app
