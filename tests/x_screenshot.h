#ifndef ABENTEUER_TEST_X_SCREENSHOT_H
#define ABENTEUER_TEST_X_SCREENSHOT_H

// The root window of an X display as 8-bit RGB triplets, read straight from
// the server: kept apart from the library's headers, whose names clash with
// Xlib's.

#include <string>
#include <vector>

namespace ts {

// display: ":N", or empty for $DISPLAY. False when it cannot be read.
bool grab_root_window(const std::string& display, int& w, int& h, std::vector<unsigned char>& rgb);

}  // namespace ts

#endif
