// The fade frame and the location screen's redraw, with its load and its
// composition apart.

#include <fstream>
#include <vector>

#include "bare.h"
#include "bench.h"
#include "defs.h"
#include "effects.h"
#include "summary.h"
#include "worlds.h"

namespace {

// A fade frame draws the whole screen whatever the picture shows; the
// title picture is the one the splash sequence fades.
void fade_frame(benchmark::State& state) {
    BITMAP* picture = load_bitmap((shipped_world() + "/gfx/splash/title.bmp").c_str(), nullptr);
    BITMAP* frame = create_bitmap(SCREEN_W, SCREEN_H);
    const std::vector<int> alphas = fade_in_alphas(7);
    std::size_t ours_next = 0, bare_next = 0;
    paired(
        state,
        [&] {
            compose_fade_frame(frame, picture, alphas[ours_next++ % alphas.size()]);
            blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        },
        [&] { bare_fade_frame(frame, picture, alphas[bare_next++ % alphas.size()]); });
    destroy_bitmap(frame);
    destroy_bitmap(picture);
}

// The start location of the shipped world, read by the bare lookup, and
// its picture.
struct BareStart {
    BareRecord record;
    BITMAP* picture = nullptr;
    BareStart() {
        std::ifstream level("data/level.dat", std::ios::binary);
        std::string label, start;
        level >> label >> start;
        bare_lookup(level, start, record);
        if (record.picture != "None") picture = load_bitmap(record.picture.c_str(), nullptr);
    }
    ~BareStart() {
        if (picture) destroy_bitmap(picture);
    }
};

void redraw(benchmark::State& state) {
    Game& game = game_in(shipped_world());
    InFolder here(shipped_world());
    BareStart start;
    paired(
        state, [&] { game.place.showlocation(false); },
        [&] { bare_redraw(start.record, start.picture, kPlayerName); });
}

// What a redraw loads and releases again, without drawing.
void redraw_load(benchmark::State& state) {
    game_in(shipped_world());
    InFolder here(shipped_world());
    paired(
        state,
        [] {
            use_intextfont("./font/chiller.pcx");
            bg = require_bitmap("./gfx/ingame/guibg.bmp");
            destroy_bitmap(bg);
            bg = nullptr;
        },
        [] {
            BareScreen loaded = bare_load_screen();
            bare_release_screen(loaded);
        });
}

// The 21 elements composed over the loaded background and the copy to the
// screen.
void redraw_compose(benchmark::State& state) {
    Game& game = game_in(shipped_world());
    InFolder here(shipped_world());
    BareStart start;
    game.place.showlocation(false);
    BareScreen loaded = bare_load_screen();
    bg = loaded.bg;
    paired(
        state,
        [&] {
            game.place.drawlocation();
            blit(DoubleBuffer, screen, 0, 0, 0, 0, bg->w, bg->h);
        },
        [&] { bare_compose_screen(loaded, start.record, start.picture, kPlayerName); });
    bg = nullptr;
    bare_release_screen(loaded);
}

}  // namespace

void register_screens() {
    timed("fade_frame", fade_frame);
    timed("redraw", redraw);
    timed("redraw_load", redraw_load);
    timed("redraw_compose", redraw_compose);

    Figure fade{"fade frame (no retrace wait)", "fade_frame"};
    fade.max_ratio = 1.2;
    fade.max_ms = 4;
    add_figure(fade);
    Figure whole{"location screen redraw (\"schau\")", "redraw"};
    whole.max_ratio = 1.2;
    whole.max_ms = 2;
    add_figure(whole);
    add_figure({"- its load (font, buffer, background)", "redraw_load"});
    add_figure({"- its composition and copy", "redraw_compose"});
}
