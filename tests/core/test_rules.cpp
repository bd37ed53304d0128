// The game's rules, with no screen: the command table, moving, who can be
// talked to, the pages of a conversation and the lines of the intro.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "conversation.h"
#include "introtext.h"
#include "place.h"
#include "temp_files.h"

namespace {

// One row of the command table: the typed line, whether find_command knows it, and what it should
// give. The direction is compared only for rows whose action is go, so the other rows carry north
// without it ever being checked.
struct CommandCase {
    const char* line;
    bool known;
    Action action;
    Direction direction;
};

TEST(Commands, EachLineIsMatchedWholeAndExactly) {
    // Each go word has a short form, and east has two ("o" and "e"). The rows after "?" are near
    // misses that must all be unknown: a capital letter, a space before or after, an extra word, a
    // prefix ("no"), "ende", and the empty line. The Latin-1 spelling is split into two literals
    // because a hex escape swallows every hex digit after it: written as one literal, the escape
    // would take the "d" too.
    const CommandCase cases[] = {
        {"schau", true, Action::look, Direction::north},
        {"rede", true, Action::talk, Direction::north},
        {"nord", true, Action::go, Direction::north},
        {"n", true, Action::go, Direction::north},
        {"ost", true, Action::go, Direction::east},
        {"o", true, Action::go, Direction::east},
        {"e", true, Action::go, Direction::east},
        {"sued", true, Action::go, Direction::south},
        {"s", true, Action::go, Direction::south},
        {"west", true, Action::go, Direction::west},
        {"w", true, Action::go, Direction::west},
        {"hoch", true, Action::go, Direction::up},
        {"h", true, Action::go, Direction::up},
        {"runter", true, Action::go, Direction::down},
        {"r", true, Action::go, Direction::down},
        {"hilfe", true, Action::help, Direction::north},
        {"?", true, Action::help, Direction::north},
        {"", false, Action::look, Direction::north},
        {"Nord", false, Action::look, Direction::north},
        {" nord", false, Action::look, Direction::north},
        {"nord ", false, Action::look, Direction::north},
        {"s\xfc"
         "d",
         false, Action::look, Direction::north},
        {"rede Hanna", false, Action::look, Direction::north},
        {"no", false, Action::look, Direction::north},
        {"ende", false, Action::look, Direction::north},
    };
    // ASSERT_EQ stops the whole test at the first row whose known-ness is wrong. The continue
    // keeps an unknown line from being dereferenced as a null command.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.line);
        const Command* command = find_command(c.line);
        ASSERT_EQ(command != nullptr, c.known);
        if (!command) continue;
        EXPECT_EQ(command->action, c.action);
        if (c.action == Action::go) {
            EXPECT_EQ(command->direction, c.direction);
        }
    }
}

// Three places: the start with every way but down, one of them to a place
// the file lacks; a place with people, one of them twice; and a record cut
// short by the end of the file.
const char* const kLevel =
    "Start Hof\n"
    "\n"
    "<Hof>\n"
    "Ein Hof.\n"
    "*\n"
    "Bild gfx/hof.bmp\n"
    "Nord Stube\n"
    "Ost Nirgendwo\n"
    "Sued Hof\n"
    "West Keller\n"
    "Hoch Stube\n"
    "Runter None\n"
    "Person None\n"
    "Person None\n"
    "Person None\n"
    "\n"
    "<Stube>\n"
    "Eine Stube\nmit zwei Zeilen.\n"
    "*\n"
    "Bild None\n"
    "Nord None\n"
    "Ost None\n"
    "Sued Hof\n"
    "West None\n"
    "Hoch None\n"
    "Runter None\n"
    "Person J\xfcrgen\n"
    "Person None\n"
    "Person J\xfcrgen\n"
    "\n"
    "<Keller>\n"
    "Dunkel.\n"
    "*\n"
    "Bild gfx/keller.bmp\n"
    "Nord Hof\n";

