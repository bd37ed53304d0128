#ifndef ABENTEUER_IN_FOLDER_H
#define ABENTEUER_IN_FOLDER_H

#include <string>

namespace ts {

// Changes into a folder for as long as it lives; the game reads relative paths.
class InFolder {
  public:
    explicit InFolder(const std::string& dir);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::string before;
};

}  // namespace ts

#endif
