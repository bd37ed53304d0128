// The world checker on the largest generated world, beside the text game
// started in the same world and walked a few steps: the checker reads every
// record, picture and conversation once, the game reads the files once for
// its index and then only the places it visits.

#include <langinfo.h>

#include <sstream>
#include <stdexcept>

#include "bench.h"
#include "charset.h"
#include "check.h"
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

}  // namespace

void register_check() {
    const std::string name = "check/" + std::to_string(kPlaces);
    // A check takes seconds: three medians' worth are enough.
    timed(name, check_beside_play)->Repetitions(3);
    Figure check{"world check, 100000 locations (bare: the text game's start and 8 moves there)",
                 name};
    check.max_ms = 10000;
    add_figure(check);
}
