// A course page's messages in their written forms, one or more of every
// type, with what each reads as: shared by message_test and hostlink_test.
#pragma once

#include "app/moments/message.h"

#include <vector>

struct WrittenMessage {
    const char *text;
    app::HostMessage want;
};

std::vector<WrittenMessage> writtenmessages();
