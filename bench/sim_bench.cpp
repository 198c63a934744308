// Cost of one integration step and one derivative evaluation of the
// three-body state, from the start orbit.
#include "sim/bodies.h"
#include "sim/integrator.h"

#include <benchmark/benchmark.h>

namespace {

void startstate() {
    sim::dt = 0.02;
    sim::applystart();
    sim::resetscene(sim::m1, sim::m2, sim::m3);
}

void BM_rkstep(benchmark::State &state) {
    startstate();
    int steps = 0;
    for (auto _ : state) {
        sim::rkstep();
        benchmark::DoNotOptimize(sim::m3.pos);
        if (++steps == 100000) { // stay on the start orbit, far from any freeze
            state.PauseTiming();
            startstate();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_rkstep);

void BM_dydt(benchmark::State &state) {
    startstate();
    const sim::SystemState y = sim::currentstate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sim::dydt(y));
    }
}
BENCHMARK(BM_dydt);

} // namespace
