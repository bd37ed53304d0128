/*
 * Reads one line at the prompt, finds its command and carries it out on the current location.
 * Refusals appear in red at row 535 and stay for two seconds; then the location is redrawn over
 * them before the next prompt. Talking asks for a name and lets the Place decide whether anybody
 * by that name is there.
 */
#include "parser.h"

#include <string>

#include "commands.h"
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

void talk(location* loc) {
    const Place& here = loc->place();
    if (here.nobody_present()) {
        refuse(loc, kNobodyHere);
        return;
    }
    say(kAskWhom, 570, white());
    // The answer is read at row 570, to the right of the kAskWhom question.
    std::string name = eingabe(570, 240, 1, white(), font);
    switch (here.talk_to(name)) {
        case TalkResult::to_none:
            say(kTalkToNone[0], 525, red());
            say(kTalkToNone[1], 535, red());
            pause_and_redraw(loc);
            return;
        case TalkResult::not_present:
            refuse(loc, kNotHere);
            return;
        case TalkResult::present:
            // The conversation runs times_present(name) times, each time after a fade-out; Talk
            // redraws the location after each run.
            for (int times = here.times_present(name); times > 0; --times) {
                highcolor_fade_out(30);
                loc->Talk(name);
            }
            return;
    }
}

void carry_out(location* loc, const Command& command) {
    switch (command.action) {
        case Action::look:
            loc->showlocation(false);
            return;
        case Action::talk:
            talk(loc);
            return;
        case Action::go:
            // Move itself shows kNoWay when the target is refused, so no check is made here.
            loc->Move(loc->place().exit(command.direction));
            return;
        case Action::help:
            // Recognised, and on purpose without any effect.
            return;
    }
}

}  // namespace

int GetInput(location* loc) {
    say(kPrompt, 550, white());
    std::string line = eingabe(550, 100, 1, white(), font);
    if (const Command* command = find_command(line))
        carry_out(loc, *command);
    else
        refuse(loc, kNotUnderstood);
    // The result carries nothing; every outcome has already been shown on screen.
    return 0;
}
