/*
 * Shows the intro story one page at a time, each faded in, held for a second and faded out. Then
 * it fades in the name question and returns what the player types.
 */
#include "intro.h"

#include "defs.h"
#include "effects.h"
#include "introfile.h"
#include "keyboardInput.h"
#include "textfuncs.h"

namespace {

void show_page(const IntroText& text, int page) {
    const int white = makecol(255, 255, 255);
    // Lines k = 1 to 5 are drawn at y 75, 150, 225, 300 and 375.
    for (int k = 1; k <= kIntroLinesPerPage; ++k)
        textout_visible(DoubleBuffer, intextfont, text.line(page, k).c_str(), 50, 75 * k, white,
                        -1);
    highcolor_fade_in(DoubleBuffer, 7);
    rest(1000);
    highcolor_fade_out(7);
    clear_bitmap(DoubleBuffer);
}

}  // namespace

std::string showintro() {
    std::string name;
    const IntroText text = load_intro_file("./data/intro.ini");
    use_intextfont("font/oldenglish.pcx");
    clear_bitmap(DoubleBuffer);
    for (int page = 1; page <= kIntroPages; ++page) show_page(text, page);

    const int white = makecol(255, 255, 255);
    textout_visible(DoubleBuffer, intextfont, text.question().c_str(), 40, 250, white, -1);
    textout_ex(DoubleBuffer, intextfont, "Eingabe: ", 20, 470, white, -1);
    highcolor_fade_in(DoubleBuffer, 30);
    // Plain mode: the typed text starts at x 170, right after the "Eingabe: " prompt on row 470.
    // Escape yields an empty name.
    name = eingabe(470, 170, 1, white, intextfont);
    return name;
}
