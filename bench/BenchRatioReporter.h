#pragma once
// A Google Benchmark console reporter that, after the usual table, prints the CPU-time ratio
// (project / reference) of each named pair of benchmarks. Header-only: every bench/*.cpp is a
// program of its own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BenchRatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit BenchRatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            m_cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &pair : m_pairs) {
            const auto project = m_cpu.find(pair.first);
            const auto reference = m_cpu.find(pair.second);
            if (project != m_cpu.end() && reference != m_cpu.end() && reference->second > 0) {
                std::printf("ratio %s / %s = %.2f\n", pair.first.c_str(), pair.second.c_str(),
                            project->second / reference->second);
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_cpu;
};
