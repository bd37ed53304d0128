/*
 * Compares each registered figure with its bare baseline and prints the comparison as a Markdown
 * table. add_figure fills a shared list before the benchmarks run. The library then calls
 * ReportRuns for each group of runs. ReportRuns keeps one time and one counter set per benchmark
 * function, and a median aggregate replaces a single run. Finalize prints the library's own
 * console output first, then one row per registered figure whose benchmark left a result, in the
 * order the figures were added.
 */
#include "summary.h"

#include <cstdio>

namespace {

// The list is created on first use, so add_figure works from any static initializer whatever order
// the translation units start in.
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

// snprintf truncates output longer than the 64-byte buffer rather than overrunning it;
// format("%.1fx", 2.0) gives "2.0x".
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Joins each non-zero target in a fixed order. For example, max_ratio 1.5 with max_ms 20 gives "<=
// 1.5x bare, < 20 ms"; a figure with no target gives "-".
std::string target_text(const Figure& f) {
    std::string text;
    // Puts ", " only between parts, never before the first one.
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (f.max_ratio > 0) add(format("<= %.1fx bare", f.max_ratio));
    if (f.max_ms > 0) add(format("< %.0f ms", f.max_ms));
    if (f.min_mb_s > 0) add(format(">= %.0f MB/s", f.min_mb_s));
    if (f.max_growth_kib > 0) add(format("none (< %.0f KiB)", f.max_growth_kib));
    if (f.max_relative > 0) add(format("<= %.1fx ", f.max_relative) + f.relative_title);
    return text.empty() ? "-" : text;
}

// True exactly when target_text finds a part, that is, when it does not return "-".
bool has_target(const Figure& f) {
    return f.max_ratio > 0 || f.max_ms > 0 || f.min_mb_s > 0 || f.max_growth_kib > 0 ||
           f.max_relative > 0;
}

}  // namespace

// Repeated figures are all kept, and each one prints its own row.
void add_figure(const Figure& figure) { figures().push_back(figure); }

// Of repeated figures the medians count; a figure measured once counts as is.
void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const bool median = run.run_type == Run::RT_Aggregate;
        // Of the aggregates, only the median is used; mean, standard deviation and the others are
        // dropped.
        if (median && run.aggregate_name != "median") continue;
        // Keyed by function name, so a benchmark's repetitions and its aggregates share one entry.
        Result& result = results[run.run_name.function_name];
        // A stored median is never replaced by a plain run. A plain run stored first is replaced
        // when the median arrives.
        if (result.median && !median) continue;
        // The run's time is in its own unit: 2500 in microseconds is divided by 1e6 to give 0.0025
        // s, then multiplied by 1e3 to give 2.5 ms.
        result.ms =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        // Counters are merged, so a name seen only in an earlier run keeps its value.
        for (const auto& [name, value] : run.counters) result.counters[name] = value.value;
        result.median = median;
    }
}

void SummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n| Figure | Ours | Bare | Ratio | Target | Met |\n|---|---|---|---|---|---|\n");
    for (const Figure& f : figures()) {
        auto found = results.find(f.benchmark);
        // A figure whose benchmark did not run, for example because a filter left it out, gets no
        // row.
        if (found == results.end()) continue;
        const Result& r = found->second;
        // A counter the benchmark never set reads as 0.
        auto counter = [&r](const char* name) {
            auto it = r.counters.find(name);
            return it == r.counters.end() ? 0.0 : it->second;
        };
        std::string ours, bare, ratio = "-";
        // Starts true, and each target that is set can only turn it false.
        bool met = true;
        switch (f.measure) {
            case Measure::time_ms:
                ours = format("%.3f ms", r.ms);
                bare = format("%.3f ms", counter("bare_ms"));
                if (f.max_ms > 0) met = r.ms < f.max_ms;
                break;
            case Measure::throughput:
                ours = format("%.0f MB/s", counter("ours_mb_s")) + format(" (%.2f ms)", r.ms);
                bare = format("%.0f MB/s", counter("bare_mb_s")) +
                       format(" (%.2f ms)", counter("bare_ms"));
                if (f.min_mb_s > 0) met = counter("ours_mb_s") >= f.min_mb_s;
                break;
            case Measure::growth_kib:
                ours = format("%+.0f KiB", counter("growth_kib"));
                bare = format("%+.0f KiB", counter("bare_growth_kib"));
                met = counter("growth_kib") < f.max_growth_kib;
                break;
        }
        // Growth rows keep "-" in the Ratio column.
        if (f.measure != Measure::growth_kib) ratio = format("%.2f", counter("ratio"));
        if (f.max_ratio > 0) met = met && counter("ratio") <= f.max_ratio;
        if (f.max_relative > 0) {
            auto other = results.find(f.relative_to);
            // Also fails when the reference benchmark left no result. With max_relative 2 and a
            // reference of 10 ms, this figure must take at most 20 ms.
            met = met && other != results.end() && r.ms <= f.max_relative * other->second.ms;
        }
        // "-" marks a figure without targets; a missed target shows as bold "no".
        std::printf("| %s | %s | %s | %s | %s | %s |\n", f.title.c_str(), ours.c_str(),
                    bare.c_str(), ratio.c_str(), target_text(f).c_str(),
                    has_target(f) ? (met ? "yes" : "**no**") : "-");
    }
}