// Place reads its records from the stream. start() puts the player on the place named by the Start
// line and loads that place's record. The record's description keeps its trailing line break but
// not the "*" line that closes it.
TEST(Place, StartsWhereTheFileSaysWithItsRecord) {
    std::istringstream file(kLevel);
    Place here(file);
    EXPECT_TRUE(here.start());
    EXPECT_EQ(here.name(), "Hof");
    EXPECT_EQ(here.record().description, "Ein Hof.\n");
    EXPECT_EQ(here.record().picture, "gfx/hof.bmp");
    // The exits are indexed by the Direction values 0 to 5 in the record's field order: north,
    // east, south, west, up, down. Only down holds "None" here, and so only index 5 is closed.
    // "Nirgendwo" counts as open even though the file has no record for it.
    const char* const exits[kDirections] = {"Stube", "Nirgendwo", "Hof", "Keller", "Stube", "None"};
    for (int way = 0; way < kDirections; ++way) {
        EXPECT_EQ(here.exit(static_cast<Direction>(way)), exits[way]);
        EXPECT_EQ(here.is_open(static_cast<Direction>(way)), way != 5);
    }
    EXPECT_TRUE(here.nobody_present());
}

// One step of a walk: the direction taken, the result of move(), and where the player stands
// afterwards.
struct MoveCase {
    Direction way;
    MoveResult result;
    const char* name;
    const char* description;
};

TEST(Place, MovesFollowTheExitsOfWhereThePlayerStands) {
    std::istringstream file(kLevel);
    Place here(file);
    here.start();
    // The steps depend on each other. After the step east, the player stands on "Nirgendwo" but
    // still holds the yard's exits, so the next step south follows the yard's own south exit,
    // "Hof", and arrives. The step north from Stube is refused because Stube's north exit is
    // "None".
    const MoveCase walk[] = {
        // No way down from the yard: nothing changes.
        {Direction::down, MoveResult::refused, "Hof", "Ein Hof.\n"},
        {Direction::north, MoveResult::arrived, "Stube", "Eine Stube\nmit zwei Zeilen.\n"},
        {Direction::north, MoveResult::refused, "Stube", "Eine Stube\nmit zwei Zeilen.\n"},
        {Direction::south, MoveResult::arrived, "Hof", "Ein Hof.\n"},
        // A place without a record: the name changes, the rest stays.
        {Direction::east, MoveResult::unknown_place, "Nirgendwo", "Ein Hof.\n"},
        {Direction::south, MoveResult::arrived, "Hof", "Ein Hof.\n"},
        {Direction::west, MoveResult::arrived, "Keller", "Dunkel.\n"},
    };
    for (const MoveCase& step : walk) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(here.move(step.way), step.result);
        EXPECT_EQ(here.name(), step.name);
        EXPECT_EQ(here.record().description, step.description);
    }
    // The cellar's record ends after its north exit: the later fields keep
    // the yard's values; only the picture is read anew.
    EXPECT_EQ(here.exit(Direction::north), "Hof");
    // The two values are the yard's: its east exit, "Nirgendwo", and its west exit, "Keller".
    EXPECT_EQ(here.exit(Direction::east), "Nirgendwo");
    EXPECT_EQ(here.exit(Direction::west), "Keller");
    EXPECT_EQ(here.record().picture, "gfx/keller.bmp");
}

// move_to treats "None" as no way at all and leaves the name unchanged. Any other name is taken
// even without a record, so case matters: "stube" becomes the current name with the result
// unknown_place, while "Stube" arrives.
TEST(Place, MoveToNoneIsRefusedAndAnyOtherNameIsTaken) {
    std::istringstream file(kLevel);
    Place here(file);
    here.start();
    EXPECT_EQ(here.move_to("None"), MoveResult::refused);
    EXPECT_EQ(here.name(), "Hof");
    EXPECT_EQ(here.move_to("stube"), MoveResult::unknown_place);
    EXPECT_EQ(here.name(), "stube");
    EXPECT_EQ(here.move_to("Stube"), MoveResult::arrived);
}

// A name to talk to, the result talk_to should give, and how many of the current place's slots
// hold exactly that name.
struct TalkCase {
    const char* name;
    TalkResult result;
    int times;
};

