// The checker on the texts as the game draws them: each line within its box
// and clear of the continue arrow, each character with a glyph in its font,
// and the fonts themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check_world.h"
#include "crafted.h"
#include "screens.h"
#include "starter.h"
#include "worldfiles.h"

namespace {

using namespace cw;

TEST(CheckTexts, EachFaultIsFoundOnceWhereItIs) {
    // In the page font each character is 16 pixels wide (736 / 46). So 46 of them drawn from x 40
    // end at 776, past the text box at 760, which takes 45; beside the arrow at x 720 only 680
    // pixels fit, 42 characters. Page lines step 18 pixels, 16 high plus 2, so the line at y 587
    // is 14 steps below y 335 and ends past 589.
    expect_each_found_once({
        {"description line wider than the parchment",
         {level("Ein Hof.\n", std::string(71, 'x') + "\n")},
         E,
         kLevelFile,
         3,
         "is 568 pixels wide in the built-in 8x8 font; drawn from x 24, it ends at x 592, past the "
         "right edge of the parchment at x 584. At most 560 pixels (70 characters) fit"},
        {"description longer than the parchment",
         {level("Ein Hof.\n", lines_of("Zeile", 15))},
         E,
         kLevelFile,
         17,
         "this line stands at y 515 and is 8 pixels high in the built-in 8x8 font, past the bottom "
         "at y 517; the parchment holds 14 lines from y 375"},
        {"place name wider than the panel",
         {level("Nord Turm", "Nord " + kPanelWideName), level("Ost Turm", "Ost " + kPanelWideName),
          level("<Turm>", "<" + kPanelWideName + ">")},
         E,
         kLevelFile,
         15,
         "past the right edge of the panel at x 784. At most 154 pixels (19 characters) fit"},
        {"person's name wider than the panel",
         {level("Person Anna", "Person " + kPanelWideName),
          people("<Anna>", "<" + kPanelWideName + ">")},
         E,
         kLevelFile,
         12,
         "the person's name \"" + kPanelWideName + "\" is 160 pixels wide"},
        {"page line wider than the text box",
         {people("Hallo.\n", std::string(46, 'x') + "\n")},
         E,
         kPeopleFile,
         6,
         "is 736 pixels wide in font/chiller.pcx; drawn from x 40, it ends at x 776, past the "
         "right "
         "edge of the text box at x 760. At most 720 pixels (45 characters) fit"},
        {"page line under the continue arrow",
         {people("Hallo.\n", lines_of("Ja", 9) + std::string(43, 'x') + "\n")},
         E,
         kPeopleFile,
         15,
         "it ends at x 728, under the continue arrow at x 720, which covers its end. Beside it at "
         "most 680 pixels (42 characters) fit"},
        {"page longer than the text box",
         {people("Hallo.\n", lines_of("Ja", 14))},
         E,
         kPeopleFile,
         19,
         "this line stands at y 587 and is 16 pixels high in font/chiller.pcx, past the bottom at "
         "y "
         "589; the text box holds 14 lines from y 335"},
        {"Windows-1252 quotes in a description",
         {level("Ein Hof.", "Ein \x84Hof\"."), level("mit H\xf6he.", "mit \x84H\xf6he\".")},
         E,
         kLevelFile,
         3,
         "Windows-1252's low double quote (byte 0x84) has no glyph in the built-in 8x8 font, the "
         "font that draws it here: the game shows \"^\" in its place, on 2 lines, this one first. "
         "Write \" instead."},
        {"a tab in a description",
         {level("Ein Hof.", "Ein\tHof.")},
         E,
         kLevelFile,
         3,
         "a tab (byte 0x09) has no glyph in the built-in 8x8 font"},
        {"a letter the page font lacks",
         {{Op::put, "font/chiller.pcx", "", crafted::pcx_grid_font(8, 8, 96, 16, true)},
          people("Hallo.", "H\xf6rt.")},
         E,
         kPeopleFile,
         6,
         "the character \"\xf6\" (byte 0xF6) has no glyph in font/chiller.pcx"},
        {"missing font",
         {removed("font/chiller.pcx")},
         E,
         "font/chiller.pcx",
         0,
         "the conversation pages cannot be measured"},
        {"font that cannot be loaded",
         {{Op::put, "font/oldenglish.pcx", "", crafted::pcx_three_planes()}},
         E,
         "font/oldenglish.pcx",
         0,
         "the file cannot be loaded (PCX picture that is not 8 bits in one plane): the game stops "
         "with \"Konnte Datei nicht laden\" at the intro, and the intro lines cannot be measured"},
        {"intro font with only the space's cell",
         {{Op::put, "font/oldenglish.pcx", "", crafted::pcx_grid_font(8, 8, 1, 16, true)}},
         E,
         "font/oldenglish.pcx",
         0,
         "none of the font's characters from \"!\" on has a pixel set: the intro's story, its "
         "question and the name typed are invisible"},
        {"page font whose glyphs are all empty",
         {{Op::put, "font/chiller.pcx", "", crafted::pcx_grid_font(8, 8, 224, 16, false)}},
         E,
         "font/chiller.pcx",
         0,
         "none of the font's characters from \"!\" on has a pixel set: the conversation pages and "
         "the placeholder text of a place without a picture are invisible"},
        {"font that is a folder",
         {special("font/chiller.pcx", ts::Special::folder)},
         E,
         "font/chiller.pcx",
         0,
         "a folder, not a file: the game stops with \"Konnte Datei nicht laden\" at the first "
         "place "
         "of a game"},
    });
}

// Texts that fill their boxes to the last pixel, and fonts that draw what
// they must: no finding.
TEST(CheckTexts, TextsThatFitHaveNoFindings) {
    // Each case stops at its limit: lines of 70 and 45 characters fill the parchment and the text
    // box, and the three lines of 42 after the first eight stay clear of the arrow. Dropping one
    // character of kPanelWideName turns its 160 pixels into 152, within the 154 that fit in the
    // panel.
    expect_no_findings({
        {"a font whose glyphs have one pixel each",
         {put("font/chiller.pcx", crafted::pcx_grid_font(8, 8, 224, 16, true))}},
        {"a description of 14 lines of 70 characters",
         {level("Ein Hof.\n", lines_of(std::string(70, 'x'), 14))}},
        {"a page of 14 lines of 45 characters, 42 beside the arrow",
         {people("Hallo.\n", lines_of(std::string(45, 'x'), 8) + lines_of(std::string(42, 'x'), 3) +
                                 lines_of(std::string(45, 'x'), 2))}},
        {"a person's name as wide as the panel",
         {level("Person Anna", "Person " + kPanelWideName.substr(1)),
          people("<Anna>", "<" + kPanelWideName.substr(1) + ">")}},
        {"Latin-1 letters and a blank at the end of a line in every font",
         {level("Ein Hof.",
                "Ein H\xf6"
                "f mit \xdf und \xe9. ")}},
    });
}

// Fonts and pages at the limits of what the game accepts: glyphs thousands
// of pixels wide or high and lines or pages of hundreds of thousands of
// them. Their sums pass the largest int; the finding must still tell the
// true one.
TEST(CheckTexts, WidthsAndHeightsAtTheLimitsAreMeasuredTrue) {
    start();
    // One case: the font put in place of the page font, the page's text, and a phrase the people
    // file's finding must hold.
    struct Row {
        const char* what;
        std::string font, page, phrase;
    };
    // The first row's glyphs are 2317 pixels wide, and 926838 of them make 2147483646, which fits
    // an int while its end at x 40 does not. The second makes 4094 times 600000 = 2456400000. In
    // the third, lines step 4096 pixels, 4094 high plus 2, and y 2170884431 is 335 plus 530001
    // such steps.
    const std::vector<Row> rows = {
        {"a line one pixel narrower than the largest int, drawn from x 40",
         crafted::pcx_grid_font(2317, 2, 224, 1, true), std::string(926838, 'x') + "\n",
         "is 2147483646 pixels wide in font/chiller.pcx"},
        {"a line wider than the largest int", crafted::pcx_grid_font(4094, 2, 224, 1, true),
         std::string(600000, 'x') + "\n", "is 2456400000 pixels wide in font/chiller.pcx"},
        {"a line below half a million empty ones", crafted::pcx_grid_font(2, 4094, 224, 224, true),
         std::string(530000, '\n') + "x\n",
         "this line stands at y 2170884431 and is 4094 pixels high"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh world in its own temporary folder, so one row's huge font does not
        // carry over into the next.
        ts::TempDir dir;
        write_world(dir);
        apply(dir, {Op::put, "font/chiller.pcx", "", row.font});
        apply(dir, people("Hallo.\n", row.page));
        const auto findings = check_world(dir.path());
        // Only a finding on the people file that holds the phrase counts; other findings the
        // oversized font may cause are ignored.
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.file == kPeopleFile && f.message.find(row.phrase) != std::string::npos;
        });
        EXPECT_NE(found, findings.end()) << listing(findings);
    }
}

