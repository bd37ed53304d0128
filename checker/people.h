#ifndef ABENTEUER_CHECK_PEOPLE_H
#define ABENTEUER_CHECK_PEOPLE_H

// The people file: each block's header, portrait, pages and end marker.

#include <optional>

#include "screens.h"

class Measures;
class Pictures;
class Report;
class Texts;
struct Level;
struct People;

// pages_font: the font of the pages, null when it could not be loaded;
// arrow: where the continue arrow covers the pages, when it loads.
void check_people(Report& report, Texts& texts, Pictures& pictures, const Measures* pages_font,
                  const std::optional<screens::Box>& arrow, const Level& level,
                  const People& people);

#endif
