/*
 * Checks the figures shown to a learner, from the formatting of a single number up to the whole
 * readout and the key legend. The formatter cases run in every listed language and then put
 * English back, because the later tests find readout lines by their English labels. The readout
 * tests drive the program through key presses and time steps, then build a fresh readout from the
 * shared bodies and lesson record, so each expectation depends on the presses before it.
 */
#include "app_fixture.h"

#include "app/controls/panelcontrols.h"
#include "app/play/commands.h"
#include "app/play/step.h"
#include "app/teaching/lesson.h"
#include "app/teaching/readout.h"
#include "sim/orbit.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace app;
using apptest::Started;

// The readout's numbers as a learner writes them: three significant
// figures, whole units from 100000, no exponent below a million; the
// eccentricity with three decimals; each language's decimal mark.
TEST(ReadoutTest, NumbersAsALearnerWritesThem) {
    struct Case {
        double v;
        const char *sig3, *decimals3;
    };
    // Several rows sit on an edge. 9.998 rounds up to a new digit, so three figures give 10.0, not
    // 10.00. 1.2e-5 keeps only two figures because six decimals are the limit, and negatives that
    // round to zero lose their minus sign. At 1.0e6 both formats switch to an exponent.
    const Case cases[] = {
        {10.0, "10.0", "10.000"},
        {9.998, "10.0", "9.998"},
        {9.94, "9.94", "9.940"},
        {25.7049, "25.7", "25.705"},
        {487.56, "488", "487.560"},
        {0.59994, "0.600", "0.600"},
        {-32.0, "-32.0", "-32.000"},
        {999.6, "1000", "999.600"},
        {150.12, "150", "150.120"},
        {2.0, "2.00", "2.000"},
        {0.5, "0.500", "0.500"},
        {0.001, "0.00100", "0.001"},
        {1.0e-4, "0.000100", "0.000"},
        {1.234e-4, "0.000123", "0.000"},
        {-1.0e-4, "-0.000100", "0.000"},
        {1.2e-5, "0.000012", "0.000"},
        {-1.0e-9, "0.000000", "0.000"},
        {123456.0, "123456", "123456.000"},
        {-123456.4, "-123456", "-123456.400"},
        {999999.4, "999999", "999999.400"},
        {1.0e6, "1.00e+06", "1.00e+06"},
        {1.0e7, "1.00e+07", "1.00e+07"},
        {0.0, "0.00", "0.000"},
        {HUGE_VAL, "inf", "inf"},
        {-HUGE_VAL, "-inf", "-inf"},
        {std::nan(""), "-", "-"},
    };
    for (const LanguageInfo &l : languages) {
        setlanguage(l.id);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(l.code) + " " + std::to_string(c.v));
            // The table is written with points; only that character changes, so "inf" and "-" must
            // read the same in every language.
            auto local = [&](std::string s) {
                std::replace(s.begin(), s.end(), '.', l.decimal);
                return s;
            };
            EXPECT_EQ(sig3(c.v), local(c.sig3));
            EXPECT_EQ(decimals3(c.v), local(c.decimals3));
        }
    }
    setlanguage(Language::en);
}

