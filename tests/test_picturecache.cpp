// Decoded pictures kept by path: every copy shows the file as it is now.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picturecache.h"
#include "support.h"

namespace {

const ts::Rgb kBlue{10, 20, 200}, kRed{200, 10, 20};

class PictureCache : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(false); }
    void SetUp() override { clear_picture_cache(); }
    void TearDown() override { clear_picture_cache(); }

    // The colour of a fresh copy's corner pixels, or nothing for no copy.
    static bool shows(const std::string& path, int w, int h, ts::Rgb colour) {
        BITMAP* copy = picture_copy(path.c_str());
        if (!copy) return false;
        const bool same = copy->w == w && copy->h == h && ts::pixel(copy, 0, 0) == colour &&
                          ts::pixel(copy, w - 1, h - 1) == colour;
        destroy_bitmap(copy);
        return same;
    }

    ts::TempDir dir;
};

TEST_F(PictureCache, CopiesAreTheCallersAndShowTheFile) {
    const std::string path = dir.file("a.bmp");
    ts::write_bmp(path, 30, 20, kBlue);
    BITMAP* first = picture_copy(path.c_str());
    ASSERT_NE(first, nullptr);
    // Drawing on one copy leaves the next one as the file is.
    clear_to_color(first, makecol(0, 0, 0));
    destroy_bitmap(first);
    EXPECT_TRUE(shows(path, 30, 20, kBlue));
    EXPECT_EQ(picture_cache_bytes(), 30u * 20u * 4u);
}

TEST_F(PictureCache, AChangedFileIsDecodedAnew) {
    const std::string path = dir.file("a.bmp");
    ts::write_bmp(path, 30, 20, kBlue);
    ASSERT_TRUE(shows(path, 30, 20, kBlue));
    // The same size written over the same file.
    ts::write_bmp(path, 30, 20, kRed);
    EXPECT_TRUE(shows(path, 30, 20, kRed));
    // Another file moved into its place.
    ts::write_bmp(dir.file("b.bmp"), 40, 10, kBlue);
    ASSERT_EQ(std::rename(dir.file("b.bmp").c_str(), path.c_str()), 0);
    EXPECT_TRUE(shows(path, 40, 10, kBlue));
    EXPECT_EQ(picture_cache_bytes(), 40u * 10u * 4u) << "the old decoding was kept";
}

TEST_F(PictureCache, ARemovedOrBrokenFileGivesNothing) {
    const std::string path = dir.file("a.bmp");
    ts::write_bmp(path, 30, 20, kBlue);
    ASSERT_TRUE(shows(path, 30, 20, kBlue));
    std::remove(path.c_str());
    EXPECT_EQ(picture_copy(path.c_str()), nullptr);
    EXPECT_EQ(picture_cache_bytes(), 0u);
    ts::write_file(path, "BM not a picture");
    EXPECT_EQ(picture_copy(path.c_str()), nullptr);
    EXPECT_EQ(picture_copy(dir.file("none.bmp").c_str()), nullptr);
}

// Screen-sized pictures, more of them than the limit holds, the first one
// used again after each new one: the limit stays, every copy is right, and
// the least recently used go first.
TEST_F(PictureCache, DecodedPicturesStayWithinTheLimitLeastRecentlyUsedFirstOut) {
    const int kPictures = 24;  // 24 x 1.83 MiB
    const std::size_t kScreen = 800u * 600u * 4u;
    auto path = [&](int i) { return dir.file(std::to_string(i) + ".bmp"); };
    auto colour = [](int i) { return ts::Rgb{i * 10, 255 - i * 10, 7}; };
    for (int i = 0; i < kPictures; ++i) {
        ts::write_bmp(path(i), 800, 600, colour(i));
        EXPECT_TRUE(shows(path(i), 800, 600, colour(i))) << i;
        EXPECT_TRUE(shows(path(0), 800, 600, colour(0))) << i;
        EXPECT_LE(picture_cache_bytes(), kPictureCacheBytes);
    }
    const std::size_t kept = picture_cache_bytes();
    EXPECT_GT(kept, kPictureCacheBytes - kScreen);
    // A removed file is forgotten when it is asked for: what it frees tells
    // whether it was kept.
    for (int i : {1, 0, kPictures - 1}) std::remove(path(i).c_str());
    EXPECT_EQ(picture_copy(path(1).c_str()), nullptr);
    EXPECT_EQ(picture_cache_bytes(), kept) << "the least recently used was still kept";
    EXPECT_EQ(picture_copy(path(0).c_str()), nullptr);
    EXPECT_EQ(picture_cache_bytes(), kept - kScreen) << "the one used again was not kept";
    EXPECT_EQ(picture_copy(path(kPictures - 1).c_str()), nullptr);
    EXPECT_EQ(picture_cache_bytes(), kept - 2 * kScreen) << "the newest was not kept";
}

TEST_F(PictureCache, APictureLargerThanTheLimitIsGivenButNotKept) {
    const std::string small = dir.file("small.bmp"), large = dir.file("large.bmp");
    ts::write_bmp(small, 10, 10, kBlue);
    ts::write_bmp(large, 3000, 3000, kRed);  // 34 MiB decoded
    ASSERT_TRUE(shows(small, 10, 10, kBlue));
    EXPECT_TRUE(shows(large, 3000, 3000, kRed));
    EXPECT_EQ(picture_cache_bytes(), 10u * 10u * 4u);
}

}  // namespace
