#pragma once
// A Google Benchmark console reporter that, after the usual table, prints the CPU-time ratio
// (project / reference) of each named pair of benchmarks, then the ratio lines of figures that
// benchmarks measure themselves (their own timers, their slowest run): a benchmark records them
// by name with SetFigure, the program names the pairs with AddFigureRatios, and each line shows
// the ratio beside both figures. Header-only: every bench/*.cpp is a program of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BenchRatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit BenchRatioReporter(std::vector<std::pair<std::string, std::string>> pairs = {})
        : m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // In seconds: the two of a pair may be reported in different units.
            m_cpu[run.benchmark_name()] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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
        const std::map<std::string, double> &figures = Figures();
        for (const FigureLines &group : m_figureLines) {
            std::printf("\n%s\n", group.heading.c_str());
            for (const FigureRatio &line : group.lines) {
                const auto project = figures.find(line.project);
                const auto reference = figures.find(line.reference);
                if (project != figures.end() && reference != figures.end() && reference->second > 0) {
                    std::printf("%-58s %.2f (%.1f %s beside %.1f %s)\n", line.what.c_str(),
                                project->second / reference->second, project->second, group.unit.c_str(),
                                reference->second, group.unit.c_str());
                }
            }
        }
    }

    // One ratio line: what it compares, then the names of the project's and the reference's figure.
    struct FigureRatio
    {
        std::string what;
        std::string project;
        std::string reference;
    };
    // Lines printed under `heading` after the CPU-time ratios, with both figures in `unit`; a line
    // whose figures were not both recorded is left out.
    void AddFigureRatios(std::string heading, std::string unit, std::vector<FigureRatio> lines)
    {
        m_figureLines.push_back(FigureLines{std::move(heading), std::move(unit), std::move(lines)});
    }
    // Records a figure for the ratio lines; a benchmark's last run sets its own.
    static void SetFigure(const std::string &name, double value) { Figures()[name] = value; }
    // The median of a benchmark's samples or rounds (0 for none), the figure it usually records.
    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
    }

private:
    struct FigureLines
    {
        std::string heading;
        std::string unit;
        std::vector<FigureRatio> lines;
    };

    static std::map<std::string, double> &Figures()
    {
        static std::map<std::string, double> figures;
        return figures;
    }

    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_cpu;
    std::vector<FigureLines> m_figureLines;
};
