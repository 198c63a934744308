#include "commands.h"

#include "scene.h"

namespace app {

namespace {

std::vector<std::string> pending;

void dispatch(const std::string &key) {
    if (scene.keyhandler) {
        scene.keyhandler(KeyEvent{key});
    }
}

} // namespace

void queuecommand(const std::string &key) {
    if (pending.size() < maxpendingcommands) {
        pending.push_back(key);
    }
}

std::size_t pendingcommands() {
    return pending.size();
}

void clearcommands() {
    pending.clear();
}

void dispatchkeys(const std::vector<std::string> &keys) {
    // Taken out first: a handler that queues again waits for the next call.
    std::vector<std::string> now;
    now.swap(pending);
    for (const std::string &key : now) {
        dispatch(key);
    }
    for (const std::string &key : keys) {
        dispatch(key);
    }
}

} // namespace app
