/*
 * Loads the world's pictures through load_picture and checks them against the screen areas the
 * game draws them in. check_fixed walks one list of fixed-path pictures: splash, title, nine menu
 * buttons, two backgrounds, the continue arrow and the player's portrait. A picture that fails to
 * load is reported as stopping the game. Whole-screen pictures must match the screen exactly, and
 * the others must fit their frame. check_fixed also returns the arrow's box for the people checks.
 * check handles pictures named in data files, once per path and use, reporting load failures,
 * short files, bad web names and oversize. Each loaded bitmap is destroyed once its size has been
 * read.
 */
#include "pictures.h"

#include <allegro.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "report.h"
#include "webname.h"
#include "world.h"
#include "worldfiles.h"

namespace fs = std::filesystem;

// A place picture is checked against the picture frame, and the placeholder text is what the game
// shows when it fails.
const PictureUse kPlacePicture{"place picture", screens::kPictureFrame,
                               "the placeholder text instead"};
const PictureUse kPortrait{"portrait", screens::kPortraitFrame, "no portrait"};

namespace {

// Compared with each fixed path to tell which loaded picture is the arrow.
const char* const kArrowPicture = "gfx/ingame/susparr.bmp";

// The pictures drawn over the whole screen.
const PictureUse kSplash{"splash picture", screens::kScreen, "", "", "", true};
const PictureUse kTitle{"title picture", screens::kScreen, "", "", "", true};
const PictureUse kBackground{"screen background", screens::kScreen, "", "", "", true};

// Each button has the room from its place to its hint on the right and to
// the next button below.
std::vector<PictureUse> button_uses() {
    std::vector<PictureUse> uses;
    for (const int top : screens::kButtonTops)
        uses.push_back({"menu button",
                        screens::Box{screens::kButtonLeft, top, screens::kHintLeft,
                                     top + screens::kButtonSpacing},
                        "", "the room beside its hint and above the next button",
                        "covers its hint or the button below"});
    return uses;
}

// The arrow has the room to the screen's corner.
const PictureUse kArrow{"continue arrow",
                        screens::Box{screens::kArrowLeft, screens::kArrowTop,
                                     screens::kScreen.right, screens::kScreen.bottom},
                        "", "the room to the corner of the screen",
                        "runs past the edge of the screen and is cut off there"};

// A picture the game reads by its fixed path, where the game stops without
// it, and where it is drawn.
struct FixedPicture {
    std::string path;
    // The screen named in the "game stops" message.
    const char* screen;
    PictureUse use;
};

std::vector<FixedPicture> fixed_pictures() {
    std::vector<FixedPicture> all = {{"gfx/splash/brel.bmp", "the splash screen", kSplash},
                                     {"gfx/splash/pres.bmp", "the splash screen", kSplash},
                                     {"gfx/splash/title.bmp", "the splash screen", kTitle}};
    const std::vector<PictureUse> buttons = button_uses();
    const char* const names[] = {"stbtn", "optbtn", "endbtn"};
    // Three buttons times three looks (on, off, click) give nine paths, such as
    // gfx/menue/stbtn_on.bmp, each with its own button's box.
    for (int i = 0; i < 3; ++i)
        for (const char* look : {"on", "off", "click"})
            all.push_back({std::string("gfx/menue/") + names[i] + "_" + look + ".bmp",
                           "the title menu", buttons[i]});
    all.push_back({"gfx/ingame/guibg.bmp", "the first place of a game", kBackground});
    all.push_back({"gfx/ingame/convbg.bmp", "the first conversation", kBackground});
    all.push_back({kArrowPicture, "the first conversation", kArrow});
    all.push_back({"gfx/wesen/npc/player.bmp", "the first conversation", kPortrait});
    return all;
}

}  // namespace

std::optional<screens::Box> Pictures::check_fixed() {
    std::optional<screens::Box> arrow;
    for (const FixedPicture& p : fixed_pictures()) {
        FileVerdict v;
        BITMAP* b = load_picture(report.path_of(p.path).c_str(), &v);
        if (!b) {
            report.error(p.path, 0, stops_at(v, p.screen));
            continue;
        }
        if (p.use.whole_screen)
            check_fills_screen(p.path, b, p.use);
        else
            check_fits_frame(p.path, 0, p.path, b, p.use);
        // The arrow's box takes the loaded bitmap's own width and height, so it is read before
        // destroy_bitmap. A failed load leaves the result empty.
        if (p.path == kArrowPicture)
            arrow = screens::Box{screens::kArrowLeft, screens::kArrowTop,
                                 screens::kArrowLeft + b->w, screens::kArrowTop + b->h};
        destroy_bitmap(b);
        // Uses only the verdict, so it is still valid after the bitmap is destroyed.
        warn_if_cut_short(p.path, 0, p.path, v);
    }
    return arrow;
}

