#include "app/fingerprint.h"

#include <gtest/gtest.h>

TEST(FingerprintTest, EveryByteCounts) {
    struct State {
        double pos[3];
        unsigned long long trail;
    };
    const State base{{1.0, 2.0, 3.0}, 5};
    app::Fingerprint a;
    a.add(base);
    for (std::size_t byte = 0; byte < sizeof(State); ++byte) {
        State changed = base;
        reinterpret_cast<unsigned char *>(&changed)[byte] ^= 1U;
        app::Fingerprint b;
        b.add(changed);
        EXPECT_NE(a.value(), b.value()) << "byte " << byte;
    }
    app::Fingerprint again;
    again.add(base);
    EXPECT_EQ(a.value(), again.value());
}
