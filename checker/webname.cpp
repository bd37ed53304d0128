/*
 * Scans a name byte by byte and explains the first control character it finds, in the range below
 * 0x20 or from 0x7F to 0x9F. A name without one gives an empty string.
 */
#include "webname.h"

std::string web_name_problem(const std::string& name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Latin-1's two ranges of control characters.
        if (byte < 0x20 || (byte >= 0x7F && byte <= 0x9F))
            return "a control character in its name (byte " + std::to_string(byte) +
                   "), which no web address carries faithfully: the page of abenteuer-web "
                   "cannot show it. Rename the file without it, and the name in the data file";
    }
    return "";
}
