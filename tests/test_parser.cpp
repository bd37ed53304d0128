// The command interpreter: one typed line, matched whole against the
// command table, carried out on the current location.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "defs.h"
#include "game_clock.h"
#include "locations.h"
#include "parser.h"
#include "support.h"
#include "wesen.h"

namespace {

using Clock = std::chrono::steady_clock;

const ts::Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};
const ts::Rgb kConvBackground{30, 30, 80}, kArrow{200, 200, 0};

// Every place tells where the player is by the name in its third people
// slot. From the square every way is open but the south one.
const char* const kLevel =
    "Start: Platz\n"
    "<Platz>\nDer Platz.*\nBild: None\n"
    "Nord: Turm Ost: Markt Sued: None West: Wald Hoch: Dach Runter: Keller\n"
    "Person: None Person: None Person: AmPlatz\n"
    "<Turm>\nDer Turm.*\nBild: None\n"
    "Nord: None Ost: None Sued: Platz West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: AmTurm\n"
    "<Markt>\nDer Markt.*\nBild: None\n"
    "Nord: None Ost: None Sued: None West: Platz Hoch: None Runter: None\n"
    "Person: None Person: None Person: AmMarkt\n"
    "<Wald>\nDer Wald.*\nBild: None\n"
    "Nord: None Ost: Platz Sued: None West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: ImWald\n"
    "<Dach>\nDas Dach.*\nBild: None\n"
    "Nord: None Ost: None Sued: None West: None Hoch: None Runter: Platz\n"
    "Person: None Person: None Person: AufDemDach\n"
    "<Keller>\nDer Keller.*\nBild: None\n"
    "Nord: None Ost: None Sued: None West: None Hoch: Platz Runter: None\n"
    "Person: None Person: None Person: ImKeller\n"
    "<Leer>\nNiemand da.*\nBild: None\n"
    "Nord: None Ost: None Sued: None West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: None\n"
    "<Stube>\nZwei Anna.*\nBild: None\n"
    "Nord: None Ost: None Sued: None West: None Hoch: None Runter: None\n"
    "Person: Anna Person: Bert Person: Anna\n";

// Each person says one page and hears one.
const char* const kPeople =
    "<Anna>\nBild gfx/wesen/npc/player.bmp\nHallo.*\nTag.*\n<endnpc>*\n"
    "<Bert>\nBild gfx/wesen/npc/player.bmp\nMoin.*\nNa.*\n<endnpc>*\n"
    "<AmPlatz>\nBild gfx/wesen/npc/player.bmp\nHier.*\nJa.*\n<endnpc>*\n";

// Keeps a world on disk and a game's three objects at one of its places.
// The answers' pauses are watched here as they pass, in real time.
class Interpreter : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(false); }

    void SetUp() override {
        ts::game_waits_in_real_time(true);
        ts::write_fixture_assets(dir.path());
        dir.write("data/level.dat", kLevel);
        dir.write("data/npc.dat", kPeople);
        in_world = std::make_unique<ts::InFolder>(dir.path());
        people = std::make_unique<npc>();
        hero = std::make_unique<player>("Tester");
    }
    // The game starts at the level file's start; start_at moves there first.
    location* place(const std::string& start_at = "") {
        leave();
        here = std::make_unique<location>(hero.get(), people.get());
        if (!start_at.empty()) here->Move(start_at);
        return here.get();
    }
    std::string where() { return here->getnpcname(2); }

    void TearDown() override { leave(); }
    // A location leaves its screen bitmap behind as DoubleBuffer, for the
    // title menu to take over; without a menu the test gives it back.
    void leave() {
        here.reset();
        destroy_bitmap(DoubleBuffer);
        DoubleBuffer = nullptr;
    }

    // Types each line (and Enter) into GetInput once the editor that reads
    // it has started; returns how long GetInput took.
    Clock::duration command(const std::vector<std::string>& lines) {
        std::atomic<bool> answered{false};
        std::thread typist([&] { ts::type_lines(lines, answered); });
        const auto start = Clock::now();
        GetInput(here.get());
        const auto took = Clock::now() - start;
        answered = true;
        typist.join();
        return took;
    }

    ts::TempDir dir;
    std::unique_ptr<ts::InFolder> in_world;
    std::unique_ptr<npc> people;
    std::unique_ptr<player> hero;
    std::unique_ptr<location> here;
};

