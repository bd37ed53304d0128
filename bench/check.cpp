// The world checker on the largest generated world, beside the text game
// started in the same world and walked a few steps: the checker reads every
// record, picture and conversation once, the game reads the files once for
// its index and then only the places it visits.

#include <langinfo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench.h"
#include "charset.h"
#include "check.h"
#include "story_worlds.h"
#include "summary.h"
#include "textgame.h"
#include "worlds.h"

namespace {

const int kPlaces = 100000;
const int kPeople = 100;
// The player's name, then a walk round the first places and the end.
const char* const kWalk = "Messer\nn\no\ns\nw\nn\no\ns\nw\nschau\nende\n";

void play_walk() {
    static const Charset latin1("ISO-8859-1");
    std::istringstream in(kWalk);
    std::ostringstream out, err;
    if (play_text_game({in, out, err, latin1, false}) != 0)
        throw std::runtime_error("the text game stopped: " + err.str());
}

void check_beside_play(benchmark::State& state) {
    const GeneratedWorld& world = generated_world(kPlaces, kPeople);
    InFolder here(world.dir);
    std::size_t findings = 0;
    paired(
        state, [&] { findings = check_world(world.dir).size(); }, play_walk);
    state.counters["findings"] = static_cast<double>(findings);
}

const int kMarks = 16;

// The chain of places with its marks and its ending, and the same chain
// without them, each in a folder of its own that borrows the shipped
// pictures and fonts; made once.
std::string story_folder(bool story) {
    static std::string folders[2];
    std::string& dir = folders[story];
    if (!dir.empty()) return dir;
    char name[] = "/tmp/abenteuer-bench-story-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("no temporary folder");
    dir = name;
    namespace fs = std::filesystem;
    fs::create_directory(dir + "/data");
    fs::create_directory_symlink(shipped_world() + "/gfx", dir + "/gfx");
    fs::create_directory_symlink(shipped_world() + "/font", dir + "/font");
    const StoryWorld world = story_chain(kPlaces, kMarks, story);
    std::ofstream(dir + "/data/level.dat", std::ios::binary) << world.level;
    std::ofstream(dir + "/data/npc.dat", std::ios::binary) << world.people;
    return dir;
}

// The whole check of the world with a story, every state of place and marks
// explored, beside the check of the same places without the story lines.
void story_check_beside_plain(benchmark::State& state) {
    const std::string story = story_folder(true), plain = story_folder(false);
    paired(
        state, [&] { check_world(story); }, [&] { check_world(plain); });
    state.counters["states"] = static_cast<double>(story_chain(kPlaces, kMarks).states);
}

}  // namespace

void register_check() {
    const std::string name = "check/" + std::to_string(kPlaces);
    // A check takes seconds: three medians' worth are enough.
    timed(name, check_beside_play)->Repetitions(3);
    Figure check{"world check, 100000 locations (bare: the text game's start and 8 moves there)",
                 name};
    check.max_ms = 10000;
    add_figure(check);

    const std::string story =
        "check/" + std::to_string(kPlaces) + "-" + std::to_string(kMarks) + "marks";
    timed(story, story_check_beside_plain)->Repetitions(3);
    Figure proof{
        "world check with the story's proof, 100000 locations and 16 marks (bare: the "
        "same places without marks)",
        story};
    proof.max_ms = 10000;
    add_figure(proof);
}
