#include "textgame.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "conversation.h"
#include "datafile.h"
#include "introtext.h"
#include "place.h"
#include "story.h"
#include "creatures.h"
#include "fdstream.h"
#include "output.h"

namespace {

const char* const kPeopleFile = "./data/npc.dat";
const char* const kLevelFile = "./data/level.dat";
const char* const kIntroFile = "./data/intro.ini";
const char* const kPlayerPortrait = "gfx/wesen/npc/player.bmp";
const char* const kPeopleMissing = "Konnte NPCdatei nicht finden!!!";
const char* const kLevelMissing = "Konnte Leveldatei nicht finden!!!";
const char* const kTypedPrompt = "Eingabe: ";
const char* const kTurnPage = "(Weiter mit der Eingabetaste)";
const char* const kEndWord = "ende";
const char* const kOutOfMemory = "Zu wenig Speicher: das Spiel endet.";
const char* const kTranscriptFailed = "Konnte das Protokoll nicht schreiben: ";
// The intro's own words about Escape mean nothing here: a person at a
// terminal learns the two words that matter before the first command.
const char* const kHint = "Tipp: hilfe zeigt die Befehle, ende beendet das Spiel.";
// The player's own pages, when the name alone would not tell the speakers
// apart.
const char* const kYou = "Du";
const char* const kAlsoYou = " (du)";
// Of a line longer than the game keeps, the input is read up to its end
// but only so many bytes are held: enough for the characters kept.
const size_t kHeldBytes = 4 * kKeptCharacters + 4;

// The ways out as the compass labels them, in the order of Direction.
const char* const kWayNames[kDirections] = {"Norden",
                                            "Osten",
                                            ("S\xfc"
                                             "den"),
                                            "Westen",
                                            "Hoch",
                                            "Runter"};
const char* const kWayHelp[kDirections] = {"nach Norden",
                                           "nach Osten",
                                           ("nach S\xfc"
                                            "den"),
                                           "nach Westen",
                                           "nach oben",
                                           "nach unten"};

// One line the player typed, as the game keeps it: its bytes, and its
// form in the world's bytes, or none when it was not valid in the
// terminal's character set (then it matches nothing).
struct Typed {
    std::string raw;
    std::optional<std::string> latin1;
};

// Whether the prompt is part of the game (in the transcript, and a line to
// remember) or a page waiting for Enter at a terminal.
enum class Asked { game, page };

// One line from the stream, without its line break; false at the end.
bool read_line(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = in.rdbuf()->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < kHeldBytes) line += static_cast<char>(c);
    }
    return any;
}

// The game's end: "ende" or the end of the input.
struct GameOver {};

// A data file that cannot be opened or read.
struct MissingFile {
    const char* path;
    const char* message;
};

std::string without_outer_line_breaks(const std::string& text) {
    const size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of("\r\n") - first + 1);
}

// A folder or an unreadable file is told before the game reads it.
void open_data_file(DataFile& file, const char* path, const char* message) {
    if (!open_datafile(file, path)) throw MissingFile{path, message};
}

class TextGame {
    using At = TextGamePause::At;

  public:
    explicit TextGame(const TextGameIo& io)
        : io(io), output(io.out, io.transcript, io.charset, io.width) {
        // Gone on from, the pause is over; another one notes itself anew.
        if (io.pause) io.pause->at = At::nothing;
    }

    // Plays to the end; what is written is flushed.
    void play() {
        try {
            run();
        } catch (const GameOver&) {
        }
        output.flush();
    }

