#ifndef ABENTEUER_TEST_X_DISPLAY_H
#define ABENTEUER_TEST_X_DISPLAY_H

// An X display as the tests see and drive it: the root window as 0xRRGGBB
// words, read straight from the server, and keys and the pointer driven
// through the server's XTest extension. Kept apart from the library's
// headers, whose names clash with Xlib's.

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
// Types the Latin-1 character (with Shift where the key needs it); false
// when no key of the display's keyboard gives it.
bool type_char(const std::string& display, char c);
// Presses, releases, or presses and releases the key of the keysym name
// ("Return", "space", "Escape").
bool key_down(const std::string& display, const char* name);
bool key_up(const std::string& display, const char* name);
bool tap_key(const std::string& display, const char* name);
// Moves the pointer to (x, y) of the screen; presses or releases the
// pointer's first button. False when the display cannot be reached.
bool move_pointer(const std::string& display, int x, int y);
bool press_button(const std::string& display, bool down);
// Closes the calling thread's connection to the display, if it has one.
void forget_display(const std::string& display);

}  // namespace ts

#endif
