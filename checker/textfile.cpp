#include "textfile.h"

#include <algorithm>
#include <sstream>

#include "datafile.h"
#include "worldfiles.h"

bool TextFile::load(const std::string& path, std::uint64_t limit) {
    std::string bytes;
    if (!read_world_file(path.c_str(), limit, bytes, failure)) return false;
    set_bytes(std::move(bytes));
    return true;
}

void TextFile::set_bytes(std::string bytes) {
    data = std::move(bytes);
    line_texts.clear();
    starts.assign(1, 0);
    for (std::string::size_type i = 0; i < data.size(); ++i)
        if (data[i] == '\n') starts.push_back(static_cast<std::streamoff>(i + 1));
    std::istringstream in(data);
    std::string line;
    while (read_line(in, line)) line_texts.push_back(line);
}

int TextFile::line_of(std::streamoff offset) const {
    auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return static_cast<int>(after - starts.begin());
}

std::streamoff TextFile::start_of(int line) const {
    if (line < 1) return 0;
    if (line > static_cast<int>(starts.size())) return static_cast<std::streamoff>(data.size());
    return starts[line - 1];
}

std::streamoff position(std::istream& in, const TextFile& file) {
    std::streamoff at = in.good() ? static_cast<std::streamoff>(in.tellg()) : -1;
    return at < 0 ? static_cast<std::streamoff>(file.bytes().size()) : at;
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool has_white_space(const std::string& s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return is_blank(c) || c == '\r' || c == '\n'; });
}

}  // namespace

bool is_header_form(const std::string& line) {
    return line.size() >= 3 && line.front() == '<' && line.back() == '>' && !has_white_space(line);
}

bool is_blank_header(const std::string& line) {
    auto first = std::find_if_not(line.begin(), line.end(), is_blank);
    auto last = std::find_if_not(line.rbegin(), line.rend(), is_blank).base();
    if (first >= last) return false;
    const std::string trimmed(first, last);
    return trimmed.size() >= 3 && trimmed.front() == '<' && trimmed.back() == '>' &&
           has_white_space(line);
}

std::string header_name(const std::string& line) { return line.substr(1, line.size() - 2); }
