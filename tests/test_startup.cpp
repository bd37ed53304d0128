#include <gtest/gtest.h>

#include "support.h"

namespace {

// Without any display the library cannot start: the game says so and ends
// with -1 instead of crashing.
TEST(Startup, WithoutADisplayEndsWithMinusOneAndAMessage) {
    ts::TempDir world;
    ts::RunOptions options;
    options.env["DISPLAY"] = "";
    options.timeout_ms = 20000;
    ts::RunResult r = ts::run_game(world.path(), options);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.output.find("Grafik"), std::string::npos) << r.output;
}

}  // namespace
