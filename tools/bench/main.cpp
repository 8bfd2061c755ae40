// The benchmarks: each concern has its own file here, registering its cases with the library.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
