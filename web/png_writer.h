#ifndef ABENTEUER_WEB_PNG_WRITER_H
#define ABENTEUER_WEB_PNG_WRITER_H

// A world's BMP picture as a PNG for its website: the same pixels, losslessly
// compressed, a fifth of the bytes or less. Needs the Allegro library set up
// (start_checker_allegro) to decode the picture.

#include <string>

// The PNG of the BMP's bytes; false, with the reason in problem, when the
// picture is not one the game would load or cannot be encoded.
bool png_of_bmp(const std::string& bmp, std::string& png, std::string& problem);

#endif
