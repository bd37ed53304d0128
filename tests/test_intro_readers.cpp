// The intro file read twice: by the library's configuration reader, as the
// graphical game reads it, and by the core's own reader, as every other
// front end does. Both must give the same value for every key the intro
// asks, whatever the file holds.

#include <allegro.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "introfile.h"
#include "introtext.h"

namespace {

// Wraps a value in quotes, or gives "(none)" when absent, so an empty string and a missing value
// print differently in a failure message.
std::string shown(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "(none)";
}

// Every key that has a value, or where the two readers differ.
std::string describe(const IntroText& text) {
    std::string all;
    for (int n = 1; n <= kIntroLines; ++n)
        if (text.lines[n - 1]) all += intro_line_key(n) + "=" + shown(text.lines[n - 1]) + " ";
    if (text.name_question) all += std::string(kIntroQuestionKey) + "=" + shown(text.name_question);
    return all;
}

struct Case {
    const char* what;
    // The raw file contents handed to both readers, NUL bytes included.
    std::string bytes;
    // The value the intro's first line gets, none for no value.
    std::optional<std::string> in1;
};

// Lets gtest name a case by its description instead of dumping its bytes, which for the long cases
// run to 100000 characters.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Long enough to show whether either reader cuts a long line or name short.
const std::string kLong(100000, 'x');

// Each case states only the first line's value; the equality check in the test covers every other
// key. The NUL cases give an explicit length, since a literal would otherwise end at its first
// NUL: "in1 = a\0b\n" is 10 bytes.
const Case kCases[] = {
    {"plain", "in1 = Hallo\n", "Hallo"},
    {"hash comment", "# in1 = nein\nin1 = ja\n", "ja"},
    {"hash comment after blanks", "  \t# in1 = nein\nin1 = ja\n", "ja"},
    {"semicolon is part of a name", "; in1 = nein\nin1 = ja\n", "ja"},
    {"semicolon line is a name with a value", ";\nin1=ja\n", "ja"},
    {"hash ends the name", "in1# = x\n", "# = x"},
    {"blank lines", "\n\n  \n\t\nin1 = a\n\n", "a"},
    {"blanks and tabs around =", " \t in1 \t=\t b \t\n", "b"},
    {"vertical tab and form feed are blanks", "\vin1\f=\v c \f\n", "c"},
    {"no-break space is no blank", "in1 = \xa0 d\xa0\n", "\xa0 d\xa0"},
    {"no-break space in the name", "in1\xa0= d\n", std::nullopt},
    {"no = at all", "in1 Wert ohne Gleichheitszeichen\n", "Wert ohne Gleichheitszeichen"},
    {"several = signs", "in1 == = e = f\n", "e = f"},
    {"= inside the value", "in1 = a=b\n", "a=b"},
    {"key repeated: the first counts", "in1 = erst\nin1 = dann\n", "erst"},
    {"key repeated, the first empty", "in1 =\nin1 = dann\n", std::nullopt},
    {"empty value", "in1 =   \n", std::nullopt},
    {"key alone", "in1\n", std::nullopt},
    {"upper case key", "IN1 = gross\n", "gross"},
    {"leading zero is another key", "in01 = null\n", std::nullopt},
    {"key in a section", "[intro]\nin1 = drin\n", std::nullopt},
    {"key before and after a section", "in1 = vor\n[a]\nin1 = nach\n", "vor"},
    {"section repeated", "[a]\n[a]\nin1 = x\n", std::nullopt},
    {"empty section", "[]\nin1 = x\n", std::nullopt},
    {"section with a value", "[a]=1\nin1 = x\n", std::nullopt},
    {"section line with blanks and comment", "  [a]  # c\nin1 = x\n", std::nullopt},
    {"half a section", "[a\nin1 = x\n", "x"},
    {"bracket at the end only", "a]\nin1 = x\n", "x"},
    {"CR LF", "in1 = a\r\nin2 = b\r\n", "a"},
    {"lone CR", "in1 = a\rin2 = b\r", "a"},
    {"LF CR is one line end", "in1 = a\n\rin2 = b\n", "a"},
    {"CR CR is two", "x\r\rin1 = a\r\r", "a"},
    {"no final newline", "in2 = b\nin1 = a", "a"},
    {"a very long line", "in1 = " + kLong + "\n", kLong},
    {"a very long name", kLong + " = x\nin1 = y\n", "y"},
    {"NUL inside the value", std::string("in1 = a\0b\n", 10), "a"},
    {"NUL right after =", std::string("in1 =\0b\n", 8), std::nullopt},
    {"NUL inside the name", std::string("i\0n1 = b\nin1 = c\n", 16), "c"},
    {"NUL line", std::string("\0\nin1 = c\n", 9), "c"},
    {"quotes stay", "in1 = \"zitiert\"\n", "\"zitiert\""},
    {"single quotes stay", "in1 = 'a'\n", "'a'"},
    {"Latin-1", "in1 = Gr\xfc\xdf Gott, \xc4rger \xe9t\xe9\n",
     "Gr\xfc\xdf Gott, \xc4rger \xe9t\xe9"},
    {"Latin-1 upper case in the name", "\xc9n1 = x\nin1 = y\n", "y"},
    {"UTF-8 bytes", "in1 = M\xc3\xb6wen \xe2\x80\x9ezitiert\xe2\x80\x9c\n",
     "M\xc3\xb6wen \xe2\x80\x9ezitiert\xe2\x80\x9c"},
    {"UTF-8 byte-order mark", "\xef\xbb\xbfin1 = x\nin1 = y\n", "y"},
    {"Windows-1252 punctuation",
     "in1 = \x84"
     "a\x93 \x85 \x80\n",
     "\x84"
     "a\x93 \x85 \x80"},
    {"empty file", "", std::nullopt},
};

// Each case starts with U_ASCII set, so the library reader takes every byte as one character and
// Latin-1 or UTF-8 bytes come through unchanged.
class IntroReaders : public ::testing::TestWithParam<Case> {
  protected:
    // The game's text is one byte a character.
    void SetUp() override { set_uformat(U_ASCII); }
};

TEST_P(IntroReaders, GiveTheSameValues) {
    const Case& c = GetParam();
    const IntroText ours = read_intro_text(c.bytes);
    const IntroText library = load_intro_text(c.bytes);
    // Both readers are checked against the expected value and then against each other; comparing
    // the shown forms makes a failure print the quotes or "(none)".
    EXPECT_EQ(shown(ours.lines[0]), shown(c.in1));
    EXPECT_EQ(shown(library.lines[0]), shown(c.in1));
    // The == compares all keys, so describe is printed for both sides when it fails.
    EXPECT_TRUE(ours == library) << "ours:    " << describe(ours)
                                 << "\nlibrary: " << describe(library);
}

// ValuesIn makes one test per entry of kCases, named through PrintTo.
INSTANTIATE_TEST_SUITE_P(Files, IntroReaders, ::testing::ValuesIn(kCases));

TEST(IntroReadersWholeFile, EveryKeyOfAFullIntro) {
    // This test has no fixture, so it sets the one-byte format itself.
    set_uformat(U_ASCII);
    std::string file = "# Vorspann\r\n";
    // Keys are written from the last down to the first, odd ones with " = " and even ones with
    // "=", each value ending in a blank and a Latin-1 byte and each line in CR LF.
    for (int n = kIntroLines; n >= 1; --n)
        file +=
            intro_line_key(n) + (n % 2 ? " = " : "=") + "Zeile " + std::to_string(n) + " \xfc\r\n";
    // The mixed-case NameAsk must still be found, and the nameask after [sonst] must not replace
    // it.
    file += "NameAsk = Wie hei\xdft du?\r\n[sonst]\nnameask = nein\n";
    const IntroText ours = read_intro_text(file);
    EXPECT_EQ(ours.line(10, 5), "Zeile 50 \xfc");
    EXPECT_EQ(ours.line(1, 1), "Zeile 1 \xfc");
    EXPECT_EQ(ours.question(), "Wie hei\xdft du?");
    const IntroText library = load_intro_text(file);
    EXPECT_TRUE(ours == library) << "ours:    " << describe(ours)
                                 << "\nlibrary: " << describe(library);
}

}  // namespace
