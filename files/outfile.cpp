/*
 * Writes outputs so that a target only ever changes whole. OutputFile::create makes a hidden file
 * in the target's folder, created exclusively; write fills it; finish syncs it, closes it and
 * renames it onto the target through the folder descriptor that create opened. If finish never
 * renames it, the destructor unlinks it. ReadFiles keeps the device and inode of each input, and
 * create refuses a target whose own identity, or the identity it resolves to, matches one of them.
 * OutputFolder works the same way with a folder, and keep_backup keeps a file under the first free
 * numbered name.
 */
#include "outfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The longest part of a target's name in a new file's name, so that the
// six random characters and the dots still fit a folder entry.
const std::size_t kLongestNamePart = 200;

// The folder and the last name of a path; the folder "." for a bare name.
void split(const std::string& path, std::string& folder, std::string& name) {
    // For "a/b" the folder is "a" and the name is "b". For "/b" the folder is "/", because
    // substr(0, 0) would give an empty folder. A path that ends in "/" gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size check keeps a lone slash, so "///" becomes "/" rather than an empty string.
std::string without_trailing_slashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The name a new file or folder beside name gets before it is put in
// place, with the characters mkstemp fills in.
std::string fresh_template(const std::string& folder, const std::string& name) {
    // The leading dot hides the new name. For a 300-character name only the first 200 characters
    // are kept, so the last name is 1 + 200 + 7 = 208 characters.
    return folder + "/." + name.substr(0, kLongestNamePart) + ".XXXXXX";
}

// umask can only be read by setting it, so it is set to 0 to learn the old mask, and the old mask
// is put straight back.
mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool same(const struct stat& s, const FileIdentity& id) {
    return s.st_dev == id.device && s.st_ino == id.inode;
}

// Copies the file at from into a new file at to, created exclusively:
// where the file system makes no hard links.
bool copy_exclusively(const std::string& from, const std::string& to) {
    // O_NONBLOCK stops the open from hanging if from is a FIFO. The fstat below then gives out -1
    // for anything but a regular file.
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in < 0) return false;
    struct stat s {};
    // The copy takes the source's permission bits. O_EXCL fails with EEXIST when to is taken, and
    // keep_backup then moves on to the next name.
    const int out =
        fstat(in, &s) == 0 && S_ISREG(s.st_mode)
            ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, s.st_mode & 07777)
            : -1;
    bool copied = out >= 0;
    char block[1 << 16];
    while (copied) {
        const ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 is the end of the file and counts as success. A negative read that is not
        // EINTR is a failure.
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = write_all(out, block, static_cast<std::size_t>(got));
    }
    // errno from the failing step is saved before close and unlink can change it, so keep_backup
    // sees why the copy failed.
    const int error = errno;
    if (out >= 0 && close(out) != 0) copied = false;
    // A partial copy is removed so that no half-made backup stays under that name.
    if (out >= 0 && !copied) unlink(to.c_str());
    close(in);
    errno = error;
    return copied;
}

}  // namespace

// write may take fewer bytes than asked, so the loop moves on by what it took. For example, 10
// bytes with 4 written leaves 6. A write that returns 0 ends the loop with false and does not set
// errno.
bool write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// none gives an empty string. system leaves the switch so that strerror of the saved error number
// is added.
std::string describe(const OutputProblem& problem) {
    const std::string& what = problem.what;
    switch (problem.why) {
        case OutputProblem::Why::none:
            return "";
        case OutputProblem::Why::empty_name:
            return "an empty name names no file: give the name to write";
        case OutputProblem::Why::is_input:
            return what + " is a file of the world being read: give another name";
        case OutputProblem::Why::is_folder:
            return what + " is a folder: give the name of a file";
        case OutputProblem::Why::not_empty:
            return what + " is there already and is not empty";
        case OutputProblem::Why::system:
            break;
    }
    return "cannot write " + what + ": " + std::strerror(problem.error);
}

