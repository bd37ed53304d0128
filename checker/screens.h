#ifndef ABENTEUER_CHECK_SCREENS_H
#define ABENTEUER_CHECK_SCREENS_H

// Where the game draws a world's pictures and texts, and the frames its
// screens' backgrounds hold them in. The places come from the game's
// drawing code, the frames from the backgrounds it ships (painted by
// tools/paint/screens.cpp): test_check measures them in those pictures.

namespace screens {

// A rectangle of the 800x600 screen; right and bottom lie just outside it.
struct Box {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

const Box kScreen{0, 0, 800, 600};

// The location screen. A place's picture is drawn from the top left of the
// frame's inside; the description in the built-in font from (24, 375), on
// the parchment below the picture, with the margins of the picture frame.
const Box kPictureFrame{24, 25, 584, 365};
const Box kParchment{24, 375, 584, 517};
// The place's name and the people present stand in the panel on the right,
// in the built-in font from x 630.
const Box kPanel{630, 191, 784, 511};
const int kPlaceNameTop = 205;
const int kPeopleTop = 380;  // the lowest of the three rows

// The conversation screen: the portrait from the top left of its frame's
// inside, the pages from (40, 335) in the text box below, with the same
// margin on the right; the continue arrow's top left corner.
const Box kPortraitFrame{35, 35, 275, 315};
const Box kPageBox{40, 335, 760, 589};
const int kArrowLeft = 720;
const int kArrowTop = 520;

// The intro: its lines from x 50, the question for the name from x 40.
const int kIntroLeft = 50;
const int kQuestionLeft = 40;

// The title menu: its three buttons from x 100, 50 pixels apart, each
// with its hint from x 250.
const int kButtonLeft = 100;
const int kButtonTops[3] = {400, 450, 500};
const int kButtonSpacing = 50;
const int kHintLeft = 250;

}  // namespace screens

#endif
