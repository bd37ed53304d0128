#ifndef ABENTEUER_WEB_SITE_PAGE_H
#define ABENTEUER_WEB_SITE_PAGE_H

// The page of a world's website: the page's HTML with the world's title, its
// icon, the form of its pictures and music, and the intro's first page, so
// that a browser shows the story at its first paint, before the game has
// loaded.

#include <string>

// Where a world's website differs from another's; texts in UTF-8, paths
// inside the site.
struct SitePage {
    std::string title = "Abenteuer";
    std::string first_page;  // its lines, each ended by a line feed
    std::string icon;
    std::string music;
    // The extension the site's pictures have instead of ".bmp"; none: empty.
    std::string pictures;
};

// The title (key "titel" of the intro file, read by the library's own
// configuration reader as the graphical game reads the intro; "Abenteuer"
// without) and the intro's first page of the world in the folder. Needs the
// Allegro library set up (start_checker_allegro).
SitePage site_page_of(const std::string& world);

// The page's HTML made the world's: false, with the reason in problem, when
// the HTML lacks a place the world's parts go.
bool page_for_world(const std::string& html, const SitePage& page, std::string& out,
                    std::string& problem);

#endif
