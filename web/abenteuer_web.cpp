// abenteuer-web [--replace] FOLDER OUTDIR: makes the website of the world in
// FOLDER in OUTDIR: the page, the game in WebAssembly and of the world only
// the files the game reads or shows. The world is checked first; errors
// stop it. The site is made in a new folder beside OUTDIR and takes its
// place only when it is complete.

#include <fcntl.h>
#include <unistd.h>

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "check.h"
#include "ogg_writer.h"
#include "outfile.h"
#include "png_writer.h"
#include "site_files.h"
#include "site_page.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: abenteuer-web [--replace] FOLDER OUTDIR\n"
    "Makes the website of the world in FOLDER in OUTDIR: a page that plays the world in\n"
    "any browser, with no server code. The world is checked first, as abenteuer-check\n"
    "checks it: errors stop it, warnings are shown. Only the world's own files are\n"
    "published; a link out of the world's folder is an error.\n"
    "OUTDIR is made anew: a site that abenteuer-web made there before is replaced whole;\n"
    "any other folder there is left alone unless --replace is given.\n"
    "Exit status: 0 when the site was made, 1 when a file could not be read or written,\n"
    "2 with errors in the world or bad usage.\n";

// The page and the game, as the build made them.
const char* const kPageFiles[] = {"index.html", "game.js", "abenteuer.js", "abenteuer.wasm"};
// What the page says of itself, so that a site of ours is known again.
const char* const kGenerator = "<meta name=\"generator\" content=\"abenteuer-web\">";

// The folder of the page: the installed launcher names it; a program run
// from its build takes the build's, beside it. No path of the build is
// compiled in, so that two builds in two folders make the same program.
fs::path page_folder() {
    const char* named = std::getenv("ABENTEUER_WEB_PAGE");
    if (named && *named) return named;
    std::error_code failed;
    return fs::read_symlink("/proc/self/exe", failed).parent_path() / "web" / "page";
}

int refuse(const std::string& why) {
    std::cerr << "abenteuer-web: " << why << "\n";
    return 2;
}

int check(const std::string& world) {
    if (!start_checker_allegro()) {
        std::cerr << "abenteuer-web: the Allegro library cannot be set up\n";
        return 2;
    }
    const std::vector<Finding> findings = check_world(world);
    for (const Finding& f : findings) std::cerr << utf8_of_latin1(format_finding(f)) << "\n";
    if (!findings.empty()) std::cerr << summary(findings) << "\n";
    return exit_status(findings);
}

// Whether one path is the other or lies below it.
bool nested(const fs::path& a, const fs::path& b) {
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
        if (*i != *j) return false;
    return true;
}

