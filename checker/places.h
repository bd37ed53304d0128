#ifndef ABENTEUER_CHECK_PLACES_H
#define ABENTEUER_CHECK_PLACES_H

// The level file: its start, each record's header, description, picture,
// exits and people, and the places no chain of exits reaches.

class Measures;
class Pictures;
class Report;
class Texts;
struct Level;
struct People;

// builtin: the font of the descriptions, the place's name and the people
// present.
void check_places(Report& report, Texts& texts, Pictures& pictures, const Measures& builtin,
                  const Level& level, const People& people);

#endif
