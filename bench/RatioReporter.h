#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The targets compare benchmarks of the same run (a ratio of two times), or hold one benchmark to
// a time or a counter to a limit. Benchmark files declare them with the Register functions; the
// console report then ends with a table of every target and what it measured.
//
// With VELLUM_BENCH_TABLE naming a file, the table's rows go there instead, with a line per run,
// so that a script can put the rows of several programs into one table:
//   target <TAB> title <TAB> value <TAB> limit (0: none) <TAB> unit
//   run <TAB> name <TAB> seconds per iteration <TAB> counter=value ...

// measured / baseline real time, at most limit (0: shown without a target).
void RegisterRatio(const std::string& title, const std::string& measured,
                   const std::string& baseline, double limit);
// The real time of one iteration, at most limitMilliseconds.
void RegisterTime(const std::string& title, const std::string& measured, double limitMilliseconds);
// A counter of a benchmark against another counter of the same benchmark, both in unit.
void RegisterCounter(const std::string& title, const std::string& measured,
                     const std::string& counter, const std::string& limitCounter,
                     const std::string& unit);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> m_seconds; // per iteration, real time
    std::map<std::string, std::map<std::string, double>> m_counters;
};
