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
// sets the four to what was read. False when it cannot be read.
bool grab_root_window(const std::string& display, int& x, int& y, int& w, int& h,
                      std::vector<uint32_t>& pixels);

}  // namespace ts

#endif
