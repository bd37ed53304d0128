/*
 * Checks a game world folder for what the game would show wrongly or stop on, and returns each
 * problem as a finding with a file, a line and a severity. check_world builds a Checker whose run
 * loads the fixed pictures (keeping the continue arrow's box), the music and the two fonts, each
 * font measured once into Measures. It then reads the level and people files and checks their
 * records, exits, people, pictures, text fit and glyphs, and checks the intro file last. Glyphs a
 * font lacks are tallied across all texts and reported at the end. The library must be set up by
 * start_checker_allegro first, since loading and measuring use it.
 */
#include "check.h"

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "encoding.h"
#include "introtext.h"
#include "screens.h"
#include "webname.h"
#include "world.h"
#include "worldfiles.h"

namespace fs = std::filesystem;

namespace {

// Paths relative to the world's folder, joined to it by path_of; findings also use them to name
// the file.
const char* const kLevelFile = "data/level.dat";
const char* const kPeopleFile = "data/npc.dat";
const char* const kIntroFile = "data/intro.ini";
const char* const kIntroFont = "font/oldenglish.pcx";
const char* const kPagesFont = "font/chiller.pcx";
// Not a path: the name findings give the library's own font, the one builtin measures.
const char* const kBuiltinFont = "the built-in 8x8 font";
const char* const kMusicFile = "sound/music/journey_01.wav";
const char* const kArrowPicture = "gfx/ingame/susparr.bmp";

// Where a place's picture or a portrait is drawn: from the top left of its
// frame's inside, at its own size.
struct PictureUse {
    const char* kind;  // "place picture", "portrait"
    screens::Box frame;
    const char* instead;  // what the game shows when it cannot load it
};
// The text after "instead" is spliced into messages as "the game shows ...".
const PictureUse kPlacePicture{"place picture", screens::kPictureFrame,
                               "the placeholder text instead"};
const PictureUse kPortrait{"portrait", screens::kPortraitFrame, "no portrait"};

// A picture the game reads by its fixed path, where the game stops without
// it, and the frame it must fit, if any.
struct FixedPicture {
    std::string path;
    const char* screen;
    // Null for a picture that only has to load and has no frame to fit.
    const PictureUse* use = nullptr;
};

// Lists the pictures the game loads by fixed path: three splash pictures, nine menu button looks
// (three buttons, each on, off and click), the game background, the conversation background and
// arrow, and the player's portrait. The portrait is the only one checked against a frame.
std::vector<FixedPicture> fixed_pictures() {
    std::vector<FixedPicture> all = {{"gfx/splash/brel.bmp", "the splash screen"},
                                     {"gfx/splash/pres.bmp", "the splash screen"},
                                     {"gfx/splash/title.bmp", "the splash screen"}};
    for (const char* button : {"stbtn", "optbtn", "endbtn"})
        for (const char* look : {"on", "off", "click"})
            all.push_back(
                {std::string("gfx/menue/") + button + "_" + look + ".bmp", "the title menu"});
    all.push_back({"gfx/ingame/guibg.bmp", "the first place of a game"});
    for (const char* path : {"gfx/ingame/convbg.bmp", kArrowPicture})
        all.push_back({path, "the first conversation"});
    all.push_back({"gfx/wesen/npc/player.bmp", "the first conversation", &kPortrait});
    return all;
}

// A refusal for what stands at a path rather than for what it holds: "a
// FIFO (named pipe), not a file" and the like, as the readers name it.
bool is_no_file(const std::string& problem) {
    const std::string tail = ", not a file";
    // "a directory, not a file" matches, and so does "not a regular file" exactly; ", not a file"
    // on its own does not, since the problem must be longer than the tail.
    return problem == "not a regular file" ||
           (problem.size() > tail.size() &&
            problem.compare(problem.size() - tail.size(), tail.size(), tail) == 0);
}

// "the file is missing", what stands there instead, or "the file cannot be
// loaded (why)".
std::string what_is_wrong(const FileVerdict& v) {
    // "missing" is the problem string the readers give for a path where nothing stands.
    if (v.problem == "missing") return "the file is missing";
    if (is_no_file(v.problem)) return v.problem;
    return "the file cannot be loaded (" + v.problem + ")";
}

// Why the game does without a data file, as its readers found it.
std::string why_unread(const TextFile& file, std::uint64_t limit) {
    const std::string& problem = file.problem();
    if (problem == "missing") return "the file is missing or cannot be read";
    if (is_no_file(problem)) return problem;
    // limit >> 20 turns bytes into whole MiB, rounding down: 16777216 gives 16.
    if (problem == "file too large")
        return "file too large (more than " + std::to_string(limit >> 20) +
               " MiB, the most the game reads)";
    return "the file cannot be read (" + problem + ")";
}

// Indexed by field - north, so the six exit fields must follow each other in this order.
const char* const kExitNames[kExitCount] = {"north", "east", "south", "west", "up", "down"};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A word as a finding names it; one the game cut is named by its start, with
// its length and what the game keeps of it.
std::string named(const Word& w) {
    // For a cut word, text holds more than the game keeps and length counts every byte. The
    // finding shows the first 40 bytes followed by "...".
    if (!w.cut()) return quoted(w.text);
    return quoted(w.text.substr(0, 40) + "...") + " (" + std::to_string(w.length) +
           " bytes, of which the game keeps only the first " + std::to_string(kLongestWord) + ")";
}

// "has no record <name>", or for a name the game cut, that the name it
// keeps has none.
std::string has_no(const char* what, const Word& w) {
    return w.cut() ? std::string("has no ") + what + " of the name the game keeps"
                   : std::string("has no ") + what + " <" + w.text + ">";
}

// True for a four-letter spelling of none other than the exact "None", such as "none" or "NONE";
// the game takes such a word for a name.
bool is_wrong_none(const std::string& word) {
    if (word.size() != 4 || word == "None") return false;
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "none";
}

// Counts the line feeds before end, or in the whole text for npos; a page uses this to turn an
// offset into a line offset.
int newlines_in(const std::string& text, std::string::size_type end = std::string::npos) {
    return static_cast<int>(
        std::count(text.begin(), end == std::string::npos ? text.end() : text.begin() + end, '\n'));
}

// Whether drawing the text leaves a pixel on a bitmap of its size.
bool leaves_a_pixel(FONT* f, const char* text, int width, int height) {
    // An 8-bit bitmap is cleared to 0, and the text is drawn in colour 1 with no background (-1),
    // so a non-zero pixel can only come from the glyph.
    BITMAP* b = create_bitmap_ex(8, width, height);
    // Without the memory to draw it, nothing is claimed about the font.
    if (!b) return true;
    clear_to_color(b, 0);
    textout_ex(b, f, text, 0, 0, 1, -1);
    bool any = false;
    // Stops at the first row that holds a pixel.
    for (int y = 0; y < height && !any; ++y)
        any = std::any_of(b->line[y], b->line[y] + width, [](unsigned char p) { return p != 0; });
    destroy_bitmap(b);
    return any;
}

bool in_font_ranges(FONT* f, int c) {
    // A font's ranges are inclusive at both ends.
    for (int r = 0; r < get_font_ranges(f); ++r)
        if (c >= get_font_range_begin(f, r) && c <= get_font_range_end(f, r)) return true;
    return false;
}

// How a font draws a character: with its glyph, as a gap (an empty cell,
// which is right for the blanks only) or, having no cell for it at all,
// as the library's stand-in "^".
enum class Glyph { drawn, gap, caret };

// A font's measures, taken once: each character's width and glyph, and the
// height of a line. What is added up from them is a long long: a line may
// hold a million glyphs 4094 pixels wide, a text a million lines 4096
// pixels apart.
class Measures {
  public:
    // Measures bytes 1 to 255, each as a one-character string. Byte 0 cannot stand in a C string,
    // so it keeps width 0 and the zero-initialized glyph, which is Glyph::drawn.
    explicit Measures(FONT* f) : line_height(text_height(f)) {
        for (int c = 1; c < 256; ++c) {
            const char text[2] = {static_cast<char>(c), '\0'};
            // Must be set before glyph_of, which reads widths[c].
            widths[c] = text_length(f, text);
            glyphs[c] = glyph_of(f, c, text);
            // The blanks count as drawn without leaving a pixel, so they are left out here.
            any_drawn = any_drawn || (c > ' ' && c != 0xA0 && glyphs[c] == Glyph::drawn);
        }
    }
    // The width text_length gives a line, which ends at a NUL byte.
    long long width(std::string_view line) const {
        // Stops at NUL as text_length does on a C string; the sum is a long long, so long lines
        // cannot overflow it.
        long long sum = 0;
        for (const char c : line) {
            if (c == '\0') break;
            sum += widths[static_cast<unsigned char>(c)];
        }
        return sum;
    }
    long long height() const { return line_height; }
    Glyph glyph(unsigned char c) const { return glyphs[c]; }
    // Whether any character from "!" on leaves a pixel (the blanks never do).
    bool draws_anything() const { return any_drawn; }
    // The width of every letter when they are all alike, otherwise 0.
    long long letter_width() const {
        // Compares a to z with the width of 'A'. In a font whose letters are all 8 pixels wide
        // this gives 8. A result of 0 tells width_that_fits to leave out the character count,
        // which also avoids dividing by zero.
        const bool fixed = std::all_of(widths + 'a', widths + 'z' + 1,
                                       [&](long long w) { return w == widths['A']; });
        return fixed ? widths['A'] : 0;
    }