// Whether the folder holds a site this tool made: its page says so.
bool is_our_site(const fs::path& folder) {
    const int fd =
        open((folder / "index.html").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::string head(4096, '\0');
    const ssize_t got = read(fd, head.data(), head.size());
    close(fd);
    return got > 0 && head.find(kGenerator) != std::string::npos;
}

// Why OUTDIR cannot take the site, or empty.
std::string unfit_outdir(const std::string& world, const std::string& outdir, bool replace) {
    if (outdir.empty()) return "OUTDIR is empty: give the name of the site's folder";
    std::error_code failed;
    const fs::path real_world = fs::canonical(world, failed);
    const fs::path real_out = fs::weakly_canonical(fs::absolute(outdir), failed);
    if (failed) return outdir + ": " + failed.message();
    if (nested(real_world, real_out) || nested(real_out, real_world))
        return outdir +
               " is the world's folder, lies inside it or holds it: make the site "
               "in a folder of its own";
    const fs::file_status status = fs::symlink_status(outdir, failed);
    if (status.type() == fs::file_type::not_found) return "";
    if (fs::is_symlink(status)) return outdir + " is a link: give the folder itself, or a new name";
    if (!fs::is_directory(status)) return outdir + " is there already and is no folder";
    if (!replace && !fs::is_empty(outdir, failed) && !is_our_site(outdir))
        return outdir +
               " is there already and holds no site made by abenteuer-web: "
               "name a new folder, or give --replace to replace it whole";
    return "";
}

// The files every world's page names.
const char* const kPlayerPortrait = "gfx/wesen/npc/player.bmp";
const char* const kTitleMusic = "sound/music/journey_01.wav";

// A browser's forms of the game's pictures and music: PNG for BMP, Ogg
// Vorbis for WAV, a tenth of the bytes or less.
struct BrowserForm {
    const char* game;
    const char* site;
    bool (*convert)(const std::string&, std::string&, std::string&);
};
const BrowserForm kBrowserForms[] = {{".bmp", ".png", png_of_bmp}, {".wav", ".ogg", ogg_of_wav}};

// The form of a world's file on the site, by its name's ending in any case.
const BrowserForm* browser_form(const std::string& file) {
    for (const BrowserForm& form : kBrowserForms) {
        const size_t n = std::strlen(form.game);
        if (file.size() > n && strcasecmp(file.c_str() + file.size() - n, form.game) == 0)
            return &form;
    }
    return nullptr;
}

// The file's name on the site, in its browser's form.
std::string site_file(const std::string& file) {
    const BrowserForm* form = browser_form(file);
    if (!form) return site_name(file);
    return site_name(file.substr(0, file.size() - std::strlen(form->game))) + form->site;
}

// The world's page: its title, icon, music and first intro page.
SiteForm world_page(const std::string& world) {
    SitePage page = site_page_of(world);
    page.icon = "world/" + site_file(kPlayerPortrait);
    page.music = "world/" + site_file(kTitleMusic);
    page.pictures = ".png";
    return [page](const std::string& html, std::string& out, std::string& problem) {
        return page_for_world(html, page, out, problem);
    };
}

// The world's files into the new site; false after naming each that is not
// the world's own.
bool publish_world(const std::string& world, const fs::path& site) {
    std::error_code failed;
    const std::string inside = fs::canonical(world, failed).string();
    bool published = true;
    for (const std::string& file : files_shown(world)) {
        std::string why = unpublishable(file), problem;
        const std::string from = world + "/" + file;
        // A missing picture is the checker's finding; the page shows none.
        std::error_code gone;
        if (why.empty() && fs::symlink_status(from, gone).type() == fs::file_type::not_found)
            continue;
        const BrowserForm* form = browser_form(file);
        bool unconverted = false;
        const SiteForm convert = [&](const std::string& in, std::string& out, std::string& why) {
            unconverted = !form->convert(in, out, why);
            return !unconverted;
        };
        if (why.empty() && copy_checked(from, (site / "world" / site_file(file)).string(), inside,
                                        problem, form ? convert : nullptr))
            continue;
        // A picture or a sound the game would not load is the checker's
        // finding; the page goes without it.
        if (unconverted) {
            std::cerr << "abenteuer-web: " << utf8_of_latin1(from) << ": " << problem
                      << ": left out\n";
            continue;
        }
        std::cerr << "abenteuer-web: " << utf8_of_latin1(from) << ": "
                  << (why.empty() ? problem : why) << "\n";
        published = false;
    }
    return published;
}

int make_site(const std::string& world, const std::string& outdir) {
    OutputFolder site;
    if (!site.create(outdir)) return refuse(describe(site.problem()));
    bool copied = true;
    const SiteForm page = world_page(world);
    for (const char* name : kPageFiles) {
        std::string problem;
        if (!copy_checked((page_folder() / name).string(), site.path() + "/" + name, "", problem,
                          std::string(name) == "index.html" ? page : nullptr)) {
            std::cerr << "abenteuer-web: " << (page_folder() / name).string() << ": " << problem
                      << "\n";
            copied = false;
        }
    }
    if (!publish_world(world, site.path())) return refuse("no site made");
    if (!copied) return 1;
    std::error_code failed;
    const bool there = fs::exists(fs::symlink_status(outdir, failed));
    if (!(there ? site.replace() : site.finish())) {
        std::cerr << "abenteuer-web: " << describe(site.problem()) << "\n";
        return 1;
    }
    return 0;
}

int run(std::vector<std::string> args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    const bool replace = !args.empty() && args[0] == "--replace";
    if (replace) args.erase(args.begin());
    if (args.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string& world = args[0];
    const std::string& outdir = args[1];
    if (world.empty()) return refuse("FOLDER is empty: give the world's folder");
    if (const std::string why = unfit_outdir(world, outdir, replace); !why.empty())
        return refuse(why);
    if (check(world) == 2) return refuse("the world has errors: no site made");
    return make_site(world, outdir);
}

}  // namespace

int main(int argc, char** argv) {
    // A failure of the file system that nothing here expected still ends
    // with a word and a status.
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "abenteuer-web: " << e.what() << "\n";
        return 1;
    }
}
