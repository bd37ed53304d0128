#include "datafile.h"

void rewind_stream(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::beg);
}

bool read_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

namespace {

void drop_cr_before_lf(std::string& text) {
    std::string::size_type cr = text.find("\r\n");
    if (cr == std::string::npos) return;
    std::string::size_type out = cr;
    for (std::string::size_type i = cr; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text[out++] = text[i];
    }
    text.resize(out);
}

}  // namespace

bool read_until(std::istream& in, char stop, std::string& text) {
    text.clear();
    std::getline(in, text, stop);
    bool found = !in.eof() && !in.fail();
    drop_cr_before_lf(text);
    return found;
}

bool read_word(std::istream& in, std::string& word) {
    std::string next;
    if (!(in >> next)) return false;
    word = next;
    return true;
}
