/*
 * Translates between the game's world bytes (code page 1252, with identity for every byte outside
 * 0x80..0x9F) and a terminal's codeset through iconv, with UTF-32LE code points in between. The
 * constructor opens both directions and builds, for each of the 256 world bytes, the text the
 * terminal shows for it, spelling out in ASCII what the codeset cannot write; shown reads world
 * text through that table. Typed terminal bytes go the other way through decode, one character at
 * a time, which shown_typed, to_world, from_terminal and kept all build on. When a direction
 * cannot be opened, only ASCII passes through it.
 */
#include "charset.h"

#include <cctype>
#include <cerrno>

namespace {

// What iconv_open returns when it cannot open a conversion; each use of either direction is
// checked against it first.
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
const char* const kCodePoints = "UTF-32LE";
// Marks a typed byte that does not decode; it lies above every Unicode code point, so no real
// character equals it.
const char32_t kNotValid = 0xFFFFFFFF;
// What the game's fonts draw for a character they have no cell for: the
// graphics library's mark for a missing glyph.
const char32_t kMissingGlyph = U'^';

// 0x80..0x9F as code page 1252 reads them; 0 where it has no character (the
// game's fonts leave those cells empty).
const char32_t kCodePage1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ASCII spellings of 0x80..0xFF, for a terminal that cannot write the
// character itself.
const char* const kAsciiForms[128] = {
    "EUR",  "",   ",",   "f",  "\"", "...", "+",  "++",  "^",   "o/oo",  "S",   "'",   "OE",
    "",     "Z",  "",    "",   "'",  "'",   "\"", "\"",  "*",   "-",     "-",   "~",   "(TM)",
    "s",    "'",  "oe",  "",   "z",  "Y",   " ",  "!",   "ct",  "GBP",   "*",   "JPY", "|",
    "Par.", "\"", "(C)", "a",  "\"", "-",   "",   "(R)", "-",   " Grad", "+/-", "2",   "3",
    "'",    "u",  "P",   ".",  ",",  "1",   "o",  "\"",  "1/4", "1/2",   "3/4", "?",   "A",
    "A",    "A",  "A",   "Ae", "A",  "AE",  "C",  "E",   "E",   "E",     "E",   "I",   "I",
    "I",    "I",  "D",   "N",  "O",  "O",   "O",  "O",   "Oe",  "x",     "O",   "U",   "U",
    "U",    "Ue", "Y",   "Th", "ss", "a",   "a",  "a",   "a",   "ae",    "a",   "ae",  "c",
    "e",    "e",  "e",   "e",  "i",  "i",   "i",  "i",   "d",   "n",     "o",   "o",   "o",
    "o",    "oe", ":",   "o",  "u",  "u",   "u",  "ue",  "y",   "th",    "y"};

// The 0x80..0x9F range goes through the table, where 0 means no character; every other byte is its
// own code point, as in Latin-1.
char32_t world_code(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kCodePage1252[byte - 0x80];
    return byte;
}

bool is_capital(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) ||
           byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9F;
}

bool is_small(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 0xDF && byte != 0xF7) || byte == 0x9A ||
           byte == 0x9C || byte == 0x9E;
}

// Control characters and the invisible ones that turn or break a line.
bool is_control(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x200E && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

// The world's byte for a typed character, or -1 when the world has none.
int world_byte(char32_t code) {
    // Latin-1 codes are their own bytes; anything else is looked up in the table, and the check on
    // 0x100 keeps the table's empty cells and the C1 codes 0x80..0x9F from matching, so those give
    // -1.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
    for (int i = 0; i < 32; ++i)
        if (code >= 0x100 && kCodePage1252[i] == code) return 0x80 + i;
    return -1;
}

// What one call of iconv did: the input bytes it took (-1 when the next
// one is not valid there) and the output bytes it made.
struct Step {
    long taken;
    size_t made;
};

// Runs iconv once. A failure counts as not valid only when iconv took nothing and the output was
// not merely full: with room for one code point, E2BIG after one character is how decode reads a
// single character, e.g. two UTF-8 bytes of "ä" followed by more text give {2, 4}.
Step convert(iconv_t cd, const char* text, size_t size, char* to, size_t room) {
    char* src = const_cast<char*>(text);
    size_t left = size;
    char* dst = to;
    const size_t done = iconv(cd, &src, &left, &dst, &room);
    const size_t made = static_cast<size_t>(dst - to);
    if (done == static_cast<size_t>(-1) && errno != E2BIG && src == text) return {-1, made};
    return {static_cast<long>(size - left), made};
}

char32_t code_point(const char* le) {
    const auto* b = reinterpret_cast<const unsigned char*>(le);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<char32_t>(b[3]) << 24);
}

std::string little_endian(const std::u32string& text) {
    std::string bytes;
    bytes.reserve(text.size() * 4);
    for (char32_t c : text)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(c >> shift);
    return bytes;
}

std::u32string ascii(const char* text) {
    return std::u32string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

Charset::Charset(const std::string& codeset)
    : out(iconv_open(codeset.c_str(), kCodePoints)), in(iconv_open(kCodePoints, codeset.c_str())) {
    // Undecodable typed bytes show as U+FFFD where the terminal can write it, else as '?'.
    replacement = writable(0xFFFD) ? 0xFFFD : U'?';
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = world_code(static_cast<unsigned char>(byte));
        spelt_out[byte] = false;
        // Bytes below 0x20 show as the missing-glyph mark, the code page's empty cells and 0x7F
        // show as nothing, and a character the codeset cannot write takes its ASCII spelling and
        // is marked spelt out for shown.
        if (byte < 0x20)
            world_forms[byte] = std::u32string(1, kMissingGlyph);
        else if (code == 0 || code == 0x7F)
            world_forms[byte].clear();
        else if (writable(code))
            world_forms[byte] = std::u32string(1, code);
        else {
            world_forms[byte] = ascii(kAsciiForms[byte - 0x80]);
            spelt_out[byte] = true;
        }
    }
}

