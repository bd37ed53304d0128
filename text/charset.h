#ifndef ABENTEUER_TEXT_CHARSET_H
#define ABENTEUER_TEXT_CHARSET_H

// Between the world's bytes and the terminal's character set. The world's
// text is read as the game's fonts draw it: code page 1252 for 0x80..0x9F,
// Latin-1 above. What the terminal cannot write gets a readable spelling
// (German transliteration, punctuation as its ASCII form), and no control
// character, from the world or typed, is ever written as one.

#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

class Charset {
  public:
    // codeset: the terminal's, as nl_langinfo(CODESET) names it. One the
    // system cannot convert is taken as plain ASCII.
    explicit Charset(const std::string& codeset);
    ~Charset();
    Charset(const Charset&) = delete;
    Charset& operator=(const Charset&) = delete;

    // World text as the terminal shows it, one code point a column.
    std::u32string shown(const std::string& world) const;
    // A typed line as the terminal shows it: control characters as the
    // fonts' mark for a character they lack, bytes not valid in the
    // terminal's set as the replacement character.
    std::u32string shown_typed(const std::string& typed) const;
    // Shown text in the terminal's bytes.
    std::string encode(const std::u32string& shown) const;
    std::string to_terminal(const std::string& world) const { return encode(shown(world)); }

    // A typed line in the world's bytes; nothing when its bytes are not
    // valid in the terminal's set or a character has no form in the world's.
    std::optional<std::string> from_terminal(const std::string& typed) const;
    // The same, with "?" for each character that has no form there; whole,
    // when given, is cleared if one had none.
    std::string to_world(const std::string& typed, bool* whole = nullptr) const;
    // The typed line as the game's line editor keeps it: up to its first
    // NUL and at most `most` characters.
    std::string kept(const std::string& typed, size_t most) const;

  private:
    // One typed character: its code point (kNotValid for a byte that is
    // not valid in the terminal's set) and its size in bytes.
    struct Typed {
        char32_t code;
        size_t size;
    };
    std::vector<Typed> decode(const std::string& typed) const;
    bool writable(char32_t code) const;

    iconv_t out;
    iconv_t in;
    // Each world byte as shown; whether it is a German letter spelt out,
    // whose second letter is a capital in a capital's company.
    std::u32string world_forms[256];
    bool spelt_out[256];
    char32_t replacement;
};

#endif