  private:
    void run() {
        DataFile peoplefile;
        open_data_file(peoplefile, kPeopleFile, kPeopleMissing);
        const std::string name = resumed == At::nothing ? intro()
                                 : resumed == At::name  ? ask_name()
                                                        : io.pause->name;
        player hero(name);
        DataFile levelfile;
        open_data_file(levelfile, kLevelFile, kLevelMissing);
        HeaderIndex levelindex(kLevelFile);
        Place here(levelfile, &levelindex);
        now = {&hero, &here};
        if (resumed == At::command || resumed == At::whom) {
            here.restore_marks(io.pause->marks);
            here.move_to(io.pause->place);
            hinted = true;
            if (resumed == At::whom) talk_with(here, hero, peoplefile, ask_whom());
        } else {
            here.start();
            show_place(here, hero);
            end_if_story_ends(here, hero, peoplefile);
        }
        for (;;) command(here, hero, peoplefile);
    }

    // Where a pause would have the game go on: the player and the place.
    struct Now {
        player* hero = nullptr;
        const Place* here = nullptr;
    } now;

    // A move or a talk finds its record without reading the file from the top.
    HeaderIndex peopleindex{kPeopleFile};
    std::optional<PeopleStory> peoplestory;

    void line(const std::string& latin1) { output.line(latin1); }

    // A text of several lines, without the line breaks that open or close it.
    void lines(const std::string& latin1) {
        const std::string text = without_outer_line_breaks(latin1);
        if (text.empty()) return;
        for (size_t start = 0;;) {
            const size_t end = text.find('\n', start);
            std::string one = text.substr(start, end == std::string::npos ? end : end - start);
            if (!one.empty() && one.back() == '\r') one.pop_back();
            line(one);
            if (end == std::string::npos) return;
            start = end + 1;
        }
    }

    // Shows the prompt and reads one line; the end of the input ends the
    // game, or pauses it at a prompt that a pause can go on from.
    Typed ask(const std::string& prompt, Asked asked = Asked::game, At at = At::nothing) {
        const bool game = asked == Asked::game;
        std::string shown;
        if (resumed != At::nothing)
            output.reopen_prompt(prompt);
        else
            shown = output.prompt(prompt, io.editor != nullptr, game);
        resumed = At::nothing;
        std::string raw;
        if (!read_typed(shown, game, raw)) {
            if (io.pause && at != At::nothing) {
                pause_at(at);
                throw GameOver{};
            }
            output.end_of_input();
            throw GameOver{};
        }
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Typed typed;
        typed.raw = io.charset.kept(raw, kKeptCharacters);
        if (game) output.echo(typed.raw, !io.interactive);
        typed.latin1 = io.charset.from_terminal(typed.raw);
        return typed;
    }

    bool read_typed(const std::string& prompt, bool remember, std::string& raw) {
        if (!io.editor) return read_line(io.in, raw);
        const std::optional<std::string> edited = io.editor->read(prompt, remember);
        if (edited) raw = *edited;
        return edited.has_value();
    }

    void pause_at(At at) {
        *io.pause = {at, now.hero ? now.hero->getname() : std::string(),
                     now.here ? now.here->name() : std::string(),
                     now.here ? now.here->marks() : Marks()};
        output.flush();
    }

    void turn_page() {
        if (io.interactive) ask(std::string(kTurnPage) + " ", Asked::page);
    }

    std::string intro() {
        const IntroText intro = read_intro_file(kIntroFile);
        for (int page = 1; page <= kIntroPages; ++page) {
            std::vector<std::string> text;
            for (int k = 1; k <= kIntroLinesPerPage; ++k) text.push_back(intro.line(page, k));
            while (!text.empty() && text.back().empty()) text.pop_back();
            if (text.empty()) continue;
            for (const std::string& one : text) line(one);
            turn_page();
            line("");
        }
        const std::string question = intro.question();
        if (!question.empty()) line(question);
        return ask_name();
    }

    // A name the world's bytes cannot spell keeps a "?" for every
    // character they have no form for.
    std::string ask_name() {
        return io.charset.to_world(ask(kTypedPrompt, Asked::game, At::name).raw);
    }

