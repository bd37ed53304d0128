#include <gtest/gtest.h>

#include <sstream>

#include "datafile.h"

namespace {

TEST(DataFile, LinesLoseTheirLineEndWithOrWithoutCarriageReturn) {
    std::istringstream in("eins\r\nzwei\ndrei\r x\r\r\nvier");
    std::string line;
    const char* want[] = {"eins", "zwei", "drei\r x\r", "vier"};
    for (const char* w : want) {
        ASSERT_TRUE(read_line(in, line));
        EXPECT_EQ(line, w);
    }
    EXPECT_FALSE(read_line(in, line));
}

TEST(DataFile, ReadUntilStopsAtTheByteAndFoldsCrLf) {
    std::istringstream in("a\r\nb\r*c\r\n*rest");
    std::string text;
    ASSERT_TRUE(read_until(in, '*', text));
    EXPECT_EQ(text, "a\nb\r");
    ASSERT_TRUE(read_until(in, '*', text));
    EXPECT_EQ(text, "c\n");
    EXPECT_FALSE(read_until(in, '*', text));
    EXPECT_EQ(text, "rest");
    EXPECT_FALSE(read_until(in, '*', text));
    EXPECT_EQ(text, "");
}

TEST(DataFile, StopAsTheLastByteIsFound) {
    std::istringstream in("text*");
    std::string text;
    EXPECT_TRUE(read_until(in, '*', text));
    EXPECT_EQ(text, "text");
}

TEST(DataFile, WordsSkipAnyWhiteSpaceAndKeepTheOldValueAtTheEnd) {
    std::istringstream in("  Bild:\r\n\tgfx/a.bmp \r\n");
    std::string word = "alt";
    ASSERT_TRUE(read_word(in, word));
    EXPECT_EQ(word, "Bild:");
    ASSERT_TRUE(read_word(in, word));
    EXPECT_EQ(word, "gfx/a.bmp");
    EXPECT_FALSE(read_word(in, word));
    EXPECT_EQ(word, "gfx/a.bmp");
}

TEST(DataFile, RewindReadsFromTheTopAfterTheEnd) {
    std::istringstream in("erste\nzweite");
    std::string line;
    while (read_line(in, line)) {
    }
    rewind_stream(in);
    ASSERT_TRUE(read_line(in, line));
    EXPECT_EQ(line, "erste");
}

}  // namespace
