/*
 * Turns the level file of a world folder into Graphviz dot text. Each record yields one node
 * labelled with its name, its people, a start mark and an end mark. Dashed edges come from its
 * story ways, and one solid edge comes from each exit that is not "None". Exit targets, and a
 * start name, that have no record are gathered in a set and drawn last as red dashed nodes. The
 * helpers quote IDs and escape label text so that any name can appear in the graph.
 */
#include "map.h"

#include <set>
#include <sstream>

#include "story.h"
#include "world.h"

namespace {

// Wraps a name in double quotes and puts a backslash before each quote or backslash, so a name
// with spaces or quotes is still one dot ID; a"b becomes "a\"b".
std::string id(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Escapes only <, > and & for the HTML-like labels; quotes and every other byte pass through
// unchanged.
std::string html(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Builds an HTML-like label, so the outer '<' and '>' delimit it and the caller may insert text
// just before the final '>'. The people slots whose text is "None" are left out.
std::string node_label(const std::string& name, const std::vector<Word>& values, bool start) {
    std::string label = "<<b>" + html(name) + "</b>";
    if (start) label += "<br/><font point-size=\"10\">start</font>";
    // The size bound lets a record with fewer pairs show just the slots it has.
    for (int f = slot0; f <= slot2 && f < static_cast<int>(values.size()); ++f)
        if (values[f].text != "None") label += "<br/><i>" + html(values[f].text) + "</i>";
    return label + ">";
}

// The first term gets "wenn" and each later one gets "und"; an unwanted term gets "nicht". Terms a
// (wanted) and b (unwanted) give "wenn a und nicht b". With no terms the text is empty.
std::string condition_text(const Condition& when) {
    std::string text;
    for (const Condition::Term& term : when.terms)
        text += (text.empty() ? "wenn " : " und ") + std::string(term.wanted ? "" : "nicht ") +
                term.mark;
    return text;
}

// The story lines after the record's last pair.
PlaceStory story_of(const Level& level, const std::vector<Word>& values) {
    PlaceStory story;
    // A record short of pairs has no last-pair line to start from, so its story is empty.
    if (values.size() < field_count) return story;
    ByteStream in(level.file.bytes());
    in.seekg(level.file.start_of(values[slot2].line + 1));
    // The story is read only while the last pair's line is below the file's line count; otherwise
    // the story stays empty.
    if (values[slot2].line < level.file.line_count()) read_place_story(in, story);
    return story;
}

// Ways that a condition opens or leads elsewhere, dashed, with the condition.
void draw_story(std::ostringstream& dot, const std::string& name, const PlaceStory& story) {
    // A way whose target is "None" is drawn as a loop on the place itself, and " zu " joins its
    // exit label and condition. Any other target gets the edge and only a space.
    for (const WayRule& way : story.ways)
        dot << "  " << id(name) << " -> " << id(way.target == "None" ? name : way.target)
            << " [style=dashed, label="
            << id(kExitLabels[static_cast<int>(way.way)] +
                  std::string(way.target == "None" ? " zu " : " ") + condition_text(way.when))
            << "];\n";
}

}  // namespace

std::string world_map(const std::string& dir) {
    const Level level = read_level(dir + "/data/level.dat");
    std::ostringstream dot;
    // The declared charset matches the names, which are written as bytes without re-encoding.
    dot << "digraph world {\n"
        << "  charset=\"latin1\";\n"
        << "  node [shape=box, style=rounded, fontname=\"DejaVu Sans\"];\n"
        << "  edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
    std::set<std::string> drawn, missing;
    std::vector<Word> values;
    for (const Record& laid_out : level.records) {
        const std::string& name = laid_out.name;
        // The name is put into drawn before lookup runs. A repeated name, or one whose lookup
        // fails, is therefore never drawn a second time.
        if (!laid_out.matchable || !drawn.insert(name).second || !level.lookup(name, values))
            continue;
        const bool start = name == level.start.text;
        const PlaceStory story = story_of(level, values);
        std::string label = node_label(name, values, start);
        // Inserting at size() - 1 puts the "Ende" line just before the '>' that closes the HTML
        // label.
        if (story.ends)
            label.insert(label.size() - 1, "<br/><font color=\"darkgreen\">Ende</font>");
        dot << "  " << id(name) << " [label=" << label << (start ? ", peripheries=2" : "")
            << (story.ends ? ", color=darkgreen, penwidth=2" : "") << "];\n";
        draw_story(dot, name, story);
        // Exit fields run from north to down, and f - north picks the matching label. A target
        // with no record is drawn in red and kept for a node of its own.
        for (int f = north; f <= down && f < static_cast<int>(values.size()); ++f) {
            const std::string& to = values[f].text;
            if (to == "None") continue;
            const bool broken = !level.has_record(to);
            if (broken) missing.insert(to);
            dot << "  " << id(name) << " -> " << id(to) << " [label=\"" << kExitLabels[f - north]
                << "\"" << (broken ? ", color=red, fontcolor=red" : "") << "];\n";
        }
    }
    // A start with no record joins the same set, so it is drawn once even when an exit also names
    // it.
    if (!level.start.text.empty() && !level.has_record(level.start.text))
        missing.insert(level.start.text);
    // The placeholder nodes come after every record's edges. The start keeps its double border
    // even when it has no record.
    for (const std::string& name : missing)
        dot << "  " << id(name) << " [label=<<b>" << html(name) << "</b><br/>no record>"
            << (name == level.start.text ? ", peripheries=2" : "")
            << ", color=red, fontcolor=red, style=\"rounded,dashed\"];\n";
    dot << "}\n";
    return dot.str();
}
