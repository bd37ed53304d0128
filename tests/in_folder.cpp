/*
 * Changes the working folder for the object's lifetime, throwing if it cannot, and goes back to
 * the previous one when destroyed.
 */
#include "in_folder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace ts {

InFolder::InFolder(const std::string& dir) : before(std::filesystem::current_path().string()) {
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir " + dir);
}

InFolder::~InFolder() {
    if (chdir(before.c_str()) != 0) std::perror("chdir back");
}

}  // namespace ts
