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
std::string read_file(const std::string& path);

}  // namespace ts

#endif
