/*
 * Gathers targets while static initialisers run and judges them after the benchmarks. The Register
 * functions append closures to one shared list; ReportRuns files seconds and counters under the
 * benchmark's name, and Finalize hands both maps to each closure, which yields a value and a limit
 * or declines. Names are matched exactly, so a renamed benchmark silently loses its row.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace {

struct Target
{
    std::string title;
    std::string unit;
    // The measured value and its limit from the run's results; false when a benchmark it needs
    // was not run (filtered out, or skipped).
    std::function<bool(const std::map<std::string, double>& seconds,
                       const std::map<std::string, std::map<std::string, double>>& counters,
                       double& value, double& limit)>
        evaluate;
};

// A local static, built on first call: other files register from their own static initialisers,
// whose order against this file's is not fixed.
std::vector<Target>& Targets()
{
    static std::vector<Target> targets;
    return targets;
}

// Returns null for a missing key and, unlike operator[], inserts nothing. The pointer refers into
// the map.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

void RegisterRatio(const std::string& title, const std::string& measured,
                   const std::string& baseline, double limit)
{
    // Captures by copy, because the caller's strings are often temporaries, gone long before
    // Finalize evaluates this.
    Targets().push_back(
        {title, "x", [=](const auto& seconds, const auto&, double& value, double& max) {
             const double* m = Find(seconds, measured);
             const double* b = Find(seconds, baseline);
             if (!m || !b) {
                 return false;
             }
             value = *m / *b;
             max = limit;
             return true;
         }});
}

void RegisterTime(const std::string& title, const std::string& measured, double limitMilliseconds)
{
    Targets().push_back(
        {title, "ms", [=](const auto& seconds, const auto&, double& value, double& max) {
             const double* m = Find(seconds, measured);
             if (!m) {
                 return false;
             }
             // Seconds to milliseconds: 0.0042 becomes 4.2.
             value = *m * 1000;
             max = limitMilliseconds;
             return true;
         }});
}

void RegisterCounter(const std::string& title, const std::string& measured,
                     const std::string& counter, const std::string& limitCounter,
                     const std::string& unit)
{
    Targets().push_back(
        {title, unit, [=](const auto&, const auto& counters, double& value, double& max) {
             const auto* all = Find(counters, measured);
             const double* v = all ? Find(*all, counter) : nullptr;
             const double* l = all ? Find(*all, limitCounter) : nullptr;
             if (!v || !l) {
                 return false;
             }
             value = *v;
             max = *l;
             return true;
         }});
}

RatioReporter::RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Leaves out aggregates such as mean and median, and failed runs, so targets that need
        // those are not judged.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) {
            continue;
        }
        const std::string name = run.benchmark_name();
        // The adjusted time is per iteration in the run's own unit; 5 ms / 1000 stores 0.005.
        // Repetitions share a name, so the last one stays.
        m_seconds[name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [key, counter] : run.counters) {
            m_counters[name][key] = counter.value;
        }
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const char* tablePath = std::getenv("VELLUM_BENCH_TABLE");
    // Appends, so that several programs can share the file. Unset, empty or impossible to open, it
    // falls back to the console table.
    FILE* table = tablePath && *tablePath ? std::fopen(tablePath, "a") : nullptr;
    if (table) {
        for (const auto& [name, seconds] : m_seconds) {
            std::fprintf(table, "run\t%s\t%.9g", name.c_str(), seconds);
            // operator[] adds an empty entry for a run without counters, so its line just ends
            // after the time.
            for (const auto& [key, value] : m_counters[name]) {
                std::fprintf(table, "\t%s=%.17g", key.c_str(), value);
            }
            std::fprintf(table, "\n");
        }
    } else {
        std::printf("\n%-76s %13s %12s\n", "target", "measured", "limit");
    }
    for (const Target& target : Targets()) {
        double value = 0, limit = 0;
        if (!target.evaluate(m_seconds, m_counters, value, limit)) {
            continue;
        }
        if (table) {
            std::fprintf(table, "target\t%s\t%.6g\t%.6g\t%s\n", target.title.c_str(), value, limit,
                         target.unit.c_str());
        } else if (limit > 0) {
            // A value equal to the limit still passes. The verdict is only printed and does not
            // change the exit code.
            std::printf("%-76s %10.2f %-2s %9.2f %-2s %s\n", target.title.c_str(), value,
                        target.unit.c_str(), limit, target.unit.c_str(),
                        value <= limit ? "ok" : "OVER");
        } else {
            std::printf("%-76s %10.2f %-2s %12s\n", target.title.c_str(), value,
                        target.unit.c_str(), "-");
        }
    }
    if (table) {
        std::fclose(table);
    }
}
