#ifndef ABENTEUER_CHECK_STORYPROOF_H
#define ABENTEUER_CHECK_STORYPROOF_H

// The proof that a world's story can be finished: every state a player can
// reach (the place and the marks set) is explored from the start, and each
// must still lead to a place that ends the story. A world without marks and
// endings has nothing to prove and gets no finding from here.

#include <cstddef>
#include <string>
#include <vector>

#include "check.h"
#include "world.h"

// The most states explored; past it the checker says so and proves nothing
// about stuck states or endings. About 40 bytes a state.
constexpr std::size_t kStoryStateLimit = 2000000;

struct StoryProof {
    std::vector<Finding> findings;
    // The figures: the number of states and the shortest way to each ending,
    // as "file:line: ..." lines.
    std::vector<std::string> figures;
    std::size_t states = 0;
    // The places some state reaches, by their header lines.
    std::vector<int> reached;
    bool explored = false;  // false without a story, or past a limit
};

StoryProof prove_story(const Level& level, const People& people,
                       std::size_t state_limit = kStoryStateLimit);

// The proof's findings, added to the world's. A place that only the story's
// ways reach loses the warning that no chain of the records' exits leads there.
void check_story(const Level& level, const People& people, std::vector<Finding>& findings);

#endif
