// Worlds written to break the game: huge texts, records cut short, junk,
// end markers in the wrong places. The game keeps its behaviour, answers
// every command, ends every conversation, and its memory stays bounded.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "defs.h"
#include "locations.h"
#include "support.h"
#include "wesen.h"

namespace {

using Clock = std::chrono::steady_clock;

const ts::Rgb kWhite{255, 255, 255};
const ts::Rgb kGreen{0, 255, 0};
const ts::Rgb kBlack{0, 0, 0};
const ts::Rgb kPlace{10, 120, 200};  // the picture of the well-formed places

const std::string kNoWay = "Nord None Ost None Sued None West None Hoch None Runter None\n";

std::string record(const std::string& name, const std::string& description,
                   const std::string& rest) {
    return "<" + name + ">\n" + description + "*\n" + rest;
}

// A well-formed place to go to and come back from: north of the start.
std::string back_south(const std::string& start) {
    return record("Norden", "Ein Ort.",
                  "Bild gfx/ort.bmp\nNord None Ost None Sued " + start +
                      " West None Hoch None Runter None\nPerson Zora Person None Person None\n");
}

const char* const kPeople = "<Zora>\nBild gfx/zora.bmp\nHallo*Tsch\xfc\xdf*\n<endnpc>*\n";

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether every pixel of the text stands in the colour at (x, y) on the screen.
bool text_shown(FONT* f, const std::string& text, int x, int y, ts::Rgb colour) {
    const int w = std::min(text_length(f, text.c_str()), SCREEN_W - x), h = text_height(f);
    BITMAP* glyphs = create_bitmap(w, h);
    clear_bitmap(glyphs);
    textout_ex(glyphs, f, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    bool all = true;
    for (int j = 0; j < h && all; ++j)
        for (int i = 0; i < w && all; ++i)
            if (ts::pixel(glyphs, i, j) == kWhite && ts::pixel(screen, x + i, y + j) != colour)
                all = false;
    destroy_bitmap(glyphs);
    return all;
}

class HostileWorld : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ts::start_allegro(false);
        ts::menu_takes_buffer();
    }

    void SetUp() override {
        ts::write_fixture_assets(dir.path());
        ts::write_bmp(dir.file("gfx/ort.bmp"), 200, 150, kPlace);
        ts::write_bmp(dir.file("gfx/zora.bmp"), 100, 100, ts::Rgb{180, 40, 40});
        clear_keybuf();
    }

    // Starts a game's location in the world: the start screen is shown.
    location& enter(const std::string& level, const std::string& people = kPeople) {
        dir.write("data/level.dat", level);
        dir.write("data/npc.dat", people);
        loc.reset();
        ts::menu_takes_buffer();
        here = std::make_unique<ts::InFolder>(dir.path());
        theNpc = std::make_unique<npc>();
        loc = std::make_unique<location>(&hero, theNpc.get());
        return *loc;
    }

    // A command that must be answered without waiting for more keys.
    void command(const std::vector<std::string>& lines, int pages = 0) {
        const auto start = Clock::now();
        const ts::CommandResult r = ts::run_command(loc.get(), lines, pages);
        EXPECT_EQ(r.extra_keys, 0) << lines[0] << ": waited for keys nobody meant to give";
        EXPECT_EQ(r.left_keys, 0) << lines[0] << ": keys left unread";
        EXPECT_LT(seconds_since(start), 10.0) << lines[0];
    }

    // Every command word once that needs no pause: looking, help and the
    // six ways (blocked ones answer at once, open ones redraw).
    void every_quick_command() {
        for (const char* word : {"schau", "hilfe", "?", "n", "o", "s", "w", "h", "r"})
            command({word});
    }

    ts::TempDir dir;
    player hero{"Held"};
    std::unique_ptr<ts::InFolder> here;
    std::unique_ptr<npc> theNpc;
    std::unique_ptr<location> loc;
};

std::string exits(location& l) {
    return l.getLocationNorth() + "|" + l.getLocationEast() + "|" + l.getLocationSouth() + "|" +
           l.getLocationWest() + "|" + l.getLocationUp() + "|" + l.getLocationDown();
}

