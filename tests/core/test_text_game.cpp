// The text game through its standard input and output: the shipped world's
// walkthrough, the terminal's character set, the end of the input anywhere,
// data files that are missing or cannot be read, the line editor's rules,
// the command line, failed writes, transcripts, widths, and a terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

// The walkthrough played one line at a time, each line going on from where
// the game paused for it, as the web page plays it: the same output as all
// lines at once, and a pause after every line but the last, which walks
// into the place that ends the story.
TEST(Walkthrough, PlayedLineByLineThroughPausesIsTheSameGame) {
    const std::string dir = ts::shipped_world() + kWalkthrough;
    ts::InFolder in_world(ts::shipped_world());
    const Charset charset("UTF-8");
    TextGamePause pause;
    std::string played;
    std::vector<std::string> lines;
    std::istringstream walkthrough(ts::read_file(dir + "walkthrough.txt"));
    for (std::string typed; std::getline(walkthrough, typed);) lines.push_back(typed);
    ASSERT_FALSE(lines.empty());
    ASSERT_NE(lines.back(), "ende") << "the walkthrough ends by the story's ending";
    const auto play = [&](const std::string& typed) {
        std::istringstream in(typed);
        std::ostringstream out, err;
        TextGameIo io{in, out, err, charset, false};
        io.pause = &pause;
        EXPECT_EQ(play_text_game(io), kEnded);
        EXPECT_EQ(err.str(), "");
        played += out.str();
    };
    play("");
    for (size_t i = 0; i < lines.size(); ++i) {
        play(lines[i] + "\n");
        const bool ended = i + 1 == lines.size();
        EXPECT_EQ(pause.at == TextGamePause::At::nothing, ended) << "after \"" << lines[i] << "\"";
    }
    // The lines at once end with the story's ending: the same.
    EXPECT_EQ(played, ts::read_file(dir + "transcript.txt"));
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

struct Session {
    int status;
    std::string out;
    std::string err;
    std::string transcript;
};

// The game in this process, in the world's folder, with a transcript.
Session play_session(const ts::TempDir& world, const std::string& input, bool interactive,
                     const char* codeset = "UTF-8", size_t width = 0) {
    const Charset charset(codeset);
    ts::InFolder in_world(world.path());
    std::istringstream in(input);
    std::ostringstream out, err, transcript;
    std::function<size_t()> columns;
    if (width > 0) columns = [width] { return width; };
    const int status = play_text_game({in, out, err, charset, interactive, &transcript, columns});
    return {status, out.str(), err.str(), transcript.str()};
}

ts::TextRun play(const ts::TempDir& world, const std::string& input, bool interactive,
                 const char* codeset = "UTF-8") {
    const Session session = play_session(world, input, interactive, codeset);
    return {session.status, session.out, session.err};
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
         "chtest du reden? J\xef\xbf\xbdrgen\nDiese Person ist hier nirgends zu sehen\n"},
        {"a character Latin-1 lacks", "C.UTF-8", "Ida\n\xe2\x82\xac\n",
         "Eingabe: \xe2\x82\xac\nWie, bitte? Ich verstehe nicht!\n"},
        {"a cut sequence as a command", "C.UTF-8", "Ida\nn\xc3\n",
         "Eingabe: n\xef\xbf\xbd\nWie, bitte? Ich verstehe nicht!\n"},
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
        {"the name question, at a terminal", "\n", true,
         "Wie hei\xc3\x9f"
         "t du?\nEingabe: \n"},
        {"the question whom to talk to", "Ida\nrede\n", false,
         "Eingabe: rede\nMit wem m\xc3\xb6"
         "chtest du reden? \n"},
        {"a conversation waiting for Enter", "\nIda\nrede\nJ\xc3\xbcrgen\n\n", true,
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
        // After the game's own message: the folder it looked in, whether
        // given as the argument or the current one, and the checker.
        const std::string folder = std::filesystem::canonical(world.path()).string();
        const std::string hint = std::string("Gesucht: ") + c.file + " im Ordner \"" + folder +
                                 "\". Was der Welt fehlt, sagt: abenteuer-check \"" + folder +
                                 "\"\n";
        const ts::TextRun there = ts::run_text_game("/", "'" + world.path() + "'", "Ida\n");
        EXPECT_EQ(there.err, c.message + hint);
        const ts::TextRun run = ts::run_text_game(world.path(), "", "Ida\nschau\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message + hint);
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

// In the C locale the game speaks plain ASCII: umlauts spelt out, and the
// spelling it shows finds the person.
TEST(TextGame, AnAsciiTerminalSpellsUmlautsOutAndFindsPeopleByThatSpelling) {
    ts::TempDir world;
    write_world(world);
    for (const char* locale : {"C", "POSIX"}) {
        SCOPED_TRACE(locale);
        const ts::TextRun run = ts::run_text_game(world.path(), "", "Ida\nrede\nJuergen\n", locale);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Ein Hof mit Moewen.\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Verfuegbare Personen: Juergen, Juergen\nAusgaenge: Norden\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("\nJuergen:\nGruess dich!\n\nIda:\nHallo.\n"), std::string::npos);
        for (size_t i = 0; i < run.out.size(); ++i) {
            const char c = run.out[i];
            ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << +c;
            // A question mark ends a question, never stands in a word.
            if (c == '?') {
                ASSERT_FALSE(i + 1 < run.out.size() && std::isalpha(run.out[i + 1])) << i;
            }
        }
    }
}

// World text and typed lines alike: no control character, no escape
// sequence reaches the output or the transcript, in any character set.
TEST(TextGame, NoControlCharacterReachesTheOutput) {
    ts::TempDir world;
    world.write("data/level.dat",
                "Start Hof\n<Hof>\nEin \x1b[2JHof\x9b"
                "31m \x07\x85\x81\x7f.\n*\nBild None\n"
                "Nord None\nOst None\nSued None\nWest None\nHoch None\nRunter None\n"
                "Person Ann\x1b]0;x\x07\nPerson None\nPerson None\n");
    world.write("data/npc.dat",
                "<Ann\x1b]0;x\x07>\nBild None\n\x1b[5mHallo\x9b*\nJa\x1b*\n<endnpc>*\n");
    world.write("data/intro.ini", "in1 = Es \x1b[1mwar\x90 einmal.\n");
    const std::string input =
        "Ida\x1b[31m\r\nrede\nAnn\x1b]0;x\x07\nschau\x1b[A\n\x9b\xc2\x9b\nschau" +
        std::string(1, '\0') + "\x1b[2J\n";
    for (const char* codeset : {"UTF-8", "ISO-8859-1", "ANSI_X3.4-1968"}) {
        for (bool interactive : {false, true}) {
            SCOPED_TRACE(std::string(codeset) + (interactive ? ", at a terminal" : ""));
            const Session session = play_session(world, input, interactive, codeset);
            EXPECT_EQ(session.status, 0);
            EXPECT_NE(session.transcript.find("Ann^]0;x^"), std::string::npos)
                << session.transcript;
            for (const std::string* text : {&session.out, &session.transcript}) {
                for (size_t i = 0; i < text->size(); ++i) {
                    const auto c = static_cast<unsigned char>((*text)[i]);
                    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << i << ": " << +c;
                    if (std::string(codeset) == "ISO-8859-1") {
                        ASSERT_FALSE(c >= 0x80 && c < 0xa0) << i;
                    }
                    if (std::string(codeset) == "UTF-8" && c == 0xc2 && i + 1 < text->size()) {
                        ASSERT_FALSE(static_cast<unsigned char>((*text)[i + 1]) < 0xa0) << i;
                    }
                }
            }
        }
    }
}

struct EditorCase {
    const char* what;
    std::string input;
    std::string expected;
};

// A typed line has the effect it has in the graphical game's line editor:
// its first 31 characters up to a NUL; the rest of the line is not read as
// another line.
TEST(TextGame, TypedLinesFollowTheLineEditorsRules) {
    ts::TempDir world;
    write_world(world);
    const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const EditorCase cases[] = {
        {"a name of 40 characters", name40 + "\n", "Name: ABCDEFGHIJKLMNOPQRSTUVWXYZabcde, Level"},
        {"a NUL ends a command", std::string("Ida\nschau\0xyz\n", 14),
         "Eingabe: schau\n\nAktueller Ort: Hof\n"},
        {"a NUL ends the name", std::string("Ida\0Maria\n", 10), "Name: Ida, Level"},
        {"the rest of a long line is dropped", "Ida\nschau" + std::string(30, 'x') + "\nschau\n",
         "Eingabe: schau" + std::string(26, 'x') +
             "\nWie, bitte? Ich verstehe nicht!\nEingabe: schau\n\nAktueller Ort: Hof\n"},
        {"a line that ends in CR LF", "Ida\r\nschau\r\n", "Eingabe: schau\n\nAktueller Ort"},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ts::TextRun run = play(world, c.input, false);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
}

// At a terminal the intro waits for Enter page by page, one line names the
// commands "hilfe" and "ende" before the first command, and the transcript
// holds what a replay of the same commands from a file prints.
TEST(TextGame, AtATerminalTheIntroIsPagedAHintIsGivenAndTheTranscriptIsTheReplays) {
    ts::TempDir world;
    write_world(world);
    const Session person =
        play_session(world, "\nIda\nschau\nrede\nJ\xc3\xbcrgen\n\n\n\n\n\n\n\n\nende\n", true);
    EXPECT_EQ(person.status, 0);
    const std::string paged =
        "Es war einmal.\n(Weiter mit der Eingabetaste) \nWie hei\xc3\x9f"
        "t du?\nEingabe: ";
    EXPECT_EQ(person.out.substr(0, paged.size()), paged);
    const std::string hint = "Tipp: hilfe zeigt die Befehle, ende beendet das Spiel.\n";
    const size_t place = person.out.find("Aktueller Ort"), first = person.out.find(hint);
    EXPECT_LT(place, first);
    EXPECT_EQ(first + hint.size(), person.out.find("Eingabe: ", place));
    EXPECT_EQ(person.out.find(hint, first + 1), std::string::npos);
    // Nobody echoes a terminal's input but the terminal.
    EXPECT_EQ(person.out.find("Eingabe: schau"), std::string::npos);
    const Session replay = play_session(world, "Ida\nschau\nrede\nJ\xc3\xbcrgen\nende\n", false);
    EXPECT_EQ(person.transcript, replay.out);
    EXPECT_EQ(replay.transcript, replay.out);
}

// The player's pages never look like the person's, whatever the name (the
// cases' locale is the terminal's character set here).
TEST(TextGame, ThePlayersPagesAreToldApartFromThePersonsWhateverTheName) {
    ts::TempDir world;
    write_world(world);
    const std::string talk = "\nrede\nJ\xc3\xbcrgen\n";
    const TypedCase cases[] = {
        {"a name of its own", "UTF-8", "Ida" + talk, "\nIda:\nHallo.\n"},
        {"an empty name", "UTF-8", talk, "\nDu:\nHallo.\n"},
        {"the person's name", "UTF-8", "J\xc3\xbcrgen" + talk, "\nJ\xc3\xbcrgen (du):\nHallo.\n"},
        {"the person's name as an ASCII terminal shows it", "ANSI_X3.4-1968",
         "Juergen\nrede\nJuergen\n", "\nJuergen (du):\nHallo.\n"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ts::TextRun run = play(world, c.input, false, c.locale);
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
}

// Typed lines keep 31 characters: a person whose name is longer cannot be
// talked to, neither by the name's first characters nor by its spelling.
TEST(TextGame, APersonWhoseNameIsLongerThanATypedLineIsFoundByNothing) {
    ts::TempDir world;
    write_world(world);
    const std::string name = "J\xfcrgen" + std::string(30, 'x');
    ts::write_file(world.file("data/level.dat"),
                   "Start Hof\n<Hof>\nHof.\n*\nBild None\nNord None\nOst None\nSued None\n"
                   "West None\nHoch None\nRunter None\nPerson " +
                       name + "\nPerson None\nPerson None\n");
    const std::string not_here = "Diese Person ist hier nirgends zu sehen\n";
    for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968"}) {
        SCOPED_TRACE(codeset);
        const Charset charset(codeset);
        const std::string shown = charset.to_terminal(name);
        const ts::TextRun run = play(
            world, "Ida\nrede\n" + shown.substr(0, 32) + "\nrede\n" + shown + "\n", false, codeset);
        EXPECT_NE(run.out.find(not_here + "Eingabe: rede"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.substr(run.out.size() - not_here.size() - 10), not_here + "Eingabe: \n");
    }
}

// A level file without the start's record leaves the people slots empty,
// not "None": the screen shows the heading, and so does the text game.
TEST(TextGame, ThePeopleHeadingStandsForEverySlotThatIsNotNone) {
    ts::TempDir world;
    write_world(world);
    world.write("data/level.dat", "Start Nirgends\n");
    const ts::TextRun run = play(world, "Ida\nrede\n\n", false);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\nVerf\xc3\xbcgbare Personen:\nAusg\xc3\xa4nge:"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Eingabe: rede\nMit wem m\xc3\xb6"
                           "chtest du reden? \n"),
              std::string::npos);
}

// Number of characters of a UTF-8 line.
size_t columns_of(const std::string& line) {
    size_t n = 0;
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// With a width every line fits, the words and their order stay the same;
// the shipped world's walkthrough puts every text to the test.
TEST(TextGame, AWidthWrapsEveryTextAtWordsAndChangesNothingElse) {
    const std::string input = ts::read_file(ts::shipped_world() + kWalkthrough + "walkthrough.txt");
    const ts::TextRun wide = ts::run_text_game(ts::shipped_world(), "", input);
    for (size_t width : {40, 20, 7}) {
        SCOPED_TRACE(width);
        const ts::TextRun narrow =
            ts::run_text_game(ts::shipped_world(), "--width " + std::to_string(width), input);
        EXPECT_EQ(narrow.status, 0);
        std::istringstream lines(narrow.out);
        for (std::string line; std::getline(lines, line);) {
            ASSERT_LE(columns_of(line), width) << line;
        }
        // A word longer than the line is cut; all the walkthrough's fit 20.
        if (width >= 20) {
            EXPECT_EQ(words_of(narrow.out), words_of(wide.out));
        }
    }
}

// What a replay from a file prints, flushed command by command: the
// transcript of a piped game is its output, with a width too.
TEST(TextGame, TheTranscriptIsWhatTheReplayPrints) {
    ts::TempDir world, files;
    write_world(world);
    const std::string input = "Ida\nrede\nJ\xc3\xbcrgen\nn\nende\n";
    for (const std::string options : {"", "--width 12 "}) {
        SCOPED_TRACE(options);
        const ts::TextRun run = ts::run_text_game(
            world.path(), options + "--transcript '" + files.file("t") + "'", input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(ts::read_file(files.file("t")), run.out);
        EXPECT_EQ(run.out.substr(run.out.size() - 5), "ende\n");
    }
}

struct FailedOutputCase {
    const char* what;
    ts::Stdout to;
    std::string args;
    std::string message;
};

// Nothing is lost silently: a write that fails ends the game with the
// reason and status 3.
TEST(TextGame, AFailedWriteIsReportedWithItsCauseAndStatusThree) {
    ts::TempDir world;
    write_world(world);
    const FailedOutputCase cases[] = {
        {"a full disk", ts::Stdout::full_disk, "",
         "Konnte die Ausgabe nicht schreiben: No space left on device\n"},
        {"a closed output", ts::Stdout::closed, "",
         "Konnte die Ausgabe nicht schreiben: Bad file descriptor\n"},
        {"a reader gone", ts::Stdout::reader_gone, "",
         "Konnte die Ausgabe nicht schreiben: Broken pipe\n"},
        {"a transcript on a full disk", ts::Stdout::file, "--transcript /dev/full",
         "Konnte das Protokoll nicht schreiben: No space left on device\n"},
        {"a transcript that cannot be made", ts::Stdout::file, "--transcript /nicht/da",
         "Konnte das Protokoll nicht anlegen: /nicht/da: No such file or directory\n"},
        {"a closed output and a transcript", ts::Stdout::closed, "--transcript t",
         "Konnte die Ausgabe nicht schreiben: Bad file descriptor\n"},
    };
    for (const FailedOutputCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ts::TextRun run =
            ts::run_text_game(world.path(), c.args, "Ida\nschau\nende\n", "C.UTF-8", c.to);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, c.message);
    }
}

struct ArgumentsCase {
    std::string args;
    int status;
    std::string out_begins;
    std::string err_has;
};

TEST(TextGame, TheCommandLineIsReadAsGnuProgramsReadIt) {
    ts::TempDir world;
    write_world(world);
    world.write("datei", "");
    const ArgumentsCase cases[] = {
        {"--help", 0, "Aufruf: abenteuer-text [--width N|auto] [--transcript DATEI] [ORDNER]\n",
         ""},
        {"--version", 0, "abenteuer-text (Abenteuer) ", ""},
        {"--bogus", 2, "", "Unbekannte Option: --bogus\nAufruf: abenteuer-text"},
        {"'--b\x1b[31m\xc3\xa4'", 2, "", "Unbekannte Option: --b^[31m\xc3\xa4\nAufruf:"},
        {"--width", 2, "", "Diese Option braucht einen Wert: --width\nAufruf:"},
        {"--width 0", 2, "", "Die Breite ist eine Zahl"},
        {"--width 12x", 2, "", "Die Breite ist eine Zahl"},
        {"--transcript=", 2, "", "Die Option --transcript braucht einen Dateinamen"},
        {". .", 2, "", "Nur ein ORDNER, nicht auch: .\nAufruf:"},
        {"nicht-da", 1, "",
         "Konnte den Ordner nicht \xc3\xb6"
         "ffnen: nicht-da: No such file or directory\n"},
        {"datei", 1, "", "datei: Not a directory\n"},
        {"-- .", 0, "Es war einmal.", ""},
        {"--width=9 .", 0, "Es war\neinmal.", ""},
    };
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.args);
        const ts::TextRun run = ts::run_text_game(world.path(), c.args, "Ida\n");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.substr(0, c.out_begins.size()), c.out_begins);
        EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
        if (c.status == 2) {
            EXPECT_EQ(run.out, "");
        }
    }
}

// The game at a terminal of 30 columns: the program on a pseudo-terminal,
// read until what is awaited has been written.
class Terminal {
  public:
    Terminal(const std::string& folder, const std::string& transcript) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 30;
        pid = forkpty(&fd, nullptr, nullptr, &size);
        if (pid == 0) {
            setenv("TERM", "xterm", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("DISPLAY");
            execl(ABENTEUER_TEXT_BIN, "abenteuer-text", "--width", "auto", "--transcript",
                  transcript.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal() {
        if (fd >= 0) close(fd);
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Waits until the text has been written `times` times in all; false
    // when the program ends or is silent for 30 seconds first.
    bool wait_for(const std::string& text, size_t times = 1) {
        while (occurrences(text) < times) {
            pollfd ready{fd, POLLIN, 0};
            char buffer[4096];
            if (poll(&ready, 1, 30000) <= 0) return false;
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) return false;
            seen.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }
    void type(const std::string& keys) {
        ASSERT_EQ(write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    int status() {
        int raw = 0;
        waitpid(pid, &raw, 0);
        pid = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
    }
    const std::string& output() const { return seen; }

  private:
    size_t occurrences(const std::string& text) const {
        size_t n = 0;
        for (size_t at = seen.find(text); at != std::string::npos; at = seen.find(text, at + 1))
            ++n;
        return n;
    }

    pid_t pid = -1;
    int fd = -1;
    std::string seen;
};

// At a terminal the line editor brings back the last command with Up and
// moves within the line with Left; the transcript, wrapped to the
// terminal's width, is what a replay of the commands prints.
TEST(TextGame, AtATerminalLinesAreEditedAndRecalledAndTheTranscriptKept) {
    ts::TempDir world, files;
    write_world(world);
    Terminal terminal(world.path(), files.file("t"));
    ASSERT_TRUE(terminal.wait_for("(Weiter mit der")) << terminal.output();
    terminal.type("\r");
    ASSERT_TRUE(terminal.wait_for("Eingabe: ")) << terminal.output();
    terminal.type("Ida\r");
    ASSERT_TRUE(terminal.wait_for("Tipp: hilfe zeigt die")) << terminal.output();
    terminal.type("schau\r");
    ASSERT_TRUE(terminal.wait_for("Aktueller Ort: Hof", 2)) << terminal.output();
    terminal.type("\x1b[A\r");
    ASSERT_TRUE(terminal.wait_for("Aktueller Ort: Hof", 3)) << terminal.output();
    terminal.type("shau\x1b[D\x1b[D\x1b[Dc\r");
    ASSERT_TRUE(terminal.wait_for("Aktueller Ort: Hof", 4)) << terminal.output();
    terminal.type("ende\r");
    EXPECT_EQ(terminal.status(), 0);
    const ts::TextRun replay =
        ts::run_text_game(world.path(), "--width 30", "Ida\nschau\nschau\nschau\nende\n");
    EXPECT_EQ(ts::read_file(files.file("t")), replay.out);
}

}  // namespace