// The guide's sizes and counts are those the checker measures with: the
// frames of the screens, the lines of the built-in font (8 pixels high, 10
// apart), and, where the shipped world is built, its page font's lines and
// the continue arrow's size. Every size "WxH" the guide gives is one of them.
// The size of the --new world's menu buttons, and its fonts' width of a
// character.
struct Starter {
    // Size of the starter world's start button in the title menu, left at 0 when the world or the
    // picture cannot be made.
    int w = 0, h = 0;
    // Width of "x" in the page font and in the intro font, left at 0 when that font does not load.
    int page_letter = 0, intro_letter = 0;
};

// The starter world is built and measured once, on the first call; the static keeps the result,
// zeros included, for every later call in the process.
const Starter& starter_button() {
    static const Starter measured = [] {
        Starter m;
        ts::TempDir dir;
        std::ostringstream out, err;
        // A failed write leaves every field at 0, and the ASSERT_GT checks on the letter widths
        // then stop the test that uses them.
        if (write_starter_world(dir.file("welt"), out, err) != 0) return m;
        if (BITMAP* b = load_picture(dir.file("welt/gfx/menue/stbtn_off.bmp").c_str())) {
            m.w = b->w;
            m.h = b->h;
            destroy_bitmap(b);
        }
        // Each pair points at the field that receives that font's letter width, so both fonts go
        // through the same steps.
        for (auto [file, letter] : {std::pair{"welt/font/chiller.pcx", &m.page_letter},
                                    std::pair{"welt/font/oldenglish.pcx", &m.intro_letter}})
            if (FONT* f = load_picture_font(dir.file(file).c_str())) {
                *letter = text_length(f, "x");
                destroy_font(f);
            }
        return m;
    }();
    return measured;
}

