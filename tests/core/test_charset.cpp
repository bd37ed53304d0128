// The terminal's side of the text game, without a game: the world's bytes
// and typed lines in each character set, and the wrapping of lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "charset.h"
#include "output.h"
#include "textgame.h"

namespace {

// World bytes paired with what the terminal shows, so one case checks the conversion both ways.
struct CharsetCase {
    const char* codeset;
    std::string latin1;
    std::string shown;
};

TEST(Charset, WorldTextIsShownInTheTerminalsSet) {
    // The literals are split where a hex escape is followed by a hex digit such as "e", which the
    // escape would otherwise swallow.
    const CharsetCase cases[] = {
        {"UTF-8",
         "Gr\xfc\xdf"
         "e \xa7 \xff",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xc2\xa7 \xc3\xbf"},
        {"ISO-8859-1",
         "Gr\xfc\xdf"
         "e \xa7 \xff",
         "Gr\xfc\xdf"
         "e \xa7 \xff"},
        {"UTF-8", "", ""},
    };
    // The empty UTF-8 case must come back empty both ways.
    for (const CharsetCase& c : cases) {
        const Charset charset(c.codeset);
        EXPECT_EQ(charset.to_terminal(c.latin1), c.shown);
        EXPECT_EQ(charset.from_terminal(c.shown), c.latin1);
    }
    // A terminal of plain ASCII still gets a line of the same words.
    const std::string ascii = Charset("ANSI_X3.4-1968")
                                  .to_terminal(
                                      "f\xfchrt \xbb"
                                      "da\xab");
    // Only the plain words are checked here, and that no byte is 0x80 or above, not how each
    // special character is spelt.
    EXPECT_EQ(ascii.substr(0, 1), "f");
    EXPECT_NE(ascii.find("hrt "), std::string::npos);
    EXPECT_NE(ascii.find("da"), std::string::npos);
    for (char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(Charset, TypedBytesInvalidInTheTerminalsSetAreNoText) {
    const Charset utf8("UTF-8");
    // Every entry must give nullopt, not a partly converted line.
    for (const std::string bad : {"\xfc", "J\xc3", "\xe2\x80\xbd", "\xc3\x28", "\xed\xa0\x80"})
        EXPECT_FALSE(utf8.from_terminal(bad).has_value()) << bad;
    // Any byte of 0x80 or above is invalid in plain ASCII.
    EXPECT_FALSE(Charset("ANSI_X3.4-1968").from_terminal("J\xfcrgen").has_value());
}

struct ShownCase {
    const char* codeset;
    std::string world;
    std::string shown;
};

// The world's bytes as the game's fonts draw them, in each terminal's set:
// what the set cannot write is spelt out, never a bare "?", and control
// characters come out as the fonts' mark for a missing glyph.
TEST(Charset, WorldTextIsSpeltOutWhereTheTerminalCannotWriteIt) {
    const std::string punctuation =
        "\x80 \x84Hallo\x93 \x85 \x96 \x9b \xbb"
        "da\xab";
    const std::string german =
        "M\xf6wenstein \xc4rger \xc4RGER Stra\xdf"
        "e STRA\xdf"
        "E F\xfc\xdf"
        "e \xdc";
    const std::string controls =
        "a\x1b[31mb\x07\x7f\x81"
        "c\td\r";
    // A set that has a character keeps it, such as ISO-8859-1 with its own guillemet bytes, and
    // only the rest is spelt out. Under ISO-8859-15 the world's 0x80 becomes 0xa4, while the
    // world's own 0xa4 becomes "*". In the control cases, the three bytes between b and c come out
    // as a single "^". An unknown set name spells out exactly as plain ASCII does.
    const ShownCase cases[] = {
        {"UTF-8", punctuation,
         "\xe2\x82\xac \xe2\x80\x9eHallo\xe2\x80\x9c \xe2\x80\xa6 \xe2\x80\x93 \xe2\x80\xba "
         "\xc2\xbb"
         "da\xc2\xab"},
        {"ANSI_X3.4-1968", punctuation, "EUR \"Hallo\" ... - ' \"da\""},
        {"ISO-8859-1", punctuation,
         "EUR \"Hallo\" ... - ' \xbb"
         "da\xab"},
        {"ISO-8859-15", "\x80 \xa4 \xe4", "\xa4 * \xe4"},
        {"ANSI_X3.4-1968", german, "Moewenstein Aerger AERGER Strasse STRASSE Fuesse Ue"},
        {"UTF-8", controls, "a^[31mb^c^d^"},
        {"ANSI_X3.4-1968", controls, "a^[31mb^c^d^"},
        {"no such set", german, "Moewenstein Aerger AERGER Strasse STRASSE Fuesse Ue"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(std::string(c.codeset) + ": " + c.world);
        const Charset charset(c.codeset);
        EXPECT_EQ(charset.to_terminal(c.world), c.shown);
    }
}

struct TypedTextCase {
    const char* codeset;
    std::string typed;
    std::string shown;
    std::optional<std::string> world;
};

TEST(Charset, TypedLinesAreShownWithoutControlsAndReadAsTheWorldsBytes) {
    // shown is the echo of the typed line and world is what the game reads, or nullopt when the
    // line is no text. The third case keeps its control bytes in the world's form while showing
    // them as "^". A byte invalid in UTF-8 is shown as the replacement character U+FFFD, and under
    // ASCII each bad byte is shown as "?".
    const TypedTextCase cases[] = {
        {"UTF-8", "J\xc3\xbcrgen", "J\xc3\xbcrgen", std::string("J\xfcrgen")},
        {"UTF-8", "\xe2\x82\xac \xe2\x80\x93", "\xe2\x82\xac \xe2\x80\x93",
         std::string("\x80 \x96")},
        {"UTF-8", "a\x1b[A\r\x7f", "a^[A^^", std::string("a\x1b[A\r\x7f")},
        {"UTF-8",
         "\xc2\x9b"
         "2J \xe2\x80\xae",
         "^2J ^", std::nullopt},
        {"UTF-8", "J\xfcrgen", "J\xef\xbf\xbdrgen", std::nullopt},
        {"ANSI_X3.4-1968", "J\xc3\xbcrgen", "J??rgen", std::nullopt},
        {"ISO-8859-1",
         "\x9b"
         "2J \xfc",
         "^2J \xfc", std::nullopt},
    };
    for (const TypedTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.codeset) + ": " + c.typed);
        const Charset charset(c.codeset);
        EXPECT_EQ(charset.encode(charset.shown_typed(c.typed)), c.shown);
        EXPECT_EQ(charset.from_terminal(c.typed), c.world);
    }
}

struct KeptCase {
    const char* codeset;
    std::string typed;
    std::string kept;
};

// As the graphical game's line editor: 31 characters, and a NUL ends the
// line; a byte not valid in the set counts as one character.
TEST(Charset, ATypedLineKeepsThirtyOneCharactersUpToItsFirstNul) {
    // 31 two-byte characters, 62 bytes in all. Since kept counts characters rather than bytes, the
    // 32nd character, "x", is dropped.
    std::string umlauts;
    for (int i = 0; i < 31; ++i) umlauts += "\xc3\xbc";
    // Forty invalid 0xff bytes count as forty characters and are cut to 31. The NUL at index 2
    // ends the line at "ab".
    const KeptCase cases[] = {
        {"UTF-8", std::string(40, 'a'), std::string(31, 'a')},
        {"UTF-8", std::string(31, 'a'), std::string(31, 'a')},
        {"UTF-8", umlauts + "x", umlauts},
        {"UTF-8", std::string(40, '\xff'), std::string(31, '\xff')},
        {"UTF-8", std::string("ab\0cd", 5), "ab"},
        {"ISO-8859-1", std::string(35, '\xfc'), std::string(31, '\xfc')},
        {"UTF-8", "", ""},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Charset(c.codeset).kept(c.typed, kKeptCharacters), c.kept);
    }
}

// used is how many columns the current line already has taken before the text starts.
struct WrapCase {
    std::u32string text;
    size_t width;
    size_t used;
    std::vector<std::u32string> lines;
};

TEST(Output, WrapsAtSpacesAndCutsOnlyWordsLongerThanALine) {
    // With width 7, "ein zwei" needs 8 columns and breaks, while width 8 holds it. A trailing
    // space leaves an empty last line. With 9 of 10 columns used, "Ida" starts on a fresh line
    // after an empty one. With 14 and 9 used, 5 columns are free, "Ida" fits, and "Maria" wraps. A
    // double space at width 1 makes no empty line, and empty text still gives one empty line.
    const WrapCase cases[] = {
        {U"ein zwei drei", 7, 0, {U"ein", U"zwei", U"drei"}},
        {U"ein zwei drei", 8, 0, {U"ein zwei", U"drei"}},
        {U"einwortlang", 4, 0, {U"einw", U"ortl", U"ang"}},
        {U"a  b", 1, 0, {U"a", U"b"}},
        {U"kurz", 40, 0, {U"kurz"}},
        {U"Eingabe: ", 8, 0, {U"Eingabe:", U""}},
        {U"Ida", 10, 9, {U"", U"Ida"}},
        {U"Ida Maria", 14, 9, {U"Ida", U"Maria"}},
        {U"", 5, 0, {U""}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrap(c.text, c.width, c.used), c.lines);
}

}  // namespace
