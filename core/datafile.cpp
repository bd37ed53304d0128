#include "datafile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

void rewind_stream(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::beg);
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

namespace {

bool is_white(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A byte from the buffer (taken or only looked at), or EOF at the end or at
// a read error, which then leaves the stream bad (a library file buffer
// throws it). A failed allocation is no read error and goes on up.
int byte_from(std::istream& in, std::streambuf& buffer, bool take) {
    try {
        return take ? buffer.sbumpc() : buffer.sgetc();
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
        return EOF;
    }
}

int next_byte(std::istream& in, std::streambuf& buffer) { return byte_from(in, buffer, true); }
int peek_byte(std::istream& in, std::streambuf& buffer) { return byte_from(in, buffer, false); }

// Reads up to the next stop byte, which is consumed and not stored, and
// keeps the first most bytes. False when the stream had nothing left. Unlike
// std::getline, it lets a failed allocation go on up instead of turning it
// into a stream state that looks like the end of the file.
bool read_piece(std::istream& in, char stop, std::string& text, std::size_t most) {
    text.clear();
    const std::istream::sentry ready(in, true);
    if (!ready) return false;
    std::streambuf& buffer = *in.rdbuf();
    for (bool any = false;; any = true) {
        const int c = next_byte(in, buffer);
        if (c == EOF) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any;
        }
        if (c == static_cast<unsigned char>(stop)) return true;
        if (text.size() < most) text.push_back(static_cast<char>(c));
    }
}

}  // namespace

