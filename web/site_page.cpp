/*
 * Reads a world's intro file into a SitePage and puts that page's values into the site's HTML.
 * site_page_of fills the title and the intro's first page; icon, music and pictures stay empty for
 * the caller to set before page_for_world is called. page_for_world copies the HTML and replaces
 * each of six fixed text pieces with the page's value, HTML-escaped. It succeeds only when every
 * piece occurs exactly once.
 */
#include "site_page.h"

#include <allegro.h>

#include "charset.h"
#include "introfile.h"

namespace {

// A missing or empty value of this key leaves SitePage's default title "Abenteuer".
const char* const kTitleKey = "titel";

// Escapes the characters that would open markup or end a double-quoted attribute, e.g. "Licht &
// <Nebel>" becomes "Licht &amp; &lt;Nebel&gt;", so a world's text can go both into element content
// and into attributes.
std::string html_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Replaces the one place in the HTML; false when it is not there once.
bool put(std::string& html, const std::string& place, const std::string& with) {
    const size_t at = html.find(place);
    // The second search starts one byte after the first match, so a piece that occurs twice counts
    // as missing, just as an absent one does, and html is left unchanged.
    if (at == std::string::npos || html.find(place, at + 1) != std::string::npos) return false;
    html.replace(at, place.size(), with);
    return true;
}

}  // namespace

SitePage site_page_of(const std::string& world) {
    const IntroText intro = load_intro_file((world + "/data/intro.ini").c_str());
    const Charset utf8("UTF-8");
    SitePage page;
    // The library keeps the intro file as its configuration.
    const char* title = get_config_string(nullptr, kTitleKey, nullptr);
    if (title && *title) page.title = utf8.to_terminal(title);
    // The first page that has a line, down to its last line that has text,
    // as the game shows it.
    for (int p = 1; p <= kIntroPages && page.first_page.empty(); ++p) {
        // last stays 0 on a page with no text, so nothing is added and the outer loop goes on to
        // the next page. Blank lines before the last line with text are kept: in1 and in3 give "Es
        // war\n\neinmal.\n".
        int last = 0;
        for (int k = 1; k <= kIntroLinesPerPage; ++k)
            if (!intro.line(p, k).empty()) last = k;
        for (int k = 1; k <= last; ++k)
            page.first_page += utf8.to_terminal(intro.line(p, k)) + "\n";
    }
    return page;
}

bool page_for_world(const std::string& html, const SitePage& page, std::string& out,
                    std::string& problem) {
    out = html;
    const std::string title = html_escaped(page.title);
    // The && chain stops at the first piece that is missing, so on failure out holds a partly
    // replaced copy and the later pieces are untouched.
    const bool placed =
        put(out, "<title>Abenteuer</title>", "<title>" + title + "</title>") &&
        put(out, "<h1 id=\"title\">Abenteuer</h1>", "<h1 id=\"title\">" + title + "</h1>") &&
        put(out, "<link rel=\"icon\" href=\"world/gfx/wesen/npc/player.bmp\">",
            "<link rel=\"icon\" href=\"" + html_escaped(page.icon) + "\">") &&
        put(out, "data-src=\"world/sound/music/journey_01.wav\"",
            "data-src=\"" + html_escaped(page.music) + "\"") &&
        put(out, "<body>", "<body data-pictures=\"" + html_escaped(page.pictures) + "\">") &&
        put(out, "<section id=\"log\" aria-label=\"Spielverlauf\" tabindex=\"0\"></section>",
            "<section id=\"log\" aria-label=\"Spielverlauf\" tabindex=\"0\"><span class=\"entry "
            "first-page\">" +
                html_escaped(page.first_page) + "</span></section>");
    if (!placed) problem = "the page's HTML lacks a place for the world's title, icon or intro";
    return placed;
}
