// Each row of viewrows.h, taken as it stands: its view goes through a
// moment's link at its digit and through the course page's `views` message
// by its name, has its check box in the controls' table, and Describe
// names it while it is on. A new row is tested here without a new case.
#include "app/controls/panelcontrols.h"
#include "app/frame/describe.h"
#include "app/moments/message.h"
#include "app/moments/moment.h"
#include "app/scene/viewrows.h"
#include "app/texts/texts.h"
#include "messagewrite.h"

#include <gtest/gtest.h>

#include <string>

using namespace app;

namespace {

// A moment with `views` on (a goal with the goals view, as a link needs).
Moment withviews(const Views &views) {
    Moment m;
    m.views = views;
    if (views.on(View::goals)) {
        m.goal = MomentGoal{1, {}};
    }
    return m;
}

// The `v=` digits of a link.
std::string viewdigits(const std::string &link) {
    const std::size_t at = link.find(";v=") + 3;
    return link.substr(at, link.find(';', at) - at);
}

HostMessage viewsmessage(const Views &views) {
    HostMessage m;
    m.command = HostCommand::views;
    m.views = views;
    return m;
}

} // namespace

TEST(ViewRowsTest, EachViewGoesThroughTheLinkTheMessageTheBoxesAndDescribe) {
    Views all;
    for (const ViewRow &r : viewrows) {
        SCOPED_TRACE(r.name);
        Views one;
        one.set(r.view, true);
        all.set(r.view, true);

        // The link: a 1 at the row's digit, 0 at every other written one.
        const Moment m = withviews(one);
        const std::string link = writemoment(m);
        std::string want(std::max(linkviews, r.digit + 1), '0');
        want[r.digit] = '1';
        EXPECT_EQ(viewdigits(link), want) << link;
        EXPECT_EQ(parsemoment(link), m) << link;

        // The views message names it by the row's name alone.
        const std::string message = writemessage(viewsmessage(one));
        EXPECT_EQ(message,
                  R"({"version":1,"type":"views","views":")" + std::string(r.name) + "\"}");
        const MessageRead read = readmessage(message);
        ASSERT_TRUE(read.message.has_value()) << read.refused;
        EXPECT_EQ(read.message->views, one);

        // Its check box, named as the row.
        const PanelControl *box =
            findcontrol({ControlKind::toggleview, nullptr, Speed::full, r.view});
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(std::string(box->id), r.name);
        EXPECT_EQ(box->name, r.label);
        EXPECT_EQ(box->role, ControlRole::checkbox);

        // Describe names it while it is on, in every language, and its
        // words for the picture are there only then.
        FrameView s;
        s.views = one;
        for (const LanguageInfo &l : languages) {
            SCOPED_TRACE(l.code);
            setlanguage(l.id);
            EXPECT_NE(describe(s).find(fill(Text::saidviewson, {text(r.label)})), std::string::npos)
                << describe(s);
            if (r.playarea) {
                EXPECT_NE(summarise(s).playarea.find(text(*r.playarea)), std::string::npos);
                EXPECT_EQ(summarise(FrameView{}).playarea.find(text(*r.playarea)),
                          std::string::npos);
            }
        }
        setlanguage(Language::en);
    }
    // All of them at once.
    const Moment m = withviews(all);
    EXPECT_EQ(viewdigits(writemoment(m)), std::string(viewcount, '1'));
    EXPECT_EQ(parsemoment(writemoment(m)), m);
    const MessageRead read = readmessage(writemessage(viewsmessage(all)));
    ASSERT_TRUE(read.message.has_value()) << read.refused;
    EXPECT_EQ(read.message->views, all);
    FrameView s;
    s.views = all;
    for (const ViewRow &r : viewrows) {
        EXPECT_NE(describe(s).find(text(r.label)), std::string::npos) << r.name;
    }
}
