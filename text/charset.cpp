#include "charset.h"

#include <cerrno>

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
const char* const kLatin1 = "ISO-8859-1";

// Converts size bytes from text; false at the first byte that cannot be
// converted, with that byte's position in bad.
bool convert(iconv_t cd, const char* text, size_t size, std::string& to, size_t& bad) {
    to.clear();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(text);
    size_t left = size;
    char buffer[256];
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        const size_t done = iconv(cd, &src, &left, &dst, &room);
        to.append(buffer, dst - buffer);
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            bad = size - left;
            return false;
        }
    }
    char* dst = buffer;
    size_t room = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &room);
    to.append(buffer, dst - buffer);
    return true;
}

}  // namespace

Charset::Charset(const std::string& codeset)
    : out(iconv_open((codeset + "//TRANSLIT").c_str(), kLatin1)),
      in(iconv_open(kLatin1, codeset.c_str())) {}

Charset::~Charset() {
    if (out != kNoConversion) iconv_close(out);
    if (in != kNoConversion) iconv_close(in);
}

std::string Charset::to_terminal(const std::string& latin1) const {
    if (out == kNoConversion) return latin1;
    std::string shown, part;
    const char* rest = latin1.data();
    size_t left = latin1.size(), bad = 0;
    while (!convert(out, rest, left, part, bad)) {
        shown += part;
        shown += '?';
        rest += bad + 1;
        left -= bad + 1;
    }
    if (shown.empty()) return part;
    return shown + part;
}

std::optional<std::string> Charset::from_terminal(const std::string& typed) const {
    if (in == kNoConversion) return typed;
    std::string latin1;
    size_t bad = 0;
    if (!convert(in, typed.data(), typed.size(), latin1, bad)) return std::nullopt;
    return latin1;
}
