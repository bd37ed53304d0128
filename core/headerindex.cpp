#include "headerindex.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "datafile.h"

namespace {

// FNV-1a, fed a byte at a time as the scan meets them.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::uint64_t hash_byte(std::uint64_t hash, unsigned char byte) {
    return (hash ^ byte) * 1099511628211ull;
}
std::uint64_t hash_of(const std::string& text) {
    std::uint64_t hash = kHashStart;
    for (unsigned char c : text) hash = hash_byte(hash, c);
    return hash;
}

// One pass over the file's bytes that hashes every header line: the line's
// bytes without its line end, where a carriage return only belongs to the
// end when a line feed follows it.
class HeaderScan {
  public:
    explicit HeaderScan(std::vector<std::pair<std::uint64_t, std::streamoff>>& out)
        : headers(out) {}

    void add(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i, ++offset) byte(static_cast<unsigned char>(bytes[i]));
    }
    void end() {
        if (in_header && pending_cr) hash = hash_byte(hash, '\r');
        line_end();
    }

  private:
    void byte(unsigned char c) {
        if (c == '\n') {
            line_end();
            at_line_start = true;
            return;
        }
        if (at_line_start) {
            at_line_start = false;
            in_header = c == '<';
            line_start = offset;
            hash = kHashStart;
        }
        if (!in_header) return;
        if (pending_cr) hash = hash_byte(hash, '\r');
        pending_cr = c == '\r';
        if (!pending_cr) hash = hash_byte(hash, c);
    }
    void line_end() {
        if (in_header) headers.emplace_back(hash, line_start);
        in_header = false;
        pending_cr = false;
    }

    std::vector<std::pair<std::uint64_t, std::streamoff>>& headers;
    std::streamoff offset = 0, line_start = 0;
    std::uint64_t hash = kHashStart;
    bool at_line_start = true, in_header = false, pending_cr = false;
};

}  // namespace

bool HeaderIndex::Stamp::operator==(const Stamp& o) const {
    return size == o.size && modified == o.modified && stream_size == o.stream_size;
}

HeaderIndex::HeaderIndex(std::string file) : path(std::move(file)) {}

bool HeaderIndex::stamp_now(std::istream& in, Stamp& now) const {
    std::error_code failed;
    const std::uintmax_t file_size = std::filesystem::file_size(path, failed);
    if (failed) return false;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, failed);
    if (failed) return false;
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    now = Stamp{file_size, modified, size};
    return true;
}

// False when the file could not be read to its end.
bool HeaderIndex::build(std::istream& in, std::streamoff size) {
    headers.clear();
    rewind_stream(in);
    HeaderScan scan(headers);
    // Not zeroed: a game may build an index at every start.
    char block[1 << 14];
    std::streamoff total = 0;
    std::streamsize got;
    while ((got = in.rdbuf()->sgetn(block, sizeof block)) > 0) {
        scan.add(block, got);
        total += got;
    }
    if (total != size) return false;
    scan.end();
    std::stable_sort(headers.begin(), headers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

// Whether the line starting at start is exactly wanted; if so the stream is
// left after its line end.
bool HeaderIndex::line_at(std::istream& in, std::streamoff start, const std::string& wanted) const {
    std::string bytes(wanted.size() + 2, '\0');
    in.clear();
    in.seekg(start);
    const std::streamsize got = in.rdbuf()->sgetn(&bytes[0], bytes.size());
    const std::size_t n = wanted.size();
    if (got < static_cast<std::streamsize>(n) || std::memcmp(bytes.data(), wanted.data(), n) != 0)
        return false;
    std::streamoff after = start + static_cast<std::streamoff>(n);
    if (got == static_cast<std::streamsize>(n)) {
        // The last line, without a line feed: reading it reached the end.
        in.clear();
        in.seekg(after);
        in.setstate(std::ios::eofbit);
        return true;
    }
    // A carriage return that wanted ends with may not be the line end's.
    if (n > 0 && wanted[n - 1] == '\r' && bytes[n] == '\n') return false;
    if (bytes[n] == '\n')
        after += 1;
    else if (bytes[n] == '\r' && got == static_cast<std::streamsize>(n + 2) && bytes[n + 1] == '\n')
        after += 2;
    else
        return false;
    in.clear();
    in.seekg(after);
    return true;
}

void HeaderIndex::not_found(std::istream& in, std::streamoff size) {
    in.clear();
    in.seekg(size);
    in.setstate(std::ios::eofbit | std::ios::failbit);
}

bool HeaderIndex::find(std::istream& in, const std::string& wanted) {
    // Only header lines are kept; whatever else is asked for is scanned.
    if (wanted.empty() || wanted[0] != '<' || wanted.find('\n') != std::string::npos)
        return find_line(in, wanted);
    Stamp now;
    if (!stamp_now(in, now)) return find_line(in, wanted);
    if (!built || !(now == stamp)) {
        built = build(in, now.stream_size);
        stamp = now;
    }
    if (!built) {
        not_found(in, now.stream_size);
        return false;
    }
    const std::uint64_t hash = hash_of(wanted);
    auto candidate = std::lower_bound(headers.begin(), headers.end(), hash,
                                      [](const std::pair<std::uint64_t, std::streamoff>& e,
                                         std::uint64_t h) { return e.first < h; });
    for (; candidate != headers.end() && candidate->first == hash; ++candidate)
        if (line_at(in, candidate->second, wanted)) return true;
    not_found(in, now.stream_size);
    return false;
}

bool find_header(std::istream& in, const std::string& header, HeaderIndex* index) {
    return index ? index->find(in, header) : find_line(in, header);
}
