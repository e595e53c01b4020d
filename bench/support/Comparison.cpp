/*
 * Runs pairs of benchmarks in alternating repetitions and prints how their costs compare.
 * RunAndCompare takes its own flag out of the arguments, filters the comparisons and hands each
 * chosen one to a single Alternation, which registers and runs one Google Benchmark function at a
 * time. The RowReporter passed to that run carries cost, iteration count and failure back, and
 * they must be read before the next run overwrites them. The table is printed after the last
 * comparison.
 */
#include "bench/support/Comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace bench_support {
namespace {

constexpr int kDefaultRepetitions = 10;

struct UnitFacts {
    double nanoseconds;
    const char* name;
};

UnitFacts FactsOf(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return {1, "ns"};
        case benchmark::kMicrosecond:
            return {1e3, "us"};
        case benchmark::kMillisecond:
            return {1e6, "ms"};
        case benchmark::kSecond:
            return {1e9, "s"};
    }
    return {1, "ns"};
}

// Shows every repetition's row as Google Benchmark prints it (the machine description only once) and
// keeps the last row's cost per item.
class RowReporter : public benchmark::ConsoleReporter {
public:
    bool failed = false;
    double nsPerItem = 0;
    benchmark::IterationCount iterations = 0;

    bool ReportContext(const Context& context) override {
        // The context is reported anew for every side that runs. The answer must still be true,
        // since false tells Google Benchmark not to run anything.
        if (m_contextShown) return true;
        m_contextShown = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows, such as a mean, are shown but must not replace the figures of a
            // measured run.
            if (run.run_type != Run::RT_Iteration) continue;
            failed = run.error_occurred;
            double items = 1;
            if (auto it = run.counters.find("items"); it != run.counters.end() && it->second.value > 0)
                items = it->second.value;
            // The adjusted time is per iteration, in the run's own unit: 2 ms with 100 items gives
            // 2 * 1e6 / 100 = 20,000 ns per item. Without a positive "items" counter the iteration
            // counts as one item.
            nsPerItem = run.GetAdjustedRealTime() * FactsOf(run.time_unit).nanoseconds / items;
            iterations = run.iterations;
        }
    }

private:
    bool m_contextShown = false;
};

// Quantile q of sorted values, interpolating between neighbours.
double Quantile(const std::vector<double>& sorted, double q) {
    // Needs at least one value, as size() - 1 wraps round on an empty vector. For ten values and q
    // = 0.25, at is 2.25, so the result lies a quarter of the way from sorted[2] to sorted[3].
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return Quantile(values, 0.5);
}

// The pointer borrows from the vector given to RunAndCompare, which must outlive the summary.
// Alternation::Run fills the fields by position, and swapped doubles would still compile, so both
// orders must change together.
struct Summary {
    const Comparison* comparison;
    double ours, reference;                                     // median ns per item
    double median, lowQuartile, highQuartile, lowest, highest;  // of the ratios
    int repetitions;
};

class Alternation {
public:
    explicit Alternation(int repetitions) : m_repetitions(repetitions) {}

    // Runs the comparison; false when a side failed (Google Benchmark has printed why).
    bool Run(const Comparison& c, Summary& summary) {
        // Each side keeps its own count, since a fast side may need far more iterations than a
        // slow one to give a steady time.
        benchmark::IterationCount oursIterations = c.iterations, referenceIterations = c.iterations;
        std::vector<double> ours, reference, ratios;
        for (int r = 0; r < m_repetitions; ++r) {
            double oursNs = 0, referenceNs = 0;
            // Alternate which side goes first, so that neither always runs on the other's warm caches.
            for (const bool oursNow : {r % 2 == 0, r % 2 != 0}) {
                const Side& side = oursNow ? c.ours : c.reference;
                benchmark::IterationCount& iterations = oursNow ? oursIterations : referenceIterations;
                if (!RunOnce(side, r, c.shown, iterations)) return false;
                (oursNow ? oursNs : referenceNs) = m_reporter.nsPerItem;
            }
            ours.push_back(oursNs);
            reference.push_back(referenceNs);
            // Dividing within a repetition pairs costs measured close together in time. The median
            // of these ratios need not equal the ratio of the two printed medians.
            ratios.push_back(oursNs / referenceNs);
        }
        std::sort(ratios.begin(), ratios.end());
        summary = {&c,
                   Median(ours),
                   Median(reference),
                   Quantile(ratios, 0.5),
                   Quantile(ratios, 0.25),
                   Quantile(ratios, 0.75),
                   ratios.front(),
                   ratios.back(),
                   m_repetitions};
        return true;
    }

private:
    int m_repetitions;
    RowReporter m_reporter;