TEST_F(Started, ReadoutOfTheStartOrbitAndAfterKicks) {
    // Reads the current state at each call. In the map, a label that is missing gives an empty
    // string, so the comparison fails instead of crashing.
    auto readout = [] {
        std::map<std::string, std::string> m;
        const Readout r =
            makereadout(sim::orbitelements(sim::m2, sim::m3), lesson, 150.0, sim::isfrozen());
        for (const ReadoutLine &l : r.lines) {
            m[l.label] = l.value;
        }
        return std::pair{r, m};
    };

    // The orbit is circular, so an energy of -50 means speed 10, and the period is 2 pi * 10 / 10
    // = 6.28.
    auto [start, s] = readout();
    EXPECT_EQ(s["distance"], "10.0");
    EXPECT_EQ(s["semi-major axis"], "10.0");
    EXPECT_EQ(s["apoapsis"], "10.0");
    EXPECT_EQ(s["period"], "6.28");
    EXPECT_EQ(s["energy"], "-50.0  bound");
    EXPECT_EQ(s["last kick"], "-");
    EXPECT_EQ(s["eccentricity"], "0.000");
    EXPECT_FALSE(start.frozen || start.escaping);
    // The orbit's group holds only the orbit's figures; the pace goes with
    // the time.
    for (const ReadoutLine &l : start.lines) {
        // Compared as equal booleans, so a clock line outside the time group fails as well as a
        // stray line inside it.
        const bool clock = l.key == Text::time || l.key == Text::stepspersecond;
        EXPECT_EQ(l.group == ReadoutGroup::time, clock) << l.label;
        EXPECT_EQ(l.group == ReadoutGroup::kick, l.key == Text::lastkick) << l.label;
    }

    // Speed 10 + 2 = 12 gives energy 72 - 100 = -28, a semi-major axis near 17.86 and so an
    // apoapsis near 25.7.
    press("up");
    auto [one, o] = readout();
    EXPECT_EQ(o["apoapsis"], "25.7");
    EXPECT_EQ(o["last kick"], "prograde 2.00");

    // At 2 a kick the speed reaches 16, past the escape speed of about 14.1; an open orbit has no
    // apoapsis or period, hence the dashes.
    press("up");
    press("up");
    auto [three, t] = readout();
    EXPECT_TRUE(three.escaping);
    EXPECT_EQ(t["apoapsis"], "-");
    EXPECT_EQ(t["period"], "-");
    EXPECT_NE(t["energy"].find("escaping"), std::string::npos);

    press("1");
    auto [reset, r] = readout();
    EXPECT_EQ(r["last kick"], "-");
    EXPECT_EQ(r["time"], "0.00");
    EXPECT_FALSE(reset.escaping);
}

TEST_F(Started, LessonFollowsTimeKicksAndResetsWithoutChangingThem) {
    for (int i = 0; i < 50; ++i) {
        afterpacing();
    }
    EXPECT_NEAR(lesson.simtime, 1.0, 1e-9);
    const auto revision = lesson.revision;
    const sim::Vec3 before = sim::m3.vel;
    press("left");
    // The command itself is unchanged: 6 towards the origin.
    apptest::expectvec(sim::m3.vel - before, -6.0 * sim::m3.pos / sim::mag(sim::m3.pos));
    EXPECT_EQ(lesson.lastkick, findkick("left"));
    EXPECT_NEAR(lesson.lastkickdv, 6.0, 1e-12);
    EXPECT_GT(lesson.revision, revision);

    // A kick with no direction changes nothing and is not reported as one.
    press("1");
    // Prograde is taken from the velocity, so at rest there is no direction to kick in. The reset
    // just before has already cleared the last kick and the time.
    sim::m3.vel = {};
    EXPECT_EQ(press("up").kick, nullptr);
    EXPECT_EQ(lesson.lastkick, nullptr);
    EXPECT_EQ(lesson.simtime, 0.0);

    // Five retrograde kicks: the pair collides and the readout says so.
    press("1");
    for (int i = 0; i < 5; ++i) {
        press("down");
    }
    // The collision comes from stepping, not from the kicks themselves, so the readout is built
    // only after these steps.
    for (int i = 0; i < 60; ++i) {
        advance();
    }
    const Readout r =
        makereadout(sim::orbitelements(sim::m2, sim::m3), lesson, 150.0, sim::isfrozen());
    EXPECT_TRUE(r.frozen);
    EXPECT_FALSE(r.escaping);
}

TEST(LegendTest, NamesEveryKeyCommandByItsKeyAndAction) {
    const std::string legend = app::legend();
    for (const app::PanelControl &c : app::panelcontrols) {
        // Controls without a key label have no key to explain, so they are left out.
        if (c.keylabel == nullptr) {
            continue;
        }
        SCOPED_TRACE(c.id);
        EXPECT_NE(legend.find(c.keylabel), std::string::npos);
        EXPECT_NE(legend.find(app::text(c.keyname)), std::string::npos);
    }
}