// The test first moves north into Stube, which has three person slots: Jürgen in slots 0 and 2 and
// "None" in slot 1. Both slots are read as Latin-1 bytes.
TEST(Place, TalksFindNamesByteForByteInEverySlot) {
    std::istringstream file(kLevel);
    Place here(file);
    here.start();
    here.move(Direction::north);
    EXPECT_FALSE(here.nobody_present());
    EXPECT_EQ(here.person(0), "J\xfcrgen");
    EXPECT_EQ(here.person(1), "None");
    EXPECT_EQ(here.person(3), "None");
    // Slot indexes outside 0..2, such as 3 and -1, read as "None" rather than failing.
    EXPECT_EQ(here.person(-1), "None");
    // Matching compares bytes. A lowercase initial, the UTF-8 encoding of the same name, a
    // trailing space and the empty string all find nobody. "None" gives its own to_none result
    // instead of not_present, and it counts 0 times even though slot 1 holds it.
    const TalkCase cases[] = {
        // In slots 0 and 2: two conversations.
        {"J\xfcrgen", TalkResult::present, 2},
        {"j\xfcrgen", TalkResult::not_present, 0},
        {"J\xc3\xbcrgen", TalkResult::not_present, 0},
        {"J\xfcrgen ", TalkResult::not_present, 0},
        {"", TalkResult::not_present, 0},
        {"None", TalkResult::to_none, 0},
    };
    for (const TalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(here.talk_to(c.name), c.result);
        EXPECT_EQ(here.times_present(c.name), c.times);
    }
}

// Every pair of pages a conversation shows, after its portrait.
std::vector<std::string> pages_of(const std::string& file, const std::string& name,
                                  std::string* portrait = nullptr) {
    std::istringstream in(file);
    // Whatever an earlier read left behind, the search starts at the top.
    in.seekg(0, std::ios::end);
    // Reading past the end sets eofbit and failbit on the stream. A Conversation that did not
    // clear that state and seek back to the start would find nothing.
    in.get();
    Conversation talk(in, name);
    if (portrait) *portrait = talk.portrait();
    std::vector<std::string> pages;
    // A lone "<not found>" entry tells a missing block apart from a block that was found but has
    // no pages, which gives an empty vector.
    if (!talk.found()) pages.push_back("<not found>");
    std::string npcpage, playerpage;
    // next() fills a page of the person and a page of the player together, so the vector grows two
    // entries at a time.
    while (talk.next(npcpage, playerpage)) {
        pages.push_back(npcpage);
        pages.push_back(playerpage);
    }
    EXPECT_FALSE(talk.next(npcpage, playerpage)) << "a finished conversation stays finished";
    return pages;
}

// A named case: a whole people file, the name to look up, and every page pages_of should return.
struct ConversationCase {
    const char* what;
    const char* file;
    const char* name;
    std::vector<std::string> pages;
};

