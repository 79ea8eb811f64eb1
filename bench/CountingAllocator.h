#pragma once
// Counts the allocations of a benchmark binary by replacing its operator new and delete.
// Include from exactly one .cpp of a binary: the replacements are definitions.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

// new and delete are replaced as a pair on malloc/free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {

inline std::size_t allocations = 0;

// Sets the "allocs/frame" counter: the allocations since `before` per iteration of `state`.
inline void ReportAllocationsPerFrame(benchmark::State& state, std::size_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
}

}  // namespace bench

void* operator new(std::size_t size) {
    ++bench::allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
