// Every input that ever crashed, hung or ran away in a fuzzer, fed again to
// the same code. Each case lies in fuzz/regressions/<target>/.

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "support.h"
#include "targets.h"

namespace {

// Pairs a folder under fuzz/regressions with the entry point that each saved input in that folder
// is fed to.
struct Target {
    const char* folder;
    void (*run)(const uint8_t*, size_t);
};

// Lists every entry of dir whose name does not start with a dot, which drops "." and "..". A
// folder that cannot be opened gives an empty list rather than a failure, and the order is
// whatever readdir returns.
std::vector<std::string> cases_in(const std::string& dir) {
    std::vector<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return files;
}

class Regression : public ::testing::TestWithParam<Target> {};

TEST_P(Regression, EveryFindingRunsThrough) {
    const std::string dir =
        std::string(ABENTEUER_SOURCE_DIR) + "/fuzz/regressions/" + GetParam().folder;
    const std::vector<std::string> files = cases_in(dir);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = ts::read_file(file);
        // No result is checked: a case passes when run returns.
        GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    // The skip comes after the loop, so a target with no kept findings shows as skipped rather
    // than as passed.
    if (files.empty()) GTEST_SKIP() << "no findings kept for " << GetParam().folder;
}

// The folder string becomes each instance's test name, so the folders must stay distinct and made
// of characters a test name allows.
INSTANTIATE_TEST_SUITE_P(Fuzzers, Regression,
                         ::testing::Values(Target{"people_file", fuzz_people_file},
                                           Target{"level_file", fuzz_level_file},
                                           Target{"text", fuzz_text},
                                           Target{"text_game", fuzz_text_game},
                                           Target{"bmp", fuzz_bmp},
                                           Target{"pcx_font", fuzz_pcx_font},
                                           Target{"wav", fuzz_wav}, Target{"intro", fuzz_intro},
                                           Target{"intro_readers", fuzz_intro_readers}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