// stat follows links, so the identity recorded is that of the file a link leads to. A path that
// cannot be stat'ed is left out without any error.
void ReadFiles::add(const std::string& path) {
    struct stat s {};
    if (stat(path.c_str(), &s) == 0) files.push_back({s.st_dev, s.st_ino});
}

// The error_code forms report failures instead of throwing, and any failure, including one while
// stepping, ends the walk.
void ReadFiles::add_folder(const std::string& folder) {
    std::error_code failed;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied,
                                           failed);
    for (int seen = 0;
         !failed && entry != fs::recursive_directory_iterator() && seen < kMostEntries;
         entry.increment(failed), ++seen)
        add(entry->path().string());
}

// Both identities are checked. A symlink to an input matches through stat, and a symlink that is
// itself an input matches through lstat. A hard link shares the inode, so it matches either way.
bool ReadFiles::holds(const std::string& path) const {
    struct stat through {
    }, itself{};
    const bool has_through = stat(path.c_str(), &through) == 0;
    const bool has_itself = lstat(path.c_str(), &itself) == 0;
    for (const FileIdentity& id : files)
        if ((has_through && same(through, id)) || (has_itself && same(itself, id))) return true;
    return false;
}

// The descriptor is closed before the unfinished name is unlinked relative to the folder. A device
// or pipe target has no fresh name, so nothing is unlinked.
OutputFile::~OutputFile() {
    if (fd >= 0) close(fd);
    if (!fresh.empty()) unlinkat(folder, fresh.c_str(), 0);
    if (folder >= 0) close(folder);
}

bool OutputFile::fail(OutputProblem::Why why, int error, const std::string& what) {
    trouble = {why, error, what};
    return false;
}

bool OutputFile::create(const std::string& path, const ReadFiles& inputs) {
    target = path;
    if (path.empty()) return fail(OutputProblem::Why::empty_name, 0, path);
    std::string folder_name;
    split(path, folder_name, target_name);
    struct stat s {};
    // An empty name, ".", ".." or an existing folder is refused. For example, "out/" splits to an
    // empty name.
    if (target_name.empty() || target_name == "." || target_name == ".." ||
        (stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode)))
        return fail(OutputProblem::Why::is_folder, 0, path);
    if (inputs.holds(path)) return fail(OutputProblem::Why::is_input, 0, path);
    // A device or a pipe is written as it is (/dev/null, /dev/stdout, a
    // shell's process substitution): there is no file to replace.
    if (stat(path.c_str(), &s) == 0 && (S_ISCHR(s.st_mode) || S_ISFIFO(s.st_mode))) {
        fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        return fd >= 0 || fail(OutputProblem::Why::system, errno, path);
    }
    // The folder is opened once, so that finish renames relative to it even if the working
    // directory changes in between.
    folder = open(folder_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return fail(OutputProblem::Why::system, errno, path);
    std::string name = fresh_template(folder_name, target_name);
    // mkostemp replaces the six X characters and creates the file exclusively, with mode 0600.
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(OutputProblem::Why::system, errno, path);
    // Only the last name is kept, because unlinkat and renameat work relative to the folder
    // descriptor.
    fresh = name.substr(name.find_last_of('/') + 1);
    // This widens mkostemp's 0600 to what a plain create would give: 0644 under a umask of 022.
    fchmod(fd, 0666 & ~current_umask());
    return true;
}

bool OutputFile::write(const std::string& bytes) {
    if (write_all(fd, bytes.data(), bytes.size())) return true;
    // When errno is 0, for example after a write that returned 0, the problem carries EIO instead.
    return fail(OutputProblem::Why::system, errno ? errno : EIO, target);
}

