// The shipped world: its data files read with the game's own readers, every
// picture, font and sound they and the screens name loads, and the texts
// fit the places where the screens draw them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafile.h"
#include "introfile.h"
#include "levelfile.h"
#include "peoplefile.h"
#include "support.h"

namespace {

// Stands in every free way and empty person slot of the level file; the tests compare against it
// as a plain string.
const char* const kNone = "None";
// Indices into Place::exits, in the order read_level fills them from a LocationRecord.
enum Dir { north, east, south, west, up, down };

struct Place {
    std::string description, picture;
    // Indexed by Dir; each holds a place name or kNone.
    std::string exits[6];
    // The three person slots in file order; an empty slot holds kNone.
    std::string people[3];
};

struct World {
    std::string start;
    std::map<std::string, Place> places;
};

// Every record of the file, each read with the game's own lookup: the
// names are the header lines, a "<name>" on a line of its own.
World read_level(std::istream& in) {
    // Reads the start first, then rewinds and collects every header line, then looks each name up
    // by itself; a name whose lookup fails is reported and the remaining names are still read.
    World w;
    w.start = read_start_location(in);
    std::vector<std::string> names;
    std::string line;
    rewind_stream(in);
    // A header "<A>" yields "A"; the length of at least three skips "<>", a header with no name.
    while (read_line(in, line))
        if (line.size() >= 3 && line.front() == '<' && line.back() == '>')
            names.push_back(line.substr(1, line.size() - 2));
    for (const std::string& name : names) {
        LocationRecord r;
        EXPECT_TRUE(read_location_record(in, name, r)) << name;
        Place p{r.description,
                r.picture,
                {r.north, r.east, r.south, r.west, r.up, r.down},
                {r.npcname[0], r.npcname[1], r.npcname[2]}};
        // emplace keeps the first record of a repeated name and reports the second.
        EXPECT_TRUE(w.places.emplace(name, p).second) << "twice: " << name;
    }
    return w;
}

std::vector<std::string> lines_of(const std::string& text) {
    // getline splits on newlines: an empty text has no lines and a final newline adds none, so
    // "a\nb\n" counts two.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string file_bytes(const std::string& path) { return ts::read_file(path); }

// The intro's entries as the game reads them.
std::map<std::string, std::string> read_intro(const std::string& path) {
    // The keys are read back through get_config_string with no section after load_intro_file, so a
    // key the file lacks reads as "".
    load_intro_file(path.c_str());
    std::map<std::string, std::string> entries;
    // All of in1 to in50 are fetched, present or not; IntroLinesAndQuestionFitTheScreen then
    // requires each to be nonempty.
    for (int i = 1; i <= 50; ++i) {
        const std::string key = "in" + std::to_string(i);
        entries[key] = get_config_string(nullptr, key.c_str(), "");
    }
    entries["nameask"] = get_config_string(nullptr, "nameask", "");
    return entries;
}

class ShippedWorld : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ts::start_allegro(false);
        // The world's paths are relative to the repository, as the game
        // reads them from its working folder.
        ASSERT_EQ(chdir(ABENTEUER_SOURCE_DIR), 0);
        // Opened in binary so the Latin-1 bytes and line ends reach the game's readers as stored;
        // the relative path works only after the chdir above.
        std::ifstream level("data/level.dat", std::ios::binary);
        world = read_level(level);
    }
    // Filled once in SetUpTestSuite and shared by every test of the suite.
    static World world;
};
World ShippedWorld::world;

