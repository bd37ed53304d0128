#ifndef ABENTEUER_TEMP_FILES_H
#define ABENTEUER_TEMP_FILES_H

// Files and folders for tests, with no library and no display.

#include <string>

namespace ts {

// Temporary folder, removed with everything in it when the object dies.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return dir; }
    std::string file(const std::string& rel) const { return dir + "/" + rel; }
    // Writes bytes to a file below the folder, making folders as needed.
    void write(const std::string& rel, const std::string& bytes) const;

  private:
    std::string dir;
};

void write_file(const std::string& path, const std::string& bytes);

// What a hostile world may put where a file should be: a FIFO (no writer:
// an open that waits for one blocks for ever), a socket, a link to an endless
// device (/dev/zero), a folder, or a sparse file of 8 GiB whose first bytes
// are the given ones.
enum class Special { fifo, socket, endless_device, folder, sparse_8gib };
void make_special(const std::string& path, Special kind, const std::string& first_bytes = "");
const char* name_of(Special kind);
std::string read_file(const std::string& path);

}  // namespace ts

#endif
