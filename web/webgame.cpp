// The game in a web page: the text game over the core, compiled to
// WebAssembly. A page never blocks for input, so the game plays the lines
// the player has sent and pauses where it asks for the next one; each line
// sent goes on from there. The page shows the lines in UTF-8 and the
// pictures beside them, from the world's folder on the site.

#include <emscripten/emscripten.h>

#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "charset.h"
#include "datafile.h"
#include "place.h"
#include "savedgame.h"
#include "textgame.h"

namespace {

struct Picture {
    std::size_t offset;  // where in the output its lines start
    std::string path;
    bool portrait;
};

// The pictures of the lines written to out.
class PageView : public TextGameView {
  public:
    explicit PageView(std::ostringstream& out) : out(out) {}
    void place_shown(const std::string& picture) override { add(picture, false); }
    void page_shown(const std::string& portrait) override { add(portrait, true); }
    std::vector<Picture> pictures;

  private:
    void add(const std::string& path, bool portrait) {
        pictures.push_back({static_cast<std::size_t>(out.tellp()), path, portrait});
    }
    std::ostringstream& out;
};

// What the last line played wrote, and where the game waits.
struct Played {
    int status = 0;
    std::string output;
    std::string errors;
    std::vector<Picture> pictures;
    TextGamePause pause;
};

Played game;

// The pictures of the places the ways out of the player's place lead to,
// one a line: the page fetches them while the player reads. Before the
// name, the picture of the place the game starts at. The story's marks
// open and close ways and change places, as they do for the player.
std::string neighbour_pictures() {
    std::string pictures;
    DataFile level;
    if (!open_datafile(level, "./data/level.dat")) return pictures;
    Place here(level);
    if (game.pause.at == TextGamePause::At::name) {
        if (here.start()) pictures = here.record().picture + "\n";
        return pictures;
    }
    here.restore_marks(game.pause.marks);
    if (here.move_to(game.pause.place) != MoveResult::arrived) return pictures;
    for (int way = 0; way < kDirections; ++way) {
        Place there(level);
        there.restore_marks(here.marks());
        if (there.move_to(here.exit(Direction(way))) == MoveResult::arrived)
            pictures += there.record().picture + "\n";
    }
    return pictures;
}

// The last saved game written, and why the last one read was refused.
std::string saved, problem;

// Plays the typed lines from the pause, noting the next one there.
int play_lines(const char* typed, TextGamePause& pause, std::ostream& out, std::ostream& err,
               TextGameView* view) {
    static const Charset charset("UTF-8");
    std::istringstream in(typed);
    TextGameIo io{in, out, err, charset, false};
    io.view = view;
    io.pause = &pause;
    return play_text_game(io);
}

}  // namespace

extern "C" {

// Plays the typed lines (UTF-8, each ended by a line feed) in the world in
// the current folder: the first call from the start, each further one from
// where the game paused. -1 when the game waits for another line; else its
// exit status. The output, the errors and the pictures are those of this
// call alone: the page keeps what it has shown, the game only its pause.
EMSCRIPTEN_KEEPALIVE int abenteuer_play(const char* typed) {
    std::ostringstream out, err;
    PageView view(out);
    const int status = play_lines(typed, game.pause, out, err, &view);
    const bool waiting = status == kEnded && game.pause.at != TextGamePause::At::nothing;
    game.status = waiting ? -1 : status;
    game.output = out.str();
    game.errors = err.str();
    game.pictures = std::move(view.pictures);
    return game.status;
}

// Plays a name and a look around from the name's prompt, aside from the
// game and its output: a browser compiles the game's code on its first run,
// and the player's first command then need not wait for that. Called while
// the intro is read.
EMSCRIPTEN_KEEPALIVE void abenteuer_rehearse() {
    if (game.pause.at != TextGamePause::At::name) return;
    TextGamePause aside = game.pause;
    std::ostringstream out, err;
    play_lines("Probe\nschau\n", aside, out, err, nullptr);
}

// The game where it waits, as a line the page stores.
EMSCRIPTEN_KEEPALIVE const char* abenteuer_saved() {
    saved = saved_game(game.pause);
    return saved.c_str();
}

// Goes on from a saved game at the next line played: 1 when it was read, 0
// when it was refused (why: abenteuer_problem(), in the world's bytes).
EMSCRIPTEN_KEEPALIVE int abenteuer_resume(const char* line) {
    problem.clear();
    return resume_game(line, game.pause, problem) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* abenteuer_problem() { return problem.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* abenteuer_neighbours() {
    static std::string pictures;
    pictures = neighbour_pictures();
    return pictures.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* abenteuer_output() { return game.output.c_str(); }
EMSCRIPTEN_KEEPALIVE int abenteuer_output_length() { return static_cast<int>(game.output.size()); }
EMSCRIPTEN_KEEPALIVE const char* abenteuer_errors() { return game.errors.c_str(); }
EMSCRIPTEN_KEEPALIVE int abenteuer_pictures() { return static_cast<int>(game.pictures.size()); }
EMSCRIPTEN_KEEPALIVE int abenteuer_picture_offset(int i) {
    return static_cast<int>(game.pictures[i].offset);
}
EMSCRIPTEN_KEEPALIVE const char* abenteuer_picture_path(int i) {
    return game.pictures[i].path.c_str();
}
EMSCRIPTEN_KEEPALIVE int abenteuer_picture_is_portrait(int i) { return game.pictures[i].portrait; }
// What the game waits for: 0 nothing, 1 the name, 2 a command, 3 whom to
// talk to.
EMSCRIPTEN_KEEPALIVE int abenteuer_waits_for() { return static_cast<int>(game.pause.at); }
}