  private:
    // Each glyph is drawn once on a bitmap of its own size: the cells of a
    // grid of at most 4096x4096 pixels bound them all together.
    Glyph glyph_of(FONT* f, int c, const char* text) const {
        // A byte outside every range gets the library's caret.
        if (!in_font_ranges(f, c)) return Glyph::caret;
        const bool blank = c == ' ' || c == 0xA0;
        // Blanks are drawn by definition. A glyph of zero width or zero line height counts as a
        // gap without any drawing, so no empty bitmap is ever made.
        if (blank || widths[c] <= 0 || line_height <= 0) return blank ? Glyph::drawn : Glyph::gap;
        return leaves_a_pixel(f, text, static_cast<int>(widths[c]), static_cast<int>(line_height))
                   ? Glyph::drawn
                   : Glyph::gap;
    }

    long long widths[256] = {};
    Glyph glyphs[256] = {};
    long long line_height;
    bool any_drawn = false;
};

// Where and in which font a text will be drawn: from the top left of its
// box, within which it must stay; an obstacle, when there is one, is a
// picture drawn over the text.
struct TextPlace {
    // Null when the font failed to load; check_text then measures nothing.
    const Measures* font;
    const char* font_name;
    screens::Box box;
    const char* box_name;
    // Holds the arrow's box only when the arrow picture loaded.
    std::optional<screens::Box> obstacle = std::nullopt;
    const char* obstacle_name = "";
};

std::string hex_byte(unsigned char c) {
    const char* const digits = "0123456789ABCDEF";
    // 171 gives "0xAB".
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// A character as a finding names it; the message reaches the terminal
// converted from Latin-1, so a character of its own is shown as itself.
std::string character_name(unsigned char c) {
    // The order of the tests matters: a character the Windows-1252 table names comes first, then
    // the rest of 0x80 to 0x9F, tab, no-break space and controls. Any other byte is shown as
    // itself.
    const std::string byte = " (byte " + hex_byte(c) + ")";
    if (const Cp1252Character* k = cp1252_character(c))
        return std::string("Windows-1252's ") + k->name + byte;
    if (c >= 0x80 && c < 0xA0) return "a Windows-1252 character" + byte;
    if (c == '\t') return "a tab" + byte;
    if (c == 0xA0) return "a no-break space" + byte;
    if (c < 0x20 || c == 0x7F) return "a control character" + byte;
    return "the character \"" + std::string(1, static_cast<char>(c)) + "\"" + byte;
}

std::string replacement_for(unsigned char c) {
    if (const Cp1252Character* k = cp1252_character(c))
        return std::string("Write ") + k->instead + " instead.";
    if (c == '\t' || c == 0xA0) return "Write a blank instead.";
    return "Write it differently, or give the font that glyph.";
}

// The number of a story line key ("in7"), 0 for any other key.
int story_line(const std::string& key) {
    // Needs "in" and at least one digit, all digits after it: "in07" gives 7, while "in", "in7a"
    // and "in0" give 0, like any other key.
    if (key.size() < 3 || key.compare(0, 2, "in") != 0) return 0;
    if (key.find_first_not_of("0123456789", 2) != std::string::npos) return 0;
    return std::atoi(key.c_str() + 2);
}

// "in3, in7 to in9, nameask": runs of story lines written as ranges.
std::string key_list(const std::vector<std::string>& keys) {
    // Runs only start at a story line. For in3, in7, in8, in9 and nameask, the run from in7
    // reaches in9 and is written "in7 to in9". A run of just two is written as a list, "in4, in5".
    // Setting i to last skips the keys already written.
    std::string list;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::size_t last = i;
        while (story_line(keys[i]) && last + 1 < keys.size() &&
               story_line(keys[last + 1]) == story_line(keys[last]) + 1)
            ++last;
        list += (list.empty() ? "" : ", ") + keys[i];
        if (last > i + 1)
            list += " to " + keys[last];
        else if (last == i + 1)
            list += ", " + keys[last];
        i = last;
    }
    return list;
}

// A font the game cannot do without: the screen where the game stops
// without it, the texts the checker measures in it and those it draws.
struct WorldFont {
    const char* path;
    const char* screen;
    const char* measured;
    const char* drawn;
};

class Checker {
  public:
    explicit Checker(const std::string& dir) : dir(dir) {}