bool read_line(std::istream& in, std::string& line) {
    if (!read_piece(in, '\n', line, line.max_size())) return false;
    // A line that ends the file without a line feed keeps its carriage return.
    if (!in.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool read_until(std::istream& in, char stop, std::string& text) {
    read_piece(in, stop, text, kLongestText);
    drop_cr_before_lf(text);
    return in.good();
}

bool read_word(std::istream& in, std::string& word) {
    const std::istream::sentry ready(in, true);
    if (!ready) return false;
    std::streambuf& buffer = *in.rdbuf();
    int c;
    while ((c = peek_byte(in, buffer)) != EOF && is_white(c)) next_byte(in, buffer);
    if (c == EOF) {
        in.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    std::string next;
    for (; c != EOF && !is_white(c); c = peek_byte(in, buffer)) {
        if (next.size() < kLongestWord) next.push_back(static_cast<char>(c));
        next_byte(in, buffer);
    }
    if (c == EOF) in.setstate(std::ios::eofbit);
    word = std::move(next);
    return true;
}

namespace {

namespace fs = std::filesystem;

const char* kind_of(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular:
            return nullptr;
        case fs::file_type::directory:
            return "a folder, not a file";
        case fs::file_type::fifo:
            return "a FIFO (named pipe), not a file";
        case fs::file_type::socket:
            return "a socket, not a file";
        case fs::file_type::character:
            return "a character device, not a file";
        case fs::file_type::block:
            return "a block device, not a file";
        default:
            return "not a regular file";
    }
}

std::string missing_or(int error) {
    return error == ENOENT || error == ENOTDIR ? "missing" : std::strerror(error);
}

// Empty when path is a regular file of at most limit bytes, else why not.
std::string refusal(const char* path, std::uint64_t limit) {
    std::error_code failed;
    const fs::file_status status = fs::status(path, failed);
    if (status.type() == fs::file_type::not_found) return "missing";
    if (failed) return missing_or(failed.value());
    if (const char* kind = kind_of(status.type())) return kind;
    const std::uintmax_t size = fs::file_size(path, failed);
    if (failed) return missing_or(failed.value());
    if (size > limit) return "file too large";
    return std::string();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// The end of an open file, or -1.
std::streamoff end_of(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

}  // namespace

std::FILE* open_world_file(const char* path, std::uint64_t limit, std::string& problem) {
    // A look first, so that nothing but a regular file is even opened: a
    // FIFO would block the open, a device never end.
    problem = refusal(path, limit);
    if (!problem.empty()) return nullptr;
    OpenFile file(std::fopen(path, "rb"));
    if (!file) {
        problem = missing_or(errno);
        return nullptr;
    }
    // The size again, of what was opened: the file may have grown since.
    const std::streamoff end = end_of(file.get());
    if (end < 0 || static_cast<std::uint64_t>(end) > limit || std::fseek(file.get(), 0, SEEK_SET)) {
        problem = end < 0 ? "read error" : "file too large";
        return nullptr;
    }
    // The readers keep blocks of their own; a second buffer would only copy.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file.release();
}

bool read_world_file(const char* path, std::uint64_t limit, std::string& bytes,
                     std::string& problem) {
    bytes.clear();
    OpenFile file(open_world_file(path, limit, problem));
    if (!file) return false;
    // One byte more than the limit tells a file that grew too large while
    // it was read.
    char chunk[1 << 16];
    for (;;) {
        const std::uint64_t room = limit + 1 - bytes.size();
        const std::size_t got =
            std::fread(chunk, 1, std::min<std::uint64_t>(sizeof chunk, room), file.get());
        bytes.append(chunk, got);
        if (bytes.size() > limit) {
            problem = "file too large";
            bytes.clear();
            return false;
        }
        if (got > 0) continue;
        if (!std::ferror(file.get())) return true;
        problem = "read error";
        bytes.clear();
        return false;
    }
}

DataFileBuffer::~DataFileBuffer() { close(); }

bool DataFileBuffer::open(const char* path, std::string& problem) {
    close();
    file = open_world_file(path, kLargestDataFile, problem);
    return file != nullptr;
}

void DataFileBuffer::close() {
    if (file) std::fclose(file);
    file = nullptr;
    next = 0;
    too_large = false;
    setg(nullptr, nullptr, nullptr);
}

DataFileBuffer::int_type DataFileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::streamoff limit = static_cast<std::streamoff>(kLargestDataFile);
    if (!file || too_large || next >= limit) return traits_type::eof();
    block.resize(1 << 16);
    const std::size_t room = static_cast<std::size_t>(
        std::min<std::streamoff>(static_cast<std::streamoff>(block.size()), limit - next));
    // Positions stay below kLargestDataFile, which a long holds everywhere.
    if (std::fseek(file, static_cast<long>(next), SEEK_SET) != 0) return traits_type::eof();
    const std::size_t got = std::fread(block.data(), 1, room, file);
    if (got == 0) return traits_type::eof();
    setg(block.data(), block.data(), block.data() + got);
    next += static_cast<std::streamoff>(got);
    return traits_type::to_int_type(*gptr());
}

DataFileBuffer::pos_type DataFileBuffer::seekoff(off_type off, std::ios::seekdir dir,
                                                 std::ios::openmode) {
    const pos_type failed(off_type(-1));
    if (!file) return failed;
    // Each seek looks at the file anew: one that has grown too large since
    // the last reads as empty from now on.
    const std::streamoff size = end_of(file);
    too_large = size < 0 || static_cast<std::uint64_t>(size) > kLargestDataFile;
    const std::streamoff end = too_large ? 0 : size;
    const std::streamoff here = next - (egptr() - gptr());
    const std::streamoff target = dir == std::ios::beg   ? off
                                  : dir == std::ios::cur ? here + off
                                                         : end + off;
    if (target < 0) return failed;
    const std::streamoff first = next - (egptr() - eback());
    if (!too_large && eback() && target >= first && target <= next) {
        // Within the block in hand: nothing to read again.
        setg(eback(), eback() + (target - first), egptr());
    } else {
        setg(nullptr, nullptr, nullptr);
        next = target;
    }
    return pos_type(target);
}

DataFileBuffer::pos_type DataFileBuffer::seekpos(pos_type pos, std::ios::openmode mode) {
    return seekoff(off_type(pos), std::ios::beg, mode);
}

bool open_datafile(DataFile& file, const char* path, std::string* problem) {
    std::string why;
    file.clear();
    const bool opened = file.buffer.open(path, why);
    if (!opened) file.setstate(std::ios::failbit);
    if (problem) *problem = why;
    return opened;
}
