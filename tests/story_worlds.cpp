/*
 * Writes a chain world's level and people files as text, with the reachable states and shortest
 * way that the checker must find.
 */
#include "story_worlds.h"

namespace {

std::string place_name(int i) { return "Ort" + std::to_string(i); }

}  // namespace

StoryWorld story_chain(int places, int marks, bool story) {
    StoryWorld world;
    // Example: 6 places and 2 marks give stretches of 3; place 2 is a door, while place 5, the
    // last, is not.
    const int stretch = places / marks;
    world.level = "Start " + place_name(0) + "\n\n";
    for (int i = 0; i < places; ++i) {
        const int mark = i / stretch;
        const bool door = i % stretch == stretch - 1 && i + 1 < places;
        // A door's plain east exit is None, so without the story its stretch ends there.
        const std::string east = i + 1 < places && !door ? place_name(i + 1) : "None";
        const std::string west = i > 0 ? place_name(i - 1) : "None";
        world.level += "<" + place_name(i) + ">\nEin Ort am langen Weg, der " + std::to_string(i) +
                       ". von " + std::to_string(places) + ".\n*\nBild None\nNord None Ost " +
                       east + " Sued None West " + west +
                       " Hoch None Runter None\nPerson None Person None Person None\n";
        if (story && i % stretch == 0) world.level += "Merke M" + std::to_string(mark) + "\n";
        if (story && door)
            world.level += "Ost " + place_name(i + 1) + " wenn M" + std::to_string(mark) + "\n";
        if (story && i + 1 == places) world.level += "Ende\n";
        world.level += "\n";
    }
    world.people = "Niemand wohnt hier.\n";
    // Each place of stretch s has a state for each mark set last from s on;
    // the ending has one.
    for (int s = 0; s < marks; ++s) world.states += static_cast<long>(stretch) * (marks - s);
    world.shortest = places - 1;
    return world;
}
