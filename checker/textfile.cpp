/*
 * Holds a world file's bytes in memory and answers questions about its lines without copying them.
 * set_bytes builds the table of line starts that line(), line_of() and start_of() share, then
 * indexes every line beginning with "<". Lookups of a header search that index by hash, then text,
 * so they find every equal line and the earliest of them. ByteStream lets the game's readers seek
 * and read over the same bytes, and position() turns a stream's state back into an offset in them.
 * Any change to the bytes must go through set_bytes so that starts, lines and headers stay in
 * step.
 */
#include "textfile.h"

#include <algorithm>
#include <functional>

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
    // starts always begins with 0, so back() is valid even for an empty file; "a\nb\n" gives
    // starts {0, 2, 4}, and since 4 is the size, lines is 2.
    starts.assign(1, 0);
    for (std::string::size_type i = 0; i < data.size(); ++i)
        if (data[i] == '\n') starts.push_back(static_cast<std::streamoff>(i + 1));
    // A line feed that ends the file starts no line of its own.
    lines = starts.back() == static_cast<std::streamoff>(data.size()) ? starts.size() - 1
                                                                      : starts.size();
    // Must come last: index_headers reads lines through line(), which needs starts and lines
    // already set.
    index_headers();
}

std::string_view TextFile::line(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > lines) return {};
    const auto begin = static_cast<std::size_t>(starts[number - 1]);
    const bool fed = static_cast<std::size_t>(number) < starts.size();
    auto end = fed ? static_cast<std::size_t>(starts[number]) - 1 : data.size();
    // As read_line: a carriage return goes only with the line feed after it.
    if (fed && end > begin && data[end - 1] == '\r') --end;
    return std::string_view(data).substr(begin, end - begin);
}

int TextFile::line_of(std::streamoff offset) const {
    auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    const int line = static_cast<int>(after - starts.begin());
    return std::clamp(line, 1, std::max(1, line_count()));
}

std::streamoff TextFile::start_of(int line) const {
    if (line < 1) return 0;
    // A line equal to starts.size() still returns starts.back(), which may already be the file's
    // size.
    if (line > static_cast<int>(starts.size())) return static_cast<std::streamoff>(data.size());
    return starts[line - 1];
}

namespace {

using Entry = std::pair<std::size_t, int>;

// A header being looked up, hashed once, so that equal_range can compare it with entries without
// building an entry.
struct Key {
    std::size_t hash;
    std::string_view text;
};

// Header lines ordered by hash, then by text, then by number: equal lines
// stand together, the first of them first.
struct ByHashAndText {
    const TextFile& file;
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.first != b.first) return a.first < b.first;
        const int order = file.line(a.second).compare(file.line(b.second));
        return order != 0 ? order < 0 : a.second < b.second;
    }
    bool operator()(const Entry& e, const Key& k) const {
        // Number is left out here, so the range found spans every equal line.
        return e.first != k.hash ? e.first < k.hash : file.line(e.second) < k.text;
    }
    bool operator()(const Key& k, const Entry& e) const {
        return k.hash != e.first ? k.hash < e.first : k.text < file.line(e.second);
    }
};

std::size_t hash_of(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

void TextFile::index_headers() {
    headers.clear();
    for (int n = 1; n <= line_count(); ++n) {
        const std::string_view text = line(n);
        // Only the first byte is tested, so headers with blanks in them are indexed too.
        if (!text.empty() && text[0] == '<') headers.emplace_back(hash_of(text), n);
    }
    // The order is not alphabetical, only one that keeps equal lines together with the lowest
    // number first.
    std::sort(headers.begin(), headers.end(), ByHashAndText{*this});
}

std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator>
TextFile::equal_to(std::string_view header) const {
    return std::equal_range(headers.begin(), headers.end(), Key{hash_of(header), header},
                            ByHashAndText{*this});
}

int TextFile::first_line_equal(std::string_view header) const {
    const auto [first, last] = equal_to(header);
    // 0 is never a line number, so it stands for "none".
    return first == last ? 0 : first->second;
}

int TextFile::count_lines_equal(std::string_view header) const {
    const auto [first, last] = equal_to(header);
    return static_cast<int>(last - first);
}

ByteStream::Buffer::Buffer(const std::string& bytes) {
    // Only read: the stream never writes through the pointers it is given.
    char* begin = const_cast<char*>(bytes.data());
    // setg takes pointers to non-const char, hence the cast above.
    setg(begin, begin, begin + bytes.size());
}

ByteStream::Buffer::pos_type ByteStream::Buffer::seekoff(off_type off, std::ios::seekdir dir,
                                                         std::ios::openmode) {
    const off_type size = egptr() - eback();
    // The target is counted from the buffer's start; with 10 bytes and the reader at 4, cur with
    // -6 gives -2, which fails and leaves the position unchanged.
    const off_type target = dir == std::ios::beg   ? off
                            : dir == std::ios::cur ? (gptr() - eback()) + off
                                                   : size + off;
    if (target < 0 || target > size) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

ByteStream::Buffer::pos_type ByteStream::Buffer::seekpos(pos_type pos, std::ios::openmode mode) {
    return seekoff(off_type(pos), std::ios::beg, mode);
}

std::streamoff position(std::istream& in, const TextFile& file) {
    // A stream that has hit the end or failed is not good, and its position is taken as the file's
    // end.
    std::streamoff at = in.good() ? static_cast<std::streamoff>(in.tellg()) : -1;
    return at < 0 ? static_cast<std::streamoff>(file.bytes().size()) : at;
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool has_white_space(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return is_blank(c) || c == '\r' || c == '\n'; });
}

}  // namespace

bool is_header_form(std::string_view line) {
    // At least three bytes, so "<>" with an empty name is no header.
    return line.size() >= 3 && line.front() == '<' && line.back() == '>' && !has_white_space(line);
}

bool is_blank_header(std::string_view line) {
    auto first = std::find_if_not(line.begin(), line.end(), is_blank);
    auto last = std::find_if_not(line.rbegin(), line.rend(), is_blank).base();
    // A line of blanks only, or an empty one, is no header, and this also keeps &*first off an
    // empty range.
    if (first >= last) return false;
    const std::string_view trimmed(&*first, static_cast<std::size_t>(last - first));
    // White space is sought in the untrimmed line, so " <Hof>" counts as well as "<Alter Hof>",
    // while "<Hof>" does not.
    return trimmed.size() >= 3 && trimmed.front() == '<' && trimmed.back() == '>' &&
           has_white_space(line);
}

std::string header_name(std::string_view line) {
    // Assumes header form: three bytes at least, so the substring is never out of range.
    return std::string(line.substr(1, line.size() - 2));
}
