// The index of a data file's header lines answers every lookup as the plain
// scan from the top does, also after the file changed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "datafile.h"
#include "headerindex.h"
#include "support.h"

namespace {

struct Found {
    bool found;
    std::ios::iostate state;
    std::string rest;  // what the next reads get
    bool operator==(const Found& o) const {
        return found == o.found && state == o.state && rest == o.rest;
    }
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << (f.found ? "found" : "not found") << ", state " << f.state << ", " << f.rest.size()
              << " bytes after";
}

Found after(std::istream& in, bool found) {
    Found f{found, in.rdstate(), ""};
    in.clear();
    f.rest.assign(std::istreambuf_iterator<char>(in), {});
    return f;
}

// The plain scan from the top. For a wanted line that ends with a carriage
// return, find_line also takes a line that ends in CR LF, which read_line
// gives without that CR: there the lines read one by one are the rule.
bool plain_scan(std::istream& in, const std::string& wanted) {
    if (wanted.empty() || wanted.back() != '\r') return find_line(in, wanted);
    rewind_stream(in);
    std::string line;
    while (read_line(in, line))
        if (line == wanted) return true;
    return false;
}

// A file on disk, with one stream read through the index and one read by
// the plain scan.
class Indexed {
  public:
    Indexed(const std::string& path, const std::string& bytes) : path(path), index(path) {
        ts::write_file(path, bytes);
        through_index.open(path, std::ios::binary);
        scanned.open(path, std::ios::binary);
    }
    // Both answers, each stream first left wherever the last read left it.
    void expect_same(const std::string& wanted) {
        const Found expected = after(scanned, plain_scan(scanned, wanted));
        through_index.seekg(3);
        const Found actual = after(through_index, index.find(through_index, wanted));
        EXPECT_EQ(actual, expected) << "\"" << wanted << "\"";
    }
    Found find(const std::string& wanted) {
        return after(through_index, index.find(through_index, wanted));
    }
    // Writes the file anew in place, with a modification time of its own.
    void rewrite(const std::string& bytes, long stamp) {
        ts::write_file(path, bytes);
        const struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

  private:
    std::string path;
    HeaderIndex index;
    std::ifstream through_index, scanned;
};

const std::vector<std::string> kWanted = {"<Ort>", "<B>",   "<Ort> ",   "<ort>", "<Ort>\r",
                                          "<C>",   "<",     "",         "Text",  "<Ort>\n<B>",
                                          "rest*", "<B>\r", "<Ort>\r\r"};

TEST(HeaderIndex, AnswersAsThePlainScanOnATableOfFiles) {
    ts::TempDir dir;
    const std::vector<std::string> files = {
        "Start Ort\n<Ort> \n <Ort>\n<ort>\n<Ort>\r\r\nText\n<Ort>\r\nrest*\n<Ort>\nzwei\n<B>",
        "<Ort>\n<Ort>\n",
        "<B>",
        "<B>\n",
        "<B>\r\n",
        "<B>\n\n",
        "\n<B>",
        "",
        "\r\n<B>\r\n<",
        "<Ort>\r\r\n<Ort>\r\n",
        "<Ort\n<Ort>>\n<Ort>x\n<<Ort>\n<Ort>",
        "x<B>\n<B>\r\n"};
    int n = 0;
    for (const std::string& file : files) {
        Indexed f(dir.file(std::to_string(n++)), file);
        for (const std::string& wanted : kWanted) f.expect_same(wanted);
        // The same index again, in another order.
        for (auto it = kWanted.rbegin(); it != kWanted.rend(); ++it) f.expect_same(*it);
    }
}

// A carriage return is part of the line end only right before a line feed:
// alone at the very end of the file it stays in the last line.
TEST(HeaderIndex, ALoneCarriageReturnAtTheEndStaysInTheLine) {
    ts::TempDir dir;
    Indexed f(dir.file("level.dat"), "a\n<B>\r");
    EXPECT_FALSE(f.find("<B>").found);
    const Found found = f.find("<B>\r");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.state, std::ios::eofbit);
    EXPECT_EQ(found.rest, "");
}

// Lines that begin in one block of the scan and end in the next.
TEST(HeaderIndex, AnswersAsThePlainScanAcrossTheBlocksOfALargeFile) {
    ts::TempDir dir;
    int n = 0;
    for (std::size_t before : {65535u, 65536u, 65537u, 131071u}) {
        const std::string filler = std::string(before - 1, 'a') + "\n";
        for (const char* header : {"<Ort>\n", "<Ort>\r\n", "<Ort>x\n", "<Ort>"}) {
            Indexed f(dir.file(std::to_string(n++)), filler + header + "rest");
            f.expect_same("<Ort>");
        }
        Indexed cut(dir.file(std::to_string(n++)), std::string(before, 'a') + "<Ort>\nrest");
        cut.expect_same("<Ort>");
    }
}

TEST(HeaderIndex, AChangedFileIsScannedAnew) {
    ts::TempDir dir;
    Indexed f(dir.file("level.dat"), "<A>\n1*\n<B>\n2*\n");
    f.rewrite("<A>\n1*\n<B>\n2*\n", 1000);
    EXPECT_EQ(f.find("<B>").rest, "2*\n");
    // The same size, the records swapped.
    f.rewrite("<B>\n2*\n<A>\n1*\n", 2000);
    EXPECT_EQ(f.find("<B>").rest, "2*\n<A>\n1*\n");
    EXPECT_EQ(f.find("<A>").rest, "1*\n");
    // Longer, with a record that was not there.
    f.rewrite("<B>\n2*\n<A>\n1*\n<C>\n3*", 3000);
    EXPECT_EQ(f.find("<C>").rest, "3*");
    // Cut off before the record.
    f.rewrite("<B>\n2*\n", 4000);
    EXPECT_FALSE(f.find("<A>").found);
    f.expect_same("<B>");
}

// Random files of few kinds of bytes, so that headers, near-headers, line
// ends of every kind and repeated lines are common.
TEST(HeaderIndex, AnswersAsThePlainScanOnRandomFiles) {
    ts::TempDir dir;
    std::mt19937 random(15);
    const char kBytes[] = {'<', '>', 'a', 'b', '\r', '\n', '\n'};
    auto text = [&](std::size_t max) {
        std::string s(random() % (max + 1), ' ');
        for (char& c : s) c = kBytes[random() % sizeof kBytes];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        std::string file = text(200);
        Indexed f(dir.file(std::to_string(round)), file);
        std::vector<std::string> wanted;
        std::string line;
        std::istringstream lines(file);
        while (std::getline(lines, line))
            if (!line.empty() && line[0] == '<') wanted.push_back(line);
        for (int i = 0; i < 5; ++i) wanted.push_back("<" + text(4));
        for (const std::string& w : wanted) {
            SCOPED_TRACE(::testing::PrintToString(file));
            f.expect_same(w);
            // Without a carriage return the line read may have kept.
            if (!w.empty() && w.back() == '\r') f.expect_same(w.substr(0, w.size() - 1));
        }
    }
}

}  // namespace
