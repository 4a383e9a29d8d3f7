// The asset loader: completion on a later frame, caching, "none" for missing
// keys (logged once), damaged files, sprite side files and templates that load
// what they need first.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/worker.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "tests/engine/assets/data_fixture.h"

namespace vt {
namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Assets::Clear();
    sound::UseSilentDriver();
    folder_ = testing::MakeDataFolder("vt_assets_test");
    Assets::SetDataFolder(folder_);
    log::set_sink([this](log::Level level, std::string_view, std::string_view message) {
      if (level >= log::Level::Warning) warnings_.emplace_back(message);
    });
  }
  void TearDown() override {
    log::set_sink({});
    Assets::Clear();
    Assets::SetDataFolder("");
    Templates::Clear();
    World::Reset();
    std::filesystem::remove_all(folder_);
  }
  size_t WarningsMentioning(std::string_view what) const {
    size_t n = 0;
    for (const std::string& w : warnings_) n += w.find(what) != std::string::npos;
    return n;
  }

  std::string folder_;
  std::vector<std::string> warnings_;
};

TEST_F(AssetsTest, SpritesArriveOnTheNextFrameAndAreCached) {
  std::shared_ptr<Sprite> first, second;
  int calls = 0;
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite> s) { first = s, calls++; });
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite> s) { second = s, calls++; });
  EXPECT_EQ(calls, 0) << "never answered in the frame it was asked";
  EXPECT_EQ(Assets::GetSprite("panel"), nullptr);
  EXPECT_EQ(Assets::pendingCount(), 1u) << "two requests, one load";
  Frame::Step();
  ASSERT_EQ(calls, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Assets::GetSprite("panel"), first);
  EXPECT_EQ(first->pixels, (Rect{0, 0, 12, 8}));
  EXPECT_EQ(first->pivot, Vec2(0.5f, 0));
  EXPECT_EQ(first->border.left, 3);
  EXPECT_EQ(first->border.bottom, 2);
  EXPECT_EQ(first->pixelsPerUnit, 50);

  // A cached key behaves the same: answered on the next frame, same object.
  std::shared_ptr<Sprite> cached;
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite> s) { cached = s; });
  EXPECT_EQ(cached, nullptr);
  Frame::Step();
  EXPECT_EQ(cached, first);
}

TEST_F(AssetsTest, MissingAndDamagedAssetsAnswerNoneAndSayWhichFile) {
  struct Case {
    const char* key;
    const char* logged;  // what the log line names
  };
  const Case sprites[] = {{"no_such_sprite", "no_such_sprite"}, {"broken", "broken.png"}, {"../art/panel", "../art"}};
  for (const Case& c : sprites) {
    bool answered = false;
    std::shared_ptr<Sprite> got = std::make_shared<Sprite>();
    Assets::LoadSprite(c.key, [&](std::shared_ptr<Sprite> s) { got = s, answered = true; });
    Assets::LoadSprite(c.key, nullptr);  // asked twice, logged once
    Frame::Step();
    EXPECT_TRUE(answered) << c.key;
    EXPECT_EQ(got, nullptr) << c.key;
    EXPECT_EQ(WarningsMentioning(c.logged), 1u) << c.key;
  }
  std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
  Assets::LoadSound("broken", [&](std::shared_ptr<AudioClip> c) { clip = c; });
  Frame::Step();
  EXPECT_EQ(clip, nullptr);
  EXPECT_EQ(WarningsMentioning("broken.ogg"), 1u);

  // A damaged side file keeps the defaults and names the file and fields.
  std::shared_ptr<Sprite> icon;
  Assets::LoadSprite("icon", [&](std::shared_ptr<Sprite> s) { icon = s; });
  Frame::Step();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pivot, Vec2(0.5f, 0.5f));
  EXPECT_FALSE(icon->border.any());
  EXPECT_EQ(WarningsMentioning("icon.json: field \"pivot\""), 1u);
  EXPECT_EQ(WarningsMentioning("icon.json: field \"border\""), 1u);
}

