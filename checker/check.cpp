#include "check.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "data_checks.h"
#include "fonts.h"
#include "intro_keys.h"
#include "people.h"
#include "pictures.h"
#include "places.h"
#include "report.h"
#include "storyproof.h"
#include "texts.h"
#include "world.h"
#include "worldfiles.h"

namespace {

const char* const kMusicFile = "sound/music/journey_01.wav";

void check_music(Report& report) {
    FileVerdict v;
    if (SAMPLE* s = load_sound(report.path_of(kMusicFile).c_str(), &v))
        destroy_sample(s);
    else
        report.warning(kMusicFile, 0, what_is_wrong(v) + ": the title menu stays silent");
}

const Measures* or_null(const std::optional<Measures>& m) { return m ? &*m : nullptr; }

}  // namespace

std::string utf8_of_latin1(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool start_checker_allegro() {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(32);
    // The checker asks only whether a picture decodes and how big it is;
    // converting it to the screen's depth, as the game does, would add
    // nothing but time.
    set_color_conversion(COLORCONV_NONE);
    return true;
}

// The files the game needs first, then the data files with the texts they
// hold, and last what the texts lack in their fonts.
std::vector<Finding> check_world(const std::string& dir) {
    Report report(dir);
    Pictures pictures(report);
    Texts texts(report);
    const std::optional<screens::Box> arrow = pictures.check_fixed();
    check_music(report);
    const Measures builtin(font);
    const std::optional<Measures> intro_font =
        load_world_font(report, {kIntroFont, "the intro", "intro lines",
                                 "the intro's story, its question and the name typed"});
    const std::optional<Measures> pages_font = load_world_font(
        report, {kPagesFont, "the first place of a game", "conversation pages",
                 "the conversation pages and the placeholder text of a place without a picture"});
    const Level level = read_level(report.path_of(kLevelFile));
    const People people = read_people(report.path_of(kPeopleFile));
    check_places(report, texts, pictures, builtin, level, people);
    check_people(report, texts, pictures, or_null(pages_font), arrow, level, people);
    check_story(level, people, report.so_far());
    check_intro(report, texts, or_null(intro_font));
    texts.report_missing_glyphs();
    return report.take();
}

std::string format_finding(const Finding& f) {
    std::string out = f.file;
    if (f.line > 0) out += ":" + std::to_string(f.line);
    out += f.severity == Severity::error ? ": error: " : ": warning: ";
    return out + f.message;
}

std::string summary(const std::vector<Finding>& findings) {
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::error;
    });
    const auto warnings = static_cast<long>(findings.size()) - errors;
    if (findings.empty()) return "No findings.";
    return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
           std::to_string(warnings) + (warnings == 1 ? " warning." : " warnings.");
}

int exit_status(const std::vector<Finding>& findings) {
    if (findings.empty()) return 0;
    const bool errors = std::any_of(findings.begin(), findings.end(),
                                    [](const Finding& f) { return f.severity == Severity::error; });
    return errors ? 2 : 1;
}
