#ifndef ABENTEUER_BENCH_SUMMARY_H
#define ABENTEUER_BENCH_SUMMARY_H

// The table that ends a run: each figure of the game's code beside its bare
// baseline from the same run, their ratio and the target it is held to.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

enum class Measure {
    time_ms,     // median time of one iteration
    throughput,  // median MB/s
    growth_kib,  // resident memory added after the first of many
};

struct Figure {
    std::string title;
    std::string benchmark;
    Measure measure = Measure::time_ms;
    // Targets; 0 where a figure has none of that kind.
    double max_ratio = 0;       // ours over bare in time
    double max_ms = 0;          // time_ms: under
    double min_mb_s = 0;        // throughput: at least
    double max_growth_kib = 0;  // growth_kib: under
    // time_ms: at most max_relative times the time of the figure of the
    // benchmark relative_to, which is named in the table as relative_title.
    std::string relative_to{};
    std::string relative_title{};
    double max_relative = 0;
};

void add_figure(const Figure& figure);

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Result {
        double ms = 0;
        std::map<std::string, double> counters;
        bool median = false;
    };
    std::map<std::string, Result> results;
};

#endif