TEST_F(ShippedWorld, PlacesAreLinkedBothWaysAndAllReachable) {
    // At least 48 places, and the start must be one of them before any walk begins from it.
    ASSERT_GE(world.places.size(), 48u);
    ASSERT_TRUE(world.places.count(world.start)) << world.start;
    // opposite[d] is the way back for d: an east exit from X to Y requires Y's west exit to name
    // X, and an up exit requires a down one.
    const Dir opposite[6] = {south, west, north, east, down, up};
    std::set<int> used;
    size_t links = 0;
    int dead_ends = 0;
    for (const auto& [name, p] : world.places) {
        int open = 0;
        for (int d = 0; d < 6; ++d) {
            const std::string& to = p.exits[d];
            if (to == kNone) continue;
            ++open;
            used.insert(d);
            ++links;
            // Asserted, not expected, since the at() below would throw for a place that does not
            // exist.
            ASSERT_TRUE(world.places.count(to)) << name << " leads to " << to;
            EXPECT_EQ(world.places.at(to).exits[opposite[d]], name) << name << " -> " << to;
        }
        // A dead end is a place with exactly one open way.
        dead_ends += open == 1;
    }
    // Each of the six directions must be used by some place.
    EXPECT_EQ(used.size(), 6u) << "every direction, up and down included";
    EXPECT_GE(dead_ends, 2);
    // A connected graph with at least as many ways as places has a loop.
    EXPECT_GE(links / 2, world.places.size());

    // A depth-first walk over the exits from the start; seen.insert returns false for a place
    // already met, so each place is pushed once.
    std::set<std::string> seen{world.start};
    std::vector<std::string> todo{world.start};
    while (!todo.empty()) {
        std::string at = todo.back();
        todo.pop_back();
        for (const std::string& to : world.places.at(at).exits)
            if (to != kNone && seen.insert(to).second) todo.push_back(to);
    }
    // seen holds only names the first loop found to exist, so equal sizes mean every place is
    // reached from the start.
    EXPECT_EQ(seen.size(), world.places.size());
}

TEST_F(ShippedWorld, PeopleAreSpreadOverThePlaces) {
    // three: some place fills all slots; only_third: some place leaves the first two empty and
    // fills the third, so a third slot is read even after two empty ones.
    bool three = false, only_third = false;
    std::set<std::string> people;
    for (const auto& [name, p] : world.places) {
        int present = 0;
        for (const std::string& who : p.people)
            if (who != kNone) {
                ++present;
                people.insert(who);
            }
        three |= present == 3;
        only_third |= p.people[0] == kNone && p.people[1] == kNone && p.people[2] != kNone;
    }
    EXPECT_TRUE(three) << "a place with three people";
    EXPECT_TRUE(only_third) << "a place with a person in the last slot only";
    // At least 20 distinct people over all places.
    EXPECT_GE(people.size(), 20u);
}

TEST_F(ShippedWorld, PlacePicturesFillThePictureArea) {
    for (const auto& [name, p] : world.places) {
        // Paths are relative to the repository root set in SetUpTestSuite; a picture that fails to
        // load stops the test.
        BITMAP* pic = load_bitmap(p.picture.c_str(), nullptr);
        ASSERT_NE(pic, nullptr) << name << ": " << p.picture;
        // From (24, 25) up to the side panel at x 600 and the description at y 375.
        EXPECT_LE(24 + pic->w, 600) << p.picture;
        EXPECT_LE(25 + pic->h, 370) << p.picture;
        // At least 150000 pixels, e.g. 500 by 300; with the two limits above a picture is at most
        // 576 wide and 345 high.
        EXPECT_GE(pic->w * pic->h, 500 * 300) << p.picture;
        destroy_bitmap(pic);
    }
}

// The red, green and blue bytes of every pixel of a picture.
std::vector<int> channels_of(const std::string& path) {
    // Three ints per pixel, row by row, so two pictures of one size line up channel for channel; a
    // picture that does not load gives an empty vector.
    std::vector<int> bytes;
    BITMAP* pic = load_bitmap(path.c_str(), nullptr);
    EXPECT_NE(pic, nullptr) << path;
    if (!pic) return bytes;
    for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x) {
            const int c = getpixel(pic, x, y);
            bytes.insert(bytes.end(), {getr(c), getg(c), getb(c)});
        }
    destroy_bitmap(pic);
    return bytes;
}