TEST_F(HostileWorld, FiftyMegabyteDescription) {
    std::string huge;
    huge.reserve(50u << 20);
    for (int i = 0; huge.size() < (50u << 20); ++i)
        huge += "Zeile " + std::to_string(i) + " einer sehr langen Beschreibung ohne Ende.\n";
    std::string level = "Start Weit\n" +
                        record("Weit", huge,
                               "Bild gfx/ort.bmp\nNord Norden Ost None Sued None "
                               "West None Hoch None Runter None\n"
                               "Person None Person None Person None\n") +
                        back_south("Weit");
    huge.clear();
    huge.shrink_to_fit();

    auto start = Clock::now();
    location& l = enter(level);
    level.clear();
    level.shrink_to_fit();
    const double first = seconds_since(start);
    EXPECT_TRUE(
        text_shown(font, "Zeile 0 einer sehr langen Beschreibung ohne Ende.", 24, 375, kBlack));
    EXPECT_TRUE(
        text_shown(font, "Zeile 1 einer sehr langen Beschreibung ohne Ende.", 24, 385, kBlack));
    EXPECT_EQ(exits(l), "Norden|None|None|None|None|None");

    // Back and forth reads the huge record again each time; what it holds
    // is replaced, not added to.
    command({"n"});
    command({"s"});
    const size_t heap = ts::without_kept_pictures(ts::heap_in_use());
    start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        command({"n"});
        EXPECT_EQ(exits(l), "None|None|Weit|None|None|None");
        command({"s"});
        EXPECT_EQ(exits(l), "Norden|None|None|None|None|None");
    }
    const double round_trip = seconds_since(start) / 3;
    every_quick_command();
    EXPECT_LT(ts::without_kept_pictures(ts::heap_in_use()), heap + (1u << 20));
    // The description, the copy a redraw splits into lines, and room to grow.
    EXPECT_LT(ts::heap_in_use(), 200u << 20);
    std::printf("first screen %.2f s, a way there and back %.2f s, heap %.1f MiB\n", first,
                round_trip, ts::heap_in_use() / 1048576.0);
}

// A world of the level file and what must hold once the start is shown,
// after every quick command, and after "rede" (answered with the line given).
struct LevelCase {
    const char* what;
    std::string level;
    std::string start_exits;  // north|east|south|west|up|down at the start
    std::string talk_to;      // answer to "rede"'s question; none: no "rede"
};

std::string junk(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

const std::string kLongName = "Ort" + std::string(100000 - 3, 'x');

std::vector<LevelCase> level_cases() {
    return {
        // The description runs to the end of the file; no pair can be read,
        // so every exit and slot stays empty: open ways, someone present.
        {"no star at all",
         "Start A\n<A>\nEin Ort ohne Ende.\nBild gfx/ort.bmp\nNord Norden Ost None Sued None West "
         "None Hoch None Runter None\nPerson None Person None Person None\n<Norden>\nNoch einer.\n",
         "|||||", ""},
        // "Ost" is the last word: east and everything after it keep their values.
        {"record cut off mid-pair",
         "Start A\n" + back_south("A") + "<A>\nKurz.*\nBild gfx/ort.bmp\nNord Norden\nOst",
         "Norden|||||", ""},
        {"no final line feed after the last word",
         "Start A\n" + back_south("A") +
             "<A>\nDa.*\nBild gfx/ort.bmp\nNord Norden Ost None Sued "
             "None West None Hoch None Runter None\nPerson Zora Person None Person None",
         "Norden|None|None|None|None|None", "Zora"},
        // A header on the last line without a line feed is still found.
        {"no final line feed after a header",
         "Start A\n" + back_south("A") +
             "<A>\nDa.*\nBild gfx/ort.bmp\nNord Norden Ost C Sued "
             "None West None Hoch None Runter None\nPerson Zora Person None Person None\n<C>",
         "Norden|C|None|None|None|None", "Zora"},
        {"binary junk", junk(1 << 20, 7), "", ""},
        {"binary junk after a header", "Start A\n<A>\n" + junk(1 << 20, 11), "", ""},
        // Shown cut off at the screen's edge, in the name row and a people row.
        {"a 100,000-character name",
         "Start " + kLongName + "\n" +
             record(kLongName, "Lang.",
                    "Bild None\nNord Norden Ost None Sued None West None Hoch "
                    "None Runter None\nPerson " +
                        kLongName + " Person Zora Person None\n") +
             back_south(kLongName),
         "Norden|None|None|None|None|None", "Zora"},
    };
}

TEST_F(HostileWorld, LevelFilesEveryCommandAnswered) {
    for (const LevelCase& c : level_cases()) {
        SCOPED_TRACE(c.what);
        location& l = enter(c.level);
        if (!c.start_exits.empty()) {
            EXPECT_EQ(exits(l), c.start_exits);
        }
        const size_t heap = ts::without_kept_pictures(ts::heap_in_use());
        every_quick_command();
        every_quick_command();
        if (!c.talk_to.empty()) command({"rede", c.talk_to}, c.talk_to == "Zora" ? 2 : 0);
        EXPECT_LT(ts::without_kept_pictures(ts::heap_in_use()), heap + (1u << 20))
            << "memory grew with the commands";
        loc.reset();
        theNpc.reset();
        here.reset();
    }
}

TEST_F(HostileWorld, NoStarAtAllEmptySlotsCountAsPeople) {
    enter(level_cases()[0].level);
    EXPECT_TRUE(text_shown(font, "Ein Ort ohne Ende.", 24, 375, kBlack));
    EXPECT_TRUE(text_shown(font, "Bild gfx/ort.bmp", 24, 385, kBlack));
    EXPECT_TRUE(text_shown(intextfont, "Noch keine Grafik Vorhanden!", 110, 180, kWhite));
    EXPECT_TRUE(text_shown(font,
                           "Verf\xfc"
                           "gbare Personen:",
                           610, 335, kGreen));
    EXPECT_TRUE(text_shown(font, "Runter", 670, 128, kGreen));
    // The empty answer names each of the three empty slots: three talks with
    // a person the people file does not know, each only a fade.
    command({"rede", ""});
    command({"n"});
    EXPECT_EQ(exits(*loc), "|||||");
}

TEST_F(HostileWorld, RecordCutOffMidPairKeepsWhatTheCutFieldsHeld) {
    location& l = enter(level_cases()[1].level);
    EXPECT_EQ(ts::pixel(screen, 24, 25), kPlace);
    command({"n"});
    EXPECT_EQ(exits(l), "None|None|A|None|None|None");
    command({"s"});
    EXPECT_EQ(exits(l), "Norden|None|A|None|None|None");
    EXPECT_EQ(l.getnpcname(0), "Zora");
}

TEST_F(HostileWorld, HeaderOnTheLastLineWithoutLineFeed) {
    location& l = enter(level_cases()[3].level);
    command({"o"});
    EXPECT_TRUE(text_shown(font, "C", 630, 205, kWhite));
    EXPECT_TRUE(text_shown(intextfont, "Noch keine Grafik Vorhanden!", 110, 180, kWhite));
    EXPECT_EQ(exits(l), "Norden|C|None|None|None|None");
}

TEST_F(HostileWorld, HundredThousandCharacterNameIsCutAtTheScreensEdge) {
    location& l = enter(level_cases()[6].level);
    const std::string visible = kLongName.substr(0, 25);
    EXPECT_TRUE(text_shown(font, visible, 630, 205, kWhite));
    EXPECT_TRUE(text_shown(font, visible, 630, 350, kWhite));
    EXPECT_TRUE(text_shown(font, "Zora", 630, 365, kWhite));
    command({"n"});
    command({"s"});
    EXPECT_EQ(exits(l), "Norden|None|None|None|None|None");
    EXPECT_TRUE(text_shown(font, visible, 630, 205, kWhite));
}

// A people file, whom to talk to, and how many pages the talk shows.
struct PeopleCase {
    const char* what;
    std::string people;
    std::string person;
    int pages;
};

const char* const kPortrait = "<Zora>\nBild gfx/zora.bmp\n";

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\nZeile " + std::to_string(i);
    return text;
}

