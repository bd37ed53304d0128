#ifndef WORLDGEN_SCREENS_H
#define WORLDGEN_SCREENS_H

// The full-screen pictures and the pieces of the game's own screens.

#include <string>

// Paints everything but the places and people into the world folder:
// splash pictures, title, menu buttons, location and conversation
// backgrounds, the continue arrow and the icon.
void paint_screens(const std::string& world, const std::string& blackletter_face,
                   const std::string& readable_face);

#endif