// The mean difference of two pictures' channels, 0 to 255; pictures of two
// sizes are as different as can be.
double difference(const std::vector<int>& a, const std::vector<int>& b) {
    // Unequal sizes and empty data both count as 255, so such a pair always passes the
    // least-difference check; a failed load is reported by channels_of instead.
    if (a.size() != b.size() || a.empty()) return 255;
    long long sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    // Divides by the channel count, three per pixel: two pictures that differ by 30 in red only,
    // at every pixel, are 10 apart.
    return static_cast<double>(sum) / static_cast<double>(a.size());
}

// Every two of the pictures differ by at least `least` on the mean; the
// closest pair is printed, as a measure of the world.
void expect_all_different(const std::set<std::string>& paths, double least, const char* what) {
    std::vector<std::pair<std::string, std::vector<int>>> pictures;
    // Every picture is decoded once up front, then each pair is compared, n times n minus 1 over 2
    // comparisons.
    for (const std::string& path : paths) pictures.emplace_back(path, channels_of(path));
    // Starts at 255 so the first pair sets it; with fewer than two pictures no pair is compared
    // and the printout names none.
    double closest = 255;
    std::string pair;
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const double d = difference(pictures[i].second, pictures[j].second);
            EXPECT_GE(d, least) << pictures[i].first << " and " << pictures[j].first << " look alike";
            if (d < closest) {
                closest = d;
                pair = pictures[i].first + " and " + pictures[j].first;
            }
        }
    // Printed whether or not the expectations pass, as a measure of how near the closest pictures
    // come.
    std::cout << "The closest two of " << pictures.size() << " " << what << ": " << pair << ", "
              << closest << " apart on the mean (0 to 255)\n";
}

TEST_F(ShippedWorld, EveryPlaceAndEveryPersonHasAPictureOfItsOwn) {
    // The player's portrait is seeded in, so no person may reuse it.
    std::set<std::string> places, people, portraits{"gfx/wesen/npc/player.bmp"};
    for (const auto& [name, p] : world.places) {
        // insert returns false for a path already seen, so two places with one picture fail here.
        EXPECT_TRUE(places.insert(p.picture).second) << name << " shares " << p.picture;
        for (const std::string& who : p.people)
            if (who != kNone) people.insert(who);
    }
    for (const std::string& who : people) {
        // Opened afresh for each person, so each search starts from the file's beginning.
        std::ifstream npcs("data/npc.dat", std::ios::binary);
        ASSERT_TRUE(find_person(npcs, who)) << who;
        const std::string portrait = read_portrait_path(npcs);
        EXPECT_TRUE(portraits.insert(portrait).second) << who << " shares " << portrait;
    }
    // Places must be at least 12 apart on the mean, portraits only 8.
    expect_all_different(places, 12, "places' pictures");
    // Portraits share their frame: a head and shoulders in the middle.
    expect_all_different(portraits, 8, "portraits");
}

TEST_F(ShippedWorld, DescriptionsFitAboveThePrompt) {
    for (const auto& [name, p] : world.places) {
        auto lines = lines_of(p.description);
        // Lines 10 pixels apart from y 375; the prompt rows start at 525.
        EXPECT_LE(375 + 10 * static_cast<int>(lines.size()), 520) << name;
        // Each line may take 574 pixels, from x 24 to 598.
        for (const std::string& line : lines)
            EXPECT_LE(24 + text_length(font, line.c_str()), 598) << name << ": " << line;
        // The panel shows the name from x 630 in the same font.
        EXPECT_LE(630 + text_length(font, name.c_str()), 792) << name;
    }
}