std::vector<PeopleCase> people_cases() {
    const std::string z = kPortrait;
    return {
        {"no end marker at all", z + "Eins*Zwei*Drei*Vier*", "Zora", 4},
        {"no end marker, cut in a player's page", z + "Eins*Zwei*Drei*Vi", "Zora", 4},
        {"no end marker, cut in the person's page", z + "Eins*Zwei*Dr", "Zora", 2},
        {"no end marker, nothing after the portrait", z, "Zora", 0},
        {"marker without its line feed", z + "Eins*<endnpc>*Zwei*Drei*\n<endnpc>*", "Zora", 4},
        {"marker followed by a line feed", z + "Eins*\n<endnpc>\n*Zwei*\n<endnpc>*", "Zora", 2},
        {"marker followed by a blank", z + "Eins*\n<endnpc> *Zwei*", "Zora", 4},
        {"marker inside a page", z + "Eins\n<endnpc>\nmitten*Zwei*\n<endnpc>*", "Zora", 2},
        {"marker as the skipped word and the portrait",
         "<Zora>\n<endnpc> <endnpc>\nEins*Zwei*\n<endnpc>*", "Zora", 2},
        {"marker as the first page", "\n<endnpc>*\n" + z + "<endnpc>*Eins*", "Zora", 0},
        {"marker line without star, read by the person before",
         z + "Eins*Zwei*\n<endnpc>\nBild gfx/zora.bmp\nDrei*Vier*\n<endnpc>*", "Zora", 4},
        {"marker line without star, taken as a header",
         z + "Eins*Zwei*\n<endnpc>\nBild gfx/zora.bmp\nDrei*Vier*\n<endnpc>*", "endnpc", 2},
        {"a page of 10,000 lines", z + lines(10000) + "*Ja*\n<endnpc>*", "Zora", 2},
    };
}

TEST_F(HostileWorld, PeopleFilesEveryConversationEnds) {
    for (const PeopleCase& c : people_cases()) {
        SCOPED_TRACE(c.what);
        enter("Start A\n<A>\nHier.*\nBild None\n" + kNoWay + "Person " + c.person +
                  " Person None Person None\n",
              c.people);
        const size_t heap = ts::without_kept_pictures(ts::heap_in_use());
        for (int round = 0; round < 2; ++round) command({"rede", c.person}, c.pages);
        EXPECT_LT(ts::without_kept_pictures(ts::heap_in_use()), heap + (1u << 20))
            << "memory grew with the talks";
        EXPECT_EQ(bg, nullptr);
        loc.reset();
        theNpc.reset();
        here.reset();
    }
}

}  // namespace
