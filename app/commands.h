// On-screen commands: the buttons give the same named key-down events as
// the five keys. A button press only queues its key name; the pacing call
// hands the queue to the scene's key handler together with the keyboard's
// keys, so a button goes through keyInput exactly as its key does.
#pragma once

#include "keys.h"

#include <array>
#include <string>
#include <vector>

namespace app {

struct Command {
    const char *key;      // the key-down event's name
    const char *keylabel; // the key as the user knows it
    const char *action;
};

// The four kicks, then reset.
inline constexpr std::array<Command, kicks.size() + 1> commands = [] {
    std::array<Command, kicks.size() + 1> out{};
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        out[i] = {kicks[i].key, kicks[i].keylabel, kicks[i].action};
    }
    out[kicks.size()] = {resetkey, resetlabel, resetaction};
    return out;
}();

// How many commands may wait at once; further ones are dropped.
inline constexpr std::size_t maxpendingcommands = 64;

// Queues a command by its key name.
void queuecommand(const std::string &key);
std::size_t pendingcommands();
void clearcommands();

// Inside the pacing call: hands the queued commands, then `keys` (the
// keyboard's key-down events), one after another to the scene's key
// handler, and empties the queue.
void dispatchkeys(const std::vector<std::string> &keys);

} // namespace app