TEST_F(ShippedWorld, EveryPersonPresentTalksInPagesThatFitTheScreen) {
    // One stream serves every person in turn; each block is found with find_person and then read
    // page pair by page pair.
    std::ifstream npcs("data/npc.dat", std::ios::binary);
    FONT* f = load_font("font/chiller.pcx", nullptr, nullptr);
    ASSERT_NE(f, nullptr);
    // Lines are spaced by the font height plus two, as ml_textout spaces them.
    const int step = text_height(f) + 2;
    std::set<std::string> people;
    for (const auto& [name, p] : world.places)
        for (const std::string& who : p.people)
            if (who != kNone) people.insert(who);
    for (const std::string& who : people) {
        ASSERT_TRUE(find_person(npcs, who)) << who;
        std::string portrait = read_portrait_path(npcs);
        BITMAP* pic = load_bitmap(portrait.c_str(), nullptr);
        ASSERT_NE(pic, nullptr) << portrait;
        // From (35, 35), above the text that starts at y 335.
        EXPECT_LE(35 + pic->h, 330) << portrait;
        destroy_bitmap(pic);
        int pairs = 0;
        std::string npctext, playertext;
        // At most 40 pairs are read, so a block with no end stops there; the loop also ends on the
        // first read that is not a full pair, whose texts are then checked for the end marker.
        while (pairs < 40 && read_page_pair(npcs, npctext, playertext) == PageRead::pair) {
            ++pairs;
            for (const std::string& page : {npctext, playertext}) {
                auto lines = lines_of(page);
                // From y 335 a page's lines must end by 596, and each line by x 712 from x 40, a
                // width of 672.
                EXPECT_LE(335 + step * static_cast<int>(lines.size()), 596) << who << page;
                for (const std::string& line : lines)
                    EXPECT_LE(40 + text_length(f, line.c_str()), 712) << who << ": " << line;
            }
        }
        EXPECT_TRUE(is_end_marker(npctext) || is_end_marker(playertext)) << who;
        // Every person speaks at least three page pairs.
        EXPECT_GE(pairs, 3) << who;
    }
    destroy_font(f);
}

TEST_F(ShippedWorld, IntroLinesAndQuestionFitTheScreen) {
    auto intro = read_intro("data/intro.ini");
    // The intro is drawn in this font; its 50 lines start at x 50 and the question at x 40, all
    // ending by 795.
    FONT* f = load_font("font/oldenglish.pcx", nullptr, nullptr);
    ASSERT_NE(f, nullptr);
    std::string all;
    for (int i = 1; i <= 50; ++i) {
        std::string key = "in" + std::to_string(i);
        std::string line = intro[key];
        EXPECT_FALSE(line.empty()) << key;
        EXPECT_LE(50 + text_length(f, line.c_str()), 795) << key << ": " << line;
        all += line;
    }
    std::string ask = intro["nameask"];
    EXPECT_FALSE(ask.empty());
    EXPECT_LE(40 + text_length(f, ask.c_str()), 795) << ask;
    // The typed name starts at x 170, right of the label at x 20.
    EXPECT_LE(20 + text_length(f, "Eingabe: "), 170);
    // Five lines 75 pixels apart must not run into each other.
    EXPECT_LE(text_height(f), 70);
    // The searched word holds a byte above 0x7F; finding it shows the intro reader passes such
    // bytes unchanged.
    EXPECT_NE(all.find("M\xf6wenstein"), std::string::npos) << "umlauts come through as bytes";
    destroy_font(f);
}

