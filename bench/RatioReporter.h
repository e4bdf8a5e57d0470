#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The targets are ratios between two benchmarks of the same run, so the console report ends with
// a table of those ratios. Benchmark files declare them with RegisterRatio.
struct BenchRatio
{
    std::string title;
    std::string measured; // full benchmark names, as printed
    std::string baseline;
    double limit; // the target: measured / baseline at most this; 0 when there is none
};

void RegisterRatio(BenchRatio ratio);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> m_seconds; // per iteration, real time
};
