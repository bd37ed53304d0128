#ifndef ABENTEUER_COMMANDS_H
#define ABENTEUER_COMMANDS_H

// The words the player types at the prompt and what each of them does, and
// the game's answers to them. Every front end reads the same table.

#include <string>

enum class Direction { north, east, south, west, up, down };
const int kDirections = 6;

enum class Action { look, talk, go, help };

struct Command {
    const char* word;
    Action action;
    // Only for go.
    Direction direction;
};

// The table, in the order in which a line is compared with it.
extern const Command kCommands[];
extern const int kCommandCount;

// The command that is exactly the typed line (byte for byte, case and
// blanks included), or nullptr.
const Command* find_command(const std::string& line);

// The answers, as the game writes them.
extern const char* const kPrompt;
extern const char* const kNoWay;
extern const char* const kNotUnderstood;
extern const char* const kNobodyHere;
extern const char* const kAskWhom;
extern const char* const kTalkToNone[2];
extern const char* const kNotHere;
// Where a place that ends the story waits before the game is over.
extern const char* const kStoryEnds;

#endif
