#ifndef ABENTEUER_WEB_SITE_FILES_H
#define ABENTEUER_WEB_SITE_FILES_H

// Which of a world's files its website holds, and how each is taken from
// the world: only files inside the world's folder, read through the one
// descriptor that was checked. Which files: files_shown (world.h).

#include <cstdint>
#include <functional>
#include <string>

// The name of a world's file on the site: its Latin-1 name in UTF-8, as
// web addresses carry names; the page asks for it so.
std::string site_name(const std::string& name);

// Why a name of the world cannot be a file of the site the page finds, or
// empty: absolute, with "..", or with a control character.
std::string unpublishable(const std::string& name);

// The largest picture or sound the game loads.
const std::uint64_t kLargestSiteFile = std::uint64_t{72} << 20;

// What the site holds of a file's bytes (a PNG of a BMP): false with the
// reason in problem.
using SiteForm =
    std::function<bool(const std::string& bytes, std::string& out, std::string& problem)>;

// Copies the file at from to the new file to, made exclusively, in the
// site's form when one is given. With inside set, the file must be a
// regular file whose real path lies below that folder (a real path
// itself). False with the reason in problem.
bool copy_checked(const std::string& from, const std::string& to, const std::string& inside,
                  std::string& problem, const SiteForm& form = nullptr);

#endif
