// The shipped world's map: the places lie on a grid, and the ways a
// description names are ways the place has. Read with the game's own reader
// of the level file; nothing here needs a display.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafile.h"
#include "levelfile.h"
#include "text_run.h"

namespace {

enum Dir { north, east, south, west, up, down };
const char* const kDirNames[] = {"north", "east", "south", "west", "up", "down"};

struct Place {
    std::string description;
    std::string exits[6];
};

std::map<std::string, Place> read_places(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> names;
    std::string line;
    while (read_line(in, line))
        if (line.size() >= 3 && line.front() == '<' && line.back() == '>')
            names.push_back(line.substr(1, line.size() - 2));
    std::map<std::string, Place> places;
    for (const std::string& name : names) {
        LocationRecord r;
        EXPECT_TRUE(read_location_record(in, name, r)) << name;
        places[name] = Place{r.description, {r.north, r.east, r.south, r.west, r.up, r.down}};
    }
    return places;
}

const std::map<std::string, Place>& shipped_places() {
    static const std::map<std::string, Place> places =
        read_places(ts::shipped_world() + "/data/level.dat");
    return places;
}

// Letters of Latin-1 text: ASCII letters and the accented ones (and the sharp s).
bool is_letter(unsigned char c) { return std::isalpha(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

std::vector<std::string> words_of(const std::string& sentence) {
    std::vector<std::string> words(1);
    for (char c : sentence)
        if (is_letter(static_cast<unsigned char>(c)))
            words.back() += c;
        else if (!words.back().empty())
            words.emplace_back();
    if (words.back().empty()) words.pop_back();
    return words;
}

// A description's sentences, its lines joined, split after . ! and ?.
std::vector<std::string> sentences_of(const std::string& text) {
    std::vector<std::string> sentences(1);
    for (char c : text) {
        sentences.back() += c == '\n' ? ' ' : c;
        if (c == '.' || c == '!' || c == '?') sentences.emplace_back();
    }
    return sentences;
}

// The sentences of a description that name a direction as a way ("Im Westen
// liegt der Hafen", "Der Ausgang fuehrt nach Osten"), each with its direction.
// A sentence that tells of a view ("siehst du", "weit draussen im Norden") is
// no way: the Glockenturm sees the whole island and leads only down.
std::vector<std::pair<Dir, std::string>> ways_named(const std::string& description) {
    static const std::map<std::string, Dir> directions{{"Norden", north},
                                                       {"Osten", east},
                                                       {"S\xfc"
                                                        "den",
                                                        south},
                                                       {"Westen", west}};
    static const std::set<std::string> view_words{"siehst",
                                                  "sieht",
                                                  "ahnst",
                                                  "weit",
                                                  "fern",
                                                  "drau\xdf"
                                                  "en"};
    std::vector<std::pair<Dir, std::string>> ways;
    for (const std::string& sentence : sentences_of(description)) {
        const std::vector<std::string> words = words_of(sentence);
        bool view = false;
        for (std::string w : words) {
            w[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[0])));
            view = view || view_words.count(w);
        }
        if (view) continue;
        for (const std::string& w : words)
            if (directions.count(w)) ways.emplace_back(directions.at(w), sentence);
    }
    return ways;
}

TEST(WorldMap, FindsTheWaysADescriptionNamesAndPassesOverViews) {
    const auto ways = ways_named(
        "Im Westen liegt der Hafen, nach Norden f\xfchrt ein Weg.\nVon hier siehst du im "
        "Osten das Moor. Weit im S\xfc"
        "den ein Licht. Die Westwand ist feucht.");
    ASSERT_EQ(ways.size(), 2u);
    EXPECT_EQ(ways[0].first, west);
    EXPECT_EQ(ways[1].first, north);
}

TEST(WorldMap, EveryWayADescriptionNamesIsAnExitOfItsPlace) {
    const auto& places = shipped_places();
    ASSERT_GE(places.size(), 48u);
    size_t named = 0;
    for (const auto& [name, place] : places)
        for (const auto& [dir, sentence] : ways_named(place.description)) {
            ++named;
            EXPECT_NE(place.exits[dir], "None")
                << name << " names a way " << kDirNames[dir] << " it does not have:" << sentence;
        }
    // Nearly every place says where its ways lead.
    EXPECT_GE(named, places.size());
}

// Each group of places joined by ways north, east, south and west is laid out
// from one of them: a way leads to the neighbouring square in its direction,
// and no two places of the group share a square. Up and down lead to another
// level (a tower's room, a cellar, the caves), laid out on its own.
TEST(WorldMap, ThePlacesLieOnAGrid) {
    const auto& places = shipped_places();
    const int dx[] = {0, 1, 0, -1}, dy[] = {1, 0, -1, 0};
    std::map<std::string, std::pair<int, int>> square;
    for (const auto& [first, unused] : places) {
        if (square.count(first)) continue;
        square[first] = {0, 0};
        std::vector<std::string> todo{first};
        std::map<std::pair<int, int>, std::string> taken{{{0, 0}, first}};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            for (int d = north; d <= west; ++d) {
                const std::string& to = places.at(at).exits[d];
                if (to == "None" || !places.count(to)) continue;
                const std::pair<int, int> next{square[at].first + dx[d], square[at].second + dy[d]};
                if (square.count(to)) {
                    EXPECT_EQ(square[to], next) << at << " leads " << kDirNames[d] << " to " << to
                                                << ", which lies elsewhere on the grid";
                    continue;
                }
                square[to] = next;
                const auto [other, fresh] = taken.emplace(next, to);
                EXPECT_TRUE(fresh) << to << " and " << other->second << " fall on one square";
                todo.push_back(to);
            }
        }
    }
    EXPECT_EQ(square.size(), places.size());
}

}  // namespace
