#ifndef ABENTEUER_INTROTEXT_H
#define ABENTEUER_INTROTEXT_H

// The intro's text: fifty lines, five to a page on ten pages, and the
// question for the player's name, from the keys "in1" to "in50" and
// "nameask" of the intro file, an INI file without sections. The graphical
// game reads it with its library's configuration reader; this reader gives
// the same values for every file, byte for byte, with no library at all.

#include <array>
#include <optional>
#include <string>

const int kIntroPages = 10;
const int kIntroLinesPerPage = 5;
const int kIntroLines = kIntroPages * kIntroLinesPerPage;

struct IntroText {
    // "in1" to "in50"; none where the key is missing or its value empty.
    std::array<std::optional<std::string>, kIntroLines> lines;
    std::optional<std::string> name_question;

    // Line k (1 to 5) of page p (1 to 10); a missing one is empty.
    std::string line(int page, int k) const;
    // The question above the name prompt, empty when missing.
    std::string question() const;
    bool operator==(const IntroText& other) const;
};

// The key of intro line n (1 to 50): "in1" and so on.
std::string intro_line_key(int n);
extern const char* const kIntroQuestionKey;

// The values of the file's bytes, Latin-1 or any other 8-bit text, which
// come back unchanged.
IntroText read_intro_text(const std::string& bytes);
// The same from a file; one that is missing or cannot be read reads as an
// empty one.
IntroText read_intro_file(const char* path);

#endif
