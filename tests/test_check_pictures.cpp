// The checker on the world's pictures and music: those the game loads by
// fixed path and those the data files name, each loaded as the game loads
// it and measured against the frame it is drawn in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check_world.h"
#include "crafted.h"
#include "screens.h"
#include "worldfiles.h"

namespace {

using namespace cw;

namespace fs = std::filesystem;

// Each case breaks one picture or sound the world uses, by naming another file, writing crafted
// bytes, removing a file or putting a special file in its place. Pictures named in a data file are
// expected on that file's line. Pictures and music the game loads by fixed path are expected on
// their own path, with the screen where the game stops or falls silent named in the message.
TEST(CheckPictures, EachFaultIsFoundOnceWhereItIs) {
    // The size cases sit one step past their bounds, so either dimension alone is enough: 600x300
    // is wider than 560 though less high, 560x341 is one row too high for 560x340, and 241x280 is
    // one column too wide for 240x280. A menu button of 151x42 drawn from (100, 400) overruns its
    // 150x50 room, and an arrow of 81x40 drawn from (720, 520) overruns the 80x80 left to the
    // corner of an 800x600 screen.
    expect_each_found_once({
        {"picture that does not exist",
         {level("gfx/hof.bmp", "gfx/hoff.bmp")},
         E,
         kLevelFile,
         5,
         "\"gfx/hoff.bmp\" does not exist"},
        {"picture that Allegro cannot load",
         {level("gfx/hof.bmp", "gfx/kaputt.bmp")},
         E,
         kLevelFile,
         5,
         "the game cannot load the picture \"gfx/kaputt.bmp\""},
        {"picture whose name holds a control character",
         {{Op::put,
           "gfx/h\x85"
           "f.bmp",
           "", crafted::bmp(560, 340, 24)},
          level("gfx/hof.bmp",
                "gfx/h\x85"
                "f.bmp")},
         E,
         kLevelFile,
         5,
         "has a control character in its name (byte 133), which no web address carries "
         "faithfully"},
        {"picture larger than its frame",
         {level("gfx/hof.bmp", "gfx/gross.bmp")},
         E,
         kLevelFile,
         5,
         "is 600x300 pixels, larger than the inside of its frame, 560x340"},
        {"picture higher than its frame",
         {level("gfx/hof.bmp", "gfx/hoch.bmp")},
         E,
         kLevelFile,
         5,
         "is 560x341 pixels, larger than the inside of its frame, 560x340"},
        {"portrait larger than its frame",
         {people("gfx/anna.bmp", "gfx/portrait-breit.bmp")},
         E,
         kPeopleFile,
         3,
         "the portrait \"gfx/portrait-breit.bmp\" is 241x280 pixels, larger than the inside of its "
         "frame, 240x280"},
        {"player's portrait larger than its frame",
         {{Op::put, "gfx/wesen/npc/player.bmp", "", crafted::bmp(240, 281, 24)}},
         E,
         "gfx/wesen/npc/player.bmp",
         0,
         "is 240x281 pixels, larger than the inside of its frame, 240x280"},
        {"portrait that does not exist",
         {people("gfx/anna.bmp", "gfx/anne.bmp")},
         E,
         kPeopleFile,
         3,
         "\"gfx/anne.bmp\" does not exist"},
        {"picture path longer than the game keeps",
         {level("gfx/hof.bmp", "gfx/" + kCutName + ".bmp")},
         E,
         kLevelFile,
         5,
         "\"gfx/" + std::string(36, 'A') + "...\" (" + std::to_string(kLongestWord + 18) +
             " bytes, of which the game keeps only the first 262144)"},
        {"place picture that is a FIFO",
         {special("gfx/hof.bmp", ts::Special::fifo)},
         E,
         kLevelFile,
         5,
         "the picture \"gfx/hof.bmp\" is a FIFO (named pipe), not a file: the game shows the "
         "placeholder text instead"},
        {"portrait that is a socket",
         {special("gfx/anna.bmp", ts::Special::socket)},
         E,
         kPeopleFile,
         3,
         "the picture \"gfx/anna.bmp\" is a socket, not a file: the game shows no portrait"},
        {"missing splash picture",
         {removed("gfx/splash/brel.bmp")},
         E,
         "gfx/splash/brel.bmp",
         0,
         "the file is missing: the game stops with \"Konnte Datei nicht laden\" at the splash "
         "screen"},
        {"screen background that cannot be loaded",
         {{Op::put, "gfx/ingame/convbg.bmp", "", crafted::bmp_rle8_cut_short()}},
         E,
         "gfx/ingame/convbg.bmp",
         0,
         "the file cannot be loaded (compressed BMP picture): the game stops with \"Konnte Datei "
         "nicht laden\" at the first conversation"},
        {"menu button claiming 20000x20000",
         {{Op::put, "gfx/menue/stbtn_off.bmp", "", crafted::bmp_20000()}},
         E,
         "gfx/menue/stbtn_off.bmp",
         0,
         "larger than 4096x4096 pixels): the game stops with \"Konnte Datei nicht laden\" at the "
         "title menu"},
        {"portrait that cannot be loaded",
         {{Op::put, "gfx/anna.bmp", "", crafted::bmp_8bit_overflowing()}},
         E,
         kPeopleFile,
         3,
         "cannot load the picture \"gfx/anna.bmp\" (BMP picture larger than 4096x4096 pixels)"},
        {"title picture of a quarter of the screen",
         {put("gfx/splash/title.bmp", crafted::bmp(400, 300, 24))},
         E,
         "gfx/splash/title.bmp",
         0,
         "the title picture \"gfx/splash/title.bmp\" is 400x300 pixels, but the game draws it over "
         "the whole screen, 800x600: part of the screen is left unpainted. Make it exactly 800x600 "
         "pixels"},
        {"splash picture wider than the screen",
         {put("gfx/splash/brel.bmp", crafted::bmp(801, 600, 24))},
         E,
         "gfx/splash/brel.bmp",
         0,
         "the splash picture \"gfx/splash/brel.bmp\" is 801x600 pixels, but the game draws it "
         "over the whole screen, 800x600: what lies beyond the screen is cut off"},
        {"background one row short",
         {put("gfx/ingame/guibg.bmp", crafted::bmp(800, 599, 24))},
         E,
         "gfx/ingame/guibg.bmp",
         0,
         "the screen background \"gfx/ingame/guibg.bmp\" is 800x599 pixels"},
        {"background wider and less high than the screen",
         {put("gfx/ingame/convbg.bmp", crafted::bmp(900, 500, 8))},
         E,
         "gfx/ingame/convbg.bmp",
         0,
         "part of the screen is left unpainted, and what lies beyond the screen is cut off"},
        {"menu button wider than its room",
         {put("gfx/menue/stbtn_on.bmp", crafted::bmp(151, 42, 24))},
         E,
         "gfx/menue/stbtn_on.bmp",
         0,
         "the menu button \"gfx/menue/stbtn_on.bmp\" is 151x42 pixels, larger than the room beside "
         "its hint and above the next button, 150x50: drawn unscaled from (100, 400), it covers "
         "its "
         "hint or the button below. Make it at most 150x50 pixels"},
        {"last menu button higher than its room",
         {put("gfx/menue/endbtn_click.bmp", crafted::bmp(144, 51, 24))},
         E,
         "gfx/menue/endbtn_click.bmp",
         0,
         "is 144x51 pixels, larger than the room beside its hint and above the next button, "
         "150x50: "
         "drawn unscaled from (100, 500)"},
        {"continue arrow wider than the room to the screen's corner",
         {put("gfx/ingame/susparr.bmp", crafted::bmp(81, 40, 24))},
         E,
         "gfx/ingame/susparr.bmp",
         0,
         "the continue arrow \"gfx/ingame/susparr.bmp\" is 81x40 pixels, larger than the room to "
         "the corner of the screen, 80x80: drawn unscaled from (720, 520), it runs past the edge "
         "of "
         "the screen and is cut off there"},
        {"picture shorter than its header says",
         {{Op::put, "gfx/hof.bmp", "", crafted::bmp(200, 120, 24).substr(0, 5000)}},
         W,
         kLevelFile,
         5,
         "\"gfx/hof.bmp\" is shorter than its header says: the rows it lacks are drawn white"},
        {"music that is a link to an endless device",
         {special("sound/music/journey_01.wav", ts::Special::endless_device)},
         W,
         "sound/music/journey_01.wav",
         0,
         "a character device, not a file: the title menu stays silent"},
        {"music that cannot be loaded",
         {{Op::put, "sound/music/journey_01.wav", "", crafted::wav_odd_stereo()}},
         W,
         "sound/music/journey_01.wav",
         0,
         "the file cannot be loaded (WAV sound data of an odd length): the title menu stays "
         "silent"},
    });
}

// Pictures the game does without or that fill their frames: no finding.
TEST(CheckPictures, PicturesTheGameTakesAsMeantHaveNoFindings) {
    // Each case sits exactly at its bound: a place picture of 560x340, a button of 150x50 and an
    // arrow of 80x80 fill their rooms. Buttons of 144x42 pass at 24 and at 8 bits per pixel.
    // "None" leaves a place or a person without a picture, which must not count as a missing file.
    expect_no_findings({
        {"a person without a portrait", {people("gfx/anna.bmp", "None")}},
        {"a place without a picture", {level("gfx/hof.bmp", "None")}},
        {"a place picture as large as its frame",
         {put("gfx/orte/voll.bmp", crafted::bmp(560, 340, 24)),
          level("gfx/hof.bmp", "gfx/orte/voll.bmp")}},
        {"a portrait as large as its frame", {people("gfx/anna.bmp", "gfx/portrait-voll.bmp")}},
        {"menu buttons of the template's size, 144x42",
         {put("gfx/menue/stbtn_on.bmp", crafted::bmp(144, 42, 24)),
          put("gfx/menue/optbtn_off.bmp", crafted::bmp(144, 42, 8))}},
        {"a menu button as large as its room",
         {put("gfx/menue/endbtn_click.bmp", crafted::bmp(150, 50, 24))}},
        {"a continue arrow as large as its room",
         {put("gfx/ingame/susparr.bmp", crafted::bmp(80, 80, 24))}},
    });
}

// The frames the checker measures pictures and texts against are those of
// the shipped backgrounds: just inside each edge the frame's dark inside (or
// the light parchment), just outside it the warm brass rim (or the cold
// stone below the parchment).
TEST(CheckPictures, FramesAreThoseOfTheShippedBackgrounds) {
    start();
    // The shipped backgrounds are read from the source folder given by this macro, not from a test
    // world.
    const std::string root = ABENTEUER_SOURCE_DIR;
    // With no shipped background to measure, the test is skipped rather than failed.
    if (!fs::exists(root + "/gfx/ingame/guibg.bmp"))
        GTEST_SKIP() << "the shipped world's pictures are not made in " << root;
    // A background together with one box drawn on it. warm_inside tells which side of the box's
    // edge has the warm colour: inside for the parchment, outside for the dark frames with their
    // brass rim.
    struct Frame {
        const char* picture;
        screens::Box box;
        bool warm_inside;
    };
    // guibg holds both the place picture's frame and the parchment, and convbg holds the
    // portrait's frame.
    const Frame frames[] = {{"guibg", screens::kPictureFrame, false},
                            {"guibg", screens::kParchment, true},
                            {"convbg", screens::kPortraitFrame, false}};
    for (const Frame& f : frames) {
        BITMAP* b = load_picture((root + "/gfx/ingame/" + f.picture + ".bmp").c_str());
        ASSERT_NE(b, nullptr) << f.picture;
        // A pixel counts as warm when its red exceeds its blue, read through the bitmap's own
        // colour depth, so the test works at whatever depth the background loads.
        const auto warm = [&](int x, int y) {
            const int c = getpixel(b, x, y), depth = bitmap_color_depth(b);
            return getr_depth(depth, c) > getb_depth(depth, c);
        };
        const screens::Box& box = f.box;
        // Side probes stand 20 pixels below the top and top or bottom probes 20 pixels right of
        // the left edge, away from the corners.
        const int x = box.left + 20, y = box.top + 20;
        // Each probe pairs a pixel with whether it lies inside the box. left and top are the first
        // pixels inside and right and bottom the first outside, so right - 1 and bottom - 1 are
        // the last inside. That makes eight probes, one on each side of each of the four edges.
        const struct {
            int x, y;
            bool inside;
        } probes[] = {{box.left, y, true},       {box.left - 1, y, false}, {box.right - 1, y, true},
                      {box.right, y, false},     {x, box.top, true},       {x, box.top - 1, false},
                      {x, box.bottom - 1, true}, {x, box.bottom, false}};
        // For the parchment only the two probes at y bottom - 1 and y bottom pass the filter
        // below, and the other six are skipped.
        for (const auto& p : probes) {
            // The parchment's sides and top are its own margins, not edges.
            if (f.warm_inside && !(p.y >= box.bottom - 1)) continue;
            SCOPED_TRACE(std::string(f.picture) + " at " + std::to_string(p.x) + ", " +
                         std::to_string(p.y));
            // The expected warmth is inside == warm_inside: in a dark frame the probe inside must
            // be cold and the one outside warm, and on the parchment the line just above its
            // bottom is warm and the one at bottom is cold.
            EXPECT_EQ(warm(p.x, p.y), p.inside == f.warm_inside);
        }
        // ASSERT_NE leaves the test when loading fails, so this is only reached with a loaded
        // bitmap, freed before the next background is read.
        destroy_bitmap(b);
    }
}

}  // namespace
