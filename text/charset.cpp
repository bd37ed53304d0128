#include "charset.h"

#include <cerrno>

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
const char* const kLatin1 = "ISO-8859-1";

// Converts the whole text; false at the first byte that cannot be converted,
// with that byte's position in bad.
bool convert(iconv_t cd, const std::string& from, std::string& to, size_t& bad) {
    to.clear();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(from.data());
    size_t left = from.size();
    char buffer[256];
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        const size_t done = iconv(cd, &src, &left, &dst, &room);
        to.append(buffer, dst - buffer);
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            bad = from.size() - left;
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
    std::string shown, rest = latin1, part;
    size_t bad = 0;
    while (!convert(out, rest, part, bad)) {
        shown += part + "?";
        rest.erase(0, bad + 1);
    }
    return shown + part;
}

std::optional<std::string> Charset::from_terminal(const std::string& typed) const {
    if (in == kNoConversion) return typed;
    std::string latin1;
    size_t bad = 0;
    if (!convert(in, typed, latin1, bad)) return std::nullopt;
    return latin1;
}