    void show_place(const Place& here, player& hero) {
        if (io.view) io.view->place_shown(here.record().picture);
        line("");
        line("Aktueller Ort: " + here.name());
        lines(here.record().description);
        line("Status des Spielers: Name: " + hero.getname() + ", Level: " +
             std::to_string(hero.getlvl()) + ", Gold: " + std::to_string(hero.getgold()) +
             ", HP: " + std::to_string(hero.gethp()) + "/" + std::to_string(hero.gethpmax()));
        // The heading stands for every slot that is not "None", an empty
        // name included, as on the screen.
        std::string people;
        bool anybody = false;
        for (int slot = 0; slot < kPeopleSlots; ++slot) {
            const std::string& person = here.person(slot);
            anybody = anybody || person != "None";
            if (person != "None" && !person.empty())
                people += (people.empty() ? " " : ", ") + person;
        }
        if (anybody) line("Verf\xfcgbare Personen:" + people);
        std::string ways;
        for (int way = 0; way < kDirections; ++way)
            if (here.is_open(static_cast<Direction>(way)))
                ways += (ways.empty() ? "" : ", ") + std::string(kWayNames[way]);
        line("Ausg\xe4nge: " + (ways.empty() ? std::string("keine") : ways));
    }

    void command(Place& here, player& hero, std::istream& peoplefile) {
        if (io.interactive && !hinted) output.line(kHint, false);
        hinted = true;
        const Typed typed = ask(kTypedPrompt, Asked::game, At::command);
        if (typed.latin1 && *typed.latin1 == kEndWord) throw GameOver{};
        const Command* command = typed.latin1 ? find_command(*typed.latin1) : nullptr;
        if (!command) {
            line(kNotUnderstood);
            return;
        }
        switch (command->action) {
            case Action::look:
                show_place(here, hero);
                return;
            case Action::talk:
                talk(here, hero, peoplefile);
                return;
            case Action::go:
                if (here.move(command->direction) == MoveResult::refused) {
                    line(kNoWay);
                    return;
                }
                show_place(here, hero);
                end_if_story_ends(here, hero, peoplefile);
                return;
            case Action::help:
                help();
                return;
        }
    }

    // A place that ends the story: after its text and the conversation it
    // names, the game is over, as "ende" ends it.
    void end_if_story_ends(Place& here, player& hero, std::istream& peoplefile) {
        if (!here.ends_story()) return;
        if (!here.ending_person().empty())
            converse(here, peoplefile, here.ending_person(), hero.getname());
        throw GameOver{};
    }

    void talk(Place& here, player& hero, std::istream& peoplefile) {
        if (here.nobody_present()) {
            line(kNobodyHere);
            return;
        }
        talk_with(here, hero, peoplefile, ask_whom());
    }

    Typed ask_whom() { return ask(std::string(kAskWhom) + " ", Asked::game, At::whom); }

    void talk_with(Place& here, player& hero, std::istream& peoplefile, const Typed& typed) {
        const std::optional<std::string> found = person_named(here, typed);
        const std::string name = found ? *found : std::string();
        switch (found ? here.talk_to(name) : TalkResult::not_present) {
            case TalkResult::to_none:
                line(kTalkToNone[0]);
                line(kTalkToNone[1]);
                return;
            case TalkResult::not_present:
                line(kNotHere);
                return;
            case TalkResult::present:
                for (int times = here.times_present(name); times > 0; --times) {
                    converse(here, peoplefile, name, hero.getname());
                    show_place(here, hero);
                }
                return;
        }
    }

    // The name as typed, or else the name of a person present as the
    // terminal shows it: a terminal that spells "J\xfcrgen" as "Juergen"
    // finds him by what it shows, cut as a typed line is. A name longer
    // than a typed line is found by neither, as in the graphical game.
    std::optional<std::string> person_named(const Place& here, const Typed& typed) const {
        if (typed.latin1 && here.talk_to(*typed.latin1) != TalkResult::not_present)
            return typed.latin1;
        const std::u32string shown = io.charset.shown_typed(typed.raw);
        for (int slot = 0; slot < kPeopleSlots; ++slot) {
            const std::string& person = here.person(slot);
            if (person != "None" && person.size() <= kKeptCharacters &&
                io.charset.shown(person).substr(0, kKeptCharacters) == shown)
                return person;
        }
        return typed.latin1;
    }

