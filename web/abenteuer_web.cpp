// abenteuer-web FOLDER OUTDIR: makes the website of the world in FOLDER in
// OUTDIR: the page, the game in WebAssembly and of the world only the files
// the game reads or shows. The world is checked first; errors stop it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "datafile.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: abenteuer-web FOLDER OUTDIR\n"
    "Makes the website of the world in FOLDER in OUTDIR: a page that plays the world in\n"
    "any browser, with no server code. The world is checked first, as abenteuer-check\n"
    "checks it: errors stop it, warnings are shown.\n"
    "Exit status: 0 when the site was made, 1 when a file could not be read or written,\n"
    "2 with errors in the world or bad usage.\n";

// The page and the game, as the build made them.
const char* const kPageFiles[] = {"index.html", "style.css", "game.js", "abenteuer.js",
                                  "abenteuer.wasm"};
// The folder of the page: the installed launcher names it; a program run
// from its build takes the build's, beside it. No path of the build is
// compiled in, so that two builds in two folders make the same program.
fs::path page_folder() {
    const char* named = std::getenv("ABENTEUER_WEB_PAGE");
    if (named && *named) return named;
    std::error_code failed;
    return fs::read_symlink("/proc/self/exe", failed).parent_path() / "web" / "page";
}

// What every world has besides its places' pictures and people's portraits.
const char* const kWorldFiles[] = {"data/level.dat", "data/npc.dat", "data/intro.ini",
                                   "gfx/wesen/npc/player.bmp", "sound/music/journey_01.wav"};
// The largest picture or sound the game loads.
const std::uint64_t kLargestFile = std::uint64_t{72} << 20;

// A path the site may hold: relative, inside the world, no "..".
bool inside_world(const std::string& path) {
    const fs::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// The world's files the site needs: the data files, every place's picture
// and every person's portrait, each once.
std::set<std::string> files_of(const std::string& world) {
    std::set<std::string> files(std::begin(kWorldFiles), std::end(kWorldFiles));
    const Level level = read_level(world + "/data/level.dat");
    for (const Record& record : level.records) {
        std::vector<Word> values;
        if (level.lookup(record.name, values) && values.size() > picture)
            files.insert(values[picture].text);
    }
    for (const Block& block : read_people(world + "/data/npc.dat").blocks)
        files.insert(block.portrait.text);
    files.erase("None");
    return files;
}

bool copy_to_site(const fs::path& from, const fs::path& to) {
    std::string bytes, problem;
    if (!read_world_file(from.c_str(), kLargestFile, bytes, problem)) {
        std::cerr << "abenteuer-web: " << from.string() << ": " << problem << "\n";
        return false;
    }
    std::error_code failed;
    fs::create_directories(to.parent_path(), failed);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
        std::cerr << "abenteuer-web: cannot write " << to.string() << "\n";
        return false;
    }
    return true;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string world = argv[1];
    const fs::path site = argv[2];
    if (check(world) == 2) {
        std::cerr << "abenteuer-web: the world has errors: no site made\n";
        return 2;
    }
    bool copied = true;
    for (const char* name : kPageFiles) copied &= copy_to_site(page_folder() / name, site / name);
    for (const std::string& file : files_of(world)) {
        // A missing picture is the checker's finding; the page shows none.
        if (!inside_world(file) || !fs::is_regular_file(fs::path(world) / file)) continue;
        copied &= copy_to_site(fs::path(world) / file, site / "world" / file);
    }
    return copied ? 0 : 1;
}