TEST_F(ShippedWorld, DataFilesAreLatin1) {
    for (const char* path : {"data/level.dat", "data/npc.dat", "data/intro.ini"}) {
        std::string bytes = file_bytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        bool umlaut = false;
        for (size_t i = 0; i < bytes.size(); ++i) {
            auto c = static_cast<unsigned char>(bytes[i]);
            umlaut |= c >= 0xC0;
            // Allowed: printable ASCII, the newline and bytes from 0xA0 up; tabs, carriage returns
            // and bytes 0x80 to 0x9F fail.
            EXPECT_TRUE(c >= 0xA0 || (c >= 0x20 && c < 0x7F) || c == '\n') << path << " byte " << i;
            // UTF-8 writes such letters as a lead byte from 0xC2 to 0xF4 and a next byte from 0x80
            // to 0xBF; the check above already rejects 0x80 to 0x9F, and this one also catches
            // 0xA0 to 0xBF after a lead.
            if (c >= 0xC2 && c <= 0xF4 && i + 1 < bytes.size()) {
                auto next = static_cast<unsigned char>(bytes[i + 1]);
                EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << path << ": UTF-8 at byte " << i;
            }
        }
        // At least one byte from 0xC0 up, so each file carries letters beyond ASCII.
        EXPECT_TRUE(umlaut) << path;
    }
}

TEST_F(ShippedWorld, FontsCoverLatin1) {
    for (const char* path : {"font/chiller.pcx", "font/oldenglish.pcx"}) {
        FONT* f = load_font(path, nullptr, nullptr);
        ASSERT_NE(f, nullptr) << path;
        // One range from 32 to 255 gives every printable ASCII and Latin-1 code a glyph slot.
        EXPECT_EQ(get_font_ranges(f), 1) << path;
        EXPECT_EQ(get_font_range_begin(f, 0), 32) << path;
        EXPECT_EQ(get_font_range_end(f, 0), 255) << path;
        BITMAP* b = create_bitmap(200, 100);
        // Each byte is drawn alone in white on black and must light a pixel; "A" shows the check
        // passes for a plain letter.
        for (const char* letter : {"\xe4", "\xf6", "\xfc", "\xdf", "\xc4", "\xd6", "\xdc", "A"}) {
            clear_to_color(b, makecol(0, 0, 0));
            textout_ex(b, f, letter, 10, 10, makecol(255, 255, 255), -1);
            EXPECT_TRUE(ts::any_pixel(b, 0, 0, 199, 99, ts::Rgb{255, 255, 255}))
                << path << " draws nothing for byte " << int(static_cast<unsigned char>(*letter));
        }
        destroy_bitmap(b);
        destroy_font(f);
    }
}

struct FixedPicture {
    const char* path;
    int w, h;  // 0: any size
};

TEST_F(ShippedWorld, ScreenPicturesLoad) {
    const FixedPicture pictures[] = {
        {"gfx/splash/brel.bmp", 800, 600},   {"gfx/splash/pres.bmp", 800, 600},
        {"gfx/splash/title.bmp", 800, 600},  {"gfx/ingame/guibg.bmp", 800, 600},
        {"gfx/ingame/convbg.bmp", 800, 600}, {"gfx/ingame/susparr.bmp", 0, 0},
        {"gfx/wesen/npc/player.bmp", 0, 0},  {"gfx/icon.bmp", 64, 64}};
    for (const FixedPicture& p : pictures) {
        BITMAP* b = load_bitmap(p.path, nullptr);
        ASSERT_NE(b, nullptr) << p.path;
        // A width of 0 skips the size checks.
        if (p.w) {
            EXPECT_EQ(b->w, p.w) << p.path;
            EXPECT_EQ(b->h, p.h) << p.path;
        }
        destroy_bitmap(b);
    }
    // Loaded again for the placement check; the loop above already asserted it loads, so the
    // pointer is not null here.
    BITMAP* arrow = load_bitmap("gfx/ingame/susparr.bmp", nullptr);
    // From (720, 520) the arrow must end inside the 800 by 600 screen.
    EXPECT_LE(720 + arrow->w, 800);
    EXPECT_LE(520 + arrow->h, 600);
    destroy_bitmap(arrow);
}

