/*
 * Creates and removes scratch files for tests. TempDir makes a unique folder under /tmp and
 * deletes its whole tree when destroyed. write_file and read_file move whole byte strings in
 * binary mode, and make_special puts a non-regular file at a path. write_file and make_special
 * create missing parent folders first, so any path below a TempDir can be used without preparing
 * it. A failure to create something throws std::runtime_error that names the path.
 */
#include "temp_files.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ts {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array and
    // not a string literal.
    char tmpl[] = "/tmp/abenteuer-test-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
}

void TempDir::write(const std::string& rel, const std::string& bytes) const {
    write_file(file(rel), bytes);
}

void write_file(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

void make_special(const std::string& path, Special kind, const std::string& first_bytes) {
    fs::create_directories(fs::path(path).parent_path());
    bool made = false;
    switch (kind) {
        case Special::fifo:
            made = mkfifo(path.c_str(), 0600) == 0;
            break;
        case Special::socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // sun_path must hold the path and its terminating NUL; a longer path leaves made
            // false, which throws below.
            if (path.size() >= sizeof address.sun_path) break;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            // Binding creates the socket's file; the descriptor is closed right away, so the file
            // remains but nothing listens on it.
            made = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (s >= 0) close(s);
            break;
        }
        case Special::endless_device:
            made = symlink("/dev/zero", path.c_str()) == 0;
            break;
        case Special::folder:
            made = mkdir(path.c_str(), 0700) == 0;
            break;
        case Special::sparse_8gib:
            write_file(path, first_bytes);
            // 8 << 30 is 8 GiB; truncate extends the file past the first bytes just written and
            // leaves the rest as a hole.
            made = truncate(path.c_str(), off_t{8} << 30) == 0;
            break;
    }
    if (!made) throw std::runtime_error(std::string("cannot make ") + name_of(kind) + " " + path);
}

const char* name_of(Special kind) {
    switch (kind) {
        case Special::fifo:
            return "a FIFO";
        case Special::socket:
            return "a socket";
        case Special::endless_device:
            return "a link to /dev/zero";
        case Special::folder:
            return "a folder";
        case Special::sparse_8gib:
            return "a sparse 8 GiB file";
    }
    return "";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ts
