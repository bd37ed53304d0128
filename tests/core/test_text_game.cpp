// The text game through its standard input and output: the shipped world's
// walkthrough, the terminal's character set, the end of the input anywhere,
// and data files that are missing or cannot be read.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "charset.h"
#include "in_folder.h"
#include "temp_files.h"
#include "text_run.h"
#include "textgame.h"

namespace {

const std::string kWalkthrough = "/tests/walkthrough/";

TEST(Walkthrough, ReplaysTheShippedWorldByteForByte) {
    const std::string dir = ts::shipped_world() + kWalkthrough;
    const ts::TextRun run = ts::run_text_game("/", "'" + ts::shipped_world() + "'",
                                              ts::read_file(dir + "walkthrough.txt"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ts::read_file(dir + "transcript.txt"));
    // Plain lines only: no escape sequence, no carriage return, no control
    // character but the line feed.
    for (char c : run.out) ASSERT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << +c;
}

// A small world: a yard with a person whose name has an umlaut, in two
// slots, and a way north to a room.
void write_world(const ts::TempDir& world) {
    world.write(
        "data/level.dat",
        "Start Hof\n<Hof>\nEin Hof mit M\xf6wen.\n*\nBild None\nNord Stube\nOst None\n"
        "Sued None\nWest None\nHoch None\nRunter None\nPerson J\xfcrgen\nPerson None\n"
        "Person J\xfcrgen\n\n<Stube>\nLeer.\n*\nBild None\nNord None\nOst None\n"
        "Sued Hof\nWest None\nHoch None\nRunter None\nPerson None\nPerson None\nPerson None\n");
    world.write("data/npc.dat",
                "<J\xfcrgen>\nBild gfx/j.bmp\nGr\xfc\xdf dich!*\nHallo.*\nWie "
                "geht's?*\nGut.*\n<endnpc>*\n");
    world.write("data/intro.ini", "in1 = Es war einmal.\nnameask = Wie hei\xdft du?\n");
}

// The game in this process, in the world's folder.
ts::TextRun play(const ts::TempDir& world, const std::string& input, bool interactive,
                 const char* codeset = "UTF-8") {
    const Charset charset(codeset);
    ts::InFolder in_world(world.path());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = play_text_game({in, out, err, charset, interactive});
    return {status, out.str(), err.str()};
}

const char* const kYard =
    "\nAktueller Ort: Hof\nEin Hof mit M\xc3\xb6wen.\n"
    "Status des Spielers: Name: Ida, Level: 1, Gold: 2000, HP: 100/100\n"
    "Verf\xc3\xbcgbare Personen: J\xc3\xbcrgen, J\xc3\xbcrgen\nAusg\xc3\xa4nge: Norden\n";

TEST(TextGame, IntroNameQuestionAndThePlaceInTheTerminalsCharacterSet) {
    ts::TempDir world;
    write_world(world);
    const ts::TextRun run = play(world, "Ida\n", false);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("Es war einmal.\n\nWie hei\xc3\x9f"
                                   "t du?\nEingabe: Ida\n") +
                           kYard + "Eingabe: \n");
}

struct TypedCase {
    const char* what;
    const char* locale;
    std::string input;
    std::string expected;
};

// A typed name with an umlaut finds the person in either character set;
// bytes that are not valid in the terminal's set find nobody and never crash.
TEST(TextGame, TypedLinesAreConvertedBackBeforeTheyAreMatched) {
    ts::TempDir world;
    write_world(world);
    ts::TempDir locales;
    const bool latin1 = std::system(("localedef -i de_DE -f ISO-8859-1 '" + locales.path() +
                                     "/de_DE.ISO-8859-1' >/dev/null 2>&1")
                                        .c_str()) == 0;
    const TypedCase cases[] = {
        {"UTF-8 umlaut", "C.UTF-8", "Ida\nrede\nJ\xc3\xbcrgen\n",
         "Mit wem m\xc3\xb6"
         "chtest du reden? J\xc3\xbcrgen\n\nJ\xc3\xbcrgen:\nGr\xc3\xbc\xc3\x9f dich!\n"},
        {"Latin-1 byte in UTF-8", "C.UTF-8", "Ida\nrede\nJ\xfcrgen\n",
         "Mit wem m\xc3\xb6"
         "chtest du reden? J\xfcrgen\nDiese Person ist hier nirgends zu sehen\n"},
        {"a character Latin-1 lacks", "C.UTF-8", "Ida\n\xe2\x82\xac\n",
         "Eingabe: \xe2\x82\xac\nWie, bitte? Ich verstehe nicht!\n"},
        {"a cut sequence as a command", "C.UTF-8", "Ida\nn\xc3\n",
         "Eingabe: n\xc3\nWie, bitte? Ich verstehe nicht!\n"},
        {"Latin-1 umlaut", "de_DE.ISO-8859-1", "Ida\nrede\nJ\xfcrgen\n",
         "Mit wem m\xf6"
         "chtest du reden? J\xfcrgen\n\nJ\xfcrgen:\nGr\xfc\xdf dich!\n"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.locale) != "C.UTF-8" && !latin1) {
            ADD_FAILURE() << "localedef could not make a Latin-1 locale";
            continue;
        }
        const ts::TextRun run =
            ts::run_text_game(world.path(), "", c.input,
                              "'" + std::string(c.locale) + "' LOCPATH='" + locales.path() + "'");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
}

TEST(TextGame, ConversationPagesNameTheirSpeakerAndRunTwiceForTwoSlots) {
    ts::TempDir world;
    write_world(world);
    const ts::TextRun run = play(world, "Ida\nrede\nJ\xc3\xbcrgen\nende\nschau\n", false);
    const std::string talk =
        "\nJ\xc3\xbcrgen:\nGr\xc3\xbc\xc3\x9f dich!\n\nIda:\nHallo.\n"
        "\nJ\xc3\xbcrgen:\nWie geht's?\n\nIda:\nGut.\n";
    EXPECT_EQ(run.status, 0);
    const std::string after_question = "chtest du reden? J\xc3\xbcrgen\n";
    const size_t start = run.out.find(after_question);
    ASSERT_NE(start, std::string::npos);
    // "ende" ends the game: "schau" is never read.
    EXPECT_EQ(run.out.substr(start + after_question.size()),
              talk + kYard + talk + kYard + "Eingabe: ende\n");
}

struct EndCase {
    const char* what;
    std::string input;
    bool interactive;
    std::string tail;
};

TEST(TextGame, TheEndOfTheInputEndsTheGameAnywhereWithStatusZero) {
    ts::TempDir world;
    write_world(world);
    const EndCase cases[] = {
        {"no input at all", "", false,
         "Wie hei\xc3\x9f"
         "t du?\nEingabe: \n"},
        {"the name question, at a terminal", "", true,
         "Wie hei\xc3\x9f"
         "t du?\nEingabe: \n"},
        {"the question whom to talk to", "Ida\nrede\n", false,
         "Eingabe: rede\nMit wem m\xc3\xb6"
         "chtest du reden? \n"},
        {"a conversation waiting for Enter", "Ida\nrede\nJ\xc3\xbcrgen\n\n", true,
         "\nIda:\nHallo.\n(Weiter mit der Eingabetaste) \n"},
        {"a last line without its line feed", "Ida\nn", false,
         "Ausg\xc3\xa4nge: S\xc3\xbc"
         "den\nEingabe: \n"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ts::TextRun run = play(world, c.input, c.interactive);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        ASSERT_GE(run.out.size(), c.tail.size());
        EXPECT_EQ(run.out.substr(run.out.size() - c.tail.size()), c.tail) << run.out;
    }
}

TEST(TextGame, HelpListsEveryCommandWordAndTheRefusalsAreTheGamesOwn) {
    ts::TempDir world;
    write_world(world);
    const ts::TextRun run = play(world, "Ida\n?\nsued\nrede\nNone\nNord\nn\nrede\n", false);
    for (const char* expected :
         {"schau: dich umsehen\n", "rede: mit jemandem reden, der hier ist\n",
          "nord, n: nach Norden gehen\n", "ost, o, e: nach Osten gehen\n",
          "sued, s: nach S\xc3\xbc"
          "den gehen\n",
          "west, w: nach Westen gehen\n", "hoch, h: nach oben gehen\n",
          "runter, r: nach unten gehen\n", "hilfe, ?: diese Liste zeigen\n",
          "ende: das Spiel beenden\n",
          "Eingabe: sued\nIn diese Richtung f\xc3\xbchrt kein Weg !!!\n",
          "None\nMit niemanden Reden ist Sinnlos und Selbstgespr\xc3\xa4"
          "che zeugen von \n"
          "psychicher Instabilit\xc3\xa4t\n",
          "Eingabe: Nord\nWie, bitte? Ich verstehe nicht!\n",
          "Eingabe: rede\nMit wem solltest du reden? Hier ist niemand au\xc3\x9f"
          "er dir!\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
}

struct BrokenCase {
    const char* what;
    const char* file;
    bool folder;
    const char* message;
    bool asks_name;
};

TEST(TextGame, AMissingOrUnreadableDataFileIsReportedWithStatusOne) {
    const BrokenCase cases[] = {
        {"no people file", "data/npc.dat", false, "Konnte NPCdatei nicht finden!!!\n", false},
        {"people file a folder", "data/npc.dat", true, "Konnte NPCdatei nicht finden!!!\n", false},
        {"no level file", "data/level.dat", false, "Konnte Leveldatei nicht finden!!!\n", true},
        {"level file a folder", "data/level.dat", true, "Konnte Leveldatei nicht finden!!!\n",
         true},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ts::TempDir world;
        write_world(world);
        std::remove(world.file(c.file).c_str());
        if (c.folder) world.write(std::string(c.file) + "/inside", "");
        const ts::TextRun run = ts::run_text_game(world.path(), "", "Ida\nschau\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        // The people file is opened before the intro, the level file after
        // the name, as the game on the screen does.
        EXPECT_EQ(run.out.find("Eingabe: Ida") != std::string::npos, c.asks_name) << run.out;
        EXPECT_EQ(run.out.find("Aktueller Ort"), std::string::npos);
    }
}

TEST(TextGame, AMissingIntroFileGivesAnEmptyIntro) {
    ts::TempDir world;
    write_world(world);
    std::remove(world.file("data/intro.ini").c_str());
    const ts::TextRun run = play(world, "Ida\n", false);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, 23), "Eingabe: Ida\n\nAktueller");
}

TEST(TextGame, TheWorldFolderIsTheArgumentOrTheCurrentOne) {
    ts::TempDir world;
    write_world(world);
    const ts::TextRun here = ts::run_text_game(world.path(), "", "Ida\n");
    const ts::TextRun there = ts::run_text_game("/", "'" + world.path() + "'", "Ida\n");
    EXPECT_EQ(here.status, 0);
    EXPECT_NE(here.out.find("Aktueller Ort: Hof"), std::string::npos);
    EXPECT_EQ(there.out, here.out);
    const ts::TextRun nowhere = ts::run_text_game("/", "'" + world.file("nicht-da") + "'", "");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("nicht-da"), std::string::npos);
}

struct CharsetCase {
    const char* codeset;
    std::string latin1;
    std::string shown;
};

TEST(Charset, WorldTextIsShownInTheTerminalsSet) {
    const CharsetCase cases[] = {
        {"UTF-8",
         "Gr\xfc\xdf"
         "e \xa7 \xff",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xc2\xa7 \xc3\xbf"},
        {"ISO-8859-1",
         "Gr\xfc\xdf"
         "e \xa7 \xff",
         "Gr\xfc\xdf"
         "e \xa7 \xff"},
        {"UTF-8", "", ""},
    };
    for (const CharsetCase& c : cases) {
        const Charset charset(c.codeset);
        EXPECT_EQ(charset.to_terminal(c.latin1), c.shown);
        EXPECT_EQ(charset.from_terminal(c.shown), c.latin1);
    }
    // A terminal of plain ASCII still gets a line of the same words.
    const std::string ascii = Charset("ANSI_X3.4-1968")
                                  .to_terminal(
                                      "f\xfchrt \xbb"
                                      "da\xab");
    EXPECT_EQ(ascii.substr(0, 1), "f");
    EXPECT_NE(ascii.find("hrt "), std::string::npos);
    EXPECT_NE(ascii.find("da"), std::string::npos);
    for (char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(Charset, TypedBytesInvalidInTheTerminalsSetAreNoText) {
    const Charset utf8("UTF-8");
    for (const std::string bad : {"\xfc", "J\xc3", "\xe2\x82\xac", "\xc3\x28", "\xed\xa0\x80"})
        EXPECT_FALSE(utf8.from_terminal(bad).has_value()) << bad;
    EXPECT_FALSE(Charset("ANSI_X3.4-1968").from_terminal("J\xfcrgen").has_value());
}

}  // namespace