// Watches a row of the screen while a command runs, and keeps a copy of
// the screen from when the colour first showed there.
class RowWatcher {
  public:
    RowWatcher(int y, ts::Rgb colour)
        : worker([this, y, colour] {
              while (!done && !shot) {
                  if (ts::any_pixel(screen, 30, y, 500, y + 7, colour)) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(50));
                      shot = ts::grab_screen();
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~RowWatcher() {
        stop();
        if (shot) destroy_bitmap(shot);
    }
    // The copy, or nullptr when the colour never showed.
    BITMAP* stop() {
        done = true;
        if (worker.joinable()) worker.join();
        return shot;
    }

  private:
    std::atomic<bool> done{false};
    BITMAP* shot = nullptr;
    std::thread worker;
};

bool says(BITMAP* shot, const char* text, int y) {
    return shot && ts::text_drawn(shot, font, text, 30, y, kRed);
}

struct MoveCase {
    const char* line;
    const char* lands;  // the place afterwards
};

// Only where each line leads counts here: the pause after a line that is
// no way passes on the tests' clock.
class Moves : public Interpreter, public ::testing::WithParamInterface<MoveCase> {
  protected:
    void SetUp() override {
        Interpreter::SetUp();
        ts::game_waits_in_real_time(false);
    }
};

TEST_P(Moves, TheWholeLineChoosesTheWay) {
    place();
    command({GetParam().line});
    EXPECT_EQ(where(), GetParam().lands);
}

INSTANTIATE_TEST_SUITE_P(
    CommandTable, Moves,
    ::testing::Values(MoveCase{"nord", "AmTurm"}, MoveCase{"n", "AmTurm"},
                      MoveCase{"ost", "AmMarkt"}, MoveCase{"o", "AmMarkt"},
                      MoveCase{"e", "AmMarkt"}, MoveCase{"west", "ImWald"}, MoveCase{"w", "ImWald"},
                      MoveCase{"hoch", "AufDemDach"}, MoveCase{"h", "AufDemDach"},
                      MoveCase{"runter", "ImKeller"}, MoveCase{"r", "ImKeller"},
                      // Matched whole and case-sensitively, nothing trimmed.
                      MoveCase{"Nord", "AmPlatz"}, MoveCase{" nord", "AmPlatz"},
                      MoveCase{"nord ", "AmPlatz"}, MoveCase{"N", "AmPlatz"},
                      MoveCase{"nor", "AmPlatz"}, MoveCase{"nordost", "AmPlatz"},
                      MoveCase{"rede Anna", "AmPlatz"}));

// A line that is no command: the answer in red in its row for two seconds,
// then the location drawn anew.
TEST_F(Interpreter, ALineThatIsNoCommandIsAnsweredAndTheScreenRedrawn) {
    for (const char* line : {"tanzen", "", "Schau"}) {
        SCOPED_TRACE(line);
        place();
        RowWatcher answer(535, kRed);
        const auto took = command({line});
        EXPECT_TRUE(says(answer.stop(), "Wie, bitte? Ich verstehe nicht!", 535));
        EXPECT_GE(took, std::chrono::milliseconds(2000));
        EXPECT_FALSE(ts::any_pixel(screen, 30, 535, 500, 542, kRed)) << "not drawn anew";
        EXPECT_EQ(where(), "AmPlatz");
    }
}

// A closed way: the refusal stays, nothing is drawn anew, and no pause.
TEST_F(Interpreter, AClosedWayIsRefusedWithoutPause) {
    for (const char* line : {"sued", "s"}) {
        SCOPED_TRACE(line);
        place();
        const auto took = command({line});
        EXPECT_LT(took, std::chrono::milliseconds(2000));
        BITMAP* shot = ts::grab_screen();
        EXPECT_TRUE(says(shot, "In diese Richtung f\xfchrt kein Weg !!!", 535));
        destroy_bitmap(shot);
        EXPECT_EQ(where(), "AmPlatz");
    }
}

// "schau" draws the location anew; "hilfe" and "?" leave the screen alone.
TEST_F(Interpreter, LookRedrawsAndHelpDoesNothing) {
    struct Case {
        const char* line;
        bool redraws;
    };
    for (Case c : {Case{"schau", true}, Case{"hilfe", false}, Case{"?", false}}) {
        SCOPED_TRACE(c.line);
        place();
        rectfill(screen, 300, 100, 309, 109, makecol(255, 0, 0));
        const auto took = command({c.line});
        EXPECT_LT(took, std::chrono::milliseconds(2000));
        EXPECT_EQ(ts::pixel(screen, 305, 105) == kRed, !c.redraws);
        EXPECT_FALSE(ts::any_pixel(screen, 30, 535, 500, 542, kRed)) << "answered as no command";
        EXPECT_EQ(where(), "AmPlatz");
    }
}

// Counts conversations (each begins after the screen went black) and turns
// every page.
class Listener {
  public:
    Listener()
        : worker([this] {
              bool after_black = false;
              while (!done) {
                  const bool black =
                      ts::pixel(screen, 400, 2) == kBlack && ts::pixel(screen, 790, 590) == kBlack;
                  const bool page = ts::pixel(screen, 725, 525) == kArrow &&
                                    ts::pixel(screen, 790, 590) == kConvBackground;
                  if (black) after_black = true;
                  if (page && after_black) {
                      ++conversations;
                      after_black = false;
                  }
                  if (page && !keypressed()) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(100));
                      ts::press(ts::SPACE);
                      while (keypressed() && !done)
                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                      std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    int stop() {
        done = true;
        worker.join();
        return conversations;
    }

  private:
    std::atomic<bool> done{false};
    std::atomic<int> conversations{0};
    std::thread worker;
};

struct TalkCase {
    const char* at;
    const char* name;
    int conversations;
    const char* refusal;  // red in row 535, or nullptr
    const char* above;    // red in row 525 above it, or nullptr
};

class Talks : public Interpreter, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(Talks, ANameInTheSlotsStartsItsConversations) {
    const TalkCase& c = GetParam();
    place(c.at);
    RowWatcher refusal(535, kRed);
    Listener listener;
    command({"rede", c.name});
    EXPECT_EQ(listener.stop(), c.conversations);
    BITMAP* shot = refusal.stop();
    if (c.refusal) {
        EXPECT_TRUE(says(shot, c.refusal, 535));
    } else {
        EXPECT_EQ(shot, nullptr);
    }
    if (c.above) {
        EXPECT_TRUE(says(shot, c.above, 525));
    }
    EXPECT_FALSE(ts::any_pixel(screen, 30, 535, 500, 542, kRed)) << "not drawn anew";
}

INSTANTIATE_TEST_SUITE_P(
    TalkDialogue, Talks,
    ::testing::Values(TalkCase{"Stube", "Bert", 1, nullptr, nullptr},  // slot 1
                      TalkCase{"Stube", "Anna", 2, nullptr, nullptr},  // slots 0 and 2
                      TalkCase{"", "AmPlatz", 1, nullptr, nullptr},    // slot 2 alone
                      TalkCase{"Stube", "anna", 0, "Diese Person ist hier nirgends zu sehen",
                               nullptr},
                      TalkCase{"Stube", "", 0, "Diese Person ist hier nirgends zu sehen", nullptr},
                      TalkCase{"Stube", "None", 0, "psychicher Instabilit\xe4t",
                               "Mit niemanden Reden ist Sinnlos und Selbstgespr\xe4"
                               "che zeugen von "}));

TEST_F(Interpreter, TalkingWhereNobodyIsRefusesAtOnce) {
    place("Leer");
    RowWatcher refusal(535, kRed);
    // Only "rede" is typed: no name is asked for.
    const auto took = command({"rede"});
    EXPECT_TRUE(says(refusal.stop(),
                     "Mit wem solltest du reden? Hier ist niemand au\xdf"
                     "er dir!",
                     535));
    EXPECT_GE(took, std::chrono::milliseconds(2000));
    EXPECT_FALSE(ts::any_pixel(screen, 30, 570, 500, 577, kWhite)) << "asked for a name";
}

}  // namespace
