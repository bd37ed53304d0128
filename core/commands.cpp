/*
 * The words a player may type, each with its action and, for go, its direction, plus a lookup over
 * them and the game's fixed answer texts. find_command walks the table in order and returns the
 * first entry whose word equals the whole line, so several words can lead to the same move, as "o"
 * and "e" both go east.
 */
#include "commands.h"

// Look, talk and help entries carry north only to fill the direction field, which is read for go
// alone.
const Command kCommands[] = {
    {"schau", Action::look, Direction::north},
    {"rede", Action::talk, Direction::north},
    {"nord", Action::go, Direction::north},
    {"n", Action::go, Direction::north},
    {"ost", Action::go, Direction::east},
    {"o", Action::go, Direction::east},
    {"e", Action::go, Direction::east},
    {"sued", Action::go, Direction::south},
    {"s", Action::go, Direction::south},
    {"west", Action::go, Direction::west},
    {"w", Action::go, Direction::west},
    {"hoch", Action::go, Direction::up},
    {"h", Action::go, Direction::up},
    {"runter", Action::go, Direction::down},
    {"r", Action::go, Direction::down},
    // Recognised; what they show is up to the front end.
    {"hilfe", Action::help, Direction::north},
    {"?", Action::help, Direction::north},
};
// Taken from the array's size, so adding an entry to the table needs no other change.
const int kCommandCount = sizeof kCommands / sizeof kCommands[0];

const Command* find_command(const std::string& line) {
    // Whole-line byte comparison: "N" or "n " with a trailing blank matches nothing and gives
    // nullptr.
    for (const Command& command : kCommands)
        if (line == command.word) return &command;
    return nullptr;
}

const char* const kPrompt = "Eingabe:";
const char* const kNoWay = "In diese Richtung f\xfchrt kein Weg !!!";
const char* const kNotUnderstood = "Wie, bitte? Ich verstehe nicht!";
const char* const kNobodyHere =
    "Mit wem solltest du reden? Hier ist niemand au\xdf"
    "er dir!";
// The literal is split after the hex escape so that the letters following it are not read as
// further hex digits of the same escape.
const char* const kAskWhom =
    "Mit wem m\xf6"
    "chtest du reden?";
const char* const kTalkToNone[2] = {
    "Mit niemanden Reden ist Sinnlos und Selbstgespr\xe4"
    "che zeugen von ",
    "psychicher Instabilit\xe4t"};
const char* const kNotHere = "Diese Person ist hier nirgends zu sehen";
const char* const kStoryEnds = "Ende der Geschichte. Weiter mit einer Taste.";
