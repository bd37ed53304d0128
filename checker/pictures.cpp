#include "pictures.h"

#include <allegro.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "report.h"
#include "world.h"
#include "worldfiles.h"

namespace fs = std::filesystem;

const PictureUse kPlacePicture{"place picture", screens::kPictureFrame,
                               "the placeholder text instead"};
const PictureUse kPortrait{"portrait", screens::kPortraitFrame, "no portrait"};

namespace {

const char* const kArrowPicture = "gfx/ingame/susparr.bmp";

// A picture the game reads by its fixed path, where the game stops without
// it, and the frame it must fit, if any.
struct FixedPicture {
    std::string path;
    const char* screen;
    const PictureUse* use = nullptr;
};

std::vector<FixedPicture> fixed_pictures() {
    std::vector<FixedPicture> all = {{"gfx/splash/brel.bmp", "the splash screen"},
                                     {"gfx/splash/pres.bmp", "the splash screen"},
                                     {"gfx/splash/title.bmp", "the splash screen"}};
    for (const char* button : {"stbtn", "optbtn", "endbtn"})
        for (const char* look : {"on", "off", "click"})
            all.push_back(
                {std::string("gfx/menue/") + button + "_" + look + ".bmp", "the title menu"});
    all.push_back({"gfx/ingame/guibg.bmp", "the first place of a game"});
    for (const char* path : {"gfx/ingame/convbg.bmp", kArrowPicture})
        all.push_back({path, "the first conversation"});
    all.push_back({"gfx/wesen/npc/player.bmp", "the first conversation", &kPortrait});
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
        if (p.use) check_fits_frame(p.path, 0, p.path, b, *p.use);
        if (p.path == kArrowPicture)
            arrow = screens::Box{screens::kArrowLeft, screens::kArrowTop,
                                 screens::kArrowLeft + b->w, screens::kArrowTop + b->h};
        destroy_bitmap(b);
        warn_if_cut_short(p.path, 0, p.path, v);
    }
    return arrow;
}

void Pictures::check(const char* file, const Word& path, const PictureUse& use) {
    if (!seen.insert(path.text + " " + use.kind).second) return;
    FileVerdict v;
    BITMAP* bmp = load_picture(report.path_of(path.text).c_str(), &v);
    if (!bmp) {
        report.error(file, path.line, failure(path, v.problem, use));
        return;
    }
    warn_if_cut_short(file, path.line, path.text, v);
    check_fits_frame(file, path.line, path.text, bmp, use);
    destroy_bitmap(bmp);
}

// Why a picture the game looks for is not shown, as the game found it.
std::string Pictures::failure(const Word& path, const std::string& problem,
                              const PictureUse& use) const {
    std::error_code ec;
    if (problem == "missing" || (!fs::exists(report.path_of(path.text), ec) && !ec))
        return "the picture " + named(path) +
               " does not exist (paths are relative to the world's folder)";
    if (is_no_file(problem))
        return "the picture " + named(path) + " is " + problem + ": the game shows " + use.instead;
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
    if (bmp->w <= f.width() && bmp->h <= f.height()) return;
    std::ostringstream m;
    m << "the " << use.kind << " " << quoted(path) << " is " << bmp->w << "x" << bmp->h
      << " pixels, larger than the inside of its frame, " << f.width() << "x" << f.height()
      << ": drawn unscaled from (" << f.left << ", " << f.top
      << "), it covers the frame and what lies beyond it. Make it at most " << f.width() << "x"
      << f.height() << " pixels";
    report.error(file, line, m.str());
}
