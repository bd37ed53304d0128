/*
 * Checks the people-file readers by calling them in the order a conversation uses: find_person
 * moves the stream to a named block, read_portrait_path takes its path line, and read_page_pair is
 * then called until it stops returning PageRead::pair. A table of small files pins down how
 * headers, star separators, line ends and the <endnpc> marker are read. Several talks in one case
 * run in turn on one stream, so each shows what the search before it left behind. A seeded random
 * test builds files from fixed pieces and checks two limits that must hold for any input: pairs
 * never outnumber the stars, and no page keeps a star or a carriage return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "peoplefile.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// What one conversation gets out of the file.
struct Talk {
    std::string name;
    // Result of find_person; when it is false, portrait and pairs stay empty because talk returns
    // at once.
    bool found;
    std::string portrait;
    Pairs pairs;
};

// Far more than any case shows: a reader that never ends stops here and
// fails the comparison.
const int kMaxPairs = 50;

// Each reader goes on where the previous one left the stream, so the portrait is read only after a
// successful search, and page pairs only after the portrait.
Talk talk(std::istream& in, const std::string& name) {
    Talk t{name, find_person(in, name), "", {}};
    if (!t.found) return t;
    t.portrait = read_portrait_path(in);
    std::string npctext, playertext;
    // The cap is checked before each read. A reader that keeps returning pair stops at exactly 50
    // pairs, which matches no expected list.
    while (static_cast<int>(t.pairs.size()) < kMaxPairs &&
           read_page_pair(in, npctext, playertext) == PageRead::pair)
        t.pairs.emplace_back(npctext, playertext);
    return t;
}

struct Case {
    const char* what;
    std::string file;
    std::vector<Talk> talks;  // one after another on the same stream
};

// The line break that ends kAnna becomes the first character of the first page, so
// anna("Hallo.\n*...") yields the page "\nHallo.\n".
const char* const kAnna = "<Anna>\nBild: gfx/anna.bmp\n";

std::string anna(const std::string& pages) { return kAnna + pages; }

// Each case row lists its file and the talks expected from it, in order.
TEST(PeopleFile, ConversationsReadAsTheirBlocksSay) {
    const std::vector<Case> cases = {
        {"header found, first page begins with the line break after the path",
         anna("Hallo.\n*\nGuten Tag.*\n<endnpc>*"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nHallo.\n", "\nGuten Tag."}}}}},
        {"a blank after the path starts the first page",
         "<Anna>\nBild: a.bmp Hallo*Du*\n<endnpc>*",
         {{"Anna", true, "a.bmp", {{" Hallo", "Du"}}}}},
        {"names are compared exactly",
         anna("Hallo*Du*\n<endnpc>*"),
         {{"Bert", false, "", {}}, {"anna", false, "", {}}, {"Ann", false, "", {}}}},
        {"a header with a blank after or before it is no header",
         "<Anna> \nBild: a.bmp\nX*Y*\n<endnpc>*\n <Anna>\nBild: b.bmp\nX*Y*\n<endnpc>*",
         {{"Anna", false, "", {}}}},
        {"two blocks with one name: the first wins, every time",
         "<Anna>\nB: eins.bmp\nErste*A*\n<endnpc>*\n<Anna>\nB: zwei.bmp\nZweite*B*\n<endnpc>*",
         {{"Anna", true, "eins.bmp", {{"\nErste", "A"}}},
          {"Anna", true, "eins.bmp", {{"\nErste", "A"}}}}},
        {"a page line equal to the header before the real header is taken as it",
         "<Bert>\nB: bert.bmp\nText\n<Anna>\nB: x.bmp mehr*Antwort*\n<endnpc>*\n"
         "<Anna>\nB: anna.bmp\nEcht*Ja*\n<endnpc>*",
         {{"Anna", true, "x.bmp", {{" mehr", "Antwort"}}}}},
        {"a page keeps a line break after its star, or starts right after it",
         anna("Eins*Zwei*\nDrei*Vier\n*\n<endnpc>*"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}, {"\nDrei", "Vier\n"}}}}},
        {"<endnpc> right after a star is an ordinary page",
         anna("Eins*<endnpc>*\nDrei*Vier*\n<endnpc>*"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "<endnpc>"}, {"\nDrei", "Vier"}}}}},
        {"<endnpc> with a line break before its star is an ordinary page",
         anna("Eins*Zwei*\n<endnpc>\n*F\xfcnf*\n<endnpc>*"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}, {"\n<endnpc>\n", "F\xfcnf"}}}}},
        {"the marker after a person's page: that page is never shown",
         anna("Eins*Zwei*\nDrei*\n<endnpc>*\n<Bert>\nB: b.bmp\nNein*"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}}}}},
        {"the marker in the first pair shows nothing",
         "<Anna>\nBild: gfx/anna.bmp\n<endnpc>*",
         {{"Anna", true, "gfx/anna.bmp", {}}}},
        {"the marker ends the file without a star, as a player's page",
         anna("Eins*\n<endnpc>"),
         {{"Anna", true, "gfx/anna.bmp", {}}}},
        {"the marker ends the file without a star, as a person's page",
         anna("Eins*Zwei*\n<endnpc>"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}}}}},
        {"CR LF reads like LF: headers, pages and marker",
         "<Bert>\r\nB: b.bmp\r\nNein*\r\n<endnpc>*\r\n<Anna>\r\nBild: a.bmp\r\nEins\r\nx*Zwei*"
         "\r\n<endnpc>*\r\n",
         {{"Anna", true, "a.bmp", {{"\nEins\nx", "Zwei"}}}, {"Bert", true, "b.bmp", {}}}},
        {"a search after a search that hit the end still finds the block",
         anna("Eins*Zwei*\n<endnpc>*"),
         {{"Zora", false, "", {}}, {"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}}}}},
        {"the last person, whose marker ends the file, then the first",
         "<Anna>\nB: a.bmp\nEins*Zwei*\n<endnpc>*\n<Bert>\nB: b.bmp\nDrei*Vier*\n<endnpc>",
         {{"Bert", true, "b.bmp", {{"\nDrei", "Vier"}}},
          {"Anna", true, "a.bmp", {{"\nEins", "Zwei"}}}}},
        {"missing marker: a person's page cut off by the end is not shown",
         anna("Eins*Zwei*\nDrei"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}}},
          {"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}}}}},
        {"missing marker: a player's page cut off by the end is shown, then it ends",
         anna("Eins*Zwei*Drei*Vier"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}, {"Drei", "Vier"}}}}},
        {"a marker with a line break at the end of the file ends like a missing one",
         anna("Eins*Zwei*\n<endnpc>\n"),
         {{"Anna", true, "gfx/anna.bmp", {{"\nEins", "Zwei"}}}}},
        {"a header at the end of the file: no portrait, no pages",
         "<Anna>\n",
         {{"Anna", true, "", {}}}},
    };
    // Each case gets a fresh stream but keeps it across its own talks. In the "Zora" case, a
    // search that hits the end of the file must not stop the next search from finding Anna.
    for (const Case& c : cases) {
        std::istringstream in(c.file);
        for (const Talk& want : c.talks) {
            const Talk got = talk(in, want.name);
            // Case text and name tell which row and which talk failed.
            EXPECT_EQ(got.found, want.found) << c.what << " / " << want.name;
            EXPECT_EQ(got.portrait, want.portrait) << c.what << " / " << want.name;
            EXPECT_EQ(got.pairs, want.pairs) << c.what << " / " << want.name;
        }
    }
}

// Whatever the file holds, every pair shown used up two stars of it, and no
// page shows a star or a carriage return of a CR LF line end.
TEST(PeopleFile, NoFileShowsMorePairsThanItHasPages) {
    // "*" is listed twice, making it twice as likely as any other piece; "\n<endnpc>*" adds whole
    // markers.
    const std::vector<std::string> pieces = {"<Anna>",   "\n",   "\r\n", "*",        "*",
                                             "<endnpc>", "Text", " ",    "B: a.bmp", "\n<endnpc>*"};
    // The fixed seed makes every run build the same 3000 files, so a failure repeats.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    // A length of 0 gives an empty file, which must yield no pairs.
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        std::string file;
        for (int n = length(random); n > 0; --n) file += pieces[pick(random)];
        std::istringstream in(file);
        const Talk t = talk(in, "Anna");
        const auto stars = std::count(file.begin(), file.end(), '*');
        // A pair normally uses two stars. A player's page cut off by the end of the file is still
        // shown, so "Eins*Zwei*Drei*Vier" has 3 stars and gives 2 pairs: 2 * 2 <= 3 + 1.
        EXPECT_LE(2 * static_cast<long>(t.pairs.size()), stars + 1) << file;
        for (const auto& [npctext, playertext] : t.pairs)
            for (const std::string& page : {npctext, playertext}) {
                // Stars separate pages and must never reach a page's text.
                EXPECT_EQ(page.find('*'), std::string::npos) << file;
                // With CR LF line ends the CR is dropped, so only the LF may stay in a page.
                EXPECT_EQ(page.find('\r'), std::string::npos) << file;
            }
    }
}

}  // namespace