    // The order of steps matters. The fixed pictures come first, so the arrow's box is known
    // before the pages are checked. The fonts come before any text. The level and people files are
    // read once and passed to both checks, which refer to each other. Missing glyphs are reported
    // only after every text has been tallied.
    std::vector<Finding> run() {
        for (const FixedPicture& p : fixed_pictures()) check_fixed_picture(p);
        check_music();
        intro_font = load_world_font({kIntroFont, "the intro", "intro lines",
                                      "the intro's story, its question and the name typed"});
        pages_font = load_world_font(
            {kPagesFont, "the first place of a game", "conversation pages",
             "the conversation pages and the placeholder text of a place without a picture"});
        const Level level = read_level(path_of(kLevelFile));
        const People people = read_people(path_of(kPeopleFile));
        check_level(level, people);
        check_people(level, people);
        check_intro();
        report_missing_glyphs();
        return findings;
    }

  private:
    std::string dir;
    std::vector<Finding> findings;
    // Measures the library's global font when the Checker is built, so the library must already be
    // set up.
    const Measures builtin{font};
    // Empty when the font failed to load; that failure is reported once, and texts set in the font
    // go unmeasured.
    std::optional<Measures> intro_font, pages_font;
    // Where the continue arrow covers the conversation's pages.
    std::optional<screens::Box> arrow;
    // The key is the path plus the use, so each picture is loaded and reported once for each way
    // it is drawn.
    std::set<std::string> pictures_seen;

    std::string path_of(const std::string& rel) const {
        // An absolute path is used as given; any other path is taken as relative to the world's
        // folder.
        return !rel.empty() && rel[0] == '/' ? rel : dir + "/" + rel;
    }

    void add(Severity s, const std::string& file, int line, const std::string& message) {
        findings.push_back(Finding{s, file, line, message});
    }
    void error(const std::string& file, int line, const std::string& m) {
        add(Severity::error, file, line, m);
    }
    void warning(const std::string& file, int line, const std::string& m) {
        add(Severity::warning, file, line, m);
    }

    void required_file_failed(const std::string& rel, const FileVerdict& v, const char* screen,
                              const std::string& also = "") {
        error(rel, 0,
              what_is_wrong(v) + ": the game stops with \"Konnte Datei nicht laden\" at " + screen +
                  also);
    }

    void warn_if_cut_short(const std::string& file, int line, const std::string& picture,
                           const FileVerdict& v) {
        if (v.cut_short)
            warning(file, line,
                    "the picture " + quoted(picture) +
                        " is shorter than its header says: the rows it lacks are drawn white");
    }

    void check_fixed_picture(const FixedPicture& p) {
        FileVerdict v;
        BITMAP* b = load_picture(path_of(p.path).c_str(), &v);
        if (!b) {
            required_file_failed(p.path, v, p.screen);
            return;
        }
        if (p.use) check_fits_frame(p.path, 0, p.path, b, *p.use);
        // The arrow's box is its fixed top left corner plus the picture's size.
        if (p.path == kArrowPicture)
            arrow = screens::Box{screens::kArrowLeft, screens::kArrowTop,
                                 screens::kArrowLeft + b->w, screens::kArrowTop + b->h};
        destroy_bitmap(b);
        warn_if_cut_short(p.path, 0, p.path, v);
    }

    void check_music() {
        FileVerdict v;
        // A missing tune is only a warning, since the game goes on without sound.
        if (SAMPLE* s = load_sound(path_of(kMusicFile).c_str(), &v))
            destroy_sample(s);
        else
            warning(kMusicFile, 0, what_is_wrong(v) + ": the title menu stays silent");
    }

