/*
 * Fades the whole screen between black and a picture by drawing the picture with rising or falling
 * alpha over a cleared scratch frame, one frame per retrace. Scratch bitmaps free themselves at
 * the end of their scope; when one cannot be made, the fade is skipped but the end state, full
 * picture or black, is still drawn.
 */
#include "effects.h"

#include "defs.h"

namespace {

// Any step of 0 or less stands for 16.
int effective_step(int step) { return step <= 0 ? 16 : step; }

// A screen-sized scratch bitmap, destroyed when it goes out of scope.
struct Scratch {
    BITMAP* bmp = create_bitmap(SCREEN_W, SCREEN_H);
    ~Scratch() {
        if (bmp) destroy_bitmap(bmp);
    }
};

// Shows source mixed into black by alpha, paced by the retrace.
void show_frame(BITMAP* frame, BITMAP* source, int alpha) {
    compose_fade_frame(frame, source, alpha);
    vsync();
    blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

}  // namespace

void compose_fade_frame(BITMAP* frame, BITMAP* source, int alpha) {
    clear_bitmap(frame);
    set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(frame, source, 0, 0);
}

std::vector<int> fade_in_alphas(int step) {
    step = effective_step(step);
    std::vector<int> alphas;
    // Step 7 gives 0, 7, ..., 252, which is 37 frames; the closing blit supplies full strength.
    for (int alpha = 0; alpha <= 255; alpha += step) alphas.push_back(alpha);
    return alphas;
}

std::vector<int> fade_out_alphas(int step) {
    step = effective_step(step);
    std::vector<int> alphas;
    // Starts below 255 because the screen already shows full strength. Step 7 gives 248 down to 3,
    // and the rectfill after the loop gives true black.
    for (int alpha = 255 - step; alpha > 0; alpha -= step) alphas.push_back(alpha);
    return alphas;
}

void highcolor_fade_in(BITMAP* picture, int step) {
    {
        Scratch frame;
        if (frame.bmp) {
            for (int alpha : fade_in_alphas(step)) show_frame(frame.bmp, picture, alpha);
        }
    }
    blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

void highcolor_fade_out(int step) {
    {
        Scratch snapshot;
        if (snapshot.bmp) {
            Scratch frame;
            if (frame.bmp) {
                // The source must be a copy because each frame is blitted to the screen, which
                // would otherwise be the picture being mixed from.
                blit(screen, snapshot.bmp, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
                for (int alpha : fade_out_alphas(step)) show_frame(frame.bmp, snapshot.bmp, alpha);
            }
        }
    }
    rectfill(screen, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
}