void Pictures::check(const char* file, const Word& path, const PictureUse& use) {
    // The key joins path and kind. One file used as both portrait and place picture is checked
    // against each frame, but repeated uses of the same kind are checked once, at the first
    // reference's file and line.
    if (!seen.insert(path.text + " " + use.kind).second) return;
    FileVerdict v;
    BITMAP* bmp = load_picture(report.path_of(path.text).c_str(), &v);
    if (!bmp) {
        report.error(file, path.line, failure(path, v.problem, use));
        return;
    }
    warn_if_cut_short(file, path.line, path.text, v);
    // The web-name check only runs for a picture that loaded.
    if (const std::string why = web_name_problem(path.text); !why.empty())
        report.error(file, path.line, "the picture " + quoted(path.text) + " has " + why);
    check_fits_frame(file, path.line, path.text, bmp, use);
    destroy_bitmap(bmp);
}

// Why a picture the game looks for is not shown, as the game found it.
std::string Pictures::failure(const Word& path, const std::string& problem,
                              const PictureUse& use) const {
    std::error_code ec;
    // A path that exists() reports absent without an error counts as missing. If exists() itself
    // fails, the code falls through to the other messages.
    if (problem == "missing" || (!fs::exists(report.path_of(path.text), ec) && !ec))
        return "the picture " + named(path) +
               " does not exist (paths are relative to the world's folder)";
    if (is_no_file(problem))
        return "the picture " + named(path) + " is " + problem + ": the game shows " + use.instead;
    // The fallback message for a file that is present but fails to load; it quotes the loader's
    // problem text.
    return "the game cannot load the picture " + named(path) + " (" + problem +
           "): save it as an uncompressed BMP or an 8-bit PCX, at most 4096x4096 pixels; the "
           "game shows " +
           use.instead;
}

void Pictures::warn_if_cut_short(const std::string& file, int line, const std::string& picture,
                                 const FileVerdict& v) {
    if (v.cut_short)
        report.warning(file, line,
                       "the picture " + quoted(picture) +
                           " is shorter than its header says: the rows it lacks are drawn white");
}

// A picture is drawn at its own size: one larger than its frame covers the
// frame and whatever lies beyond it.
void Pictures::check_fits_frame(const std::string& file, int line, const std::string& path,
                                const BITMAP* bmp, const PictureUse& use) {
    const screens::Box& f = use.frame;
    // Both sides must fit: a 320x180 picture in a 300x200 frame is reported, because its width is
    // too large.
    if (bmp->w <= f.width() && bmp->h <= f.height()) return;
    std::ostringstream m;
    m << "the " << use.kind << " " << quoted(path) << " is " << bmp->w << "x" << bmp->h
      << " pixels, larger than " << use.room << ", " << f.width() << "x" << f.height()
      << ": drawn unscaled from (" << f.left << ", " << f.top << "), it " << use.overflow
      << ". Make it at most " << f.width() << "x" << f.height() << " pixels";
    report.error(file, line, m.str());
}

// The splash, the title and the backgrounds are drawn from the top left
// corner over the whole screen: a smaller one leaves the rest of the screen
// as it was, a larger one is cut off at its edges.
void Pictures::check_fills_screen(const std::string& path, const BITMAP* bmp,
                                  const PictureUse& use) {
    const screens::Box& s = use.frame;
    // Only an exact match passes.
    if (bmp->w == s.width() && bmp->h == s.height()) return;
    std::ostringstream m;
    m << "the " << use.kind << " " << quoted(path) << " is " << bmp->w << "x" << bmp->h
      << " pixels, but the game draws it over the whole screen, " << s.width() << "x" << s.height()
      << ": ";
    // Both flags can be set at once. A 700x400 picture on a 640x480 screen is wider but shorter,
    // so both parts are joined by ", and ".
    const bool smaller = bmp->w < s.width() || bmp->h < s.height();
    const bool larger = bmp->w > s.width() || bmp->h > s.height();
    if (smaller) m << "part of the screen is left unpainted";
    if (smaller && larger) m << ", and ";
    if (larger) m << "what lies beyond the screen is cut off";
    m << ". Make it exactly " << s.width() << "x" << s.height() << " pixels";
    report.error(path, 0, m.str());
}