// The sizes of the screens' pictures and the characters a line holds in
// each font, as the checker measures them, stand in the guide.
TEST(CheckTexts, GuideGivesThePicturesSizesAndTheLinesWidths) {
    start();
    const std::string guide = ts::read_file(ABENTEUER_SOURCE_DIR "/docs/authoring.md");
    const Starter& s = starter_button();
    ASSERT_GT(s.page_letter, 0);
    ASSERT_GT(s.intro_letter, 0);
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    // Whole characters in a width, rounded down: 560 pixels of 8-pixel letters give "70
    // characters", and 680 pixels of 16-pixel letters give 42.
    const auto chars = [](int pixels, int letter) {
        return std::to_string(pixels / letter) + " characters";
    };
    using namespace screens;
    // Each phrase is built from the same constants and measurements the checker uses, so if a
    // frame or a font changes and the guide is not updated to match, this test fails.
    const std::vector<std::string> phrases = {
        "exactly **" + size(kScreen.width(), kScreen.height()) + " pixels**",
        "**at most " + size(kHintLeft - kButtonLeft, kButtonSpacing) +
            " pixels** (the template's and the shipped ones are " + size(s.w, s.h) + ")",
        "(" + std::to_string(kButtonLeft) + ", " + std::to_string(kButtonTops[0]) + ")",
        "hint from x " + std::to_string(kHintLeft),
        "**at most " + size(kScreen.right - kArrowLeft, kScreen.bottom - kArrowTop) + " pixels**",
        "| " + std::to_string(kParchment.left) + " | " + std::to_string(kParchment.width()) +
            " pixels | " + chars(kParchment.width(), 8) + " | " + chars(kParchment.width(), 8),
        "| " + std::to_string(kPanel.left) + " | " + std::to_string(kPanel.width()) + " pixels | " +
            chars(kPanel.width(), 8) + " | " + chars(kPanel.width(), 8),
        "| " + std::to_string(kPageBox.left) + " | " + std::to_string(kPageBox.width()) +
            " pixels (" + std::to_string(kArrowLeft - kPageBox.left) +
            " beside the continue arrow) | " + chars(kPageBox.width(), s.page_letter) + " (" +
            std::to_string((kArrowLeft - kPageBox.left) / s.page_letter) + " beside the arrow)",
        "| " + std::to_string(kIntroLeft) + " | " + std::to_string(kScreen.right - kIntroLeft) +
            " pixels | " + chars(kScreen.right - kIntroLeft, s.intro_letter),
        "| " + std::to_string(kQuestionLeft) + " | " +
            std::to_string(kScreen.right - kQuestionLeft) + " pixels | " +
            chars(kScreen.right - kQuestionLeft, s.intro_letter),
    };
    for (const std::string& phrase : phrases)
        EXPECT_NE(guide.find(phrase), std::string::npos) << phrase;
}