bool OutputFile::finish() {
    // fd is -1 after a failed create or a second finish, so either of those reports EBADF.
    if (fd < 0) return fail(OutputProblem::Why::system, EBADF, target);
    // A device or pipe has no fresh name, so it is only closed.
    if (fresh.empty()) {
        const bool closed = close(fd) == 0;
        fd = -1;
        return closed || fail(OutputProblem::Why::system, errno, target);
    }
    // The fsync comes before the rename, so the contents reach the disk before the name points to
    // them. EINVAL counts as synced. errno is saved because close may overwrite it, and when both
    // calls fail the fsync error is the one reported.
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    const bool closed = close(fd) == 0;
    fd = -1;
    if (!synced || !closed) return fail(OutputProblem::Why::system, synced ? errno : error, target);
    // renameat replaces the target in one step. A symlink at the target is replaced, not followed.
    if (renameat(folder, fresh.c_str(), folder, target_name.c_str()) != 0)
        return fail(OutputProblem::Why::system, errno, target);
    // Clearing fresh stops the destructor from unlinking a name that is already gone.
    fresh.clear();
    return true;
}

bool write_output(const std::string& target, const std::string& bytes, const ReadFiles& inputs,
                  OutputProblem& problem) {
    OutputFile file;
    // && stops at the first failure, and the destructor of file then removes any unfinished file.
    const bool written = file.create(target, inputs) && file.write(bytes) && file.finish();
    problem = file.problem();
    return written;
}

// Tries base, then base.1 up to base.999. A taken name gives EEXIST from link or from the copy,
// and the loop moves on. Any other link failure falls back to an exclusive copy. After 1000 taken
// names the problem names base.1000 with EEXIST.
std::string keep_backup(const std::string& path, const std::string& base, OutputProblem& problem) {
    // Enough for every conversion an author makes; past it, a word.
    const int kMostBackups = 1000;
    for (int n = 0; n < kMostBackups; ++n) {
        const std::string name = n == 0 ? base : base + "." + std::to_string(n);
        if (link(path.c_str(), name.c_str()) == 0) return name;
        if (errno == EEXIST) continue;
        if (copy_exclusively(path, name)) return name;
        if (errno == EEXIST) continue;
        problem = {OutputProblem::Why::system, errno, name};
        return "";
    }
    problem = {OutputProblem::Why::system, EEXIST, base + "." + std::to_string(kMostBackups)};
    return "";
}

OutputFolder::~OutputFolder() {
    std::error_code ignored;
    if (!fresh.empty()) fs::remove_all(fresh, ignored);
}

bool OutputFolder::fail(OutputProblem::Why why, int error, const std::string& what) {
    trouble = {why, error, what};
    return false;
}

bool OutputFolder::create(const std::string& path) {
    // Trailing slashes are dropped so that "out/" splits into folder "." and name "out".
    target = without_trailing_slashes(path);
    if (target.empty()) return fail(OutputProblem::Why::empty_name, 0, path);
    std::string folder, name;
    split(target, folder, name);
    if (name == "." || name == ".." || target == "/")
        return fail(OutputProblem::Why::not_empty, 0, path);
    std::string made = fresh_template(folder, name);
    // mkdtemp creates the folder with mode 0700. The chmod widens it to 0755 under a umask of 022.
    if (!mkdtemp(made.data())) return fail(OutputProblem::Why::system, errno, path);
    fresh = made;
    chmod(fresh.c_str(), 0777 & ~current_umask());
    return true;
}

bool OutputFolder::finish() {
    // rename onto a folder that holds anything fails with EEXIST or ENOTEMPTY, depending on the
    // system. Both are reported as not_empty, with no error number.
    if (rename(fresh.c_str(), target.c_str()) != 0)
        return errno == EEXIST || errno == ENOTEMPTY
                   ? fail(OutputProblem::Why::not_empty, 0, target)
                   : fail(OutputProblem::Why::system, errno, target);
    fresh.clear();
    return true;
}

bool OutputFolder::replace() {
    // RENAME_EXCHANGE swaps the two names in one step. Both names must exist, so a missing target
    // fails here.
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
        return fail(OutputProblem::Why::system, errno, target);
    // fresh now names the old folder, which the destructor removes.
    std::error_code failed;
    fs::remove_all(fresh, failed);
    // On failure fresh still names the old folder, so the destructor tries the removal again.
    if (failed) return fail(OutputProblem::Why::system, failed.value(), fresh);
    fresh.clear();
    return true;
}
