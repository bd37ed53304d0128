// Marks, the lines that look at them, places that end the story, and the
// pause's saved form: the rules alone, then the text game played through.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "in_folder.h"
#include "place.h"
#include "savedgame.h"
#include "story.h"
#include "temp_files.h"
#include "text_run.h"

namespace {

// Hof: north to Stube only with Schluessel, and to Keller with Licht (the
// first fitting line wins); east closed by Sturm; Greta there only with
// Licht, Jorgen gone with Sturm; another text with Licht. Stube sets
// Schluessel; Keller ends the story with Greta's conversation.
const char* const kLevel =
    "Start Hof\n"
    "<Hof>\n"
    "Ein Hof.\n"
    "*\n"
    "Bild None Nord None Ost Stube Sued Stube West None Hoch None Runter None\n"
    "Person J\xf6rgen Person None Person None\n"
    "Eine Notiz, die das Spiel nie liest.\n"
    "Nord Keller wenn Licht und Schluessel\n"
    "Nord Stube wenn Schluessel\n"
    "Ost None wenn Sturm\n"
    "Person Greta wenn Licht\n"
    "Person J\xf6rgen wenn nicht Sturm\n"
    "Text wenn Licht\n"
    "Ein heller Hof.\n"
    "*\n"
    "\n"
    "<Stube>\n"
    "Eine Stube.\n"
    "*\n"
    "Bild None Nord None Ost None Sued Hof West Hof Hoch None Runter None\n"
    "Person None Person None Person None\n"
    "Merke Schluessel\n"
    "<Keller>\n"
    "Dunkel.\n"
    "*\n"
    "Bild None Nord None Ost None Sued Hof West None Hoch None Runter None\n"
    "Person None Person None Person None\n"
    "Ende Greta\n";

// Lines before the first block are ignored. "Merke Licht nach Jörgen" sets Licht when Jörgen's
// conversation ends. The Gespraech line makes Greta hold "Greta-spaet" once Sturm is set, and
// Greta's own conversation sets Sturm.
const char* const kPeople =
    "Notizen vor dem ersten Block.\n"
    "<J\xf6rgen>\n"
    "Bild None\n"
    "Hallo.\n*\nHallo.\n*\n<endnpc>*\n"
    "Merke Licht nach J\xf6rgen\n"
    "Gespraech Greta-spaet fuer Greta wenn Sturm\n"
    "Merke Sturm nach Greta\n"
    "<Greta>\n"
    "Bild None\n"
    "Licht!\n*\nJa.\n*\n<endnpc>*\n"
    "<Greta-spaet>\n"
    "Bild None\n"
    "Zu sp\xe4t.\n*\nSchade.\n*\n<endnpc>*\n";

// One combination of marks and what the yard must show under them: its north and east exits, the
// names in its person slots in slot order, and its description.
struct Case {
    const char* what;
    Marks marks;
    std::string north, east;
    std::vector<std::string> people;
    std::string description;
};

TEST(Story, ConditionsDecideWaysPeopleAndTheDescription) {
    const Case cases[] = {
        {"no marks: the record as written", {}, "None", "Stube", {"J\xf6rgen"}, "Ein Hof.\n"},
        {"a mark opens a way", {"Schluessel"}, "Stube", "Stube", {"J\xf6rgen"}, "Ein Hof.\n"},
        {"the first fitting line wins",
         {"Schluessel", "Licht"},
         "Keller",
         "Stube",
         {"J\xf6rgen", "Greta"},
         "Ein heller Hof.\n"},
        {"a mark closes a way and sends a person away",
         {"Sturm"},
         "None",
         "None",
         {},
         "Ein Hof.\n"},
        {"a person comes into the first free slot, a text replaces the description",
         {"Licht", "Sturm"},
         "None",
         "None",
         {"Greta"},
         "Ein heller Hof.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record's fields may share one line separated by spaces. The note line that fits no
        // form is skipped. Each case reads a fresh stream, because Place consumes the one it is
        // given.
        std::istringstream file(kLevel);
        Place here(file);
        // The marks are restored before start(), so the yard's record is read with them already in
        // force.
        here.restore_marks(c.marks);
        ASSERT_TRUE(here.start());
        EXPECT_EQ(here.exit(Direction::north), c.north);
        EXPECT_EQ(here.exit(Direction::east), c.east);
        std::vector<std::string> people;
        // Only slots that are not "None" are kept. Under Licht, Greta fills the first free slot:
        // slot 1 beside Jörgen, or slot 0 once Sturm has sent him away.
        for (int slot = 0; slot < kPeopleSlots; ++slot)
            if (here.person(slot) != "None") people.push_back(here.person(slot));
        EXPECT_EQ(people, c.people);
        EXPECT_EQ(here.record().description, c.description);
        // The yard has no Ende line, so no combination of marks ends the story there.
        EXPECT_FALSE(here.ends_story());
    }
}

TEST(Story, MarksAreSetOnEnteringAndAtTheEndOfAConversation) {
    std::istringstream file(kLevel), peoplefile(kPeople);
    const PeopleStory people = read_people_story(peoplefile);
    Place here(file);
    ASSERT_TRUE(here.start());
    // Without Schluessel the yard's written north exit, "None", holds. Entering Stube sets
    // Schluessel through its Merke line, so back in the yard north leads to Stube.
    EXPECT_EQ(here.move(Direction::north), MoveResult::refused);
    EXPECT_EQ(here.move(Direction::east), MoveResult::arrived);
    EXPECT_EQ(here.marks(), Marks{"Schluessel"});
    EXPECT_EQ(here.move(Direction::west), MoveResult::arrived);
    EXPECT_EQ(here.exit(Direction::north), "Stube");
    // Talking to J\xf6rgen sets Licht: the place changes at once.
    EXPECT_EQ(people.conversation_of("J\xf6rgen", here.marks()), "J\xf6rgen");
    // conversation_ended looks up the "nach Jörgen" line in the people story and adds Licht. The
    // place is re-evaluated at once: north now leads to Keller, because that line comes first and
    // needs Licht and Schluessel.
    here.conversation_ended("J\xf6rgen", people);
    EXPECT_EQ(here.marks(), (Marks{"Licht", "Schluessel"}));
    EXPECT_EQ(here.exit(Direction::north), "Keller");
    EXPECT_EQ(here.person(1), "Greta");
    // Which conversation Greta holds depends on the marks.
    EXPECT_EQ(people.conversation_of("Greta", here.marks()), "Greta");
    // Greta's conversation sets Sturm. That switches her to Greta-spaet and closes the east exit,
    // while the Keller way stays open because it does not depend on Sturm.
    here.conversation_ended("Greta", people);
    EXPECT_EQ(people.conversation_of("Greta", here.marks()), "Greta-spaet");
    EXPECT_EQ(here.exit(Direction::east), "None");
    // A conversation that sets nothing new changes nothing.
    const Marks before = here.marks();
    here.conversation_ended("Greta-spaet", people);
    EXPECT_EQ(here.marks(), before);
    // Keller's "Ende Greta" makes it a place that ends the story and names Greta as the person of
    // the ending.
    EXPECT_EQ(here.move(Direction::north), MoveResult::arrived);
    EXPECT_TRUE(here.ends_story());
    EXPECT_EQ(here.ending_person(), "Greta");
}

TEST(Story, LinesThatFitNoFormArePassedOverAndNamedWhenTheyLookLikeOne) {
    std::istringstream tail(
        "Merke\nNord Hof wenn\nNord Hof falls X\nPerson Greta wenn X und\nIrgendein Satz.\n"
        "Ende Greta zu\nMerke A\n<Next>\nMerke B\n");
    PlaceStory story;
    read_place_story(tail, story);
    EXPECT_EQ(story.unread, (std::vector<int>{1, 2, 3, 4, 6}));
    ASSERT_EQ(story.sets.size(), 1u);
    EXPECT_EQ(story.sets[0].mark, "A");
    EXPECT_EQ(story.sets[0].line, 7);
    // ways is empty and ends is false because the only way line and the only Ende line were both
    // rejected.
    EXPECT_TRUE(story.ways.empty());
    EXPECT_FALSE(story.ends);
}

// A world without any story line reads no mark and changes nothing.
TEST(Story, AWorldWithoutStoryLinesHasNoMarks) {
    // "Merke dir das." and "Gespraech ist gut." begin like story lines but fit no form, so the
    // world has no marks and the yard's north exit to itself stays as written.
    const std::string world =
        "Start A\n<A>\nText.\n*\nBild None Nord A Ost None Sued None West None Hoch None "
        "Runter None Person None Person None Person None\nMerke dir das.\n";
    std::istringstream level(world), people(
                                         "<B>\nBild None\nHallo\n*\nJa\n*\n<endnpc>*\n"
                                         "Gespraech ist gut.\n");
    EXPECT_TRUE(marks_of_world(level, people).empty());
    std::istringstream file(world);
    Place here(file);
    ASSERT_TRUE(here.start());
    EXPECT_TRUE(here.marks().empty());
    EXPECT_EQ(here.exit(Direction::north), "A");
}

// Each test writes the story world into data/ of a fresh folder. The tests that read it change
// into that folder with InFolder.
class SavedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("data/level.dat", kLevel);
        dir.write("data/npc.dat", kPeople);
    }
    ts::TempDir dir;
};