    bool RunOnce(const Side& side, int repetition, benchmark::TimeUnit unit,
                 benchmark::IterationCount& iterations) {
        // Registrations pile up in a global list. Clearing it leaves only this side for the "."
        // pattern below, which stands in for the user's filter because RunAndCompare has already
        // applied that.
        benchmark::ClearRegisteredBenchmarks();
        const std::string name = side.name + "/rep:" + std::to_string(repetition);
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), side.run);
        // Wall time decides the iteration count too: a side may wait for a disk or a child process.
        b->Unit(unit)->UseRealTime();
        if (iterations > 0) b->Iterations(iterations);
        benchmark::RunSpecifiedBenchmarks(&m_reporter, ".");
        if (m_reporter.failed) return false;
        iterations = m_reporter.iterations;
        return true;
    }
};

void PrintSummaries(const std::vector<Summary>& summaries) {
    if (summaries.empty()) return;
    auto title = [](const Comparison& c) {
        return c.ours.name + " / " + c.reference.name + " (" + c.item + ")";
    };
    int width = 0;
    for (const Summary& s : summaries)
        width = std::max(width, static_cast<int>(title(*s.comparison).size()));
    std::printf("\n%-*s %13s %13s %6s %13s %13s\n", width, "ours / reference, per item", "ours", "reference",
                "ratio", "quartiles", "range");
    for (const Summary& s : summaries) {
        const Comparison& c = *s.comparison;
        const UnitFacts unit = FactsOf(c.shown);
        const double scale = 1 / unit.nanoseconds;
        std::printf("%-*s %10.2f %-2s %10.2f %-2s %6.2f %6.2f-%-6.2f %6.2f-%-6.2f\n", width, title(c).c_str(),
                    s.ours * scale, unit.name, s.reference * scale, unit.name, s.median, s.lowQuartile,
                    s.highQuartile, s.lowest, s.highest);
    }
    std::printf("(medians of %d alternating repetitions; ratio = ours / reference within a repetition)\n",
                summaries.front().repetitions);
}

// Takes --repetitions=N out of the arguments; returns N, or 0 when it is not a positive number.
int TakeRepetitions(int& argc, char** argv) {
    int repetitions = kDefaultRepetitions;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        constexpr const char* kFlag = "--repetitions=";
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        char* end = nullptr;
        const long value = std::strtol(argv[i] + std::strlen(kFlag), &end, 10);
        // The number must fill the whole text: "5x", an empty value, 0 and 10001 all give 0. When
        // the flag is repeated, the last one decides.
        repetitions = *end == '\0' && value > 0 && value <= 10000 ? static_cast<int>(value) : 0;
    }
    argc = kept;
    return repetitions;
}

}  // namespace

int RunAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    // Must come before ReportUnrecognizedArguments, which would reject this flag as unknown.
    const int repetitions = TakeRepetitions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (repetitions == 0) {
        std::fprintf(stderr, "--repetitions wants a whole number from 1 to 10000\n");
        return 1;
    }
    // The filter's forms as Google Benchmark reads them: empty or "all" for everything, "-" to exclude.
    std::string pattern = benchmark::GetBenchmarkFilter();
    const bool exclude = !pattern.empty() && pattern.front() == '-';
    if (exclude) pattern.erase(0, 1);
    if (pattern.empty() || pattern == "all") pattern = ".";
    const std::regex filter(pattern);
    Alternation alternation(repetitions);
    std::vector<Summary> summaries;
    int result = 0;
    for (const Comparison& c : comparisons) {
        const bool named =
            std::regex_search(c.ours.name, filter) || std::regex_search(c.reference.name, filter);
        // Drops non-matches for a plain filter and matches for an excluding one. With "-FirstStep"
        // the pattern is "FirstStep", and a comparison is skipped when either side's name contains
        // it.
        if (named == exclude) continue;
        Summary summary;
        // A failed comparison is left out of the table and makes the exit code 1, but the
        // remaining ones still run.
        if (alternation.Run(c, summary))
            summaries.push_back(summary);
        else
            result = 1;
    }
    PrintSummaries(summaries);
    benchmark::Shutdown();
    return result;
}

}  // namespace bench_support
