#include <gtest/gtest.h>
#include <unistd.h>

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

// Only a carriage return right before a line feed belongs to the line end:
// the last line of a file keeps a lone one.
TEST(DataFile, ALoneCarriageReturnAtTheEndStaysInTheLine) {
    const struct {
        const char* file;
        bool found;
        const char* last_line;
    } rows[] = {
        {"a\n<B>\r", false, "<B>\r"},     {"a\n<B>\r\n", true, "<B>"},
        {"a\n<B>", true, "<B>"},          {"<B>\r", false, "<B>\r"},
        {"a\n<B>\r\r", false, "<B>\r\r"}, {"a\n<B>\r\r\n", false, "<B>\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::string(row.file)));
        std::istringstream in(row.file);
        EXPECT_EQ(find_line(in, "<B>"), row.found);
        rewind_stream(in);
        std::string line, last;
        while (read_line(in, line)) last = line;
        EXPECT_EQ(last, row.last_line);
    }
}

// Only a regular file of at most the largest size is a data file, and
// nothing blocks on the way: a FIFO without a writer would hold an open for
// ever, a device never ends.
TEST(DataFile, OnlyARegularFileOfBoundedSizeOpens) {
    ts::TempDir dir;
    ts::write_file(dir.file("level.dat"), "Start A\n");
    ts::write_file(dir.file("empty.dat"), "");
    const std::string largest = dir.file("largest.dat");
    ts::write_file(largest, "");
    ASSERT_EQ(truncate(largest.c_str(), static_cast<off_t>(kLargestDataFile)), 0);
    const std::string larger = dir.file("larger.dat");
    ts::write_file(larger, "");
    ASSERT_EQ(truncate(larger.c_str(), static_cast<off_t>(kLargestDataFile + 1)), 0);
    const struct {
        std::string name;
        const char* problem;  // empty: it opens
    } rows[] = {
        {"level.dat", ""},
        {"empty.dat", ""},
        {"largest.dat", ""},
        {"larger.dat", "file too large"},
        {"none.dat", "missing"},
        {"none/level.dat", "missing"},
        {"fifo", "a FIFO (named pipe), not a file"},
        {"socket", "a socket, not a file"},
        {"zero", "a character device, not a file"},
        {"folder", "a folder, not a file"},
        {"sparse", "file too large"},
    };
    ts::make_special(dir.file("fifo"), ts::Special::fifo);
    ts::make_special(dir.file("socket"), ts::Special::socket);
    ts::make_special(dir.file("zero"), ts::Special::endless_device);
    ts::make_special(dir.file("folder"), ts::Special::folder);
    ts::make_special(dir.file("sparse"), ts::Special::sparse_8gib, "Start A\n<A>\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.file(row.name);
        DataFile in;
        std::string problem = "untouched";
        EXPECT_EQ(open_datafile(in, path.c_str(), &problem), *row.problem == 0);
        EXPECT_EQ(problem, row.problem);
        EXPECT_EQ(in.is_open(), *row.problem == 0);
        std::string bytes;
        EXPECT_EQ(read_world_file(path.c_str(), kLargestDataFile, bytes, problem),
                  *row.problem == 0);
        EXPECT_EQ(problem, *row.problem ? row.problem : "");
    }
}

// The data file reads as the same bytes through any of the readers, block
// boundaries and seeks included.
TEST(DataFile, ADataFileReadsAsItsBytes) {
    ts::TempDir dir;
    const std::string bytes = "Start A\r\n" + std::string(70000, 'x') +
                              "\n<A>\r\nText\r\n*Bild a.bmp" + std::string(70000, ' ') +
                              "n B\n<B>\nzwei*";
    ts::write_file(dir.file("level.dat"), bytes);
    DataFile file;
    ASSERT_TRUE(open_datafile(file, dir.file("level.dat").c_str()));
    std::istringstream memory(bytes);
    for (std::istream* in :
         {static_cast<std::istream*>(&file), static_cast<std::istream*>(&memory)}) {
        std::string word, text;
        ASSERT_TRUE(read_word(*in, word));
        EXPECT_EQ(word, "Start");
        ASSERT_TRUE(find_line(*in, "<A>"));
        ASSERT_TRUE(read_until(*in, '*', text));
        EXPECT_EQ(text, "Text\n");
        ASSERT_TRUE(read_word(*in, word));
        ASSERT_TRUE(read_word(*in, word));
        EXPECT_EQ(word, "a.bmp");
        const std::streamoff at = in->tellg();
        ASSERT_TRUE(read_word(*in, word));
        EXPECT_EQ(word, "n");
        in->seekg(at);
        ASSERT_TRUE(read_word(*in, word));
        EXPECT_EQ(word, "n");
        in->seekg(0, std::ios::end);
        EXPECT_EQ(static_cast<std::streamoff>(in->tellg()),
                  static_cast<std::streamoff>(bytes.size()));
        ASSERT_TRUE(find_line(*in, "<B>"));
        EXPECT_FALSE(read_until(*in, '*', text) && read_word(*in, word));
        EXPECT_TRUE(in->eof());
    }
}

// A file that grows past the largest size while it is open reads as empty
// from the next seek on: every lookup then fails, as it would at the start.
TEST(DataFile, AFileGrownTooLargeReadsAsEmpty) {
    ts::TempDir dir;
    const std::string path = dir.file("level.dat");
    ts::write_file(path, "Start A\n<A>\nText*");
    DataFile in;
    ASSERT_TRUE(open_datafile(in, path.c_str()));
    EXPECT_TRUE(find_line(in, "<A>"));
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kLargestDataFile) + 1), 0);
    EXPECT_FALSE(find_line(in, "<A>"));
    rewind_stream(in);
    std::string word;
    EXPECT_FALSE(read_word(in, word));
    ASSERT_EQ(truncate(path.c_str(), 18), 0);
    EXPECT_TRUE(find_line(in, "<A>")) << "back in bounds";
}