    // The people file's story lines, read at the first conversation.
    const PeopleStory& people_story(std::istream& peoplefile) {
        if (!peoplestory) peoplestory = read_people_story(peoplefile);
        return *peoplestory;
    }

    // The conversation the person holds as the marks say; its end may set marks.
    void converse(Place& here, std::istream& peoplefile, const std::string& person,
                  const std::string& me) {
        const PeopleStory& story = people_story(peoplefile);
        const std::string block = story.conversation_of(person, here.marks());
        Conversation talk(peoplefile, block, &peopleindex);
        const std::string my_heading = heading_of_player(person, me);
        std::string npcpage, playerpage;
        while (talk.next(npcpage, playerpage)) {
            page(person, npcpage, talk.portrait());
            page(my_heading, playerpage, kPlayerPortrait);
        }
        if (talk.found()) here.conversation_ended(block, story);
    }

    // The player's pages are headed by the name, unless the terminal would
    // show it as the person's or it is empty: then the heading says so.
    std::string heading_of_player(const std::string& person, const std::string& me) const {
        std::string heading = me.empty() ? kYou : me;
        if (io.charset.shown(heading) == io.charset.shown(person)) heading += kAlsoYou;
        return heading;
    }

    void page(const std::string& speaker, const std::string& text, const std::string& portrait) {
        if (io.view) io.view->page_shown(portrait);
        line("");
        line(speaker + ":");
        lines(text);
        turn_page();
    }

    void help() {
        line("Befehle:");
        for (int i = 0; i < kCommandCount;) {
            const Command& first = kCommands[i];
            std::string words = first.word;
            // Words of one meaning stand together in the table.
            for (++i; i < kCommandCount && kCommands[i].action == first.action &&
                      kCommands[i].direction == first.direction;
                 ++i)
                words += std::string(", ") + kCommands[i].word;
            line(words + ": " + meaning(first));
        }
        line(std::string(kEndWord) + ": das Spiel beenden");
    }

    static std::string meaning(const Command& command) {
        switch (command.action) {
            case Action::look:
                return "dich umsehen";
            case Action::talk:
                return "mit jemandem reden, der hier ist";
            case Action::go:
                return std::string(kWayHelp[static_cast<int>(command.direction)]) + " gehen";
            case Action::help:
                break;
        }
        return "diese Liste zeigen";
    }

    const TextGameIo& io;
    Output output;
    bool hinted = false;
    // The prompt a resumed game waits at, shown before it was paused.
    At resumed = io.pause ? io.pause->at : At::nothing;
};

int report(const TextGameIo& io, const std::string& message) {
    io.err << message << std::endl;
    return kNotPlayable;
}

}  // namespace

int play_text_game(const TextGameIo& io) {
    try {
        TextGame game(io);
        game.play();
        return kEnded;
    } catch (const MissingFile& missing) {
        io.out.flush();
        if (!io.after_missing) return report(io, io.charset.to_terminal(missing.message));
        const std::string path = missing.path;
        return report(io,
                      io.charset.to_terminal(missing.message) + "\n" +
                          io.after_missing(path.compare(0, 2, "./") == 0 ? path.substr(2) : path));
    } catch (const std::bad_alloc&) {
        // Every text read is bounded, but a large world's index may still
        // not fit into a small machine: said, never a crash.
        io.out.flush();
        return report(io, kOutOfMemory);
    } catch (const OutputFailed& failed) {
        const bool output = failed.stream == &io.out;
        report(io, io.charset.to_terminal(output ? kCannotWrite : kTranscriptFailed) +
                       write_error(*failed.stream));
        return kOutputFailed;
    }
}
