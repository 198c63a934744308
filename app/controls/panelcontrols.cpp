/*
 * Reads the control table for names, presses and lookups; a press only queues a copy of the row's
 * control.
 */
#include "app/controls/panelcontrols.h"

#include "app/controls/commandqueue.h"

namespace app {

const char *controlname(const PanelControl &c) {
    if (c.group == PanelGroup::languages) {
        return languageinfo(c.control.language).name;
    }
    return text(c.name);
}

void presscontrol(std::size_t index) {
    if (index < panelcontrols.size()) {
        queuecontrol(panelcontrols[index].control);
    }
}

const PanelControl *findcontrol(const Control &control) {
    for (const PanelControl &c : panelcontrols) {
        // Compares a key by pointer, not by its letters as lockrow does.
        if (c.control == control) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace app
