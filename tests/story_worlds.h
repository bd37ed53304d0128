#ifndef ABENTEUER_STORY_WORLDS_H
#define ABENTEUER_STORY_WORLDS_H

// A generated world with a story, for the checker's proof at any size: a
// chain of places, east and west, cut into as many stretches as there are
// marks. The first place of each stretch sets its mark, and the way east out
// of a stretch opens only with that mark; the last place ends the story.
// A player may walk back any time, so a place has one state for each mark
// set so far from its own stretch's on.

#include <string>

struct StoryWorld {
    std::string level;   // data/level.dat
    std::string people;  // data/npc.dat
    long states = 0;     // the states a player can reach
    int shortest = 0;    // the moves to the ending
};

// places must be a multiple of marks; without the story lines the same
// world's records as a plain one.
StoryWorld story_chain(int places, int marks, bool story = true);

#endif