    std::optional<Measures> load_world_font(const WorldFont& use) {
        FileVerdict v;
        FONT* f = load_picture_font(path_of(use.path).c_str(), &v);
        if (!f) {
            required_file_failed(use.path, v, use.screen,
                                 std::string(", and the ") + use.measured + " cannot be measured");
            return std::nullopt;
        }
        // Only numbers are kept, so the font can be freed at once.
        const Measures measures(f);
        destroy_font(f);
        if (!measures.draws_anything())
            error(use.path, 0,
                  std::string("none of the font's characters from \"!\" on has a pixel set: ") +
                      use.drawn + " are invisible");
        return measures;
    }

    void check_unread(const char* file, const TextFile& text, std::uint64_t limit,
                      const std::string& consequence) {
        error(file, 0, why_unread(text, limit) + ": " + consequence);
    }

    // The game's texts end at a NUL byte: whatever follows it on that line
    // or page is never shown.
    void check_nul(const char* file, const TextFile& text) {
        // Only the first NUL byte of the file is reported.
        const std::string::size_type at = text.bytes().find('\0');
        if (at != std::string::npos)
            warning(file, text.line_of(static_cast<std::streamoff>(at)),
                    "a NUL byte: the game's text ends there, and what follows it on this line is "
                    "never shown");
    }

    void check_latin1(const char* file, const TextFile& text) {
        const std::string& bytes = text.bytes();
        int first_line = 0, lines = 0, last_line = 0;
        std::string sample;
        for (std::string::size_type i = 0; i < bytes.size(); ++i) {
            // utf8_sequence gives the length of a multi-byte UTF-8 sequence starting at i, or 0.
            // The check counts the lines holding one and keeps the first sequence as an example.
            const int length = utf8_sequence(bytes, i);
            if (length == 0) continue;
            const int line = text.line_of(static_cast<std::streamoff>(i));
            // Offsets only grow, so line numbers never go back, and each line with sequences is
            // counted once.
            if (line != last_line) ++lines;
            last_line = line;
            if (first_line == 0) {
                first_line = line;
                sample = bytes.substr(i, length);
            }
            // Skips the rest of the sequence so its continuation bytes are not looked at again.
            i += length - 1;
        }
        // first_line stays 0 when no sequence was found.
        if (first_line == 0) return;
        std::ostringstream m;
        m << "bytes that look like UTF-8 (" << quoted(sample) << " is how UTF-8 writes one "
          << "character, which the game shows as " << sample.size() << ") on " << lines
          << (lines == 1 ? " line" : " lines") << ", this one first. The game reads Latin-1, one "
          << "byte per character: convert the file with abenteuer-check --fix-encoding "
          << path_of(file);
        error(file, first_line, m.str());
    }

    void check_text(const char* file, const std::string& text, int first_line, const TextPlace& at,
                    const std::string& what) {
        // A font that failed to load was already reported; nothing is measured in it.
        if (!at.font) return;
        bool below_reported = false;
        // Line by line as getline splits it: a line feed that ends the text
        // starts no line of its own.
        for (std::string::size_type begin = 0, i = 0; begin < text.size(); ++i) {
            const std::string::size_type end = std::min(text.find('\n', begin), text.size());
            const std::string_view piece = std::string_view(text).substr(begin, end - begin);
            begin = end + 1;
            const int line = first_line + static_cast<int>(i);
            // Lines are font height + 2 pixels apart. In an 8-pixel font with the box top at 100,
            // the third line (i = 2) stands at y 120.
            const long long top = at.box.top + static_cast<long long>(i) * (at.font->height() + 2);
            check_line_width(file, line, piece, top, at, what);
            // Reported once per text, at its first non-empty line that reaches past the bottom;
            // later lines would only repeat the finding.
            if (!below_reported && !piece.empty() && top + at.font->height() > at.box.bottom) {
                error(file, line, below_box(top, at, what));
                below_reported = true;
            }
            tally_glyphs(file, line, piece, at);
        }
    }

    static std::string lines_that_fit(const TextPlace& at) {
        const long long h = at.font->height();
        // The first line needs h pixels and each further line h + 2. A box 100 high with h = 8
        // holds (100 - 8) / 10 + 1 = 10 lines: the tenth ends at 98 and an eleventh would end at
        // 108.
        const long long fit = at.box.height() < h ? 0 : (at.box.height() - h) / (h + 2) + 1;
        return std::to_string(fit) + (fit == 1 ? " line" : " lines");
    }

    static std::string below_box(long long top, const TextPlace& at, const std::string& what) {
        std::ostringstream m;
        m << what << " does not fit " << at.box_name << ": this line stands at y " << top
          << " and is " << at.font->height() << " pixels high in " << at.font_name
          << ", past the bottom at y " << at.box.bottom << "; " << at.box_name << " holds "
          << lines_that_fit(at) << " from y " << at.box.top << ": shorten the text";
        return m.str();
    }

    static std::string width_that_fits(int pixels, const TextPlace& at) {
        std::string fits = std::to_string(pixels) + " pixels";
        // The character count appears only for fonts whose letters are all one width, and integer
        // division rounds it down: 300 pixels with 8-pixel letters gives "300 pixels (37
        // characters)".
        if (const long long letter = at.font->letter_width())
            fits += " (" + std::to_string(pixels / letter) + " characters)";
        return fits;
    }

