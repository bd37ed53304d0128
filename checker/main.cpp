// abenteuer-check [--map FILE] [DIR]: checks the world in DIR (default: the
// current folder) and prints every finding; see docs/authoring.md.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "check.h"
#include "map.h"

namespace {

const char* const kUsage =
    "usage: abenteuer-check [--map FILE] [DIR]\n"
    "Checks the world in DIR (default: the current folder): data/level.dat, data/npc.dat,\n"
    "data/intro.ini and the pictures and fonts they need. With --map FILE it also writes\n"
    "the world's map as a Graphviz graph to FILE.\n"
    "Exit status: 0 without findings, 1 with warnings only, 2 with errors or bad usage.\n";

// The world's texts are Latin-1; the terminal that shows the findings is not.
std::string utf8_of(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int usage_error(const std::string& why) {
    std::cerr << "abenteuer-check: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = ".", map_file;
    bool dir_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--map") {
            if (++i == argc) return usage_error("--map needs a file name");
            map_file = argv[i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage_error("unknown option " + arg);
        } else if (dir_given) {
            return usage_error("only one world folder, please");
        } else {
            dir = arg;
            dir_given = true;
        }
    }
    if (!start_checker_allegro()) {
        std::cerr << "abenteuer-check: the Allegro library cannot be set up\n";
        return 2;
    }
    const std::vector<Finding> findings = check_world(dir);
    for (const Finding& f : findings) std::cout << utf8_of(format_finding(f)) << "\n";
    std::cout << summary(findings) << "\n";
    if (!map_file.empty()) {
        std::ofstream out(map_file, std::ios::binary);
        out << world_map(dir);
        if (!out.flush()) {
            std::cerr << "abenteuer-check: cannot write the map to " << map_file << "\n";
            return 2;
        }
    }
    return exit_status(findings);
}
