#ifndef ABENTEUER_WEB_OGG_WRITER_H
#define ABENTEUER_WEB_OGG_WRITER_H

// A world's WAV music as Ogg Vorbis for its website: what every browser
// plays, at a tenth of the bytes. Needs the Allegro library set up
// (start_checker_allegro) to decode the sound.

#include <string>

// The Ogg Vorbis of the WAV's bytes; false, with the reason in problem,
// when the sound is not one the game would load or cannot be encoded.
bool ogg_of_wav(const std::string& wav, std::string& ogg, std::string& problem);

#endif
