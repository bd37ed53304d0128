#include "introfile.h"

#include <allegro.h>

#include <optional>

#include "datafile.h"

namespace {

// The library gives no value for a missing key and an empty one alike.
std::optional<std::string> config_value(const std::string& key) {
    const char* value = get_config_string(nullptr, key.c_str(), nullptr);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

IntroText load_intro_file(const char* path) {
    std::string bytes, problem;
    read_world_file(path, kLargestIntroFile, bytes, problem);
    return load_intro_text(bytes);
}

IntroText load_intro_text(const std::string& bytes) {
    // set_config_file would decode the file as UTF-8 and turn every Latin-1
    // umlaut into "^"; set_config_data takes the text as it stands, in the
    // 8-bit format the game runs in, so each byte comes back unchanged.
    set_config_data(bytes.data(), static_cast<int>(bytes.size()));
    IntroText text;
    for (int n = 1; n <= kIntroLines; ++n) text.lines[n - 1] = config_value(intro_line_key(n));
    text.name_question = config_value(kIntroQuestionKey);
    return text;
}