TEST_F(SavedGame, GoesBackAndForthAsOneLineOfPlainText) {
    ts::InFolder in(dir.path());
    // The name holds "|" and "%", the saved form's separator and escape, and a space. The
    // printable check excludes the space too, so all three must be escaped. The marks must survive
    // the round trip in full.
    TextGamePause pause{
        TextGamePause::At::whom, "J\xfcrgen |%, der 2.", "Hof", {"Licht", "Schluessel"}};
    const std::string saved = saved_game(pause);
    for (unsigned char c : saved) EXPECT_TRUE(c > ' ' && c < 0x7f) << saved;
    TextGamePause back;
    std::string problem;
    ASSERT_TRUE(resume_game(saved, back, problem)) << problem;
    EXPECT_EQ(back.at, pause.at);
    EXPECT_EQ(back.name, pause.name);
    EXPECT_EQ(back.place, pause.place);
    EXPECT_EQ(back.marks, pause.marks);
}

TEST_F(SavedGame, IsRefusedWithAWordWhenTheWorldHasChangedOrItIsNone) {
    ts::InFolder in(dir.path());
    // Every refusal gives one exact sentence. A mark the world does not have ("Gold") is refused
    // just like a missing place, even beside a mark the world does have ("Licht").
    const struct {
        const char* what;
        std::string saved;
        std::string problem;
    } rows[] = {
        {"a place gone", saved_game({TextGamePause::At::command, "Ida", "Turm", {}}),
         "Den Ort \"Turm\" gibt es in dieser Welt nicht mehr."},
        {"a mark gone", saved_game({TextGamePause::At::command, "Ida", "Hof", {"Licht", "Gold"}}),
         "Die Marke \"Gold\" gibt es in dieser Welt nicht mehr."},
        {"garbage", "hallo", "Das ist kein gespeicherter Spielstand."},
        {"a broken escape", "abenteuer-spielstand-1|befehl|Ida%4|Hof|",
         "Das ist kein gespeicherter Spielstand."},
        {"a field too many", "abenteuer-spielstand-1|befehl|Ida|Hof||",
         "Das ist kein gespeicherter Spielstand."},
        {"no such prompt", "abenteuer-spielstand-1|schlafen|Ida|Hof|",
         "Das ist kein gespeicherter Spielstand."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The pause is filled with "vorher" first, so any refused row that still wrote a field
        // would show.
        TextGamePause pause{TextGamePause::At::name, "vorher", "", {}};
        std::string problem;
        EXPECT_FALSE(resume_game(row.saved, pause, problem));
        EXPECT_EQ(problem, row.problem);
        EXPECT_EQ(pause.name, "vorher");
    }
}

// The text game keeps the marks in its pause, goes on from a saved game,
// and ends at the place that ends the story after its conversation.
TEST_F(SavedGame, TheTextGamePlaysThroughToTheEnding) {
    // The typed lines take the whole path. The player gives the name Ida and talks to Jörgen,
    // which sets Licht and brightens the yard. East to Stube sets Schluessel, west leads back, and
    // north then reaches Keller, whose ending plays Greta's conversation and ends the game.
    const ts::TextRun run =
        ts::run_text_game(dir.path(), "", "Ida\nrede\nJ\xc3\xb6rgen\no\nw\nn\nschau\n", "C.UTF-8");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* shown :
         {"Ein heller Hof.", "Aktueller Ort: Keller", "Greta:\nLicht!", "Ida:\nJa."})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    // Nothing after the ending: "schau" is never read.
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "Ja.\n") << run.out;
}

}  // namespace
