#pragma once
// Marks the frames a benchmark measures, so an instruction count can be taken for them alone:
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='bench::MeasuredStep*'
//            build/release/bench/bench_UiBench --benchmark_filter=Images/1000
//
// collects only inside MeasuredStep; the binary prints how many measured frames ran at exit, so
// instructions per frame = collected total / that count. Outside valgrind it costs one call.

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

inline long measuredFrames = 0;

// Runs one measured frame (`step` is the frame of whatever world the benchmark built).
[[gnu::noinline]] inline void MeasuredStep(const std::function<void()>& step) {
    ++measuredFrames;
    step();
}

namespace detail {
struct FrameCountReport {
    FrameCountReport() {
        std::atexit([] {
            if (measuredFrames > 0) std::fprintf(stderr, "measured frames: %ld\n", measuredFrames);
        });
    }
};
inline FrameCountReport frameCountReport;
}  // namespace detail

}  // namespace bench
