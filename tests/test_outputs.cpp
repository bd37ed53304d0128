// What the tools write and where: the release tool publishes a world's own
// files and nothing else, into OUTDIR and nowhere else; no output option
// writes over a file of the world it reads, through a link, or over what
// already stands at a name the tool chose itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support.h"
#include "temp_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kCheck = ABENTEUER_CHECK_BIN;
const std::string kText = ABENTEUER_TEXT_BIN;
const std::string kWeb = ABENTEUER_WEB_BIN;

std::string q(const std::string& s) { return "'" + s + "'"; }

struct Ran {
    int status;
    std::string err;
};

// Runs a command in folder with its error output kept.
Ran run(const ts::TempDir& dir, const std::string& command) {
    const std::string err = dir.file("stderr.txt");
    const int status =
        ts::sh("cd " + q(dir.path()) + " && " + command + " </dev/null >/dev/null 2>" + q(err));
    return {status, ts::read_file(err)};
}

// The world --new writes, made once and copied into each case's folder.
std::string new_world(const ts::TempDir& dir) {
    static ts::TempDir made;
    static const int status = ts::sh(kCheck + " --new " + q(made.file("w")) + " >/dev/null");
    EXPECT_EQ(status, 0);
    fs::copy(made.file("w"), dir.file("w"), fs::copy_options::recursive);
    return dir.file("w");
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The release tool is built where emscripten builds the page.
#define NEEDS_RELEASE_TOOL() \
    if (kWeb.empty()) GTEST_SKIP() << "abenteuer-web is not built here"

void link(const std::string& target, const std::string& at) {
    fs::remove(at);
    fs::create_symlink(target, at);
}

}  // namespace

// Each file of the world that is a link out of its folder, or a block of a
// person the game never reads, stops the release: named, with a non-zero
// status, and no site at all. Links within the world are the world's own.
TEST(ReleaseTool, PublishesOnlyTheWorldsOwnFiles) {
    NEEDS_RELEASE_TOOL();
    const std::string kSecret = "SECRET-42";
    const struct {
        const char* what;
        const char* file;  // the one named in the refusal, or null: published
        std::function<void(const ts::TempDir&, const std::string&)> make;
    } rows[] = {
        {"the music as a link to the tool's environment", "sound/music/journey_01.wav",
         [](const ts::TempDir&, const std::string& w) {
             link("/proc/self/environ", w + "/sound/music/journey_01.wav");
         }},
        {"the intro as an absolute link out", "data/intro.ini",
         [&](const ts::TempDir& d, const std::string& w) {
             d.write("outside/intro.ini",
                     ts::read_file(w + "/data/intro.ini") + "# " + kSecret + "\n");
             link(d.file("outside/intro.ini"), w + "/data/intro.ini");
         }},
        {"a place's picture as a relative link out", "gfx/orte/hafen.bmp",
         [](const ts::TempDir& d, const std::string& w) {
             fs::create_directories(d.file("outside"));
             fs::rename(w + "/gfx/orte/hafen.bmp", d.file("outside/hafen.bmp"));
             link("../../../outside/hafen.bmp", w + "/gfx/orte/hafen.bmp");
         }},
        {"the portraits' folder as a link out", "gfx/wesen/npc/hanna.bmp",
         [](const ts::TempDir& d, const std::string& w) {
             fs::rename(w + "/gfx/wesen", d.file("wesen"));
             link(d.file("wesen"), w + "/gfx/wesen");
         }},
        {"a picture linked to another of the world", nullptr,
         [](const ts::TempDir&, const std::string& w) {
             link("anleger.bmp", w + "/gfx/orte/hafen.bmp");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ts::TempDir dir;
        const std::string w = new_world(dir);
        row.make(dir, w);
        const Ran r = run(dir, kWeb + " w site");
        if (!row.file) {
            EXPECT_EQ(r.status, 0) << r.err;
            // The site holds its pictures as PNG: the link's is the other's.
            const std::string linked = ts::read_file(dir.file("site/world/gfx/orte/hafen.png"));
            EXPECT_EQ(linked.substr(0, 4), "\x89PNG");
            EXPECT_EQ(linked, ts::read_file(dir.file("site/world/gfx/orte/anleger.png")));
            continue;
        }
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(std::string("w/") + row.file + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("no site made"), std::string::npos) << r.err;
        // Nothing made, nothing left over beside it.
        for (const std::string& name : names_in(dir.path()))
            EXPECT_TRUE(name == "w" || name == "outside" || name == "wesen" || name == "stderr.txt")
                << name;
    }
}

// The game reads the first block of a person: a second one's portrait is
// never shown, and never published.
TEST(ReleaseTool, LeavesOutWhatTheGameNeverReads) {
    NEEDS_RELEASE_TOOL();
    ts::TempDir dir;
    const std::string w = new_world(dir);
    fs::copy_file(w + "/gfx/wesen/npc/hanna.bmp", w + "/gfx/wesen/npc/geheim.bmp");
    ts::write_file(w + "/data/npc.dat", ts::read_file(w + "/data/npc.dat") +
                                            "\n<Hanna>\nBild: gfx/wesen/npc/geheim.bmp\nNa?*Ja.*\n"
                                            "<endnpc>*\n");
    const Ran r = run(dir, kWeb + " w site");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.file("site/world/gfx/wesen/npc/hanna.png")));
    EXPECT_FALSE(fs::exists(dir.file("site/world/gfx/wesen/npc/geheim.png")));
}

