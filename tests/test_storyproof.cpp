// The checker's proof that a story can be finished: its verdicts on crafted
// worlds, on a large one and at its limit of states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story_worlds.h"
#include "storyproof.h"
#include "temp_files.h"
#include "world.h"

namespace {

// The rest of a place record after its east way: the four other ways and all three Person slots
// set to None, so place() has only north and east to vary.
const char* const kPlain =
    " Sued None West None Hoch None Runter None\n"
    "Person None Person None Person None\n";

// A record with the given ways north and east, the rest none, and story lines.
std::string place(const std::string& name, const std::string& north, const std::string& east,
                  const std::string& story = "") {
    return "<" + name + ">\n" + name + ".\n*\nBild None Nord " + north + " Ost " + east + kPlain +
           story + "\n";
}

// Writes both texts under the paths the findings name, data/level.dat and data/npc.dat, and reads
// them back while dir is still in scope.
StoryProof prove(const std::string& level, const std::string& people = "",
                 std::size_t limit = kStoryStateLimit) {
    ts::TempDir dir;
    dir.write("data/level.dat", level);
    dir.write("data/npc.dat", people);
    return prove_story(read_level(dir.file("data/level.dat")),
                       read_people(dir.file("data/npc.dat")), limit);
}

// Renders findings as file:line: message, then the figures, for failed expectations; a proof with
// neither renders as the empty string.
std::string listing(const StoryProof& proof) {
    std::string out;
    for (const Finding& f : proof.findings)
        out += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
    for (const std::string& f : proof.figures) out += f + "\n";
    return out;
}

struct Verdict {
    const char* what;
    std::string level, people;
    // The errors, each by its line and a piece of its message.
    std::vector<std::pair<int, std::string>> errors;
    // Figure lines that must each appear word for word; other figures may appear beside them.
    std::vector<std::string> figures;
};

TEST(StoryProof, VerdictsOnCraftedWorlds) {
    // In the trap row the four states are A without marks, B with Falle, A with Falle and C:
    // entering B sets Falle, the way back south needs it, and with it A's east way closes, so B
    // and A with Falle are both stuck. In the Gold row nothing opens A's north way, so the start
    // itself is stuck.
    const Verdict rows[] = {
        {"no marks and no ending: nothing to say",
         "Start A\n" + place("A", "B", "None") + place("B", "None", "None"),
         "",
         {},
         {}},
        {"a condition on a mark nothing sets",
         "Start A\n" + place("A", "None", "None", "Nord B wenn Gold\n") +
             place("B", "None", "None", "Ende\n"),
         "",
         {{7, "asks for the mark \"Gold\", which nothing sets"},
          {14, "the ending \"B\" can never be reached"},
          {2,
           "stuck here: at \"A\" with no marks no ending can be reached any more; the "
           "shortest way there: it is the start"}},
         {}},
        {"a stuck state and its way: a trap that closes the only way to the ending",
         "Start A\n" + place("A", "B", "C", "Ost None wenn Falle\n") +
             place("B", "None", "None", "Merke Falle\nSued A wenn Falle\n") +
             place("C", "None", "None", "Ende\n"),
         "",
         {{9,
           "stuck here: at \"B\" with the marks Falle no ending can be reached any more; "
           "the shortest way there: n"},
          {2,
           "stuck here: at \"A\" with the marks Falle no ending can be reached any more; "
           "the shortest way there: n, s"}},
         {"data/level.dat: 4 states (place and marks set) can be reached",
          "data/level.dat:22: the ending \"C\" is reached in 1 steps at the shortest: o"}},
        {"an unreachable ending beside a reachable one",
         "Start A\n" + place("A", "B", "None") + place("B", "None", "None", "Ende\n") +
             place("C", "B", "None", "Ende\n"),
         "",
         {{20, "the ending \"C\" can never be reached"}},
         {"data/level.dat:13: the ending \"B\" is reached in 1 steps at the shortest: n"}},
    };
    for (const Verdict& row : rows) {
        SCOPED_TRACE(row.what);
        const StoryProof proof = prove(row.level, row.people);
        std::vector<std::pair<int, std::string>> errors;
        for (const Finding& f : proof.findings) {
            // Only errors are matched row by row; warnings count only through the empty listing
            // required of a row that expects nothing.
            if (f.severity != Severity::error) continue;
            errors.push_back({f.line, f.message});
        }
        // The count is asserted first so the indexing below stays in range; errors must come in
        // the row's order.
        ASSERT_EQ(errors.size(), row.errors.size()) << listing(proof);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].first, row.errors[i].first) << listing(proof);
            // A piece of the message, not all of it, must appear.
            EXPECT_NE(errors[i].second.find(row.errors[i].second), std::string::npos)
                << listing(proof);
        }
        for (const std::string& figure : row.figures)
            EXPECT_NE(std::find(proof.figures.begin(), proof.figures.end(), figure),
                      proof.figures.end())
                << listing(proof);
        // A row that expects nothing demands silence: no warnings and no figures either.
        if (row.errors.empty() && row.figures.empty()) {
            EXPECT_EQ(listing(proof), "");
        }
    }
}