    void check_line_width(const char* file, int line, std::string_view piece, long long top,
                          const TextPlace& at, const std::string& what) {
        const long long width = at.font->width(piece);
        const long long right = at.box.left + width;
        const auto& o = at.obstacle;
        const bool past_edge = right > at.box.right;
        // A non-empty line is covered when it overlaps the obstacle vertically and its right end
        // passes the obstacle's left edge. With the box at x 20, a 490-pixel line ends at 510
        // under an obstacle at 500, and 480 pixels fit beside it. Going past the edge takes
        // precedence in the message.
        const bool covered = o && !piece.empty() && top < o->bottom &&
                             top + at.font->height() > o->top && right > o->left;
        if (!past_edge && !covered) return;
        std::ostringstream m;
        m << "this line of " << what << " is " << width << " pixels wide in " << at.font_name
          << "; drawn from x " << at.box.left << ", it ends at x " << right << ", ";
        if (past_edge)
            m << "past the right edge of " << at.box_name << " at x " << at.box.right
              << ". At most " << width_that_fits(at.box.width(), at) << " fit; break the line";
        else
            m << "under " << at.obstacle_name << " at x " << o->left << ", which covers its end. "
              << "Beside it at most " << width_that_fits(o->left - at.box.left, at)
              << " fit; break the line";
        error(file, line, m.str());
    }

    // Characters a font has no glyph for, by file and font, then by byte:
    // where they first stand and on how many lines.
    struct MissingGlyph {
        Glyph glyph;
        int first_line = 0, lines = 0;
    };
    // Keyed by (file, font name), then by byte, so std::map orders the report by file, then font,
    // then byte.
    std::map<std::pair<std::string, std::string>, std::map<unsigned char, MissingGlyph>>
        missing_glyphs;

    void tally_glyphs(const char* file, int line, std::string_view piece, const TextPlace& at) {
        // A font that draws nothing at all is reported as such.
        if (!at.font->draws_anything()) return;
        // Each byte counts once per line, so lines is a count of lines, not of occurrences.
        std::set<unsigned char> seen;
        for (std::string::size_type k = 0; k < piece.size(); ++k) {
            // Bytes of UTF-8 are reported as such, not one by one.
            if (const int length = utf8_sequence(piece, k)) {
                k += length - 1;
                continue;
            }
            const auto c = static_cast<unsigned char>(piece[k]);
            const Glyph g = at.font->glyph(c);
            // Skips NUL, which check_nul reports; bytes the font draws; and repeats on this line.
            if (c == 0 || g == Glyph::drawn || !seen.insert(c).second) continue;
            MissingGlyph& m = missing_glyphs[{file, at.font_name}][c];
            m.glyph = g;
            // Post-increment: the first sighting sets first_line, and a later one moves it to an
            // earlier line if texts arrive out of line order.
            if (m.lines++ == 0 || line < m.first_line) m.first_line = line;
        }
    }

    void report_missing_glyphs() {
        for (const auto& [where, bytes] : missing_glyphs)
            for (const auto& [c, m] : bytes) {
                std::ostringstream out;
                out << character_name(c) << " has no glyph in " << where.second
                    << ", the font that draws it here: the game shows "
                    << (m.glyph == Glyph::caret ? "\"^\" in its place" : "a gap") << ", on "
                    << m.lines << (m.lines == 1 ? " line" : " lines") << ", this one first. "
                    << replacement_for(c);
                error(where.first, m.first_line, out.str());
            }
    }

    // The game keeps the first kLongestText bytes of a description or a page
    // and skips the rest up to its "*".
    void check_kept(const char* file, const TextFile& text, std::streamoff start,
                    std::streamoff end, const std::string& what) {
        // Only the part past the first kLongestText bytes is flagged, at the line holding byte
        // start + kLongestText.
        if (end - start <= static_cast<std::streamoff>(kLongestText)) return;
        warning(file, text.line_of(start + static_cast<std::streamoff>(kLongestText)),
                what + " has " + std::to_string(end - start) +
                    " bytes, and the game keeps only its first " + std::to_string(kLongestText) +
                    ": from here on it is never shown");
    }

    // Why a picture the game looks for is not shown, as the game found it.
    std::string picture_failure(const Word& path, const std::string& problem,
                                const PictureUse& use) const {
        std::error_code ec;
        // A path that exists() reports as absent without error counts as missing too. If exists()
        // itself fails, the check falls through to the other messages.
        if (problem == "missing" || (!fs::exists(path_of(path.text), ec) && !ec))
            return "the picture " + named(path) +
                   " does not exist (paths are relative to the world's folder)";
        if (is_no_file(problem))
            return "the picture " + named(path) + " is " + problem + ": the game shows " +
                   use.instead;
        return "the game cannot load the picture " + named(path) + " (" + problem +
               "): save it as an uncompressed BMP or an 8-bit PCX, at most 4096x4096 pixels; the "
               "game shows " +
               use.instead;
    }

    // A picture is drawn at its own size: one larger than its frame covers
    // the frame and whatever lies beyond it.
    void check_fits_frame(const std::string& file, int line, const std::string& path,
                          const BITMAP* bmp, const PictureUse& use) {
        const screens::Box& f = use.frame;
        // A picture exactly the frame's size fits.
        if (bmp->w <= f.width() && bmp->h <= f.height()) return;
        std::ostringstream m;
        m << "the " << use.kind << " " << quoted(path) << " is " << bmp->w << "x" << bmp->h
          << " pixels, larger than the inside of its frame, " << f.width() << "x" << f.height()
          << ": drawn unscaled from (" << f.left << ", " << f.top
          << "), it covers the frame and what lies beyond it. Make it at most " << f.width() << "x"
          << f.height() << " pixels";
        error(file, line, m.str());
    }

    void check_picture(const char* file, const Word& path, const PictureUse& use) {
        // A repeated (path, use) pair is checked only the first time.
        if (!pictures_seen.insert(path.text + " " + use.kind).second) return;
        FileVerdict v;
        BITMAP* bmp = load_picture(path_of(path.text).c_str(), &v);
        if (!bmp) {
            error(file, path.line, picture_failure(path, v.problem, use));
            return;
        }
        warn_if_cut_short(file, path.line, path.text, v);
        // web_name_problem gives an empty string for a name without problems; otherwise its text
        // follows "has".
        if (const std::string why = web_name_problem(path.text); !why.empty())
            error(file, path.line, "the picture " + quoted(path.text) + " has " + why);
        check_fits_frame(file, path.line, path.text, bmp, use);
        destroy_bitmap(bmp);
    }