// What may stand at OUTDIR, and what the tool does with it: a new site
// only where no world and no one else's files are, made whole or not at all.
TEST(ReleaseTool, WritesOnlyItsOwnOutdir) {
    NEEDS_RELEASE_TOOL();
    const struct {
        const char* what;
        std::string args;  // after the world's folder
        std::function<void(const ts::TempDir&)> make;
        int status;
        std::function<void(const ts::TempDir&)> after;
    } rows[] = {
        {"an empty name", "''", [](const ts::TempDir&) {}, 2,
         [](const ts::TempDir& d) { EXPECT_FALSE(fs::exists(d.file("index.html"))); }},
        {"the world's folder", "w", [](const ts::TempDir&) {}, 2,
         [](const ts::TempDir& d) { EXPECT_FALSE(fs::exists(d.file("w/index.html"))); }},
        {"a folder inside the world", "w/site", [](const ts::TempDir&) {}, 2,
         [](const ts::TempDir& d) { EXPECT_FALSE(fs::exists(d.file("w/site"))); }},
        {"the folder that holds the world", ".", [](const ts::TempDir&) {}, 2,
         [](const ts::TempDir& d) { EXPECT_FALSE(fs::exists(d.file("index.html"))); }},
        {"a file", "site", [](const ts::TempDir& d) { d.write("site", "notes"); }, 2,
         [](const ts::TempDir& d) { EXPECT_EQ(ts::read_file(d.file("site")), "notes"); }},
        {"a link to a folder", "site",
         [](const ts::TempDir& d) {
             fs::create_directories(d.file("elsewhere"));
             fs::create_directory_symlink(d.file("elsewhere"), d.file("site"));
         },
         2, [](const ts::TempDir& d) { EXPECT_TRUE(fs::is_empty(d.file("elsewhere"))); }},
        {"someone else's folder", "site",
         [](const ts::TempDir& d) { d.write("site/a.txt", "mine"); }, 2,
         [](const ts::TempDir& d) { EXPECT_EQ(ts::read_file(d.file("site/a.txt")), "mine"); }},
        {"someone else's folder, to be replaced", "site --replace",
         [](const ts::TempDir& d) { d.write("site/a.txt", "mine"); }, 0,
         [](const ts::TempDir& d) {
             EXPECT_FALSE(fs::exists(d.file("site/a.txt")));
             EXPECT_TRUE(fs::exists(d.file("site/index.html")));
         }},
        {"an empty folder", "site",
         [](const ts::TempDir& d) { fs::create_directories(d.file("site")); }, 0,
         [](const ts::TempDir& d) { EXPECT_TRUE(fs::exists(d.file("site/index.html"))); }},
        {"an earlier site with a stale file and a link planted in it", "site",
         [](const ts::TempDir& d) {
             ASSERT_EQ(run(d, kWeb + " w site").status, 0);
             d.write("site/stale.txt", "old");
             d.write("victim.txt", "untouched");
             link(d.file("victim.txt"), d.file("site/world/data/npc.dat"));
         },
         0,
         [](const ts::TempDir& d) {
             EXPECT_FALSE(fs::exists(d.file("site/stale.txt")));
             EXPECT_EQ(ts::read_file(d.file("victim.txt")), "untouched");
             EXPECT_FALSE(fs::is_symlink(d.file("site/world/data/npc.dat")));
             EXPECT_EQ(ts::read_file(d.file("site/world/data/npc.dat")),
                       ts::read_file(d.file("w/data/npc.dat")));
         }},
        {"an earlier site, and a world that now links out", "site",
         [](const ts::TempDir& d) {
             ASSERT_EQ(run(d, kWeb + " w site").status, 0);
             d.write("site/stale.txt", "old");
             link("/etc/hostname", d.file("w/data/intro.ini"));
         },
         2,
         [](const ts::TempDir& d) {
             EXPECT_EQ(ts::read_file(d.file("site/stale.txt")), "old");
             EXPECT_TRUE(fs::exists(d.file("site/index.html")));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ts::TempDir dir;
        new_world(dir);
        row.make(dir);
        const std::string args = row.args;
        const bool replace = args.find(" --replace") != std::string::npos;
        const std::string outdir = replace ? args.substr(0, args.find(' ')) : args;
        const Ran r = run(dir, kWeb + (replace ? " --replace" : "") + " w " + outdir);
        EXPECT_EQ(r.status, row.status) << r.err;
        if (row.status != 0) {
            EXPECT_NE(r.err.find("abenteuer-web: "), std::string::npos);
        }
        row.after(dir);
        for (const std::string& name : names_in(dir.path()))
            EXPECT_NE(name[0], '.') << "left behind: " << name;
    }
}

// The transcript and the map never take the place of a file of the world
// they read, whatever name leads to it; an empty name is refused; a link
// at the name is replaced, never written through.
TEST(Outputs, NeverReplaceAFileOfTheWorld) {
    const struct {
        const char* tool;
        std::string command;  // with FILE for the output's name
    } tools[] = {
        {"transcript", kText + " --transcript FILE w"},
        {"map", kCheck + " --map FILE w"},
    };
    const struct {
        const char* what;
        std::string name;
        std::function<void(const ts::TempDir&)> make;
    } names[] = {
        {"the level file", "w/data/level.dat", [](const ts::TempDir&) {}},
        {"the level file by another path", "./w/data/../data/level.dat", [](const ts::TempDir&) {}},
        {"a link to the level file", "out.txt",
         [](const ts::TempDir& d) { link(d.file("w/data/level.dat"), d.file("out.txt")); }},
        {"a hard link to the level file", "out.txt",
         [](const ts::TempDir& d) {
             fs::create_hard_link(d.file("w/data/level.dat"), d.file("out.txt"));
         }},
        {"a picture of the world", "w/gfx/orte/hafen.bmp", [](const ts::TempDir&) {}},
        {"an empty name", "''", [](const ts::TempDir&) {}},
    };
    for (const auto& tool : tools)
        for (const auto& name : names) {
            if (std::string(tool.tool) == "transcript" && name.name == "w/gfx/orte/hafen.bmp")
                continue;  // the text game reads no pictures
            SCOPED_TRACE(std::string(tool.tool) + ": " + name.what);
            ts::TempDir dir;
            new_world(dir);
            name.make(dir);
            const std::string level = ts::read_file(dir.file("w/data/level.dat"));
            const std::string picture = ts::read_file(dir.file("w/gfx/orte/hafen.bmp"));
            std::string command = tool.command;
            command.replace(command.find("FILE"), 4, name.name);
            const Ran r = run(dir, command);
            EXPECT_NE(r.status, 0) << r.err;
            EXPECT_FALSE(r.err.empty());
            EXPECT_EQ(ts::read_file(dir.file("w/data/level.dat")), level);
            EXPECT_EQ(ts::read_file(dir.file("w/gfx/orte/hafen.bmp")), picture);
        }
    for (const auto& tool : tools) {
        SCOPED_TRACE(std::string(tool.tool) + ": a link to a file elsewhere");
        ts::TempDir dir;
        new_world(dir);
        dir.write("victim.txt", "untouched");
        link(dir.file("victim.txt"), dir.file("out.txt"));
        std::string command = tool.command;
        command.replace(command.find("FILE"), 4, "out.txt");
        EXPECT_EQ(run(dir, command).status, 0);
        EXPECT_EQ(ts::read_file(dir.file("victim.txt")), "untouched");
        EXPECT_FALSE(fs::is_symlink(dir.file("out.txt")));
        EXPECT_FALSE(ts::read_file(dir.file("out.txt")).empty());
    }
}

// --new with an empty name is refused, not taken for the current folder.
TEST(Outputs, NewWorldNeedsAName) {
    ts::TempDir dir;
    new_world(dir);
    const std::string level = ts::read_file(dir.file("w/data/level.dat"));
    const Ran r = run(dir, "cd w && " + kCheck + " --new ''");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("empty name"), std::string::npos) << r.err;
    EXPECT_EQ(ts::read_file(dir.file("w/data/level.dat")), level);
    EXPECT_EQ(names_in(dir.file("w")), (std::vector<std::string>{"data", "font", "gfx", "sound"}));
}

// --fix-encoding converts as often as an author edits: whatever stands at
// a name beside the file stays as it was, every earlier backup is kept and
// the next free name takes the new one.
TEST(Outputs, FixEncodingKeepsWhatStandsBesideTheFile) {
    const std::string kUtf8 = "H\xc3\xb6he\n", kLatin1 = "H\xf6he\n";
    const struct {
        const char* what;
        std::function<void(const ts::TempDir&)> make;
        const char* backup;  // where the old file is kept
        std::function<void(const ts::TempDir&)> after;
    } rows[] = {
        {"a file at FILE.new", [](const ts::TempDir& d) { d.write("t.dat.new", "mine"); },
         "t.dat.orig",
         [](const ts::TempDir& d) { EXPECT_EQ(ts::read_file(d.file("t.dat.new")), "mine"); }},
        {"a link at FILE.new",
         [](const ts::TempDir& d) {
             d.write("victim.txt", "untouched");
             link(d.file("victim.txt"), d.file("t.dat.new"));
         },
         "t.dat.orig",
         [](const ts::TempDir& d) { EXPECT_EQ(ts::read_file(d.file("victim.txt")), "untouched"); }},
        {"an empty folder at FILE.new",
         [](const ts::TempDir& d) { fs::create_directories(d.file("t.dat.new")); }, "t.dat.orig",
         [](const ts::TempDir& d) { EXPECT_TRUE(fs::is_directory(d.file("t.dat.new"))); }},
        {"a folder with a file at FILE.new",
         [](const ts::TempDir& d) { d.write("t.dat.new/x", "mine"); }, "t.dat.orig",
         [](const ts::TempDir& d) { EXPECT_EQ(ts::read_file(d.file("t.dat.new/x")), "mine"); }},
        {"the backup of an earlier conversion",
         [](const ts::TempDir& d) { d.write("t.dat.orig", "earlier"); }, "t.dat.orig.1",
         [](const ts::TempDir& d) { EXPECT_EQ(ts::read_file(d.file("t.dat.orig")), "earlier"); }},
        {"two earlier backups",
         [](const ts::TempDir& d) {
             d.write("t.dat.orig", "first");
             d.write("t.dat.orig.1", "second");
         },
         "t.dat.orig.2",
         [](const ts::TempDir& d) {
             EXPECT_EQ(ts::read_file(d.file("t.dat.orig")), "first");
             EXPECT_EQ(ts::read_file(d.file("t.dat.orig.1")), "second");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ts::TempDir dir;
        dir.write("t.dat", kUtf8);
        row.make(dir);
        const Ran r = run(dir, kCheck + " --fix-encoding t.dat");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ts::read_file(dir.file("t.dat")), kLatin1);
        EXPECT_EQ(ts::read_file(dir.file(row.backup)), kUtf8);
        row.after(dir);
    }
}

// Where an editor has already replaced characters by U+FFFD, no conversion
// brings them back: the file is left alone, and the lines are named.
TEST(Outputs, FixEncodingNamesLostCharacters) {
    ts::TempDir dir;
    const std::string lost = "gut\nM\xef\xbf\xbdwe\nja\nK\xef\xbf\xbdste und Gr\xef\xbf\xbd\n";
    dir.write("t.dat", lost);
    const Ran r = run(dir, kCheck + " --fix-encoding t.dat");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("stands on lines 2 and 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("are lost"), std::string::npos) << r.err;
    EXPECT_EQ(ts::read_file(dir.file("t.dat")), lost);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"stderr.txt", "t.dat"}));
    // A file that is not there is called missing.
    EXPECT_NE(run(dir, kCheck + " --fix-encoding nix.dat").err.find("nix.dat: missing"),
              std::string::npos);
    EXPECT_EQ(run(dir, kCheck + " --fix-encoding ''").status, 2);
}
