#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "effects.h"
#include "support.h"

namespace {

const ts::Rgb kColour{200, 120, 40};

class Fades : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(); }
};

// The colour a frame shows at the sampled point for a given alpha: the
// library's own blend of the colour into black.
ts::Rgb blended(ts::Rgb c, int alpha) {
    BITMAP* dot = create_bitmap(1, 1);
    BITMAP* frame = create_bitmap(1, 1);
    clear_to_color(dot, makecol(c.r, c.g, c.b));
    clear_bitmap(frame);
    set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(frame, dot, 0, 0);
    ts::Rgb out = ts::pixel(frame, 0, 0);
    destroy_bitmap(dot);
    destroy_bitmap(frame);
    return out;
}

void push_changed(std::vector<ts::Rgb>& seq, ts::Rgb c) {
    if (seq.empty() || seq.back() != c) seq.push_back(c);
}

// Records every colour that one screen pixel shows while fade() runs.
std::vector<ts::Rgb> watch_screen(const std::function<void()>& fade) {
    std::atomic<bool> done{false};
    std::vector<ts::Rgb> seen{ts::pixel(screen, 400, 300)};
    std::thread sampler([&] {
        while (!done) {
            push_changed(seen, ts::pixel(screen, 400, 300));
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        push_changed(seen, ts::pixel(screen, 400, 300));
    });
    fade();
    done = true;
    sampler.join();
    return seen;
}

BITMAP* solid(ts::Rgb c) {
    BITMAP* b = create_bitmap(SCREEN_W, SCREEN_H);
    clear_to_color(b, makecol(c.r, c.g, c.b));
    return b;
}

struct Schedule {
    int step;
    int in_frames, in_first, in_last;
    int out_frames, out_first, out_last;
};

TEST_F(Fades, AlphaSchedulesFollowTheStep) {
    const std::vector<Schedule> table = {
        {7, 37, 0, 252, 36, 248, 3},  {30, 9, 0, 240, 8, 225, 15},   {16, 16, 0, 240, 15, 239, 15},
        {0, 16, 0, 240, 15, 239, 15}, {-4, 16, 0, 240, 15, 239, 15}, {1, 256, 0, 255, 254, 254, 1},
        {255, 2, 0, 255, 0, 0, 0},    {256, 1, 0, 0, 0, 0, 0},       {1000, 1, 0, 0, 0, 0, 0},
    };
    for (const Schedule& s : table) {
        std::vector<int> in = fade_in_alphas(s.step), out = fade_out_alphas(s.step);
        ASSERT_EQ(static_cast<int>(in.size()), s.in_frames) << "step " << s.step;
        EXPECT_EQ(in.front(), s.in_first) << "step " << s.step;
        EXPECT_EQ(in.back(), s.in_last) << "step " << s.step;
        ASSERT_EQ(static_cast<int>(out.size()), s.out_frames) << "step " << s.step;
        if (!out.empty()) {
            EXPECT_EQ(out.front(), s.out_first) << "step " << s.step;
            EXPECT_EQ(out.back(), s.out_last) << "step " << s.step;
        }
    }
}

// What the screen must show during a fade: one colour per frame, then
// the final state; repeated colours fold into one. The last frame is
// replaced by the final state at once, without a retrace between them, so
// a watcher may or may not catch it.
bool frames_match(const std::vector<ts::Rgb>& seen, const std::vector<int>& alphas, ts::Rgb source,
                  ts::Rgb last, ts::Rgb before) {
    std::vector<ts::Rgb> with_last{before}, without_last{before};
    for (size_t i = 0; i < alphas.size(); ++i) {
        push_changed(with_last, blended(source, alphas[i]));
        if (i + 1 < alphas.size()) push_changed(without_last, blended(source, alphas[i]));
    }
    push_changed(with_last, last);
    push_changed(without_last, last);
    return seen == with_last || seen == without_last;
}

// Runs the fade until the watcher has seen every frame. A watcher that a
// busy machine keeps from running for a whole retrace misses one, so a
// fade gets three tries; a wrong schedule fails all of them.
void expect_frames(const std::function<void()>& prepare, const std::function<void()>& fade,
                   const std::vector<int>& alphas, ts::Rgb source, ts::Rgb last, ts::Rgb before,
                   int step) {
    std::vector<ts::Rgb> seen;
    for (int attempt = 0; attempt < 3; ++attempt) {
        prepare();
        seen = watch_screen(fade);
        if (frames_match(seen, alphas, source, last, before)) return;
    }
    ADD_FAILURE() << "step " << step << ": " << ::testing::PrintToString(seen);
}

TEST_F(Fades, FadeInShowsEachFrameOfItsScheduleOnTheScreen) {
    for (int step : {30, 0, -7, 255, 256}) {
        BITMAP* picture = solid(kColour);
        expect_frames([] { clear_to_color(screen, makecol(255, 255, 255)); },
                      [&] { highcolor_fade_in(picture, step); }, fade_in_alphas(step), kColour,
                      kColour, ts::Rgb{255, 255, 255}, step);
        destroy_bitmap(picture);
    }
}

TEST_F(Fades, FadeOutShowsEachFrameOfItsScheduleOnTheScreen) {
    for (int step : {30, 0, 255}) {
        expect_frames([] { clear_to_color(screen, makecol(kColour.r, kColour.g, kColour.b)); },
                      [&] { highcolor_fade_out(step); }, fade_out_alphas(step), kColour,
                      ts::Rgb{0, 0, 0}, kColour, step);
    }
}

TEST_F(Fades, SlowestCallerStepTakesOneRetracePerFrame) {
    BITMAP* picture = solid(kColour);
    auto start = std::chrono::steady_clock::now();
    highcolor_fade_in(picture, 7);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    destroy_bitmap(picture);
    // 37 frames, each waiting for a retrace of at least a 120 Hz display.
    EXPECT_GE(ms, 37 * 1000 / 120);
}

TEST_F(Fades, SmallPictureLeavesTheRestOfTheScreenBlack) {
    clear_to_color(screen, makecol(255, 255, 255));
    BITMAP* small = create_bitmap(100, 50);
    clear_to_color(small, makecol(kColour.r, kColour.g, kColour.b));
    highcolor_fade_in(small, 255);
    EXPECT_EQ(ts::pixel(screen, 10, 10), kColour);
    EXPECT_EQ(ts::pixel(screen, 99, 49), kColour);
    EXPECT_EQ(ts::pixel(screen, 100, 10), (ts::Rgb{0, 0, 0}));
    EXPECT_EQ(ts::pixel(screen, 700, 500), (ts::Rgb{0, 0, 0}));
    destroy_bitmap(small);
}

TEST_F(Fades, FadeOutOfABlackScreenEndsBlack) {
    clear_bitmap(screen);
    highcolor_fade_out(30);
    EXPECT_EQ(ts::pixel(screen, 0, 0), (ts::Rgb{0, 0, 0}));
    EXPECT_EQ(ts::pixel(screen, 799, 599), (ts::Rgb{0, 0, 0}));
}

long address_space_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// In a child whose address space is capped just above what it uses, no
// screen-sized scratch bitmap can be made: the fades must still end in
// their final state.
TEST_F(Fades, WithoutMemoryForScratchBitmapsOnlyTheFinalStepRuns) {
    if (ts::sanitized()) GTEST_SKIP() << "the sanitizer reserves address space of its own";
    BITMAP* picture = solid(kColour);
    clear_bitmap(screen);
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The child draws into memory, never to the display: the parent's
        // threads may have held the display's lock when it forked, and they
        // are gone here.
        screen = create_bitmap(SCREEN_W, SCREEN_H);
        if (!screen) _exit(3);
        struct rlimit cap;
        cap.rlim_cur = cap.rlim_max = address_space_bytes() + 512 * 1024;
        setrlimit(RLIMIT_AS, &cap);
        // Take all the heap there is, then give a little back for small needs.
        std::vector<void*> held;
        while (void* p = malloc(64 * 1024)) held.push_back(p);
        if (held.empty()) _exit(3);
        free(held.back());
        BITMAP* probe = create_bitmap(SCREEN_W, SCREEN_H);
        if (probe) _exit(2);  // the cap did not hold; nothing to show
        highcolor_fade_in(picture, 30);
        bool in_ok = ts::pixel(screen, 400, 300) == kColour;
        highcolor_fade_out(30);
        bool out_ok = ts::pixel(screen, 400, 300) == ts::Rgb{0, 0, 0};
        _exit(in_ok && out_ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    destroy_bitmap(picture);
}

}  // namespace
