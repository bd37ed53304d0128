#ifndef ABENTEUER_FILES_OUTFILE_H
#define ABENTEUER_FILES_OUTFILE_H

// What our tools write goes to the name it was asked for and to no other.
// A new file is created beside its target under a name that nothing held
// (an exclusive create), written whole, and only then renamed onto the
// target: a reader never sees half a file, a link at the target is
// replaced, not written through, and a file the tool reads is refused as a
// target by its identity, whatever path, link or hard link names it.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Why an output could not be made.
struct OutputProblem {
    enum class Why { none, empty_name, is_input, is_folder, not_empty, system };
    Why why = Why::none;
    int error = 0;     // the system's error number, for system
    std::string what;  // the name it is about
};
// The problem in English, for the tools: "cannot write x: No space left".
std::string describe(const OutputProblem& problem);

// Device and inode: one file, whatever names it.
struct FileIdentity {
    dev_t device;
    ino_t inode;
};

// The files a tool reads, which it must never write over.
class ReadFiles {
  public:
    // Notes the file at path, through links; nothing when there is none.
    void add(const std::string& path);
    // Notes every file below folder, through links to files; links to
    // folders are not followed. At most kMostEntries entries are looked at.
    void add_folder(const std::string& folder);
    static const int kMostEntries = 100000;
    // Whether path names one of them, as a link, a hard link or the file.
    bool holds(const std::string& path) const;

  private:
    std::vector<FileIdentity> files;
};

// A file being written, put in place by finish().
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // An unfinished file is removed.
    ~OutputFile();
    // Creates the new file beside target; false, with problem(), when the
    // name is empty, names a folder or one of inputs, or the system says no.
    // A device or a pipe at target is opened and written as it is.
    bool create(const std::string& target, const ReadFiles& inputs);
    // The open file, for writing; -1 before create.
    int descriptor() const { return fd; }
    bool write(const std::string& bytes);
    // Writes it out to the disk and renames it onto the target; from any
    // working directory, as the folder was opened by create.
    bool finish();
    const OutputProblem& problem() const { return trouble; }

  private:
    bool fail(OutputProblem::Why why, int error, const std::string& what);
    int folder = -1;
    int fd = -1;
    std::string fresh, target_name, target;
    OutputProblem trouble;
};

// Writes all the bytes to an open descriptor, through interruptions; false
// with errno set when the system refuses.
bool write_all(int fd, const char* bytes, std::size_t size);

// Writes bytes to target as OutputFile does; false with the problem.
bool write_output(const std::string& target, const std::string& bytes, const ReadFiles& inputs,
                  OutputProblem& problem);

// Keeps the file at path under the first free name of base, base.1,
// base.2, ... as a hard link (a copy where links cannot be made), created
// exclusively: an earlier backup is never written over. The name taken, or
// empty with problem set.
std::string keep_backup(const std::string& path, const std::string& base, OutputProblem& problem);

// A folder being filled, put in place by finish() or replace().
class OutputFolder {
  public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // An unfinished folder is removed with everything in it.
    ~OutputFolder();
    // Makes a new empty folder beside target; false with problem() when
    // the name is empty or the system says no.
    bool create(const std::string& target);
    // The new folder, to fill.
    const std::string& path() const { return fresh; }
    // Renames it onto target, which must be missing or an empty folder.
    bool finish();
    // Swaps it with the folder at target in one step and removes the old
    // one (its links are removed, never followed).
    bool replace();
    const OutputProblem& problem() const { return trouble; }

  private:
    bool fail(OutputProblem::Why why, int error, const std::string& what);
    std::string fresh, target;
    OutputProblem trouble;
};

#endif