TEST(CheckTexts, GuideGivesTheScreensMeasures) {
    start();
    const std::string guide = ts::read_file(ABENTEUER_SOURCE_DIR "/docs/authoring.md");
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    const auto point = [](int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    using namespace screens;
    // Every size the guide may name: the two frames, the screen, a button's room, the room up to
    // the arrow's corner, the starter button, the built-in font's cell and the 4096x4096 load
    // limit.
    std::set<std::string> sizes = {size(kPictureFrame.width(), kPictureFrame.height()),
                                   size(kPortraitFrame.width(), kPortraitFrame.height()),
                                   size(kScreen.width(), kScreen.height()),
                                   size(kHintLeft - kButtonLeft, kButtonSpacing),
                                   size(kScreen.right - kArrowLeft, kScreen.bottom - kArrowTop),
                                   size(starter_button().w, starter_button().h),
                                   "8x8",
                                   "4096x4096"};
    std::vector<std::string> phrases = {
        "**" + size(kPictureFrame.width(), kPictureFrame.height()) + " pixels**",
        "**" + size(kPortraitFrame.width(), kPortraitFrame.height()) + " pixels",
        point(kPictureFrame.left, kPictureFrame.top),
        point(kPortraitFrame.left, kPortraitFrame.top),
        point(kParchment.left, kParchment.top),
        "**" + std::to_string((kParchment.height() - 8) / 10 + 1) + " lines**",
        "**at most " + std::to_string(kParchment.width() / 8) + " characters** (" +
            std::to_string(kParchment.width()) + " pixels, from x " +
            std::to_string(kParchment.left) + " to " + std::to_string(kParchment.right) + ")",
        "**at most " + std::to_string(kPanel.width() / 8) + " characters** (" +
            std::to_string(kPanel.width()) + " pixels, to x " + std::to_string(kPanel.right) + ")",
        "from x " + std::to_string(kPanel.left),
        point(kPageBox.left, kPageBox.top),
        "ends at x " + std::to_string(kPageBox.right) + " and y " + std::to_string(kPageBox.bottom),
        "**at most " + std::to_string(kPageBox.width()) + " pixels**",
        "as many as fit in " + std::to_string(kPageBox.height()) + " pixels",
        point(kArrowLeft, kArrowTop) + ": lines beside it must\nend before x " +
            std::to_string(kArrowLeft),
    };
    const std::string root = ABENTEUER_SOURCE_DIR;
    // The page font's line count is checked only when the shipped font loads, using the same rule
    // at its own height h with a step of h + 2.
    if (FONT* f = load_picture_font((root + "/font/chiller.pcx").c_str())) {
        const int h = text_height(f);
        destroy_font(f);
        phrases.push_back("With the shipped font, " + std::to_string(h) +
                          " pixels high, that is **" +
                          std::to_string((kPageBox.height() - h) / (h + 2) + 1) + " lines**");
    }
    // The shipped arrow's size is added to the allowed sizes only when that picture exists and
    // loads.
    if (BITMAP* arrow = load_picture((root + "/gfx/ingame/susparr.bmp").c_str())) {
        sizes.insert(size(arrow->w, arrow->h));
        destroy_bitmap(arrow);
    }
    for (const std::string& phrase : phrases)
        EXPECT_NE(guide.find(phrase), std::string::npos) << phrase;
    // Every word-bounded "digits x digits" in the guide must be one of the allowed sizes, so the
    // guide cannot name a size the checker does not measure.
    const std::regex any_size("\\b[0-9]+x[0-9]+\\b");
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), any_size);
         it != std::sregex_iterator(); ++it)
        if (it->str().compare(0, 2, "0x") != 0) {
            EXPECT_TRUE(sizes.count(it->str())) << it->str();
        }
}

}  // namespace