// Art that waits for its first draw (headless runs) is only measured at load:
// the same size and side file, no pixels held, and damaged files still fail.
TEST_F(AssetsTest, ArtWaitingForItsFirstDrawIsMeasuredNotDecoded) {
  Texture::SetArtWaitsForFirstDraw(true);
  size_t held_before = Texture::cpuBytesHeld();
  std::shared_ptr<Sprite> panel, broken = std::make_shared<Sprite>();
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite> s) { panel = s; });
  Assets::LoadSprite("broken", [&](std::shared_ptr<Sprite> s) { broken = s; });
  Frame::Step();
  Texture::SetArtWaitsForFirstDraw(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->pixels, (Rect{0, 0, 12, 8}));
  EXPECT_EQ(panel->texture->width(), 12);
  EXPECT_EQ(panel->border.left, 3);
  EXPECT_EQ(panel->texture->cpuBytes(), 0u);
  EXPECT_EQ(Texture::cpuBytesHeld(), held_before);
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(WarningsMentioning("broken.png"), 1u);
}

TEST_F(AssetsTest, SoundsDecodeWithTheirLengthAndMusicStreams) {
  struct Case {
    const char* key;
    bool stream;
  };
  for (const Case& c : {Case{"coin", false}, Case{"bgm", true}}) {
    std::shared_ptr<AudioClip> clip;
    Assets::LoadSound(c.key, [&](std::shared_ptr<AudioClip> got) { clip = got; });
    Frame::Step();
    ASSERT_NE(clip, nullptr) << c.key;
    EXPECT_NEAR(clip->length, 0.5, 0.01) << c.key;
    EXPECT_EQ(clip->stream, c.stream) << c.key;
    EXPECT_EQ(Assets::GetSound(c.key), clip);
  }
  EXPECT_TRUE(Assets::Exists(AssetKind::Sound, "coin"));
  EXPECT_FALSE(Assets::Exists(AssetKind::Sprite, "coin"));
}

TEST_F(AssetsTest, TemplatesLoadWhatTheyNeedFirst) {
  Templates::Register("PanelView", [](GameObject* parent) { return &GameObject::Create("PanelView", parent); },
                      {"panel", "coin", "not_there"});
  bool found = false;
  int calls = 0;
  Assets::LoadTemplate("PanelView", [&](bool ok) { found = ok, calls++; });
  bool unknown = true;
  Assets::LoadTemplate("NoSuchView", [&](bool ok) { unknown = ok; });
  EXPECT_EQ(calls, 0);
  Frame::Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(found);
  EXPECT_FALSE(unknown);
  EXPECT_NE(Assets::GetSprite("panel"), nullptr) << "needed assets are loaded when the template is";
  EXPECT_NE(Assets::GetSound("coin"), nullptr);
  EXPECT_EQ(WarningsMentioning("not_there"), 1u);
  EXPECT_EQ(Assets::pendingCount(), 0u);
}

TEST_F(AssetsTest, AWorldResetForgetsTheCallbacksOfLoadsInFlight) {
  // The callbacks asked for before the reset belong to objects it freed.
  int old_calls = 0, new_calls = 0;
  Templates::Register("PanelView", [](GameObject* parent) { return &GameObject::Create("PanelView", parent); },
                      {"panel", "coin"});
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite>) { old_calls++; });
  Assets::LoadSound("coin", [&](std::shared_ptr<AudioClip>) { old_calls++; });
  Assets::LoadTemplate("PanelView", [&](bool) { old_calls++; });
  World::Reset();
  EXPECT_EQ(Assets::pendingCount(), 0u);
  Frame::Step();
  EXPECT_EQ(old_calls, 0);

  // The same keys load again afterwards, the template waiting for its needs.
  std::shared_ptr<Sprite> sprite;
  Assets::LoadSprite("panel", [&](std::shared_ptr<Sprite> s) { sprite = s, new_calls++; });
  Assets::LoadTemplate("PanelView", [&](bool ok) { new_calls += ok; });
  Frame::Step();
  EXPECT_EQ(old_calls, 0);
  EXPECT_EQ(new_calls, 2);
  EXPECT_NE(sprite, nullptr);
  EXPECT_NE(Assets::GetSound("coin"), nullptr);
  EXPECT_EQ(Assets::pendingCount(), 0u);
}