TEST_F(ShippedWorld, ButtonsAreMaskedExactlyAndFitBesideTheirHints) {
    // The colour Allegro skips when drawing a masked true-colour bitmap; only exact matches are
    // skipped.
    const ts::Rgb mask{255, 0, 255};
    // Three kinds in three looks, nine bitmaps.
    for (const char* kind : {"stbtn", "optbtn", "endbtn"})
        for (const char* look : {"on", "off", "click"}) {
            std::string path = std::string("gfx/menue/") + kind + "_" + look + ".bmp";
            BITMAP* b = load_bitmap(path.c_str(), nullptr);
            ASSERT_NE(b, nullptr) << path;
            // At x 100, left of the hint at x 250; 50 pixels between buttons.
            EXPECT_LE(100 + b->w, 248) << path;
            // At most 48 high so buttons 50 apart keep a gap, and at most 148 wide so they end by
            // x 248.
            EXPECT_LE(b->h, 48) << path;
            // The corners must be mask and the middle must not, so each button has a transparent
            // surround around a visible body.
            EXPECT_EQ(ts::pixel(b, 0, 0), mask) << path;
            EXPECT_EQ(ts::pixel(b, b->w - 1, b->h - 1), mask) << path;
            EXPECT_NE(ts::pixel(b, b->w / 2, b->h / 2), mask) << path;
            for (int y = 0; y < b->h; ++y)
                for (int x = 0; x < b->w; ++x) {
                    ts::Rgb c = ts::pixel(b, x, y);
                    // A pixel this close to the mask but not equal to it is not skipped and would
                    // show around the button.
                    bool near = c.r > 235 && c.g < 24 && c.b > 235;
                    // Asserted so the first such pixel ends the test instead of one failure per
                    // pixel.
                    ASSERT_FALSE(near && c != mask)
                        << path << " nearly masked at " << x << "," << y;
                }
            destroy_bitmap(b);
        }
}

// Mean brightness (0..255) of a rectangle.
double brightness(BITMAP* b, int x0, int y0, int x1, int y1) {
    // Luma with weights 0.3, 0.59 and 0.11 over an inclusive rectangle: white gives 255, pure red
    // 76.5.
    double sum = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            ts::Rgb c = ts::pixel(b, x, y);
            sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        }
    // The divisor counts pixels with both edges included, e.g. 24..590 by 375..510 is 567 by 136.
    return sum / ((x1 - x0 + 1) * (y1 - y0 + 1));
}

struct Region {
    const char* what;
    int x0, y0, x1, y1;
    bool light;  // under black text; else under white, green and red text
};

TEST_F(ShippedWorld, BackgroundsLeaveTheTextReadable) {
    const std::pair<const char*, std::vector<Region>> backgrounds[] = {
        {"gfx/ingame/guibg.bmp",
         {{"description", 24, 375, 590, 510, true},
          {"compass", 637, 43, 760, 160, false},
          {"panel", 610, 190, 785, 390, false},
          {"prompt rows", 30, 525, 790, 590, false},
          {"picture area", 110, 180, 400, 200, false}}},
        {"gfx/ingame/convbg.bmp", {{"page text", 40, 335, 710, 590, false}}}};
    for (const auto& [path, regions] : backgrounds) {
        BITMAP* b = load_bitmap(path, nullptr);
        ASSERT_NE(b, nullptr) << path;
        for (const Region& r : regions) {
            double v = brightness(b, r.x0, r.y0, r.x1, r.y1);
            // Light regions must average above 160, dark ones below 70.
            if (r.light)
                EXPECT_GT(v, 160) << path << ": " << r.what;
            else
                EXPECT_LT(v, 70) << path << ": " << r.what;
        }
        destroy_bitmap(b);
    }
}

TEST_F(ShippedWorld, MusicIsASixteenBitLoopOfHalfAMinute) {
    SAMPLE* s = load_wav("sound/music/journey_01.wav");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bits, 16);
    // len counts samples per channel, so at 44100 Hz a len of 1323000 is 30 seconds.
    double seconds = static_cast<double>(s->len) / s->freq;
    EXPECT_GE(seconds, 20);
    EXPECT_LE(seconds, 30);
    destroy_sample(s);
}

}  // namespace