Charset::~Charset() {
    if (out != kNoConversion) iconv_close(out);
    if (in != kNoConversion) iconv_close(in);
}

bool Charset::writable(char32_t code) const {
    if (out == kNoConversion) return code < 0x80;
    // The reset clears any shift state left by an earlier call; the code point is writable only
    // when iconv took all four of its bytes.
    iconv(out, nullptr, nullptr, nullptr, nullptr);
    const std::string one = little_endian(std::u32string(1, code));
    char buffer[16];
    return convert(out, one.data(), one.size(), buffer, sizeof buffer).taken == 4;
}

std::u32string Charset::shown(const std::string& world) const {
    std::u32string text;
    text.reserve(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        const auto byte = static_cast<unsigned char>(world[i]);
        text += world_forms[byte];
        // Ä, Ö, Ü and ß spelt out in a word of capitals: "AERGER", "STRASSE".
        if (!spelt_out[byte] || world_forms[byte].size() != 2) continue;
        const bool before = i > 0 && is_capital(static_cast<unsigned char>(world[i - 1]));
        const auto next = i + 1 < world.size() ? static_cast<unsigned char>(world[i + 1]) : 0;
        // Both letters are upper-cased when the next byte is a capital, or when the one before is
        // a capital and the next is not small (the end of the text included); a spelt-out letter
        // before a small one keeps its form, so "Üb" gives "Ueb".
        if (is_capital(next) || (before && !is_small(next)))
            for (size_t k = text.size() - 2; k < text.size(); ++k)
                text[k] = static_cast<char32_t>(std::toupper(static_cast<int>(text[k])));
    }
    return text;
}

std::vector<Charset::Typed> Charset::decode(const std::string& typed) const {
    std::vector<Typed> chars;
    // Each call starts from the codeset's initial shift state.
    if (in != kNoConversion) iconv(in, nullptr, nullptr, nullptr, nullptr);
    for (size_t at = 0; at < typed.size();) {
        const auto byte = static_cast<unsigned char>(typed[at]);
        char le[4] = {static_cast<char>(byte), 0, 0, 0};
        // One character at a time: the room holds one code point.
        const Step step = in == kNoConversion
                              ? Step{byte < 0x80 ? 1 : -1, 4}
                              : convert(in, typed.data() + at, typed.size() - at, le, 4);
        // A byte that starts no valid character becomes one kNotValid of size 1, and the state is
        // reset so decoding restarts at the next byte; with no conversion open, every byte from
        // 0x80 up goes this way.
        if (step.taken <= 0) {
            chars.push_back({kNotValid, 1});
            if (in != kNoConversion) iconv(in, nullptr, nullptr, nullptr, nullptr);
            ++at;
            continue;
        }
        // A shift sequence of a stateful set makes no character.
        if (step.made == 4) chars.push_back({code_point(le), static_cast<size_t>(step.taken)});
        at += static_cast<size_t>(step.taken);
    }
    return chars;
}

std::u32string Charset::shown_typed(const std::string& typed) const {
    std::u32string text;
    for (const Typed& c : decode(typed))
        text += c.code == kNotValid ? replacement : is_control(c.code) ? kMissingGlyph : c.code;
    return text;
}

std::string Charset::to_world(const std::string& typed, bool* whole) const {
    std::string world;
    for (const Typed& c : decode(typed)) {
        // Both an undecodable byte and a character with no world byte become '?' and clear *whole
        // when it is given.
        const int byte = c.code == kNotValid ? -1 : world_byte(c.code);
        if (byte < 0 && whole) *whole = false;
        world += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return world;
}

std::optional<std::string> Charset::from_terminal(const std::string& typed) const {
    bool whole = true;
    std::string world = to_world(typed, &whole);
    if (!whole) return std::nullopt;
    return world;
}

std::string Charset::kept(const std::string& typed, size_t most) const {
    size_t size = 0, count = 0;
    for (const Typed& c : decode(typed)) {
        // Counts whole characters only, so a multibyte character is never cut; an undecodable byte
        // counts as one character of one byte, and a decoded NUL ends the text.
        if (c.code == 0 || count == most) break;
        size += c.size;
        ++count;
    }
    return typed.substr(0, size);
}

std::string Charset::encode(const std::u32string& shown) const {
    // Each code point is narrowed to a char, which keeps only ASCII as it is.
    if (out == kNoConversion) return std::string(shown.begin(), shown.end());
    const std::string from = little_endian(shown);
    std::string bytes;
    iconv(out, nullptr, nullptr, nullptr, nullptr);
    for (size_t at = 0; at < from.size();) {
        char buffer[256];
        // A full 256-byte buffer ends iconv with E2BIG after it has taken some input, so the loop
        // appends what was made and resumes at the first byte not taken.
        const Step step = convert(out, from.data() + at, from.size() - at, buffer, sizeof buffer);
        bytes.append(buffer, step.made);
        if (step.taken > 0) {
            at += static_cast<size_t>(step.taken);
            continue;
        }
        // Never reached: every character shown was found writable.
        bytes += '?';
        at += 4;
        iconv(out, nullptr, nullptr, nullptr, nullptr);
    }
    return bytes;
}
