// The README's example of the text game is what the program prints: its
// transcript, played with the typed lines it shows, stands in the output of
// the shipped world, line for line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "temp_files.h"
#include "text_run.h"

namespace {

// The README's fenced blocks without a language: those that show output.
std::vector<std::string> plain_blocks(const std::string& readme) {
    std::vector<std::string> blocks;
    std::istringstream lines(readme);
    bool inside = false, plain = false;
    std::string block;
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 3, "```") != 0) {
            block += line + "\n";
            continue;
        }
        if (inside && plain) blocks.push_back(block);
        plain = !inside && line == "```";
        inside = !inside;
        block.clear();
    }
    return blocks;
}

// What a player typed in a transcript: the rest of each line after the
// prompt and after the question for a person.
std::string typed_lines(const std::string& transcript) {
    std::string typed;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);)
        for (const std::string prompt : {"Eingabe: ",
                                         "Mit wem m\xc3\xb6"
                                         "chtest du reden? "})
            if (line.compare(0, prompt.size(), prompt) == 0)
                typed += line.substr(prompt.size()) + "\n";
    return typed;
}

// The name a transcript's status line gives the player.
std::string player_name(const std::string& transcript) {
    const std::string label = "Name: ";
    const std::string::size_type at = transcript.find(label);
    if (at == std::string::npos) return "";
    const std::string::size_type start = at + label.size();
    return transcript.substr(start, transcript.find(',', start) - start);
}

TEST(Readme, TheTextGamesTranscriptIsWhatTheGamePrints) {
    const std::string readme = ts::read_file(ts::shipped_world() + "/README.md");
    int transcripts = 0;
    for (const std::string& block : plain_blocks(readme)) {
        if (block.compare(0, 9, "Eingabe: ") != 0) continue;
        ++transcripts;
        const std::string name = player_name(block);
        ASSERT_FALSE(name.empty()) << block;
        const ts::TextRun run =
            ts::run_text_game(ts::shipped_world(), ".", name + "\n" + typed_lines(block));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\n" + block), std::string::npos) << "README:\n"
                                                                 << block << "\nthe game:\n"
                                                                 << run.out;
    }
    EXPECT_GT(transcripts, 0) << "no transcript in the README";
}

}  // namespace
