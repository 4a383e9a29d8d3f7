// Art goes to the device only as finely as the output shows it, and is read
// again finer when the output grows; small icons always go whole.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/image.h"
#include "engine/render/sprite.h"
#include "tests/engine/platform/headless_platform_fixture.h"

namespace vt {
namespace {

class TextureDetailTest : public testing::HeadlessPlatformTest {
 protected:
  void TearDown() override {
    Texture::SetArtDetailExact(false);
    Texture::SetArtDetail(1);
    HeadlessPlatformTest::TearDown();
  }

  // Art whose file answers at any scale, and remembers what it was asked for.
  std::shared_ptr<Texture> Art(ImageSize size) {
    return Texture::FromArtSize(size, [this, size](float scale) -> Result<Bitmap> {
      if (fail_reads) return Fail("art.png: gone");
      asked.push_back(scale);
      ImageSize at = ScaledImageSize(size, scale);
      Bitmap b;
      b.width = at.width;
      b.height = at.height;
      b.rgba.assign(static_cast<size_t>(at.width) * at.height * 4, 255);
      return b;
    });
  }

  std::vector<float> asked;
  bool fail_reads = false;
};

TEST_F(TextureDetailTest, ArtFollowsTheOutputUpButNotDown) {
  std::shared_ptr<Texture> map = Art({2048, 1024});
  Texture::SetArtDetail(0.6f);  // a 540-pixel-wide window
  EXPECT_FLOAT_EQ(Texture::artDetail(), 0.625f) << "kept in eighths";
  ASSERT_NE(map->handle(), 0u);
  EXPECT_EQ(map->deviceWidth(), 1280);
  EXPECT_EQ(map->deviceHeight(), 640);
  EXPECT_EQ(map->width(), 2048) << "sprites still see the picture's own size";
  EXPECT_EQ(map->cpuBytes(), 0u);

  Texture::SetArtDetail(1.2f);  // a phone: more than the art has
  ASSERT_NE(map->handle(), 0u);
  EXPECT_EQ(map->deviceWidth(), 2048);
  Texture::SetArtDetail(0.3f);  // smaller again: what is there is kept
  map->handle();
  EXPECT_EQ(map->deviceWidth(), 2048);
  EXPECT_EQ(asked, (std::vector<float>{0.625f, 1.0f}));
}

// Drawn on the CPU, art goes at the canvas's own scale (a 540-pixel window
// gets the 900-pixel background at 540, a plain copy), and a window being
// resized is followed only once its size holds.
TEST_F(TextureDetailTest, ExactDetailIsTheCanvasScaleOnceTheOutputHoldsStill) {
  Texture::SetArtDetailExact(true);
  Texture::SetArtDetail(0.6f);
  EXPECT_FLOAT_EQ(Texture::artDetail(), 0.6f) << "the first scale is taken at once";
  std::shared_ptr<Texture> background = Art({900, 1600});
  ASSERT_NE(background->handle(), 0u);
  EXPECT_EQ(background->deviceWidth(), 540);
  EXPECT_EQ(background->deviceHeight(), 960);

  // Dragged larger a pixel a frame: nothing is read again meanwhile.
  for (int frame = 0; frame < 40; ++frame) {
    Texture::SetArtDetail(0.6f + 0.001f * static_cast<float>(frame));
    background->handle();
  }
  EXPECT_FLOAT_EQ(Texture::artDetail(), 0.6f);
  for (int frame = 1; frame < Texture::kExactDetailSettleFrames; ++frame) Texture::SetArtDetail(0.8f);
  EXPECT_FLOAT_EQ(Texture::artDetail(), 0.6f) << "not held long enough yet";
  Texture::SetArtDetail(0.8f);
  EXPECT_FLOAT_EQ(Texture::artDetail(), 0.8f);
  background->handle();
  EXPECT_EQ(background->deviceWidth(), 720);
  EXPECT_EQ(asked, (std::vector<float>{0.6f, 0.8f}));
}

TEST_F(TextureDetailTest, SmallArtGoesWholeAndUnreadableArtStaysAsItWas) {
  Texture::SetArtDetail(0.25f);
  std::shared_ptr<Texture> icon = Art({128, 128});
  ASSERT_NE(icon->handle(), 0u);
  EXPECT_EQ(icon->deviceWidth(), 128);

  std::shared_ptr<Texture> map = Art({2048, 1024});
  gpu::TextureId coarse = map->handle();
  ASSERT_NE(coarse, 0u);
  EXPECT_EQ(map->deviceWidth(), 512);
  fail_reads = true;
  Texture::SetArtDetail(1);
  EXPECT_EQ(map->handle(), coarse) << "the coarse texture keeps drawing";
  EXPECT_EQ(map->deviceWidth(), 512);
  EXPECT_EQ(map->handle(), coarse) << "and the file is not asked again every frame";
}

// Art not drawn since a frame lets its device copy go and reads its file again
// when next drawn; pixels made in code (the glyph pages) have no file and stay,
// and art loaded for the coming screen stays too.
TEST_F(TextureDetailTest, UnusedArtLetsItsDeviceCopyGoAndComesBackWhenDrawn) {
  std::shared_ptr<Texture> shown = Art({64, 64});
  std::shared_ptr<Texture> hidden = Art({64, 64});
  Bitmap pixels;
  pixels.width = pixels.height = 8;
  pixels.rgba.assign(8 * 8 * 4, 255);
  std::shared_ptr<Texture> made = Texture::FromImage(pixels);
  ASSERT_NE(hidden->handle(), 0u);
  ASSERT_NE(made->handle(), 0u);
  // Loaded just before the frame for the screen that comes next: not yet drawn, but kept.
  Bitmap fresh_pixels;
  fresh_pixels.width = fresh_pixels.height = 64;
  fresh_pixels.rgba.assign(64 * 64 * 4, 255);
  int fresh_reads = 0;
  std::shared_ptr<Texture> fresh = Texture::FromArt({64, 64}, fresh_pixels, [&fresh_reads, &fresh_pixels](float) {
    ++fresh_reads;
    return Result<Bitmap>(fresh_pixels);
  });
  Texture::CountDrawnFrame();
  const uint64_t frame = Texture::drawnFrames();
  ASSERT_NE(shown->handle(), 0u);  // drawn in `frame`
  EXPECT_EQ(asked.size(), 2u);

  // At least the hidden picture's bytes (art of earlier tests in this process may go too).
  EXPECT_GE(Texture::LetArtGoUnlessDrawnSince(frame), 64u * 64 * 4);
  ASSERT_NE(shown->handle(), 0u);
  EXPECT_EQ(asked.size(), 2u) << "the picture drawn since stays";
  ASSERT_NE(made->handle(), 0u);
  ASSERT_NE(fresh->handle(), 0u);
  EXPECT_EQ(fresh_reads, 0) << "the picture loaded for the coming screen stays";
  ASSERT_NE(hidden->handle(), 0u);
  EXPECT_EQ(asked.size(), 3u) << "the hidden one is read again for its next draw";
  EXPECT_EQ(hidden->cpuBytes(), 0u);
}

}  // namespace
}  // namespace vt
