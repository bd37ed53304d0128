#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "datafile.h"
#include "support.h"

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

// What find_line must do: read lines one by one from the top until one is
// equal. Both give the same answer, the same stream state and the same rest.
struct Found {
    bool found;
    std::ios::iostate state;
    std::string rest;
};

Found after(std::istream& in, bool found) {
    Found f{found, in.rdstate(), ""};
    f.rest.assign(std::istreambuf_iterator<char>(in), {});
    return f;
}

Found line_by_line(std::istream& in, const std::string& wanted) {
    rewind_stream(in);
    std::string line;
    while (read_line(in, line))
        if (line == wanted) return after(in, true);
    return after(in, false);
}

void expect_same_as_line_by_line(const std::string& file, const std::string& wanted) {
    std::istringstream expected_in(file), actual_in(file);
    actual_in.seekg(3);  // wherever the last read left it
    const Found expected = line_by_line(expected_in, wanted);
    const Found actual = after(actual_in, find_line(actual_in, wanted));
    EXPECT_EQ(actual.found, expected.found) << wanted;
    EXPECT_EQ(actual.state, expected.state) << wanted;
    EXPECT_EQ(actual.rest, expected.rest) << wanted;
}

TEST(DataFile, FindLineFindsWhatReadingLineByLineFinds) {
    const std::string file =
        "Start Ort\n<Ort> \n <Ort>\n<ort>\n<Ort>\r\r\nText\n<Ort>\r\nrest*\n<Ort>\nzwei\n<B>";
    for (const char* wanted :
         {"<Ort>", "<B>", "<Ort> ", "<ort>", "<Ort>\r", "Text", "<C>", "", "Start Ort", "rest*"})
        expect_same_as_line_by_line(file, wanted);
    for (const char* ending : {"", "\n", "\r", "\r\n", "\n\n"})
        for (const char* wanted : {"<B>", ""})
            expect_same_as_line_by_line(std::string("a\n<B>") + ending, wanted);
    expect_same_as_line_by_line("", "<B>");
    expect_same_as_line_by_line("", "");
}

// The file is read in large blocks; a line may start in one and end in the next.
TEST(DataFile, FindLineAcrossTheBlocksOfALargeFile) {
    for (std::size_t before : {65530u, 65532u, 65533u, 65534u, 65535u, 65536u, 65537u, 131071u}) {
        const std::string filler = std::string(before - 1, 'a') + "\n";
        for (const char* header : {"<Ort>\n", "<Ort>\r\n", "<Ort>x\n", "<Ort>"})
            expect_same_as_line_by_line(filler + header + "rest", "<Ort>");
        // A long line whose end looks like the header is no header.
        expect_same_as_line_by_line(std::string(before, 'a') + "<Ort>\nrest", "<Ort>");
        expect_same_as_line_by_line(std::string(before, 'a') + "\n<Ort", "<Ort>");
    }
}

TEST(DataFile, FindLineLeavesAFileWhereTheNextReadGoesOn) {
    ts::TempDir dir;
    const std::string file = std::string(100000, 'x') + "\n<Ort>\r\nBeschreibung*Bild a.bmp\n<B>";
    ts::write_file(dir.file("level.dat"), file);
    std::ifstream in(dir.file("level.dat"), std::ios::binary);
    std::string text, word;
    for (int twice = 0; twice < 2; ++twice) {
        ASSERT_TRUE(find_line(in, "<Ort>"));
        ASSERT_TRUE(read_until(in, '*', text));
        EXPECT_EQ(text, "Beschreibung");
        ASSERT_TRUE(read_word(in, word));
        EXPECT_EQ(word, "Bild");
    }
    ASSERT_TRUE(find_line(in, "<B>"));
    EXPECT_FALSE(read_word(in, word));
    EXPECT_FALSE(find_line(in, "<C>"));
}

}  // namespace
