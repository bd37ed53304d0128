#include "summary.h"

#include <cstdio>

namespace {

std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    auto it = run.counters.find(name);
    return it == run.counters.end() ? 0 : it->second.value;
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string target_text(const Figure& f) {
    std::string text;
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (f.max_ratio > 0) add(format("<= %.1fx bare", f.max_ratio));
    if (f.max_ms > 0) add(format("< %.0f ms", f.max_ms));
    if (f.min_mb_s > 0) add(format(">= %.0f MB/s", f.min_mb_s));
    if (f.measure == Measure::growth_kib) add(format("none (< %.0f KiB)", f.max_growth_kib));
    return text.empty() ? "-" : text;
}

}  // namespace

void add_figure(const Figure& figure) { figures().push_back(figure); }

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const bool median = run.run_type == Run::RT_Aggregate;
        if (median && run.aggregate_name != "median") continue;
        Result& result = results[run.run_name.function_name];
        if (result.median && !median) continue;
        result.ms =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        result.mb_s = counter(run, "bytes_per_second") / 1e6;
        result.growth_kib = counter(run, "growth_kib");
        result.median = median;
    }
}

void SummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n| Figure | Ours | Bare | Ratio | Target | Met |\n|---|---|---|---|---|---|\n");
    for (const Figure& f : figures()) {
        auto ours = results.find(f.ours), bare = results.find(f.bare);
        if (ours == results.end() || bare == results.end()) continue;
        const Result& o = ours->second;
        const Result& b = bare->second;
        std::string ours_text, bare_text, ratio_text = "-";
        double ratio = 0;
        bool met = true;
        switch (f.measure) {
            case Measure::time_ms:
                ours_text = format("%.3f ms", o.ms);
                bare_text = format("%.3f ms", b.ms);
                ratio = o.ms / b.ms;
                if (f.max_ms > 0) met = met && o.ms < f.max_ms;
                break;
            case Measure::throughput:
                ours_text = format("%.0f MB/s", o.mb_s) + format(" (%.2f ms)", o.ms);
                bare_text = format("%.0f MB/s", b.mb_s) + format(" (%.2f ms)", b.ms);
                ratio = b.mb_s / o.mb_s;
                if (f.min_mb_s > 0) met = met && o.mb_s >= f.min_mb_s;
                break;
            case Measure::growth_kib:
                ours_text = format("%+.0f KiB", o.growth_kib);
                bare_text = format("%+.0f KiB", b.growth_kib);
                met = o.growth_kib < f.max_growth_kib;
                break;
        }
        if (ratio > 0) ratio_text = format("%.2f", ratio);
        if (f.max_ratio > 0) met = met && ratio <= f.max_ratio;
        const bool has_target =
            f.max_ratio > 0 || f.max_ms > 0 || f.min_mb_s > 0 || f.measure == Measure::growth_kib;
        std::printf("| %s | %s | %s | %s | %s | %s |\n", f.title.c_str(), ours_text.c_str(),
                    bare_text.c_str(), ratio_text.c_str(), target_text(f).c_str(),
                    has_target ? (met ? "yes" : "**no**") : "-");
    }
}
