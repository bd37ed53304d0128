// The game in a web page: the text game over the core, compiled to
// WebAssembly. A page never blocks for input while the game reads its input
// as a stream, so each time the player sends a line the page plays the game
// anew from the start with every line typed so far. The game is
// deterministic: the same lines give the same output, and what is new is
// what follows the output of the lines before. The page shows the lines in
// UTF-8 and the pictures beside them, from the world's folder on the site.

#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "charset.h"
#include "textgame.h"

namespace {

struct Picture {
    std::size_t offset;  // where in the output its lines start
    std::string path;
    bool portrait;
};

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

// The typed lines, noting whether the game asked for more than there was.
class TypedLines : public std::stringbuf {
  public:
    explicit TypedLines(const std::string& lines) : std::stringbuf(lines, std::ios::in) {}
    bool ran_out = false;

  protected:
    int_type underflow() override {
        const int_type next = std::stringbuf::underflow();
        if (traits_type::eq_int_type(next, traits_type::eof())) ran_out = true;
        return next;
    }
};

struct Played {
    int status = 0;
    std::string output;
    std::string errors;
    std::vector<Picture> pictures;
};

Played last;

}  // namespace

extern "C" {

// Plays the game with the typed lines (UTF-8, each ended by a line feed)
// in the world in the current folder. -1 when the game waits for another
// line; else its exit status.
EMSCRIPTEN_KEEPALIVE int abenteuer_play(const char* typed) {
    static const Charset charset("UTF-8");
    TypedLines lines(typed);
    std::istream in(&lines);
    std::ostringstream out, err;
    PageView view(out);
    TextGameIo io{in, out, err, charset, false};
    io.view = &view;
    const int status = play_text_game(io);
    // Only the end of the input ends a game that still wanted a line; the
    // line break the game writes there is not part of what the page shows,
    // where the prompt stays open for the next line.
    const bool waiting = lines.ran_out && status == kEnded;
    std::string output = out.str();
    if (waiting && !output.empty() && output.back() == '\n') output.pop_back();
    last = {waiting ? -1 : status, output, err.str(), view.pictures};
    return last.status;
}

EMSCRIPTEN_KEEPALIVE const char* abenteuer_output() { return last.output.c_str(); }
EMSCRIPTEN_KEEPALIVE int abenteuer_output_length() { return static_cast<int>(last.output.size()); }
EMSCRIPTEN_KEEPALIVE const char* abenteuer_errors() { return last.errors.c_str(); }
EMSCRIPTEN_KEEPALIVE int abenteuer_pictures() { return static_cast<int>(last.pictures.size()); }
EMSCRIPTEN_KEEPALIVE int abenteuer_picture_offset(int i) {
    return static_cast<int>(last.pictures[i].offset);
}
EMSCRIPTEN_KEEPALIVE const char* abenteuer_picture_path(int i) {
    return last.pictures[i].path.c_str();
}
EMSCRIPTEN_KEEPALIVE int abenteuer_picture_is_portrait(int i) { return last.pictures[i].portrait; }
}
