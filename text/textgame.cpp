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
#include "creatures.h"

namespace {

const char* const kPeopleFile = "./data/npc.dat";
const char* const kLevelFile = "./data/level.dat";
const char* const kIntroFile = "./data/intro.ini";
const char* const kPeopleMissing = "Konnte NPCdatei nicht finden!!!";
const char* const kLevelMissing = "Konnte Leveldatei nicht finden!!!";
const char* const kTypedPrompt = "Eingabe: ";
const char* const kTurnPage = "(Weiter mit der Eingabetaste)";
const char* const kEndWord = "ende";
const char* const kOutOfMemory = "Zu wenig Speicher: das Spiel endet.";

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

// One line the player typed: its Latin-1 form, or none when it was not
// valid in the terminal's character set (then it matches nothing).
struct Typed {
    std::string raw;
    std::optional<std::string> latin1;
};

// The game's end: "ende" or the end of the input.
struct GameOver {};

// A data file that cannot be opened or read.
struct MissingFile {
    const char* message;
};

std::string without_outer_line_breaks(const std::string& text) {
    const size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of("\r\n") - first + 1);
}

// A folder or an unreadable file is told before the game reads it.
void open_data_file(DataFile& file, const char* path, const char* message) {
    if (!open_datafile(file, path)) throw MissingFile{message};
}

class TextGame {
  public:
    explicit TextGame(const TextGameIo& io) : io(io) {}

    void run() {
        DataFile peoplefile;
        open_data_file(peoplefile, kPeopleFile, kPeopleMissing);
        const std::string name = intro();
        player hero(name);
        DataFile levelfile;
        open_data_file(levelfile, kLevelFile, kLevelMissing);
        HeaderIndex levelindex(kLevelFile);
        Place here(levelfile, &levelindex);
        here.start();
        show_place(here, hero);
        for (;;) command(here, hero, peoplefile);
    }

  private:
    // A move or a talk finds its record without reading the file from the top.
    HeaderIndex peopleindex{kPeopleFile};

    void line(const std::string& latin1) { io.out << io.charset.to_terminal(latin1) << '\n'; }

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

    // Shows the prompt and reads one line; the end of the input ends the game.
    Typed ask(const std::string& prompt) {
        io.out << io.charset.to_terminal(prompt) << std::flush;
        Typed typed;
        if (!std::getline(io.in, typed.raw)) {
            io.out << '\n';
            throw GameOver{};
        }
        if (!typed.raw.empty() && typed.raw.back() == '\r') typed.raw.pop_back();
        if (!io.interactive) io.out << typed.raw << '\n';
        typed.latin1 = io.charset.from_terminal(typed.raw);
        return typed;
    }

    std::string intro() {
        const IntroText intro = read_intro_file(kIntroFile);
        for (int page = 1; page <= kIntroPages; ++page) {
            std::vector<std::string> text;
            for (int k = 1; k <= kIntroLinesPerPage; ++k) text.push_back(intro.line(page, k));
            while (!text.empty() && text.back().empty()) text.pop_back();
            for (const std::string& one : text) line(one);
            if (!text.empty()) line("");
        }
        const std::string question = intro.question();
        if (!question.empty()) line(question);
        const Typed name = ask(kTypedPrompt);
        // A name the terminal could not spell in Latin-1 keeps its plain
        // letters and a "?" for every other byte.
        if (name.latin1) return *name.latin1;
        std::string plain = name.raw;
        for (char& c : plain)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return plain;
    }

    void show_place(const Place& here, player& hero) {
        line("");
        line("Aktueller Ort: " + here.name());
        lines(here.record().description);
        line("Status des Spielers: Name: " + hero.getname() + ", Level: " +
             std::to_string(hero.getlvl()) + ", Gold: " + std::to_string(hero.getgold()) +
             ", HP: " + std::to_string(hero.gethp()) + "/" + std::to_string(hero.gethpmax()));
        std::string people;
        for (int slot = 0; slot < kPeopleSlots; ++slot)
            if (here.person(slot) != "None")
                people += (people.empty() ? "" : ", ") + here.person(slot);
        if (!people.empty()) line("Verf\xfcgbare Personen: " + people);
        std::string ways;
        for (int way = 0; way < kDirections; ++way)
            if (here.is_open(static_cast<Direction>(way)))
                ways += (ways.empty() ? "" : ", ") + std::string(kWayNames[way]);
        line("Ausg\xe4nge: " + (ways.empty() ? std::string("keine") : ways));
    }

    void command(Place& here, player& hero, std::istream& peoplefile) {
        const Typed typed = ask(kTypedPrompt);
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
                if (here.move(command->direction) == MoveResult::refused)
                    line(kNoWay);
                else
                    show_place(here, hero);
                return;
            case Action::help:
                help();
                return;
        }
    }

    void talk(const Place& here, player& hero, std::istream& peoplefile) {
        if (here.nobody_present()) {
            line(kNobodyHere);
            return;
        }
        const Typed typed = ask(std::string(kAskWhom) + " ");
        const std::string name = typed.latin1 ? *typed.latin1 : std::string();
        switch (typed.latin1 ? here.talk_to(name) : TalkResult::not_present) {
            case TalkResult::to_none:
                line(kTalkToNone[0]);
                line(kTalkToNone[1]);
                return;
            case TalkResult::not_present:
                line(kNotHere);
                return;
            case TalkResult::present:
                for (int times = here.times_present(name); times > 0; --times) {
                    converse(peoplefile, name, hero.getname());
                    show_place(here, hero);
                }
                return;
        }
    }

    void converse(std::istream& peoplefile, const std::string& person, const std::string& me) {
        Conversation talk(peoplefile, person, &peopleindex);
        std::string npcpage, playerpage;
        while (talk.next(npcpage, playerpage)) {
            page(person, npcpage);
            page(me, playerpage);
        }
    }

    void page(const std::string& speaker, const std::string& text) {
        line("");
        line(speaker + ":");
        lines(text);
        if (io.interactive) ask(std::string(kTurnPage) + " ");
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
};

}  // namespace

int play_text_game(const TextGameIo& io) {
    try {
        TextGame(io).run();
    } catch (const GameOver&) {
        io.out << std::flush;
        return 0;
    } catch (const MissingFile& missing) {
        io.out << std::flush;
        io.err << io.charset.to_terminal(missing.message) << std::endl;
        return 1;
    } catch (const std::bad_alloc&) {
        // Every text read is bounded, but a large world's index may still
        // not fit into a small machine: said, never a crash.
        io.out << std::flush;
        io.err << kOutOfMemory << std::endl;
        return 1;
    }
    return 0;
}
