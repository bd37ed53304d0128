#ifndef ABENTEUER_WEB_SITE_FILES_H
#define ABENTEUER_WEB_SITE_FILES_H

// Which of a world's files its website holds, and how each is taken from
// the world: only files inside the world's folder, read through the one
// descriptor that was checked. Which files: files_shown (world.h).

#include <cstdint>
#include <string>

// The name of a world's file on the site: its Latin-1 name in UTF-8, as
// web addresses carry names; the page asks for it so.
std::string site_name(const std::string& name);

// Why a name of the world cannot be a file of the site the page finds, or
// empty: absolute, with "..", or with a control character.
std::string unpublishable(const std::string& name);

// The largest picture or sound the game loads.
const std::uint64_t kLargestSiteFile = std::uint64_t{72} << 20;

// Copies the file at from to the new file to, made exclusively. With
// inside set, the file must be a regular file whose real path lies below
// that folder (a real path itself). False with the reason in problem.
bool copy_checked(const std::string& from, const std::string& to, const std::string& inside,
                  std::string& problem);

#endif