TEST(Conversation, PagePairsUpToTheEndMarkerTheEndOfTheFileOrNothing) {
    // The line break after the Bild line belongs to the first page, so the person's first page
    // starts with "\n". A player page directly after "*" starts with nothing. In
    // "A*B*C*\n<endnpc>*X*", the pair (A, B) is shown; C is then followed by the marker, so it has
    // no pair and is dropped, and X is never reached. With CR LF line ends the CR is dropped, so
    // the first page is still "\nA".
    const ConversationCase cases[] = {
        {"two pairs, then the marker",
         "<Ole>\nBild o.bmp\nA*B*\nC*D*\n<endnpc>*",
         "Ole",
         {"\nA", "B", "\nC", "D"}},
        {"the marker after the person's page hides that page",
         "<Ole>\nBild o.bmp\nA*B*C*\n<endnpc>*X*",
         "Ole",
         {"\nA", "B"}},
        {"the marker first", "<Ole>\nBild o.bmp*\n<endnpc>*", "Ole", {}},
        {"the marker at the end of the file, without its star",
         "<Ole>\nBild o.bmp\nA*B*\n<endnpc>",
         "Ole",
         {"\nA", "B"}},
        {"no marker: the file's end ends it", "<Ole>\nBild o.bmp\nA*B*C", "Ole", {"\nA", "B"}},
        {"a player's page cut off is still shown", "<Ole>\nBild o.bmp\nA*B", "Ole", {"\nA", "B"}},
        {"a marker not after a line break is a page",
         "<Ole>\nBild o.bmp\nA*<endnpc>*\n<endnpc>*",
         "Ole",
         {"\nA", "<endnpc>"}},
        {"CR LF line ends", "<Ole>\r\nBild o.bmp\r\nA*B*\r\n<endnpc>*C*D*", "Ole", {"\nA", "B"}},
        {"the first block of a name wins",
         "<Ole>\nBild 1.bmp\nA*B*\n<endnpc>*\n<Ole>\nBild 2.bmp\nC*D*\n<endnpc>*",
         "Ole",
         {"\nA", "B"}},
        {"names are matched byte for byte",
         "<ole>\nBild o.bmp\nA*B*\n<endnpc>*",
         "Ole",
         {"<not found>"}},
        {"an empty file", "", "Ole", {"<not found>"}},
    };
    // SCOPED_TRACE names the case in any failure message, because every case compares only a
    // vector.
    for (const ConversationCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pages_of(c.file, c.name), c.pages);
    }
}

// The header may follow other text ("x\n"). The same string receives both results, so an empty
// second result shows that a Bild word with nothing after it resets the portrait to "" rather than
// leaving the earlier "gfx/ole.bmp".
TEST(Conversation, ThePortraitIsTheSecondWordAfterTheHeader) {
    std::string portrait;
    pages_of("x\n<Ole>\nBild gfx/ole.bmp\nA*B*\n<endnpc>*", "Ole", &portrait);
    EXPECT_EQ(portrait, "gfx/ole.bmp");
    pages_of("<Ole>\nBild", "Ole", &portrait);
    EXPECT_EQ(portrait, "");
}

// Each test gets its own TempDir, so the intro files of one test never reach another.
class Intro : public ::testing::Test {
  protected:
    ts::TempDir dir;
};

TEST_F(Intro, LinesComeFromTheirKeysFiveToAPage) {
    dir.write("intro.ini",
              "# Kommentar: in1 = nicht diese\n"
              "in1 = Gr\xfc\xdf"
              "e aus M\xfcnchen\r\n"
              "in5=f\xfcnf\n"
              "in6 = Seite zwei\n"
              "in50 = \xc4rger \xe9t\xe9\n"
              "nameask = Wie hei\xdft du?\n"
              "[hinten]\n"
              "in2 = unter einem Abschnitt\n");
    const IntroText text = read_intro_file(dir.file("intro.ini").c_str());
    EXPECT_EQ(text.line(1, 1),
              "Gr\xfc\xdf"
              "e aus M\xfcnchen");
    EXPECT_EQ(text.line(1, 2), "");
    EXPECT_EQ(text.line(1, 5), "f\xfcnf");
    EXPECT_EQ(text.line(2, 1), "Seite zwei");
    EXPECT_EQ(text.line(10, 5), "\xc4rger \xe9t\xe9");
    EXPECT_EQ(text.question(), "Wie hei\xdft du?");
}

// Writing "ordner/x" makes "ordner" a folder, which cannot be read as a file. The good read before
// each bad one shows that its lines are not carried over into the later, empty result.
TEST_F(Intro, AMissingOrUnreadableFileReadsAsAnEmptyOne) {
    for (const char* unreadable : {"nicht-da.ini", "ordner"}) {
        SCOPED_TRACE(unreadable);
        dir.write("intro.ini", "in1 = vorher\nnameask = Name?\n");
        dir.write("ordner/x", "");
        ASSERT_EQ(read_intro_file(dir.file("intro.ini").c_str()).line(1, 1), "vorher");
        const IntroText text = read_intro_file(dir.file(unreadable).c_str());
        EXPECT_EQ(text.line(1, 1), "");
        EXPECT_EQ(text.question(), "");
    }
}

}  // namespace
