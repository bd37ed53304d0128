#include "datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

const char* kind_of(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "a FIFO (named pipe), not a file";
    if (S_ISSOCK(st.st_mode)) return "a socket, not a file";
    if (S_ISCHR(st.st_mode)) return "a character device, not a file";
    if (S_ISBLK(st.st_mode)) return "a block device, not a file";
    return "not a regular file";
}

// Why a file with this status may not be read, or null.
const char* refusal(const struct stat& st, std::uint64_t limit) {
    if (const char* kind = kind_of(st)) return kind;
    if (static_cast<std::uint64_t>(st.st_size) > limit) return "file too large";
    return nullptr;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

}  // namespace

int open_world_file(const char* path, std::uint64_t limit, std::string& problem) {
    // A look first, so that nothing but a regular file is even opened: opening
    // a device can do things of its own.
    struct stat st;
    if (stat(path, &st) != 0) {
        problem = errno == ENOENT || errno == ENOTDIR ? "missing" : std::strerror(errno);
        return -1;
    }
    if (const char* why = refusal(st, limit)) {
        problem = why;
        return -1;
    }
    // Then the open, which must not block should the file have been swapped
    // for a FIFO since, and the same checks on what was really opened.
    Descriptor file{::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        problem = errno == ENOENT || errno == ENOTDIR ? "missing" : std::strerror(errno);
        return -1;
    }
    if (fstat(file.fd, &st) != 0) {
        problem = std::strerror(errno);
        return -1;
    }
    if (const char* why = refusal(st, limit)) {
        problem = why;
        return -1;
    }
    return file.release();
}

bool read_world_file(const char* path, std::uint64_t limit, std::string& bytes,
                     std::string& problem) {
    bytes.clear();
    Descriptor file{open_world_file(path, limit, problem)};
    if (file.fd < 0) return false;
    struct stat st;
    if (fstat(file.fd, &st) != 0) {
        problem = "read error";
        return false;
    }
    // The size is only a hint: the file may grow or shrink while it is read.
    // One byte more than the limit tells a file that grew too large.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const std::uint64_t room = limit + 1 - bytes.size();
        const ssize_t got = ::read(file.fd, chunk, std::min<std::uint64_t>(sizeof chunk, room));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = "read error";
            bytes.clear();
            return false;
        }
        if (got == 0) return true;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            problem = "file too large";
            bytes.clear();
            return false;
        }
    }
}

DataFileBuffer::~DataFileBuffer() { close(); }

bool DataFileBuffer::open(const char* path, std::string& problem) {
    close();
    fd = open_world_file(path, kLargestDataFile, problem);
    return fd >= 0;
}

void DataFileBuffer::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    next = 0;
    too_large = false;
    setg(nullptr, nullptr, nullptr);
}

DataFileBuffer::int_type DataFileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::streamoff limit = static_cast<std::streamoff>(kLargestDataFile);
    if (fd < 0 || too_large || next >= limit) return traits_type::eof();
    block.resize(1 << 16);
    const std::size_t room = static_cast<std::size_t>(
        std::min<std::streamoff>(static_cast<std::streamoff>(block.size()), limit - next));
    ssize_t got;
    do got = ::pread(fd, block.data(), room, static_cast<off_t>(next));
    while (got < 0 && errno == EINTR);
    if (got <= 0) return traits_type::eof();
    setg(block.data(), block.data(), block.data() + got);
    next += got;
    return traits_type::to_int_type(*gptr());
}

DataFileBuffer::pos_type DataFileBuffer::seekoff(off_type off, std::ios::seekdir dir,
                                                 std::ios::openmode) {
    const pos_type failed(off_type(-1));
    if (fd < 0) return failed;
    // Each seek looks at the file anew: one that has grown too large since
    // the last reads as empty from now on.
    struct stat st;
    too_large = fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > kLargestDataFile;
    const std::streamoff end = too_large ? 0 : static_cast<std::streamoff>(st.st_size);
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