TEST_F(AssetsTest, OversizedPicturesFailToLoadAndSayWhichFile) {
  Bitmap wide;
  wide.width = 8193;
  wide.height = 1;
  wide.rgba.assign(static_cast<size_t>(wide.width) * 4, 255);
  ASSERT_TRUE(SavePNG(wide, folder_ + "art/huge.png"));
  std::shared_ptr<Sprite> got = std::make_shared<Sprite>();
  Assets::LoadSprite("huge", [&](std::shared_ptr<Sprite> s) { got = s; });
  Frame::Step();
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(WarningsMentioning("huge.png: picture size 8193x1"), 1u);
}

// In a real window a cached picture arrives before an older request that is
// still decoding. Whatever order loads finish in, the newest request for an
// image or a button state is what shows, and a picture set directly in the
// meantime is not overwritten.
TEST_F(AssetsTest, TheNewestPictureAskedForWinsWhateverOrderLoadsFinishIn) {
  Assets::LoadSprite("icon", {});
  Frame::Step();
  ASSERT_NE(Assets::GetSprite("icon"), nullptr);
  auto keyOf = [](const std::shared_ptr<const Sprite>& s) { return s ? s->key : std::string("none"); };

  Image& image = GameObject::Create("image").AddComponent<Image>();
  Image& direct = GameObject::Create("direct").AddComponent<Image>();
  Button& button = GameObject::Create("button").AddComponent<Button>();
  button.gameObject().AddComponent<Image>();
  auto plain = std::make_shared<Sprite>();
  plain->key = "set directly";

  Assets::SetDecodeWaiting(Assets::DecodeWaiting::Hold);  // "panel" decodes for as long as we like
  ui::LoadSprite(image, "panel");
  ui::LoadSprite(image, "icon");
  ui::LoadSprite(direct, "panel");
  direct.setSprite(plain);
  ui::LoadStateSprites(button, "panel", "panel", "");
  ui::LoadStateSprites(button, "icon", "", "");
  Frame::Step();
  EXPECT_EQ(keyOf(image.sprite()), "icon");
  EXPECT_EQ(Assets::pendingCount(), 1u) << "the held decode of panel";

  Assets::SetDecodeWaiting(Assets::DecodeWaiting::Wait);  // the old requests arrive now
  Frame::Step();
  EXPECT_EQ(Assets::pendingCount(), 0u);
  EXPECT_EQ(keyOf(image.sprite()), "icon");
  EXPECT_EQ(keyOf(direct.sprite()), "set directly");
  EXPECT_EQ(keyOf(button.sprites().normal), "icon");
  EXPECT_EQ(keyOf(button.sprites().pressed), "none") << "the newer call has no pressed picture";

  // Loads that finish in the order asked end the same way.
  ui::LoadSprite(image, "panel");
  Frame::Step();
  EXPECT_EQ(keyOf(image.sprite()), "panel");
}

TEST(WorkerTest, AJobThatThrowsDoesNotEndTheProcess) {
  std::promise<void> reached;
  std::future<void> done = reached.get_future();
  RunInBackground([&reached] {
    // Set while the stack unwinds, before the worker catches the throw.
    struct SignalOnExit {
      std::promise<void>& p;
      ~SignalOnExit() { p.set_value(); }
    } signal{reached};
    throw std::runtime_error("out of memory, say");
  });
  done.wait();
  // A later job still runs: the pool survived.
  std::promise<int> next;
  std::future<int> answer = next.get_future();
  RunInBackground([&next] { next.set_value(7); });
  EXPECT_EQ(answer.get(), 7);
}

}  // namespace
}  // namespace vt