    // A text line that the readers take for a header, or that looks like one.
    void check_header_lines(const char* file, const TextFile& text, int first, int last,
                            const std::string& where, const std::set<std::string>& looked_up,
                            const std::string& missing_end, const std::string& runs_on) {
        // Lines first to last are both included. "<endnpc>" is left out because it is the people
        // file's end marker.
        for (int line = first; line <= last; ++line) {
            const std::string_view view = text.line(line);
            if (!is_header_form(view) || view == "<endnpc>") continue;
            const std::string t(view);
            const std::string name = header_name(t);
            // A line is called the header of its name only at the first line of the file with
            // exactly that text, and only when the name is looked up or the line occurs more than
            // once. Every other header-form line gets the general message.
            const bool taken = text.first_line_equal(t) == line &&
                               (looked_up.count(name) || text.count_lines_equal(t) > 1);
            const std::string hint = " If a new one starts here, " + missing_end +
                                     " is missing before it; otherwise reword the line.";
            if (taken)
                error(file, line,
                      "this line of " + where + " is " + quoted(t) +
                          ", exactly a header line: the game takes it for the header of " +
                          quoted(name) + "." + hint);
            else
                error(file, line,
                      "this line of " + where + " is the header line " + quoted(t) + ": " +
                          runs_on + "." + hint +
                          " A line of \"<\", a name and \">\" alone is always a header line.");
        }
    }

    static std::set<std::string> exit_targets(const Level& level) {
        // The start's name is included, so the start record's header also counts as looked up.
        std::set<std::string> names{level.start.text};
        // Reads the six exit fields by index; a record that ended early gives only the fields it
        // has.
        for (const Record& r : level.records)
            for (int f = north; f <= down && f < static_cast<int>(r.values.size()); ++f)
                names.insert(r.values[f].text);
        return names;
    }

    static std::set<std::string> slot_names(const Level& level) {
        std::set<std::string> names;
        for (const Record& r : level.records)
            for (int f = slot0; f <= slot2 && f < static_cast<int>(r.values.size()); ++f)
                names.insert(r.values[f].text);
        return names;
    }

    void check_level(const Level& level, const People& people) {
        // Without the level file, the reason is reported and no other level check runs.
        if (!level.found)
            return check_unread(kLevelFile, level.file, kLargestDataFile,
                                "the game stops with \"Konnte Leveldatei nicht finden!!!\"");
        check_latin1(kLevelFile, level.file);
        check_nul(kLevelFile, level.file);
        if (level.start.text.empty())
            error(kLevelFile, 1,
                  "the file has no start line: a label word, then the name of the start location");
        else if (!level.has_record(level.start.text))
            error(kLevelFile, level.start.line,
                  "the start location " + named(level.start) + " " + has_no("record", level.start) +
                      ": the game starts on an empty screen");

        const std::set<std::string> looked_up = exit_targets(level);
        std::map<std::string, int> first_record;
        // A record with blanks in its header, or a later record of a name already seen, is
        // reported and skipped. Only the first record of each name is checked in full, and
        // first_record maps each name to its header line for the reachability check.
        for (const Record& r : level.records) {
            if (!r.matchable) {
                error(kLevelFile, r.header_line,
                      "this header line holds blanks, so no lookup can ever match it: write "
                      "\"<\", the name and \">\" alone on the line");
                continue;
            }
            if (!first_record.emplace(r.name, r.header_line).second) {
                warning(kLevelFile, r.header_line,
                        "a second record for " + quoted(r.name) + ": the first one, at line " +
                            std::to_string(first_record[r.name]) +
                            ", wins; this one is never read");
                continue;
            }
            check_record(r, level, people, looked_up);
        }
        check_reachable(level, first_record);
    }

    void check_record(const Record& r, const Level& level, const People& people,
                      const std::set<std::string>& looked_up) {
        // Without a closing "*", the record's other fields are not checked, since the game never
        // reads them.
        if (!r.closed) {
            error(kLevelFile, r.header_line,
                  "the description of " + quoted(r.name) +
                      " has no closing \"*\": it runs to the end of the file, and the record's "
                      "picture, exits and people are never read");
            return;
        }
        const std::string where = "the description of " + quoted(r.name);
        // Looks for header-form lines from the description's first line to the line holding its
        // end.
        check_header_lines(kLevelFile, level.file, r.description_line,
                           level.file.line_of(r.description_end), where, looked_up,
                           "the \"*\" that ends " + where,
                           "the description is not closed before it, so the game shows it and "
                           "everything up to the next \"*\" as the text of " +
                               quoted(r.name) +
                               ", and takes the words after that \"*\" for its picture, exits "
                               "and people");
        check_text(kLevelFile, r.description, r.description_line,
                   TextPlace{&builtin, kBuiltinFont, screens::kParchment, "the parchment"}, where);
        check_text(kLevelFile, r.name, r.header_line, in_panel(screens::kPlaceNameTop),
                   "the name " + quoted(r.name));
        // Counts bytes from the start of the description's first line to its end offset.
        check_kept(kLevelFile, level.file, level.file.start_of(r.description_line),
                   r.description_end, where);
        // A record with fewer than field_count values is reported, and each value it does have is
        // still checked below.
        if (r.values.size() < field_count) {
            std::ostringstream m;
            m << "the record of " << quoted(r.name) << " ends after " << r.values.size()
              << " of its ten label/value pairs (picture, six exits, three people)";
            if (r.runs_into_header)
                m << " and runs into the header at line " << r.runs_into_header
                  << ": the game reads that record's words for the missing ones";
            else
                m << ": the file ends, and the missing fields keep the values of the place shown "
                     "before";
            error(kLevelFile, r.header_line, m.str());
        }
        for (int f = 0; f < static_cast<int>(r.values.size()); ++f)
            check_value(r, static_cast<Field>(f), level, people);
    }

