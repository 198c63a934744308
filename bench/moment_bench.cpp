// Replaying a moment shared by link: 100,000 steps with a few kicks, as a
// page does before its first frame.
#include "app/moments/moment.h"
#include "app/play/momentplay.h"
#include "app/scene/scene.h"

#include <benchmark/benchmark.h>

static void BM_replaymoment(benchmark::State &state) {
    app::startup();
    app::Moment m;
    m.kicks = {{100, "up"}, {20000, "down"}, {50000, "right"}, {80000, "up"}};
    m.step = 100000;
    for (auto _ : state) {
        app::replaymoment(m);
        benchmark::DoNotOptimize(sim::m3.pos);
    }
}
BENCHMARK(BM_replaymoment)->Unit(benchmark::kMillisecond);
