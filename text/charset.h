#ifndef ABENTEUER_TEXT_CHARSET_H
#define ABENTEUER_TEXT_CHARSET_H

// Between the world's Latin-1 bytes and the terminal's character set.

#include <iconv.h>

#include <optional>
#include <string>

class Charset {
  public:
    // codeset: the terminal's, as nl_langinfo(CODESET) names it. One the
    // system cannot convert is taken as Latin-1 itself.
    explicit Charset(const std::string& codeset);
    ~Charset();
    Charset(const Charset&) = delete;
    Charset& operator=(const Charset&) = delete;

    // Latin-1 text as the terminal shows it; a character the terminal has no
    // form for comes out as the system spells it, or as "?".
    std::string to_terminal(const std::string& latin1) const;
    // A typed line as Latin-1; nothing when its bytes are not valid in the
    // terminal's character set or have no Latin-1 form.
    std::optional<std::string> from_terminal(const std::string& typed) const;

  private:
    iconv_t out;
    iconv_t in;
};

#endif
