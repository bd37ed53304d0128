// One frame of the title menu, with nobody clicking.

#include "bare.h"
#include "bench.h"
#include "defs.h"
#include "menu.h"
#include "summary.h"
#include "worlds.h"

namespace {

// Both menus load in the shipped world's folder, so their relative gfx paths resolve there.
void menu_frame(benchmark::State& state) {
    InFolder here(shipped_world());
    BareMenu bare = bare_load_menu();
    {
        TitleMenu ours;
        paired(
            state,
            [&] {
                // A false frame is taken to mean the end button was clicked, and the figure ends
                // with an error.
                if (!ours.frame()) state.SkipWithError("the end button was clicked");
            },
            [&] { bare_menu_frame(bare); });
    }
    bare_release_menu(bare);
}

}  // namespace

// Registers the paired timing and its summary figure, limiting both ratio and milliseconds.
void register_menu() {
    timed("menu_frame", menu_frame);
    Figure frame{"title menu frame", "menu_frame"};
    frame.max_ratio = 1.2;
    frame.max_ms = 4;
    add_figure(frame);
}
