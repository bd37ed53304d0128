#ifndef ABENTEUER_TEST_FRAME_PACE_H
#define ABENTEUER_TEST_FRAME_PACE_H

// For programs linked with frame_pace.cpp and -Wl,--wrap=blit.

namespace ts {

// How many frames have gone from DoubleBuffer to the screen so far.
int frames_shown();

}  // namespace ts

#endif
