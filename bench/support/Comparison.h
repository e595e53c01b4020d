#pragma once
// Compares our side of some work with a reference doing the same work, in one process: the two sides run
// in alternating repetitions (ours then the reference, then the reference then ours, ...), so that both see
// the same load of a shared machine, and each repetition yields one ratio ours / reference. At the end the
// program prints, per comparison, each side's median cost per item and the median, quartiles and range of
// the ratios.
//
// Each side is a Google Benchmark function; it reports how many items one iteration handles in the counter
// "items". The first repetition of a side finds its iteration count the usual way (--benchmark_min_time);
// the later ones reuse it. `--repetitions=N` [Limit: >= 1, default 10] sets the number of repetitions;
// --benchmark_filter selects comparisons by the name of either side.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench_support {

struct Side {
    std::string name;  // e.g. "EngineStep/1000"
    std::function<void(benchmark::State&)> run;
};

struct Comparison {
    Side ours;
    Side reference;
    std::string item;                                    // what one item is, e.g. "component"
    benchmark::TimeUnit shown = benchmark::kNanosecond;  // unit of the printed costs
    // Iterations per repetition, for sides whose untimed set-up dwarfs the timed part; 0 finds them.
    benchmark::IterationCount iterations = 0;
};

int RunAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace bench_support