    void check_value(const Record& r, Field f, const Level& level, const People& people) {
        const Word& v = r.values[f];
        // The exact word "None" marks an empty field and needs no check.
        if (v.text == "None") return;
        const bool exit = f >= north && f <= down;
        const std::string what = f == picture ? "picture path"
                                 : exit       ? "location name"
                                              : "person's name";
        // A misspelt "None" is reported, and the value is not checked further as a name or path.
        if (is_wrong_none(v.text)) {
            error(kLevelFile, v.line,
                  quoted(v.text) +
                      " is not the reserved word \"None\" (capital N, the rest small): "
                      "the game takes it for a " +
                      what);
            return;
        }
        if (f == picture) {
            check_picture(kLevelFile, v, kPlacePicture);
        } else if (exit) {
            if (!level.has_record(v.text))
                error(kLevelFile, v.line,
                      "the exit " + std::string(kExitNames[f - north]) + " of " + quoted(r.name) +
                          " leads to " + named(v) + ", which " + has_no("record", v) +
                          ": going there shows that name over the old place");
        } else {
            check_person(r, v, people);
        }
    }

    // The place's name and the people present, in the panel on the right.
    TextPlace in_panel(int top) const {
        // The panel box with only its top moved; left, right and bottom stay those of the panel.
        const screens::Box& p = screens::kPanel;
        return TextPlace{&builtin, kBuiltinFont, screens::Box{p.left, top, p.right, p.bottom},
                         "the panel"};
    }

    void check_person(const Record& r, const Word& v, const People& people) {
        // A name longer than kLongestTypedName is reported instead of being measured.
        if (v.length > static_cast<std::size_t>(kLongestTypedName))
            error(kLevelFile, v.line,
                  "the person's name " + named(v) + " has " + std::to_string(v.length) +
                      " characters, but a player can type only " +
                      std::to_string(kLongestTypedName) + ": nobody can talk to them");
        else
            check_text(kLevelFile, v.text, v.line, in_panel(screens::kPeopleTop),
                       "the person's name " + quoted(v.text));
        // Checked only when the people file was read; check_people reports a missing one.
        if (people.found && !people.has_block(v.text))
            error(kLevelFile, v.line,
                  "the person " + named(v) + " at " + quoted(r.name) + " " + has_no("block", v) +
                      " in " + kPeopleFile + ": talking to them shows nothing");
    }

    void check_reachable(const Level& level, const std::map<std::string, int>& records) {
        // An unknown start is already reported by check_level; with no start record, the walk has
        // nowhere to begin, so no place is reported as unreachable.
        if (!level.has_record(level.start.text)) return;
        std::set<std::string> reached{level.start.text};
        std::vector<std::string> todo{level.start.text};
        std::vector<Word> values;
        while (!todo.empty()) {
            const bool found = level.lookup(todo.back(), values);
            todo.pop_back();
            if (!found) continue;
            for (int f = north; f <= down && f < static_cast<int>(values.size()); ++f) {
                const std::string& next = values[f].text;
                if (next != "None" && reached.insert(next).second) todo.push_back(next);
            }
        }
        for (const auto& [name, line] : records)
            if (!reached.count(name))
                warning(kLevelFile, line,
                        quoted(name) +
                            " cannot be reached: no chain of exits leads here from "
                            "the start " +
                            quoted(level.start.text));
    }

    void check_people(const Level& level, const People& people) {
        if (!people.found)
            return check_unread(
                kPeopleFile, people.file, kLargestDataFile,
                "the game stops with \"Konnte NPCdatei nicht finden!!!\" when a game starts");
        check_latin1(kPeopleFile, people.file);
        check_nul(kPeopleFile, people.file);
        // The names set in any person slot of any record; check_header_lines uses them to tell
        // which header-like lines the game would take as a block header.
        const std::set<std::string> looked_up = slot_names(level);
        std::map<std::string, int> first_block;
        for (const Block& b : people.blocks) {
            if (!b.matchable) {
                error(kPeopleFile, b.header_line,
                      "this header line holds blanks, so no conversation can ever find it: write "
                      "\"<\", the name and \">\" alone on the line");
                continue;
            }
            if (!first_block.emplace(b.name, b.header_line).second) {
                warning(kPeopleFile, b.header_line,
                        "a second block for " + quoted(b.name) + ": the first one, at line " +
                            std::to_string(first_block[b.name]) + ", wins; this one is never read");
                continue;
            }
            check_block(b, people, looked_up);
        }
    }

    void check_block(const Block& b, const People& people, const std::set<std::string>& looked_up) {
        // "None" is no portrait, and the game shows none.
        if (!b.portrait.text.empty() && b.portrait.text != "None")
            check_picture(kPeopleFile, b.portrait, kPortrait);
        const std::string where = "a page of " + quoted(b.name);
        // Set when a page holds "<endnpc>" as text. That finding already names the problem, so the
        // missing-end error below is then left out.
        bool stray_marker = false;
        for (const Page& p : b.pages) {
            check_header_lines(kPeopleFile, people.file, p.line, p.last_line, where, looked_up,
                               "the end marker \"<endnpc>*\" of " + quoted(b.name) + "'s block",
                               "the conversation with " + quoted(b.name) +
                                   " runs on into it and shows it and what follows as pages");
            check_text(kPeopleFile, p.text, p.line,
                       TextPlace{pages_font ? &*pages_font : nullptr, kPagesFont, screens::kPageBox,
                                 "the text box", arrow, "the continue arrow"},
                       where);
            check_kept(kPeopleFile, people.file, p.start, p.end, where);
            // Only the first "<endnpc>" of a page is reported, at the line found by counting line
            // feeds before it.
            const auto marker = p.text.find("<endnpc>");
            if (marker == std::string::npos) continue;
            stray_marker = true;
            error(kPeopleFile, p.line + newlines_in(p.text, marker),
                  "this \"<endnpc>\" is no end marker and is shown as page text: the marker is a "
                  "line break after a page's \"*\", then \"<endnpc>\" at the start of a line, "
                  "then \"*\" or the end of the file");
        }
        if (b.end == Block::End::marker_after_persons_page)
            warning(kPeopleFile, b.pages.back().line,
                    "this page of " + quoted(b.name) +
                        " is the person's and is followed directly by the end marker, so it is "
                        "never shown: pages go in pairs, the person's then the player's");
        if (b.end == Block::End::end_of_file && !stray_marker)
            error(kPeopleFile, b.header_line,
                  "the block of " + quoted(b.name) +
                      " has no end marker: after the last page's \"*\" write a line break and "
                      "\"<endnpc>*\"");
    }

