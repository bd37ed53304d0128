#include "parser.h"

#include <string>

#include "defs.h"
#include "effects.h"
#include "keyboardInput.h"
#include "locations.h"

namespace {

int white() { return makecol(255, 255, 255); }
int red() { return makecol(255, 0, 0); }

void say(const char* text, int y, int colour) { textout_ex(screen, font, text, 30, y, colour, -1); }

// A refusal stays readable for two seconds, then the screen is drawn anew.
void pause_and_redraw(location* loc) {
    rest(2000);
    loc->showlocation(false);
}

void refuse(location* loc, const char* text) {
    say(text, 535, red());
    pause_and_redraw(loc);
}

bool nobody_here(location* loc) {
    for (int slot = 0; slot < 3; ++slot)
        if (loc->getnpcname(slot) != "None") return false;
    return true;
}

void talk(location* loc) {
    if (nobody_here(loc)) {
        refuse(loc, "Mit wem solltest du reden? Hier ist niemand au\xdf" "er dir!");
        return;
    }
    say("Mit wem m\xf6" "chtest du reden?", 570, white());
    std::string name = eingabe(570, 240, 1, white(), font);
    if (name == "None") {
        say("Mit niemanden Reden ist Sinnlos und Selbstgespr\xe4" "che zeugen von ", 525, red());
        say("psychicher Instabilit\xe4t", 535, red());
        pause_and_redraw(loc);
        return;
    }
    bool talked = false;
    for (int slot = 0; slot < 3; ++slot) {
        if (loc->getnpcname(slot) == name) {
            highcolor_fade_out(30);
            loc->Talk(name);
            talked = true;
        }
    }
    if (!talked) refuse(loc, "Diese Person ist hier nirgends zu sehen");
}

// Goes through the exit that the accessor names.
template <std::string (location::*exit)()>
void go(location* loc) {
    loc->Move((loc->*exit)());
}

void look(location* loc) { loc->showlocation(false); }
void nothing(location*) {}

struct Command {
    const char* word;
    void (*action)(location*);
};

const Command kCommands[] = {
    {"schau", look},
    {"rede", talk},
    {"nord", go<&location::getLocationNorth>},
    {"n", go<&location::getLocationNorth>},
    {"ost", go<&location::getLocationEast>},
    {"o", go<&location::getLocationEast>},
    {"e", go<&location::getLocationEast>},
    {"sued", go<&location::getLocationSouth>},
    {"s", go<&location::getLocationSouth>},
    {"west", go<&location::getLocationWest>},
    {"w", go<&location::getLocationWest>},
    {"hoch", go<&location::getLocationUp>},
    {"h", go<&location::getLocationUp>},
    {"runter", go<&location::getLocationDown>},
    {"r", go<&location::getLocationDown>},
    // Recognised, and on purpose without any effect.
    {"hilfe", nothing},
    {"?", nothing},
};

}  // namespace

int GetInput(location* loc) {
    say("Eingabe:", 550, white());
    std::string line = eingabe(550, 100, 1, white(), font);
    for (const Command& command : kCommands) {
        if (line == command.word) {
            command.action(loc);
            return 0;
        }
    }
    refuse(loc, "Wie, bitte? Ich verstehe nicht!");
    return 0;
}
