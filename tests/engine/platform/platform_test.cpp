// The headless backend end to end: a frame drawn through vt::Renderer, read
// back and written as a PNG; the lifecycle pause; input folding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "tests/engine/assets/data_fixture.h"
#include "tests/engine/platform/headless_platform_fixture.h"

namespace vt {
namespace {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba At(const Bitmap& image, int x, int y) {
  const uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// A texture of solid cells, one colour per cell, for checking which part of a
// sprite lands where.
std::shared_ptr<Sprite> Cells(int cols, int rows, const std::vector<Rgba>& colours, int cell) {
  Bitmap b;
  b.width = cols * cell;
  b.height = rows * cell;
  b.rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const Rgba& c = colours[(y / cell) * cols + x / cell];
      uint8_t* p = b.pixel(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  return Sprite::FromTexture(Texture::FromImage(std::move(b), false), "cells");
}

class HeadlessTest : public testing::HeadlessPlatformTest {
 protected:
  static Bitmap Screen() {
    Renderer::Instance().EndFrame();
    Bitmap out;
    EXPECT_TRUE(Platform::Instance().ReadScreen(out));
    return out;
  }
};

const Rgba kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

TEST_F(HeadlessTest, DrawsRectsSpritesClipsAndSlicesIntoTheOffscreenSurface) {
  EXPECT_EQ(Platform::Instance().outputSize(), Vec2(64, 48));
  Renderer& r = Renderer::Instance();
  r.BeginFrame(Color{0, 0, 1, 1});
  r.DrawRect({10, 10, 20, 10}, Color{1, 0, 0, 1});
  // A half-transparent rect blends over the blue.
  r.DrawRect({40, 2, 10, 6}, Color{1, 0, 0, 0.5f});
  // A 2 × 1 sprite (red | green), flipped horizontally, fills 20 × 10 px.
  auto two = Cells(2, 1, {kRed, kGreen}, 1);
  r.DrawSprite(*two, Vec2{50, 30}, Vec2{20, 10}, 0, Color::white(), true);
  // Clipped: only the part inside the clip shows.
  r.PushClip({0, 40, 8, 8});
  r.DrawRect({0, 40, 64, 8}, Color{1, 1, 1, 1});
  r.PopClip();
  Bitmap screen = Screen();
  ASSERT_EQ(screen.width, 64);
  EXPECT_EQ(At(screen, 5, 5), kBlue);
  EXPECT_EQ(At(screen, 15, 15), kRed);
  Rgba blended = At(screen, 45, 5);
  EXPECT_NEAR(blended.r, 128, 2);
  EXPECT_NEAR(blended.b, 127, 2);
  EXPECT_EQ(At(screen, 43, 30), kGreen) << "flipped: green on the left";
  EXPECT_EQ(At(screen, 57, 30), kRed);
  EXPECT_EQ(At(screen, 4, 44), kWhite);
  EXPECT_EQ(At(screen, 20, 44), kBlue) << "outside the clip";

  // 9-slicing: a 3 × 3-cell sprite with one-cell borders keeps its corners at
  // border size and stretches the middle.
  r.BeginFrame(Color{0, 0, 0, 1});
  auto nine = Cells(3, 3, {kRed, kBlue, kRed, kBlue, kGreen, kBlue, kRed, kBlue, kRed}, 4);
  nine->border = {4, 4, 4, 4};
  r.DrawSliced(*nine, {0, 0, 40, 30}, Color::white(), 1);
  // The sprite is a temporary: the batch must keep its texture alive.
  r.DrawFilled(*Cells(1, 1, {kWhite}, 2), {0, 34, 40, 10}, Color::white(), 0.25f, FillDirection::LeftToRight);
  screen = Screen();
  EXPECT_EQ(At(screen, 1, 1), kRed);
  EXPECT_EQ(At(screen, 38, 28), kRed);
  EXPECT_EQ(At(screen, 20, 1), kBlue);
  EXPECT_EQ(At(screen, 20, 15), kGreen);
  EXPECT_EQ(At(screen, 2, 15), kBlue);
  EXPECT_EQ(At(screen, 6, 15), kGreen) << "the border stays 4 px wide";
  EXPECT_EQ(At(screen, 5, 38), kWhite);
  EXPECT_EQ(At(screen, 15, 38), (Rgba{0, 0, 0, 255})) << "a quarter-filled bar stops at 10 px";

  // At fractional positions the nine cells still meet without a seam.
  r.BeginFrame(Color{0, 0, 0, 1});
  auto solid = Cells(3, 3, std::vector<Rgba>(9, kWhite), 4);
  solid->border = {4, 4, 4, 4};
  r.DrawSliced(*solid, {0.4f, 0.6f, 40.3f, 30.45f}, Color::white(), 1.3f);
  screen = Screen();
  int holes = 0;
  for (int y = 2; y < 29; ++y)
    for (int x = 2; x < 39; ++x) holes += At(screen, x, y) != kWhite;
  EXPECT_EQ(holes, 0);
}

// Turned sprites take the software renderer's rotated-copy road (gpu.cpp):
// each quarter must land where the turn puts it, mirrored when flipped, and
// the tint must still apply.
TEST_F(HeadlessTest, TurnedSpritesLandTurnedFlippedAndTinted) {
  Renderer& r = Renderer::Instance();
  // Red | green over blue | white, drawn 20 px wide about (20, 20) and (44, 20).
  auto quarters = Cells(2, 2, {kRed, kGreen, kBlue, kWhite}, 8);
  const Rgba black{0, 0, 0, 255};
  r.BeginFrame(Color{0, 0, 0, 1});
  r.DrawSprite(*quarters, Vec2{20, 20}, Vec2{20, 20}, 90);
  r.DrawSprite(*quarters, Vec2{44, 20}, Vec2{20, 20}, 90, Color::white(), true);
  // Half-transparent red turned 30 degrees over black.
  r.DrawSprite(*Cells(1, 1, {kRed}, 4), Vec2{20, 40}, Vec2{12, 12}, 30, Color{1, 1, 1, 0.5f});
  Bitmap screen = Screen();
  struct Expect {
    int x, y;
    Rgba colour;
    const char* what;
  };
  const Expect expected[] = {
      {15, 15, kGreen, "a quarter turn to the left brings the top right to the top left"},
      {25, 15, kWhite, "and the bottom right to the top right"},
      {15, 25, kRed, "the top left to the bottom left"},
      {25, 25, kBlue, "the bottom left to the bottom right"},
      {39, 15, kRed, "flipped first: red is on the right, then turned to the top left"},
      {49, 15, kBlue, "flipped and turned: top right"},
      {39, 25, kGreen, "flipped and turned: bottom left"},
      {49, 25, kWhite, "flipped and turned: bottom right"},
      {20, 5, black, "nothing outside the turned square"},
  };
  for (const Expect& e : expected) EXPECT_EQ(At(screen, e.x, e.y), e.colour) << e.what;
  Rgba tinted = At(screen, 20, 40);
  EXPECT_NEAR(tinted.r, 128, 3) << "the tint's alpha applies to a turned sprite";
  EXPECT_EQ(tinted.g, 0);
  EXPECT_EQ(At(screen, 14, 34), black) << "the corner of the upright square stays clear when turned";
}

TEST_F(HeadlessTest, TheSameFrameGivesTheSamePngAndTextShows) {
  GlyphCache::Instance().SetFontPath(GlyphCache::kSystemFont);
  auto draw = [] {
    Renderer& r = Renderer::Instance();
    r.BeginFrame(Color::white());
    TextStyle style;
    style.fontSize = 16;
    r.DrawText(LayoutText("拾 ok", style, 2), Vec2{2, 2}, Color::black(), 1);
    r.DrawSprite(*Cells(1, 1, {kRed}, 1), Vec2{40, 30}, Vec2{16, 8}, 30);
    return Screen();
  };
  Bitmap first = draw();
  Bitmap second = draw();
  EXPECT_EQ(first.rgba, second.rgba);
  int dark = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) dark += At(first, x, y).r < 80 && At(first, x, y).g < 80;
  EXPECT_GT(dark, 20) << "the glyphs were drawn";

  std::string path = (std::filesystem::temp_directory_path() / ("vt_headless_frame-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(Platform::Instance().SavePNG(path));
  Result<Bitmap> png = LoadImageFile(path);
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(png->rgba, first.rgba);
  std::filesystem::remove(path);

  // The share picture is a JPEG: lossy, but the same size and close in colour.
  std::string jpg = (std::filesystem::temp_directory_path() / ("vt_headless_frame-" + std::to_string(::getpid()) + ".jpg")).string();
  ASSERT_TRUE(Platform::Instance().SaveJPG(jpg, 75));
  Result<Bitmap> jpeg = LoadImageFile(jpg);
  ASSERT_TRUE(jpeg) << jpeg.error();
  const Bitmap& loaded = *jpeg;
  EXPECT_EQ(loaded.width, 64);
  EXPECT_EQ(loaded.height, 48);
  EXPECT_GT(At(loaded, 1, 46).r, 200) << "the white background survives";
  std::filesystem::remove(jpg);

  Result<Bitmap> missing = LoadImageFile("/nonexistent/x.png");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/x.png"), std::string::npos);
}

// Text draws with the font cut for the game from the data folder; the whole
// system face stands in, with one warning, only where the data has none.
TEST(GlyphCacheFontTest, TheBundledFontIsUsedAndTheSystemFaceOnlyWhenItIsMissing) {
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("vt_font_fallback-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  struct Case {
    std::string folder;
    std::string font;
    size_t warnings;
  };
  const Case cases[] = {{VT_DATA_DIR, std::string(VT_DATA_DIR) + "/" + GlyphCache::kBundledFont, 0},
                        {empty.string(), GlyphCache::kSystemFont, 1}};
  GlyphCache& cache = GlyphCache::Instance();
  const std::string previous = cache.fontPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    PlatformConfig config;
    config.headless = true;
    config.dataFolder = c.folder;
    ASSERT_TRUE(Platform::Instance().Init(config));
    std::vector<std::string> warnings;
    log::set_sink([&warnings](log::Level level, std::string_view channel, std::string_view message) {
      if (level == log::Level::Warning && channel == "font") warnings.emplace_back(message);
    });
    cache.SetFontPath("");
    cache.Clear();
    const bool drawn = cache.MeasureChar('A').provided && cache.Find(20, 'A') != nullptr;
    log::set_sink(nullptr);
    Platform::Instance().Shutdown();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(std::filesystem::path(cache.fontPath()).lexically_normal(), std::filesystem::path(c.font).lexically_normal());
    EXPECT_EQ(warnings.size(), c.warnings);
  }
  cache.SetFontPath(previous);
  std::filesystem::remove_all(empty);
}

// Art keeps no copy of its pixels once they are on the device; a renderer made
// anew (the platform opened again) gets them back from the reload, and a
// texture made before any renderer keeps its pixels until the first upload.
TEST_F(HeadlessTest, ArtLetsItsPixelsGoOnceUploadedAndReloadsThemForANewRenderer) {
  auto solid = [](Rgba c) {
    Bitmap b;
    b.width = b.height = 8;
    b.rgba.resize(8 * 8 * 4);
    for (size_t i = 0; i < b.rgba.size(); i += 4) {
      b.rgba[i] = static_cast<uint8_t>(c.r);
      b.rgba[i + 1] = static_cast<uint8_t>(c.g);
      b.rgba[i + 2] = static_cast<uint8_t>(c.b);
      b.rgba[i + 3] = static_cast<uint8_t>(c.a);
    }
    return b;
  };
  auto drawn = [](const Sprite& s) {
    Renderer& r = Renderer::Instance();
    r.BeginFrame(Color{0, 0, 0, 1});
    r.DrawSprite(s, Vec2{32, 24}, Vec2{16, 16}, 0);
    return At(Screen(), 32, 24);
  };
  size_t held_before = Texture::cpuBytesHeld();
  int reloads = 0;
  auto art = Sprite::FromTexture(Texture::FromArt({8, 8}, solid(kBlue), [&](float) -> Result<Bitmap> {
    ++reloads;
    return solid(kBlue);
  }));
  auto lost = Sprite::FromTexture(Texture::FromArt({8, 8}, solid(kRed), [](float) { return Result<Bitmap>(Fail("red.png: gone")); }));
  EXPECT_EQ(art->texture->cpuBytes(), 0u) << "uploaded at once, the copy let go";
  EXPECT_EQ(Texture::cpuBytesHeld(), held_before);
  EXPECT_EQ(art->pixels, (Rect{0, 0, 8, 8})) << "the size outlives the pixels";
  EXPECT_EQ(drawn(*art), kBlue);
  EXPECT_EQ(reloads, 0);

  Platform::Instance().Shutdown();
  SetUp();
  EXPECT_EQ(drawn(*art), kBlue) << "brought back for the new renderer";
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(art->texture->cpuBytes(), 0u);
  EXPECT_EQ(drawn(*lost), (Rgba{0, 0, 0, 255})) << "a picture that cannot be read again draws as nothing";

  Platform::Instance().Shutdown();
  auto early = Sprite::FromTexture(Texture::FromArt({8, 8}, solid(kGreen), [&](float) -> Result<Bitmap> {
    ++reloads;
    return solid(kGreen);
  }));
  EXPECT_EQ(early->texture->cpuBytes(), 8u * 8 * 4) << "no renderer yet: the pixels wait for one";
  SetUp();
  EXPECT_EQ(drawn(*early), kGreen);
  EXPECT_EQ(early->texture->cpuBytes(), 0u);
  EXPECT_EQ(reloads, 1);
}

// Pictures from the asset loader are art: nothing is kept beside the texture.
TEST_F(HeadlessTest, LoadedSpritesKeepNoDecodedCopy) {
  std::string folder = testing::MakeDataFolder("vt_art_memory_test");
  Assets::SetDataFolder(folder);
  std::shared_ptr<Sprite> panel;
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite> s) { panel = std::move(s); });
  Frame::Step();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->texture->width(), 12);
  EXPECT_EQ(panel->texture->cpuBytes(), 0u);
  Assets::Clear();
  Assets::SetDataFolder("");
  std::filesystem::remove_all(folder);
}

TEST_F(HeadlessTest, MinimisingPausesTheGameClockAndRestoringResumesIt) {
  Clock::Reset();
  Platform& p = Platform::Instance();
  p.SimulateMinimize(true);
  p.PumpEvents();
  EXPECT_TRUE(p.minimized());
  EXPECT_TRUE(Clock::paused());
  Clock::BeginFrame(0.5);
  EXPECT_EQ(Clock::time(), 0);
  p.SimulateMinimize(false);
  p.PumpEvents();
  EXPECT_FALSE(Clock::paused());
  Clock::BeginFrame(0.5);
  EXPECT_DOUBLE_EQ(Clock::time(), 0.5);
  // Shutting down while minimised does not leave the game paused.
  p.SimulateMinimize(true);
  p.Shutdown();
  EXPECT_FALSE(Clock::paused());
  Clock::Reset();
}

// The game's own pause (a pause menu, the house ad) and the trip to the
// background are separate reasons: either one keeps the clock still, and
// ending one leaves the other in force.
TEST_F(HeadlessTest, MinimiseAndRestoreLeaveTheGamesOwnPauseInForce) {
  Clock::Reset();
  Platform& p = Platform::Instance();
  auto advances = [] {
    double before = Clock::time();
    Clock::BeginFrame(0.5);
    return Clock::time() > before;
  };

  Clock::Pause("pause menu");
  p.SimulateMinimize(true);
  p.SimulateMinimize(false);
  EXPECT_TRUE(Clock::pausedFor("pause menu"));
  EXPECT_FALSE(advances()) << "restoring the window undid the game's pause";

  p.SimulateMinimize(true);
  Clock::Resume("pause menu");
  EXPECT_FALSE(advances()) << "closing the menu unpaused a minimised game";
  p.SimulateMinimize(false);
  EXPECT_TRUE(advances());

  Clock::Pause("house ad");
  Clock::Pause("house ad");  // a reason is set or not; twice is once
  Clock::Resume("house ad");
  EXPECT_TRUE(advances());
  Clock::Resume("never set");  // harmless
  EXPECT_FALSE(Clock::paused());
  Clock::Reset();
}

TEST_F(HeadlessTest, ResizeAndClipboardAndLocales) {
  Platform& p = Platform::Instance();
  p.SimulateResize(30, 20);
  EXPECT_EQ(p.outputSize(), Vec2(30, 20));
  Renderer::Instance().BeginFrame(Color{1, 0, 0, 1});
  EXPECT_EQ(Screen().width, 30);
  p.SetClipboardText("分享 https://example");
  EXPECT_EQ(p.ClipboardText(), "分享 https://example");

  PlatformConfig config;
  config.headless = true;
  config.locales = {"zh_CN"};
  ASSERT_TRUE(p.Init(config));
  EXPECT_EQ(p.PreferredLocales(), std::vector<std::string>{"zh_CN"});
}

TEST(InputTest, FoldsQueuedEventsIntoOneFrame) {
  Input::Reset();
  // A tap that starts and ends between two frames is not lost.
  Input::AddPointerEvent({10, 20}, true);
  Input::AddPointerEvent({12, 22}, false);
  Input::NewFrame();
  EXPECT_TRUE(Input::pointerPressedThisFrame());
  EXPECT_TRUE(Input::pointerReleasedThisFrame());
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vec2(12, 22));
  ASSERT_EQ(Input::events().size(), 2u);
  EXPECT_EQ(Input::events()[0].kind, InputEvent::Kind::PointerDown);

  Input::AddPointerEvent({5, 5}, true);
  Input::AddPointerMove({6, 7});
  Input::AddBackKey();
  Input::NewFrame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::backPressedThisFrame());
  EXPECT_EQ(Input::pointerPosition(), Vec2(6, 7));

  Input::NewFrame();  // nothing new: the edges clear, the held state stays
  EXPECT_FALSE(Input::pointerPressedThisFrame());
  EXPECT_FALSE(Input::backPressedThisFrame());
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::events().empty());
  Input::Reset();
}

}  // namespace
}  // namespace vt