// What the readers keep of one word or one text is bounded, however long it
// runs in the file; the rest is skipped up to its end.
TEST(DataFile, WordsAndTextsAreCutAtTheirLongest) {
    const std::string long_word(kLongestWord + 5000, 'w');
    const std::string long_text(kLongestText + 5000, 't');
    std::istringstream in(long_word + " next " + long_text + "*after*" + long_word);
    std::string word, text;
    ASSERT_TRUE(read_word(in, word));
    EXPECT_EQ(word, long_word.substr(0, kLongestWord));
    ASSERT_TRUE(read_word(in, word));
    EXPECT_EQ(word, "next");
    ASSERT_TRUE(read_until(in, '*', text));
    EXPECT_EQ(text, " " + long_text.substr(0, kLongestText - 1));
    ASSERT_TRUE(read_until(in, '*', text));
    EXPECT_EQ(text, "after");
    ASSERT_TRUE(read_word(in, word));
    EXPECT_EQ(word.size(), kLongestWord);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(read_word(in, word));
}

// A file buffer that gives its text and then fails as a disk does: by
// throwing from underflow, as the library's own file buffer does.
class FailingBuffer : public std::streambuf {
  public:
    explicit FailingBuffer(std::string text) : text(std::move(text)) {}

  protected:
    int_type underflow() override {
        if (given) throw std::ios_base::failure("read error");
        given = true;
        setg(&text[0], &text[0], &text[0] + text.size());
        return traits_type::to_int_type(text[0]);
    }
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        if (dir != std::ios::beg) return pos_type(off_type(-1));
        given = false;
        setg(nullptr, nullptr, nullptr);
        return pos_type(off);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode mode) override {
        return seekoff(off_type(pos), std::ios::beg, mode);
    }

  private:
    std::string text;
    bool given = false;
};

TEST(DataFile, AReadErrorEndsALookupAsNotFound) {
    FailingBuffer buffer("Start A\n<A>\nText*");
    std::istream in(&buffer);
    bool found = true;
    EXPECT_NO_THROW(found = find_line(in, "<B>"));
    EXPECT_FALSE(found);
    found = true;
    EXPECT_NO_THROW(found = find_line(in, "<A>"));
    EXPECT_FALSE(found) << "a block cut by the error is not searched";

    // A folder opened as a file fails at its first read.
    ts::TempDir dir;
    std::ifstream folder(dir.path(), std::ios::binary);
    ASSERT_TRUE(folder.is_open());
    std::string text;
    EXPECT_NO_THROW(found = find_line(folder, "<A>"));
    EXPECT_FALSE(found);
    EXPECT_FALSE(read_line(folder, text));
    EXPECT_FALSE(read_until(folder, '*', text));
}

}  // namespace
