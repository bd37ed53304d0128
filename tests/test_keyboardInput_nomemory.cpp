// The line editor with no memory left for its text. A program of its own:
// the editor runs in a child process that sets the library up itself, since
// a full-screen display holds the keyboard for the process that opened it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "keyboardInput.h"
#include "support.h"

// The program's own memory comes through here, so that a test can let a
// request fail as it would with none left; only in the thread that asks.
thread_local bool refuse_memory = false;

__attribute__((noinline)) void* operator new(std::size_t size) {
    if (refuse_memory) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const char* const kMessage = "F E H L E R ! ! ! &0x007";

// Runs at the exit, before the library closes the display: the message
// must stand at (10, 10) in the caller's font and colour on colour 1.
void report_message_on_screen() {
    const int w = text_length(font, kMessage), h = text_height(font);
    BITMAP* expected = create_bitmap(w, h);
    textout_ex(expected, font, kMessage, 0, 0, makecol(255, 255, 0), 1);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (getpixel(screen, 10 + x, 10 + y) != getpixel(expected, x, y)) ++wrong;
    destroy_bitmap(expected);
    std::fprintf(stderr, "wrong message pixels: %d\n", wrong);
}

// Plain mode keeps up to 15 characters without asking for memory; the
// 16th needs some, which is refused.
void type_with_no_memory_left() {
    ts::start_allegro(false);
    std::atexit(report_message_on_screen);
    clear_to_color(screen, makecol(40, 40, 120));
    ts::press({'X', 0});
    ts::KeyFeeder feeder(ts::keys_for(std::string(20, 'i')), [] { return !keypressed(); });
    refuse_memory = true;
    eingabe(300, 100, 1, makecol(255, 255, 0), font);
}

TEST(LineEditorWithoutMemory, ShowsTheMessageAndEndsWithStatusMinusOne) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(type_with_no_memory_left(), ::testing::ExitedWithCode(255),
                "wrong message pixels: 0\n");
}

}  // namespace