    void check_intro() {
        TextFile file;
        // The intro file is read only up to kLargestIntroFile bytes.
        const bool found = file.load(path_of(kIntroFile), kLargestIntroFile);
        if (!found)
            return check_unread(
                kIntroFile, file, kLargestIntroFile,
                "the intro shows ten black pages and asks for the name without a question");
        check_latin1(kIntroFile, file);
        check_nul(kIntroFile, file);

        // key_lines maps a key to the first line where it is written before any section.
        // after_section gathers the known keys written after a section line, and hidden holds
        // those keys.
        std::map<std::string, int> key_lines;
        std::map<int, std::vector<std::string>> after_section;
        std::set<std::string> hidden;
        int section = 0;
        std::vector<std::string> keys;
        for (int i = 1; i <= kIntroLines; ++i) keys.push_back(intro_line_key(i));
        keys.push_back(kIntroQuestionKey);
        for (int i = 0; i < file.line_count(); ++i) {
            std::string line(file.line(i + 1));
            // Leading blanks and tabs are removed, and empty lines and "#" comments are skipped.
            line.erase(0, line.find_first_not_of(" \t"));
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                // Only the first section line is kept, so every later known key is listed under
                // it.
                if (!section) section = i + 1;
                continue;
            }
            // The key is the text before "=" with trailing blanks and tabs cut; a line without "="
            // is taken whole.
            std::string key = line.substr(0, line.find('='));
            key.erase(key.find_last_not_of(" \t") + 1);
            if (!section) {
                key_lines.emplace(key, i + 1);
            } else if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                after_section[section].push_back(key);
                hidden.insert(key);
            }
        }
        for (const auto& [line, list] : after_section)
            error(kIntroFile, line,
                  "the intro keys after this section line are never read (the game looks only "
                  "before the first [section]), so their lines stay empty: " +
                      key_list(list));

        // The values as the game's own reader finds them; a value is empty when no key gave it
        // one.
        const IntroText intro = read_intro_file(path_of(kIntroFile).c_str());
        std::vector<std::string> missing;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::optional<std::string>& value =
                k < intro.lines.size() ? intro.lines[k] : intro.name_question;
            if (!value) {
                // A key written with nothing after "=" is an empty line meant.
                if (!hidden.count(keys[k]) && !key_lines.count(keys[k])) missing.push_back(keys[k]);
                continue;
            }
            const bool ask = keys[k] == "nameask";
            const screens::Box& all = screens::kScreen;
            // The question is drawn from (40, 250). Story line index k is drawn from x 50 at y 75
            // * (k % 5 + 1), so k = 6 (in7) lands at y 150. The box reaches the screen's right and
            // bottom edges.
            const TextPlace at{
                intro_font ? &*intro_font : nullptr, kIntroFont,
                screens::Box{ask ? 40 : 50, ask ? 250 : 75 * static_cast<int>(k % 5 + 1), all.right,
                             all.bottom},
                "the screen"};
            check_text(kIntroFile, *value, key_lines[keys[k]], at, "the intro key " + keys[k]);
        }
        if (!missing.empty())
            warning(
                kIntroFile, 0,
                "no value for the intro keys " + key_list(missing) + ": their lines stay empty");
    }
};

}  // namespace

// Bytes below 0x80 are copied. Any other byte becomes two: 0xC0 | (c >> 6), then 0x80 | (c &
// 0x3F). For example, 0xE9 becomes 0xC3 0xA9.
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
    // With U_ASCII, every byte is one character, so a Latin-1 byte is measured as the game draws
    // it.
    set_uformat(U_ASCII);
    // SYSTEM_NONE installs no display or input drivers. Errors go to errno, and atexit registers
    // the library's cleanup.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(32);
    // The checker asks only whether a picture decodes and how big it is;
    // converting it to the screen's depth, as the game does, would add
    // nothing but time.
    set_color_conversion(COLORCONV_NONE);
    return true;
}

// A new Checker for each call, so no findings or pictures seen carry over between worlds.
std::vector<Finding> check_world(const std::string& dir) { return Checker(dir).run(); }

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
    // Every finding that is not an error counts as a warning.
    const auto warnings = static_cast<long>(findings.size()) - errors;
    // For example, one error and two warnings give "1 error, 2 warnings."
    if (findings.empty()) return "No findings.";
    return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
           std::to_string(warnings) + (warnings == 1 ? " warning." : " warnings.");
}

// Returns 0 without findings, 2 when any finding is an error, and 1 when there are only warnings.
int exit_status(const std::vector<Finding>& findings) {
    if (findings.empty()) return 0;
    const bool errors = std::any_of(findings.begin(), findings.end(),
                                    [](const Finding& f) { return f.severity == Severity::error; });
    return errors ? 2 : 1;
}
