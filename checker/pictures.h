#ifndef ABENTEUER_CHECK_PICTURES_H
#define ABENTEUER_CHECK_PICTURES_H

// The world's pictures: those the game loads by their fixed paths, without
// which it stops, and those the data files name, each checked once.

#include <optional>
#include <set>
#include <string>

#include "screens.h"

class Report;
struct Word;
struct BITMAP;
struct FileVerdict;

// Where the game draws a picture: from the top left of its frame (for a
// place's picture or a portrait, the frame's inside), at its own size. A
// picture drawn over the whole screen must be the screen's size; any other
// may be smaller than its frame.
struct PictureUse {
    const char* kind;  // "place picture", "portrait"
    screens::Box frame;
    const char* instead;  // what the game shows when it cannot load it
    const char* room = "the inside of its frame";
    // What a larger picture does, after "it".
    const char* overflow = "covers the frame and what lies beyond it";
    bool whole_screen = false;
};
extern const PictureUse kPlacePicture;
extern const PictureUse kPortrait;

class Pictures {
  public:
    explicit Pictures(Report& report) : report(report) {}

    // Every picture of the fixed paths; gives where the continue arrow
    // covers a conversation's pages, when it loads.
    std::optional<screens::Box> check_fixed();
    // A picture named in a data file, at the line of its path.
    void check(const char* file, const Word& path, const PictureUse& use);

  private:
    Report& report;
    std::set<std::string> seen;

    std::string failure(const Word& path, const std::string& problem, const PictureUse& use) const;
    void warn_if_cut_short(const std::string& file, int line, const std::string& picture,
                           const FileVerdict& v);
    void check_fits_frame(const std::string& file, int line, const std::string& path,
                          const BITMAP* bmp, const PictureUse& use);
    void check_fills_screen(const std::string& path, const BITMAP* bmp, const PictureUse& use);
};

#endif
