#ifndef ABENTEUER_TEST_X_SCREENSHOT_H
#define ABENTEUER_TEST_X_SCREENSHOT_H

// The root window of an X display as 0xRRGGBB words, read straight from
// the server: kept apart from the library's headers, whose names clash with
// Xlib's.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

// display: ":N", or empty for $DISPLAY. Reads the rectangle at (x, y) of
// w by h pixels, cut to the root window, or the whole window when w is 0;
// sets the four to what was read. False when it cannot be read. Each
// thread keeps its connection to a display it has read until it ends or
// forgets the display, which it must do before the display's server goes.
bool grab_root_window(const std::string& display, int& x, int& y, int& w, int& h,
                      std::vector<uint32_t>& pixels);
// Closes the calling thread's connection to the display, if it has one.
void forget_display(const std::string& display);

}  // namespace ts

#endif