// A conversation's variant: the person's own block sets the mark once; the
// proof follows the marks a talk sets, wherever the person is.
TEST(StoryProof, AConversationIsAStepWhereverThePersonIs) {
    // Ole's block sets Rat, and Rat opens A's north way; the three states are A without marks, A
    // with Rat and B with Rat, so the shortest way is the talk and then n.
    const StoryProof proof = prove(
        "Start A\n" + place("A", "None", "None", "Nord B wenn Rat\nPerson Ole wenn nicht Rat\n") +
            place("B", "None", "None", "Ende\n"),
        "<Ole>\nBild None\nGeh.\n*\nJa.\n*\n<endnpc>*\nMerke Rat nach Ole\n"
        "Gespraech Ole-2 fuer Ole wenn Rat\n<Ole-2>\nBild None\nNa?\n*\nJa.\n*\n<endnpc>*\n");
    EXPECT_TRUE(proof.findings.empty()) << listing(proof);
    EXPECT_EQ(proof.states, 3u) << listing(proof);
    EXPECT_NE(std::find(proof.figures.begin(), proof.figures.end(),
                        "data/level.dat:15: the ending \"B\" is reached in 2 steps at the "
                        "shortest: rede Ole, n"),
              proof.figures.end())
        << listing(proof);
}

// The second figure must name the shortest length story_chain reports; listings are cut so a
// failure with many findings stays readable.
TEST(StoryProof, ALargeWorldIsProvedStateByState) {
    const StoryWorld world = story_chain(20000, 8);
    const StoryProof proof = prove(world.level, world.people);
    EXPECT_TRUE(proof.findings.empty()) << listing(proof).substr(0, 2000);
    EXPECT_TRUE(proof.explored);
    EXPECT_EQ(static_cast<long>(proof.states), world.states);
    ASSERT_EQ(proof.figures.size(), 2u);
    EXPECT_NE(proof.figures[1].find("is reached in " + std::to_string(world.shortest) + " steps"),
              std::string::npos)
        << proof.figures[1].substr(0, 200);
}

// Under a limit of 1000 the search stops unfinished and says so with a single warning; with 4000
// it finishes with story_chain's own count.
TEST(StoryProof, PastItsLimitOfStatesTheCheckerSaysSo) {
    const StoryWorld world = story_chain(800, 8);
    const StoryProof proof = prove(world.level, world.people, 1000);
    EXPECT_FALSE(proof.explored);
    ASSERT_EQ(proof.findings.size(), 1u) << listing(proof);
    EXPECT_EQ(proof.findings[0].severity, Severity::warning);
    EXPECT_NE(proof.findings[0].message.find("more than 1000 states"), std::string::npos);
    // Under the limit the same world is proved.
    EXPECT_EQ(static_cast<long>(prove(world.level, world.people, 4000).states), world.states);
}

}  // namespace
