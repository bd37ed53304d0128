// abenteuer-check [--map FILE] [DIR]: checks the world in DIR (default: the
// current folder) and prints every finding; --new DIR writes a small world
// to start from, --fix-encoding FILE converts a text file to Latin-1. See
// docs/authoring.md.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "check.h"
#include "encoding.h"
#include "map.h"
#include "outfile.h"
#include "starter.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: abenteuer-check [--map FILE] [DIR]\n"
    "       abenteuer-check --new DIR\n"
    "       abenteuer-check --fix-encoding FILE\n"
    "Checks the world in DIR (default: the current folder): data/level.dat, data/npc.dat,\n"
    "data/intro.ini and the pictures and fonts they need. With --map FILE it also writes\n"
    "the world's map as a Graphviz graph to FILE.\n"
    "--new DIR writes a small world to start from into the new folder DIR.\n"
    "--fix-encoding FILE converts a text file saved as UTF-8 to Latin-1, keeping the old\n"
    "one as FILE.orig.\n"
    "Exit status: 0 without findings, 1 with warnings only, 2 with errors or bad usage.\n";

int usage_error(const std::string& why) {
    std::cerr << "abenteuer-check: " << why << "\n" << kUsage;
    return 2;
}

// What stands at dir, when it is no world to check: nothing, no folder,
// or a folder without any of the world's data files.
std::string no_world(const std::string& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "the folder \"" + dir + "\" does not exist";
    if (!fs::is_directory(dir, ec)) return "\"" + dir + "\" is no folder";
    for (const char* file : {"data/level.dat", "data/npc.dat", "data/intro.ini"})
        if (fs::exists(fs::path(dir) / file, ec)) return "";
    return "the folder \"" + dir +
           "\" holds no world: it has no data/level.dat, data/npc.dat or data/intro.ini. "
           "Start a world with: abenteuer-check --new FOLDER";
}

bool start_library() {
    if (start_checker_allegro()) return true;
    std::cerr << "abenteuer-check: the Allegro library cannot be set up\n";
    return false;
}

int cannot_write_map(const OutputProblem& problem) {
    std::cerr << "abenteuer-check: the map: " << describe(problem) << "\n";
    return 2;
}

// --new DIR and --fix-encoding FILE, each alone on the command line.
int run_tool(int argc, char** argv) {
    const std::string option = argv[1];
    if (argc != 3) return usage_error(option + " needs exactly one name after it");
    if (option == "--fix-encoding") return fix_encoding(argv[2], std::cout, std::cerr);
    if (!start_library()) return 2;
    return write_starter_world(argv[2], std::cout, std::cerr);
}

int check(int argc, char** argv) {
    std::string dir = ".", map_file;
    bool dir_given = false, map_given = false;
    if (argc > 1 && (std::string(argv[1]) == "--new" || std::string(argv[1]) == "--fix-encoding"))
        return run_tool(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--map") {
            if (++i == argc) return usage_error("--map needs a file name");
            map_file = argv[i];
            map_given = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage_error("unknown option " + arg);
        } else if (dir_given) {
            return usage_error("only one world folder, please");
        } else {
            dir = arg;
            dir_given = true;
        }
    }
    if (const std::string why = no_world(dir); !why.empty()) {
        std::cerr << "abenteuer-check: " << utf8_of_latin1(why) << "\n";
        return 2;
    }
    // The map is made beside its name before the world is read, so that a
    // name that would replace one of the world's files is refused at once.
    OutputFile map;
    if (map_given) {
        ReadFiles world;
        for (const std::string& file : files_shown(dir)) world.add(dir + "/" + file);
        for (const char* folder : {"data", "gfx", "font", "sound"})
            world.add_folder(dir + "/" + folder);
        if (!map.create(map_file, world)) return cannot_write_map(map.problem());
    }
    if (!start_library()) return 2;
    const std::vector<Finding> findings = check_world(dir);
    for (const Finding& f : findings) std::cout << utf8_of_latin1(format_finding(f)) << "\n";
    std::cout << summary(findings) << "\n";
    if (map_given && !(map.write(world_map(dir)) && map.finish()))
        return cannot_write_map(map.problem());
    return exit_status(findings);
}

}  // namespace

int main(int argc, char** argv) {
    // A failure of the file system that no part of the checker expected
    // still ends with a word and a status.
    try {
        return check(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "abenteuer-check: " << e.what() << "\n";
        return 2;
    }
}
