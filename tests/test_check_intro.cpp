// The checker on the intro file: keys never read or without a value, and
// the intro's lines on the screen.

#include <gtest/gtest.h>

#include "check_world.h"

namespace {

using namespace cw;

TEST(CheckIntro, EachFaultIsFoundOnceWhereItIs) {
    expect_each_found_once({
        {"intro line wider than the screen",
         {{Op::replace, kIntroFile, "in1 = Zeile 1\n", "in1 = " + std::string(32, 'x') + "\n"}},
         E,
         kIntroFile,
         3,
         "768 pixels wide in font/oldenglish.pcx"},
        {"intro keys after a section line",
         {{Op::replace, kIntroFile, "in50 = ", "[Teil]\nin50 = "}},
         E,
         kIntroFile,
         52,
         "never read (the game looks only before the first [section]), so their lines stay empty: "
         "in50"},
        {"missing intro keys",
         {{Op::replace, kIntroFile, "in7 = Zeile 7\nin8 = Zeile 8\nin9 = Zeile 9\n", ""}},
         W,
         kIntroFile,
         0,
         "no value for the intro keys in7 to in9"},
    });
}

}  // namespace
