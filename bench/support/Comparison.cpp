#include "bench/support/Comparison.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>

namespace bench_support {
namespace {

// Keeps the console output and remembers each run's real time per item in nanoseconds. With repetitions
// (--benchmark_repetitions) the median of the repetitions is kept, which a noisy machine disturbs least.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerItem;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
            const std::string name = run.run_name.str();
            if (!median && m_medians.count(name)) continue;
            double items = 1;
            if (auto it = run.counters.find("items"); it != run.counters.end() && it->second.value > 0)
                items = it->second.value;
            const double ns = run.GetAdjustedRealTime() * TimeUnitToNs(run.time_unit);
            nsPerItem[name] = ns / items;
            if (median) m_medians.insert(name);
        }
    }

private:
    std::set<std::string> m_medians;

    static double TimeUnitToNs(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kSecond:
                return 1e9;
        }
        return 1;
    }
};

}  // namespace

int RunAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Comparison& c : comparisons) {
        const auto ours = reporter.nsPerItem.find(c.ours);
        const auto reference = reporter.nsPerItem.find(c.reference);
        if (ours == reporter.nsPerItem.end() || reference == reporter.nsPerItem.end()) continue;
        const double scale = c.milliseconds ? 1e-6 : 1;
        const char* shown = c.milliseconds ? "ms" : "ns";
        std::printf("%-40s %10.2f %s per %s\n", c.ours.c_str(), ours->second * scale, shown, c.unit.c_str());
        std::printf("%-40s %10.2f %s per %s\n", c.reference.c_str(), reference->second * scale, shown,
                    c.unit.c_str());
        std::printf("%-40s %10.2f\n", ("ratio " + c.ours + " / " + c.reference).c_str(),
                    ours->second / reference->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
