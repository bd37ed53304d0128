#include "datafile.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

void rewind_stream(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::beg);
}

bool open_datafile(std::ifstream& file, const char* path) {
    file.open(path, std::ios::in | std::ios::binary);
    // A folder opens like a file; only reading tells them apart.
    file.peek();
    const bool readable = file.is_open() && !file.bad();
    file.clear();
    return readable;
}

bool read_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // A line that ends the file without a line feed keeps its carriage return.
    if (!in.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

namespace {

// A line as read_line gives it: a carriage return right before its line
// feed goes.
bool line_equals(const char* bytes, std::size_t size, const std::string& wanted, bool fed) {
    if (fed && size == wanted.size() + 1 && bytes[size - 1] == '\r') --size;
    return size == wanted.size() && std::memcmp(bytes, wanted.data(), size) == 0;
}

// The bytes of a line that began in an earlier block, as far as they can
// still make it equal: none longer than wanted and a carriage return.
class LineStart {
  public:
    explicit LineStart(const std::string& wanted) : limit(wanted.size() + 1) {}
    void add(const char* bytes, std::size_t size) {
        too_long = too_long || kept.size() + size > limit;
        if (!too_long) kept.append(bytes, size);
    }
    bool empty() const { return kept.empty() && !too_long; }
    bool equals(const std::string& wanted, bool fed) const {
        return !too_long && line_equals(kept.data(), kept.size(), wanted, fed);
    }
    void clear() {
        kept.clear();
        too_long = false;
    }

  private:
    std::size_t limit;
    std::string kept;
    bool too_long = false;
};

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

bool find_line(std::istream& in, const std::string& wanted) {
    rewind_stream(in);
    std::vector<char> block(1 << 16);
    LineStart start(wanted);
    std::streamoff block_offset = 0;
    std::streamsize got;
    // istream::read, unlike the buffer's sgetn, turns a read error into the
    // stream's bad state instead of an exception; the lookup then fails.
    while (in.read(block.data(), block.size()), (got = in.gcount()) > 0) {
        const char* line = block.data();
        const char* const end = line + got;
        while (const char* feed = static_cast<const char*>(std::memchr(line, '\n', end - line))) {
            const bool equal = start.empty()
                                   ? line_equals(line, feed - line, wanted, true)
                                   : (start.add(line, feed - line), start.equals(wanted, true));
            line = feed + 1;
            if (equal) {
                in.clear();
                in.seekg(block_offset + (line - block.data()));
                return true;
            }
            start.clear();
        }
        start.add(line, end - line);
        block_offset += got;
    }
    if (in.bad()) return false;
    // The last line has no line feed; reading it has reached the end.
    const bool equal = !start.empty() && start.equals(wanted, false);
    in.clear();
    in.seekg(block_offset);
    in.setstate(equal ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
    return equal;
}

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

bool read_world_file(const char* path, std::size_t limit, std::string& bytes,
                     std::string& problem) {
    bytes.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), std::fclose);
    struct stat st;
    if (!f || fstat(fileno(f.get()), &st) != 0) {
        problem = "missing";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > limit) {
        problem = "file too large";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    const std::size_t got = std::fread(&bytes[0], 1, bytes.size(), f.get());
    // One more byte would mean the file grew while it was read.
    if (got != bytes.size() || std::fgetc(f.get()) != EOF || std::ferror(f.get())) {
        problem = "read error";
        bytes.clear();
        return false;
    }
    return true;
}
