// Pictures: the size read from a file's header must agree with the decoded
// picture (loaders that only measure art rely on it), and bad files fail
// naming the file instead of claiming a size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/image.h"

namespace vt {
namespace {

std::string temp_path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("vt_image_test-" + std::to_string(::getpid()) + "-" + name)).string();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG signature and header chunk claiming width x height (no pixel data).
std::string png_header(uint32_t width, uint32_t height) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  out += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
  return out + std::string("\x08\x06\0\0\0", 5);
}

TEST(ImageSizeTest, TheHeaderAgreesWithTheDecodedPictureInEveryCookedFile) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VT_DATA_DIR) + "/art")) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    Result<ImageSize> size = ReadImageSize(entry.path().string());
    Result<Bitmap> image = LoadImageFile(entry.path().string());
    ASSERT_TRUE(size) << size.error();
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(size->width, image->width);
    EXPECT_EQ(size->height, image->height);
    EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width) * image->height * 4);
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST(ImageSizeTest, BadFilesFailNamingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"text.png", "this is not a picture at all, only words", "cannot read the picture"},
      {"short.png", std::string("\x89PNG\r\n", 6), "cannot read the picture"},
      {"no_header.png", png_header(4, 4).replace(12, 4, "IDAT"), "no PNG header"},
      {"huge.png", png_header(9000, 10), "9000x10 is outside"},
      {"empty_side.png", png_header(0, 10), "0x10 is outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = temp_path(c.name);
    write_bytes(path, c.bytes);
    Result<ImageSize> size = ReadImageSize(path);
    ASSERT_FALSE(size);
    EXPECT_NE(size.error().find(path), std::string::npos) << size.error();
    EXPECT_NE(size.error().find(c.says), std::string::npos) << size.error();
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(ReadImageSize("/nonexistent/x.png"));
}

TEST(ImageSizeTest, OtherFormatsAreMeasuredByDecoding) {
  Bitmap picture;
  picture.width = 6;
  picture.height = 3;
  picture.rgba.assign(6 * 3 * 4, 200);
  std::string jpg = temp_path("p.jpg");
  ASSERT_TRUE(SaveJPG(picture, jpg, 90));
  Result<ImageSize> size = ReadImageSize(jpg);
  ASSERT_TRUE(size) << size.error();
  EXPECT_EQ(size->width, 6);
  EXPECT_EQ(size->height, 3);
  std::filesystem::remove(jpg);
}

TEST(ImageScaleTest, SizesRoundAndNeverGrowOrVanish) {
  struct Case {
    ImageSize full;
    float scale;
    ImageSize want;
  };
  const Case cases[] = {
      {{2400, 3000}, 0.625f, {1500, 1875}},
      {{900, 1600}, 0.625f, {563, 1000}},
      {{3, 1}, 0.1f, {1, 1}},
      {{5, 7}, 0.25f, {2, 2}},  // never more than four source pixels a side in one
      {{40, 20}, 1.5f, {40, 20}},
      {{40, 20}, std::nanf(""), {40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.full.width) + "x" + std::to_string(c.full.height) + " at " + std::to_string(c.scale));
    ImageSize got = ScaledImageSize(c.full, c.scale);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
  }
}

// Three 2 x 2 blocks read at half size: opaque red; blue half covered by clear
// black pixels, which must not darken it (only thin it); clear white, which
// stays clear.
TEST(ImageScaleTest, EachPixelAveragesWhatItCoversWeightedByAlpha) {
  const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255}, clear_black[4] = {0, 0, 0, 0},
                clear_white[4] = {255, 255, 255, 0};
  const uint8_t* rows[2][6] = {{red, red, blue, clear_black, clear_white, clear_white},
                               {red, red, clear_black, blue, clear_white, clear_white}};
  Bitmap picture;
  picture.width = 6;
  picture.height = 2;
  for (const auto& row : rows)
    for (const uint8_t* px : row) picture.rgba.insert(picture.rgba.end(), px, px + 4);
  std::string path = temp_path("blocks.png");
  ASSERT_TRUE(SavePNG(picture, path));
  Result<Bitmap> half = LoadImageFile(path, 0.5f);
  ASSERT_TRUE(half) << half.error();
  ASSERT_EQ(half->width, 3);
  ASSERT_EQ(half->height, 1);
  const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 0, 0};
  EXPECT_EQ(half->rgba, want);
  // The smallest scale: three source pixels across each output pixel.
  Result<Bitmap> quarter = LoadImageFile(path, 0.25f);
  ASSERT_TRUE(quarter) << quarter.error();
  EXPECT_EQ(quarter->width, 2);
  EXPECT_EQ(quarter->height, 1);
  std::filesystem::remove(path);
}

// The map is a palette picture read a few rows at a time: the smaller one
// must be the same picture, not shifted, banded or recoloured.
TEST(ImageScaleTest, TheMapReadSmallerKeepsItsColoursRowByRow) {
  const std::string path = std::string(VT_DATA_DIR) + "/art/map_bg.png";
  Result<Bitmap> full = LoadImageFile(path);
  Result<Bitmap> small = LoadImageFile(path, 0.5f);
  ASSERT_TRUE(full) << full.error();
  ASSERT_TRUE(small) << small.error();
  ASSERT_EQ(small->width, full->width / 2);
  ASSERT_EQ(small->height, full->height / 2);
  // Each band of 100 rows, summed per channel, against the same band at full size.
  for (int band = 0; band < small->height / 50; ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    double sum_full[3] = {0, 0, 0}, sum_small[3] = {0, 0, 0};
    for (int y = band * 100; y < band * 100 + 100; ++y)
      for (int x = 0; x < full->width; ++x)
        for (int c = 0; c < 3; ++c) sum_full[c] += full->pixel(x, y)[c];
    for (int y = band * 50; y < band * 50 + 50; ++y)
      for (int x = 0; x < small->width; ++x)
        for (int c = 0; c < 3; ++c) sum_small[c] += small->pixel(x, y)[c];
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sum_small[c] * 4 / (100.0 * full->width), sum_full[c] / (100.0 * full->width), 1.0);
  }
}

}  // namespace
}  // namespace vt
