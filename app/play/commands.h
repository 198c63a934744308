// On-screen commands. Every control, wherever it is pressed (a drawn
// button, the keyboard's ring, or in the browser a page control), only
// queues its command (app/controls/commandqueue.h); the pacing call carries
// the queue out together with the keyboard's keys. A key's button goes through the key's own path
// (keypath.h), exactly as the key does.
#pragma once

#include "app/controls/commandqueue.h"
#include "app/frame/frameview.h"

#include <cstddef>
#include <string>
#include <vector>

namespace app {

// Inside the pacing call: carries out the queued commands in the order
// they came, then hands `keys` (the keyboard's key-down events) one after
// another to the key path, and empties the queue. A locked control's
// command and key (locks.h) do nothing.
void dispatchkeys(const std::vector<std::string> &keys);

// Keeps what the commands read of `frame`, the frame just taken: the part
// of the window its panels leave free, which Whole orbit fits into.
void followframe(const FrameView &frame);

// Chooses built-in goal `index` (wrapping round), shows the goals and
// starts the attempt from its beginning, the goal's setup kick made: the
// reset is part of choosing the goal, not the learner's reset key, so a
// lock on that key does not stop it. Next goal and a course page's goal
// message both come here.
void startgoal(std::size_t index);

// Times the About entry has been asked for: the display opens it when
// this grows.
unsigned long long aboutrequests();
// How many times Describe has been pressed.
unsigned long long describerequests();

} // namespace app
