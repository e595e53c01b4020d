#pragma once
// Runs the registered benchmarks and then prints, for each pair (ours, reference), the two per-item costs
// measured in this same run and their ratio. Each benchmark reports its item count in the counter "items"
// (how many units one iteration handles).
#include <string>
#include <vector>

namespace bench_support {

struct Comparison {
    std::string ours;           // benchmark name, e.g. "EngineFrame"
    std::string reference;      // e.g. "PlainVirtualLoop"
    std::string unit;           // what one item is, e.g. "component"
    bool milliseconds = false;  // print the per-item costs in ms rather than ns
};

int RunAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace bench_support
