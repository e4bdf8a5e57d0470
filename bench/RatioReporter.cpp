#include "RatioReporter.h"

#include <cstdio>
#include <unistd.h>

namespace {

std::vector<BenchRatio>& Ratios()
{
    static std::vector<BenchRatio> ratios;
    return ratios;
}

} // namespace

RatioReporter::RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void RegisterRatio(BenchRatio ratio)
{
    Ratios().push_back(std::move(ratio));
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
            m_seconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-52s %9s %9s  %s\n", "ratio", "measured", "target", "");
    for (const BenchRatio& ratio : Ratios()) {
        const auto measured = m_seconds.find(ratio.measured);
        const auto baseline = m_seconds.find(ratio.baseline);
        if (measured == m_seconds.end() || baseline == m_seconds.end()) {
            continue; // filtered out of this run
        }
        const double value = measured->second / baseline->second;
        if (ratio.limit > 0) {
            std::printf("%-52s %8.2fx %8.2fx  %s\n", ratio.title.c_str(), value, ratio.limit,
                        value <= ratio.limit ? "ok" : "OVER");
        } else {
            std::printf("%-52s %8.2fx %9s\n", ratio.title.c_str(), value, "-");
        }
    }
}
