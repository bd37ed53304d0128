/*
 * Turns world text into terminal bytes, wraps it when the width function gives a nonzero column
 * count, and writes it to the player's stream and, for transcribed text, to the transcript. The
 * column field links a prompt to the echo after it: prompt and reopen_prompt set it to the length
 * of the prompt's last line, and echo wraps the typed line from there and resets it. Any failed
 * write or flush throws OutputFailed naming the stream.
 */
#include "output.h"

#include <utility>

std::vector<std::u32string> wrap(const std::u32string& text, size_t width, size_t used) {
    std::vector<std::u32string> lines;
    // A used count beyond width counts as a full line, so width - column never underflows.
    size_t start = 0, column = used < width ? used : width;
    // While the rest does not fit, the cut steps back from start+room to a space. For example, "ab
    // cd ef" at width 5 cuts at index 5 and gives "ab cd", then "ef". With used 3 and text "abcd",
    // no space fits, so an empty first line closes the prompt and "abcd" follows.
    while (text.size() - start > width - column) {
        const size_t room = width - column;
        size_t cut = start + room;
        while (cut > start && text[cut] != U' ') --cut;
        if (cut > start) {
            size_t end = cut;
            while (end > start && text[end - 1] == U' ') --end;
            lines.push_back(text.substr(start, end - start));
            start = cut;
        } else if (column > 0) {
            // The next word does not fit after the prompt: it starts a line.
            lines.emplace_back();
        } else {
            lines.push_back(text.substr(start, room));
            start += room;
        }
        while (start < text.size() && text[start] == U' ') ++start;
        column = 0;
    }
    lines.push_back(text.substr(start));
    return lines;
}

Output::Output(std::ostream& out, std::ostream* transcript, const Charset& charset,
               std::function<size_t()> width)
    : out(out), transcript(transcript), charset(charset), width(std::move(width)) {}

void Output::write(std::ostream& stream, const std::string& bytes) {
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw OutputFailed{&stream};
}

void Output::to_both(const std::string& bytes, bool transcribed) {
    write(out, bytes);
    if (transcribed && transcript) write(*transcript, bytes);
}

std::vector<std::u32string> Output::wrapped(const std::u32string& text, size_t used) {
    const size_t columns = width ? width() : 0;
    if (columns == 0) return {text};
    return wrap(text, columns, used);
}

void Output::line(const std::string& world, bool transcribed) {
    for (const std::u32string& one : wrapped(charset.shown(world), 0))
        to_both(charset.encode(one) + '\n', transcribed);
}

std::string Output::prompt(const std::string& world, bool editor_shows_it, bool transcribed) {
    const std::vector<std::u32string> lines = wrapped(charset.shown(world), 0);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        to_both(charset.encode(lines[i]) + '\n', transcribed);
    const std::string last = charset.encode(lines.back());
    // column counts characters, not bytes, because echo's wrap measures in characters.
    column = lines.back().size();
    if (transcribed && transcript) write(*transcript, last);
    if (!editor_shows_it) write(out, last);
    flush();
    return editor_shows_it ? last : std::string();
}

void Output::reopen_prompt(const std::string& world) {
    column = wrapped(charset.shown(world), 0).back().size();
}

void Output::echo(const std::string& typed, bool on_output) {
    const std::vector<std::u32string> lines = wrapped(charset.shown_typed(typed), column);
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i)
        bytes += (i > 0 ? "\n" : "") + charset.encode(lines[i]);
    bytes += '\n';
    if (on_output) write(out, bytes);
    // Unlike to_both, the transcript is written whenever one exists.
    if (transcript) write(*transcript, bytes);
    column = 0;
}

void Output::end_of_input() { to_both("\n", true); }

void Output::flush() {
    out.flush();
    if (!out) throw OutputFailed{&out};
    if (transcript && !transcript->flush()) throw OutputFailed{transcript};
}
