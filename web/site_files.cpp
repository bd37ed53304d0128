/*
 * Copies one file into the site only after it passes a series of checks. copy_checked opens the
 * source without blocking, requires a regular file no larger than kLargestSiteFile, and, when a
 * folder is given, requires the opened file's resolved path to lie below it. It then reads the
 * whole file, optionally reshapes the bytes through the SiteForm, and writes them to a file that
 * must not already exist. unpublishable judges a world-relative name before any file is opened.
 */
#include "site_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include "check.h"
#include "outfile.h"
#include "webname.h"

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

// The real path of an open file: the one it was opened as, every link
// resolved when it was opened.
std::string real_path_of(int fd) {
    // readlink does not add a terminating NUL, so the string is built from the returned length. On
    // failure the result is empty, which lies_below then treats as outside the folder.
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

bool lies_below(const std::string& path, const std::string& folder) {
    // The '/' test keeps "/w/ab/x" from counting as below "/w/a". The folder itself does not count
    // either.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool fail(std::string& problem, const std::string& why) {
    problem = why;
    return false;
}

// Reads all of an open regular file of at most kLargestSiteFile bytes.
bool read_all(int fd, std::string& bytes, std::string& problem) {
    char block[1 << 16];
    for (;;) {
        // Reads that a signal interrupts are retried. The size is checked again as bytes arrive,
        // because the file can grow after fstat.
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(problem, std::strerror(errno));
        if (got == 0) return true;
        bytes.append(block, static_cast<std::size_t>(got));
        if (bytes.size() > kLargestSiteFile) return fail(problem, "larger than the game loads");
    }
}

bool write_new(const std::string& to, const std::string& bytes, std::string& problem) {
    std::error_code failed;
    fs::create_directories(fs::path(to).parent_path(), failed);
    // O_EXCL makes an existing file an error instead of something overwritten. An error from
    // create_directories is ignored, because open then fails and reports it.
    Descriptor out{open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (out.fd < 0 || !write_all(out.fd, bytes.data(), bytes.size()))
        return fail(problem, "cannot write " + to + ": " + std::strerror(errno));
    // Write errors can show up only at close, so its result is checked. The fd is set to -1 so
    // that the Descriptor does not close it a second time.
    const bool closed = close(out.fd) == 0;
    out.fd = -1;
    return closed || fail(problem, "cannot write " + to + ": " + std::strerror(errno));
}

}  // namespace

std::string site_name(const std::string& name) { return utf8_of_latin1(name); }

// An empty result means the name may be published.
std::string unpublishable(const std::string& name) {
    const fs::path p(name);
    if (p.is_absolute()) return "an absolute path, outside the world's folder";
    for (const fs::path& part : p)
        if (part == "..") return "a path with \"..\", which may lead out of the world's folder";
    return web_name_problem(name);
}

bool copy_checked(const std::string& from, const std::string& to, const std::string& inside,
                  std::string& problem, const SiteForm& form) {
    // Not blocking: a FIFO opens at once and is then refused as no file.
    Descriptor in{open(from.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) return fail(problem, errno == ENOENT ? "missing" : std::strerror(errno));
    struct stat s {};
    if (fstat(in.fd, &s) != 0) return fail(problem, std::strerror(errno));
    if (!S_ISREG(s.st_mode)) return fail(problem, "not a regular file");
    if (static_cast<std::uint64_t>(s.st_size) > kLargestSiteFile)
        return fail(problem, "larger than the game loads");
    // An empty inside skips the check, for files that do not come from a world. Resolving the path
    // through the open descriptor judges the file that is actually read, with any links already
    // followed.
    if (!inside.empty() && !lies_below(real_path_of(in.fd), inside))
        return fail(problem, "a link to " + real_path_of(in.fd) +
                                 ", outside the world's folder: only the world's own files "
                                 "are published");
    std::string bytes, formed;
    if (!read_all(in.fd, bytes, problem)) return false;
    // When a form is given, the reshaped bytes are written instead of the originals. A failed form
    // leaves its reason in problem.
    if (form && !form(bytes, formed, problem)) return false;
    return write_new(to, form ? formed : bytes, problem);
}
