// A paused game as the web page keeps it: one line of text that reads back
// into the same pause, and goes on as the same game; text that is no saved
// game, and a saved game whose place the world no longer has, refused.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "charset.h"
#include "in_folder.h"
#include "savedgame.h"
#include "temp_files.h"
#include "textgame.h"

namespace {

// Two places, one of them with a Latin-1 name.
void write_world(const ts::TempDir& world) {
    // The second place's name contains the Latin-1 byte for ü. Its record is reached by the yard's
    // north exit and leads back south. The people file holds only an end marker, so nobody has a
    // conversation.
    world.write("data/level.dat",
                "Start Hof\n<Hof>\nEin Hof.\n*\nBild None\nNord M\xfchle\nOst None\nSued None\n"
                "West None\nHoch None\nRunter None\nPerson None\nPerson None\nPerson None\n\n"
                "<M\xfchle>\nMehl.\n*\nBild None\nNord None\nOst None\nSued Hof\nWest None\n"
                "Hoch None\nRunter None\nPerson None\nPerson None\nPerson None\n");
    world.write("data/npc.dat", "<endnpc>*\n");
    world.write("data/intro.ini", "in1 = Es war einmal.\n");
}

// Plays the typed lines from the pause; the output.
std::string play_from(TextGamePause& pause, const std::string& typed) {
    // A UTF-8 terminal, not interactive. Pointing io.pause at the caller's pause makes
    // play_text_game resume from it and leave it where the typed lines ran out; every call is
    // expected to return kEnded at that point.
    const Charset charset("UTF-8");
    std::istringstream in(typed);
    std::ostringstream out, err;
    TextGameIo io{in, out, err, charset, false};
    io.pause = &pause;
    EXPECT_EQ(play_text_game(io), kEnded);
    return out.str();
}

// The three pauses cover every field at its edge: all fields empty, a plain command pause, and a
// name holding a tab, a percent sign, quotes and a newline beside a Latin-1 place. The saved text
// must still be one line of printable ASCII, 0x20 to 0x7e, and must read back field for field.
TEST(SavedGame, IsOneLineOfPrintableTextThatReadsBackIntoTheSamePause) {
    ts::TempDir world;
    write_world(world);
    ts::InFolder in_world(world.path());
    using At = TextGamePause::At;
    const TextGamePause pauses[] = {
        {At::name, "", ""},
        {At::command, "Ida", "Hof"},
        {At::whom, "J\xfcrgen\t100% \"Held\"\n", "M\xfchle"},
    };
    for (const TextGamePause& pause : pauses) {
        const std::string saved = saved_game(pause);
        for (char c : saved) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << saved;
        TextGamePause back;
        std::string problem;
        ASSERT_TRUE(resume_game(saved, back, problem)) << saved << ": " << problem;
        EXPECT_EQ(back.at, pause.at);
        EXPECT_EQ(back.name, pause.name);
        EXPECT_EQ(back.place, pause.place);
    }
}

// The first call shows the intro and the name question, the second answers "Ida", and the third
// walks north into Mühle. Because "schau" does not move the player, running it on both pauses
// keeps them on the same place, and their outputs must match. The Latin-1 name is shown in UTF-8.
TEST(SavedGame, AResumedGameGoesOnWhereItWasSaved) {
    ts::TempDir world;
    write_world(world);
    ts::InFolder in_world(world.path());
    TextGamePause pause;
    play_from(pause, "");
    play_from(pause, "Ida\n");
    play_from(pause, "nord\n");
    const std::string saved = saved_game(pause);
    TextGamePause resumed;
    std::string problem;
    ASSERT_TRUE(resume_game(saved, resumed, problem)) << problem;
    EXPECT_EQ(play_from(resumed, "schau\n"), play_from(pause, "schau\n"));
    EXPECT_NE(play_from(resumed, "schau\n").find("Aktueller Ort: M\xc3\xbchle"), std::string::npos);
}

TEST(SavedGame, TextThatIsNoSavedGameOrAPlaceGoneIsRefusedWithASentence) {
    ts::TempDir world;
    write_world(world);
    ts::InFolder in_world(world.path());
    // A valid saved game is this prefix followed by a prompt word, the name and the place, each
    // ending with "|". For example, "abenteuer-spielstand-1|befehl|Ida|Hof|".
    const std::string mark = "abenteuer-spielstand-1|";
    const struct {
        std::string saved;
        const char* problem;
    } cases[] = {
        {"", "kein gespeicherter Spielstand"},
        {"Hallo", "kein gespeicherter Spielstand"},
        {mark + "befehl|Ida", "kein gespeicherter Spielstand"},
        {mark + "befehl|Ida|Hof||extra", "kein gespeicherter Spielstand"},
        {"abenteuer-spielstand-2|befehl|Ida|Hof|", "kein gespeicherter Spielstand"},
        {mark + "schlafen|Ida|Hof|", "kein gespeicherter Spielstand"},
        {mark + "befehl|I%4|Hof|", "kein gespeicherter Spielstand"},
        {mark + "befehl|Ida|Hof%|", "kein gespeicherter Spielstand"},
        {mark + "befehl|Ida|H%ZZf|", "kein gespeicherter Spielstand"},
        {mark + "befehl|Ida|Leuchtturm|", "Ort \"Leuchtturm\""},
        {mark + "befehl|Ida|M%FChle%20|", "Ort \"M\xfchle \""},
    };
    for (const auto& c : cases) {
        // The pause starts filled with "Alt", so any field written by a refused resume would show.
        TextGamePause pause{TextGamePause::At::command, "Alt", "Hof"};
        std::string problem;
        EXPECT_FALSE(resume_game(c.saved, pause, problem)) << c.saved;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.saved << ": " << problem;
        EXPECT_EQ(pause.name, "Alt") << "a refused saved game changed the pause";
    }
}

// Without a level file no saved game can be checked, and none goes on.
TEST(SavedGame, WithoutALevelFileNoneIsResumed) {
    // The temporary folder holds no data files at all. Even a well-formed saved game then fails,
    // with the exact sentence about the world.
    ts::TempDir world;
    ts::InFolder in_world(world.path());
    TextGamePause pause;
    std::string problem;
    EXPECT_FALSE(resume_game("abenteuer-spielstand-1|befehl|Ida|Hof|", pause, problem));
    EXPECT_EQ(problem, "Die Welt dieses Spielstands ist nicht lesbar.");
}

}  // namespace
