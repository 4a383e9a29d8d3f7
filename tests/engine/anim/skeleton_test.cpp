// The skeleton: reading its data (and the messages for bad data), playing
// looping and one-shot animations on tracks, sprite keys, and the tint flash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/skeleton.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/frame.h"
#include "engine/tween/tween.h"
#include "tests/engine/scene/engine_fixture.h"

namespace vt {
namespace {

// Two parts; "swing" loops a rotation, "grab" closes the palm once.
constexpr const char* kHand = R"({
  "parts": [
    { "name": "arm", "sprite": "arm" },
    { "name": "palm", "parent": "arm", "sprite": "open", "position": [0, -1], "order": 2 }
  ],
  "animations": {
    "swing": { "duration": 1.0, "parts": { "arm": { "rotation": [[0, -30], [0.5, 30], [1.0, -30]] } } },
    "grab":  { "duration": 0.2, "parts": {
      "palm": { "sprite": [[0, "open"], [0.1, "closed"]], "scale": [[0, 1, 1], [0.2, 0.5, 0.5]] } } }
  }
})";

// Gives each test the parsed kHand data and a sprite source backed by a map, so no art files are
// needed. Skeletons made by one test share the same data.
class SkeletonTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* key : {"arm", "open", "closed"}) {
      auto s = std::make_shared<Sprite>();
      s->key = key;
      sprites[key] = s;
    }
    // The map is searched at the time of each call, so a test can erase an entry after SetUp and
    // see how a skeleton handles a null sprite.
    Skeleton::SetSpriteSource([this](std::string_view key) -> std::shared_ptr<Sprite> {
      auto it = sprites.find(std::string(key));
      return it == sprites.end() ? nullptr : it->second;
    });
    // A fatal failure in SetUp skips the test body, so the tests can use data without checking it.
    SkeletonLoad load = ParseSkeletonJson(kHand, "hand.json");
    ASSERT_TRUE(load) << load.error;
    data = load.data;
  }
  void TearDown() override {
    // The source is static and its lambda holds this fixture, so it must be gone before the
    // fixture is destroyed.
    Skeleton::SetSpriteSource(nullptr);
    EngineTest::TearDown();
  }
  Skeleton& Make() { return GameObject::Create("hand").AddComponent<Skeleton>(data); }

  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::shared_ptr<SkeletonData> data;
};

TEST_F(SkeletonTest, BadDataNamesTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each case breaks one rule, and the whole message is compared, so wording and field path are
  // both pinned. Indexes count from 0: the second "a" is parts[1]. A parent must come earlier in
  // the list, so "a" naming "b" fails although "b" follows. The scale key [0, 1] has a time but
  // one value where two are needed.
  const Case cases[] = {
      {"{ not json", "bad.json: not valid JSON"},
      {R"({"parts": [{"sprite": "x"}]})", "bad.json: parts[0].name: expected a string"},
      {R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
       "bad.json: parts[0].parent: 'b' is not a part defined before it"},
      {R"({"parts": [{"name": "a"}, {"name": "a"}]})", "bad.json: parts[1].name: 'a' is used twice"},
      {R"({"parts": [{"name": "a"}], "animations": {"idle": {"parts": {}}}})",
       "bad.json: animations.idle.duration: expected a number"},
      {R"({"parts": [{"name": "a"}], "animations": {"idle": {"duration": 1, "parts": {"a": {"rotation": [[0, "x"]]}}}}})",
       "bad.json: animations.idle.parts.a.rotation[0][1]: expected a number"},
      {R"({"parts": [{"name": "a"}], "animations": {"idle": {"duration": 1, "parts": {"a": {"scale": [[0, 1]]}}}}})",
       "bad.json: animations.idle.parts.a.scale[0]: expected [time, 2 value(s)]"},
      {R"({"parts": [{"name": "a"}], "animations": {"idle": {"duration": 1, "parts": {"a": {"rotation": [[1, 0], [0, 5]]}}}}})",
       "bad.json: animations.idle.parts.a.rotation: keys out of time order"},
      {R"({"parts": [{"name": "a"}], "animations": {"idle": {"duration": 1, "parts": {"b": {}}}}})",
       "bad.json: animations.idle.parts.b: no such part"},
      {R"({"parts": [{"name": "a", "color": "#12345"}]})",
       "bad.json: parts[0].color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
  };
  for (const Case& c : cases) {
    SkeletonLoad load = ParseSkeletonJson(c.json, "bad.json");
    EXPECT_FALSE(load) << c.json;
    EXPECT_EQ(load.error, c.message);
  }
  // The text in brackets is the system's wording for a file that does not exist.
  EXPECT_EQ(LoadSkeletonFile("/nonexistent/hand.json").error, "/nonexistent/hand.json: cannot open (No such file or directory)");
}

TEST_F(SkeletonTest, DataByAssetKeyIsReadOnceAndBrokenFilesAnswerNone) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running in parallel out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("vt_skeleton_" + std::to_string(::getpid()));
  fs::create_directories(dir / "anim");
  // The key "hand" stands for anim/hand.json under the data folder. The temporary stream closes at
  // the end of the statement, so the file is complete before it is read.
  std::ofstream(dir / "anim" / "hand.json") << kHand;
  std::ofstream(dir / "anim" / "broken.json") << R"({"parts": [{"name": 3}]})";
  // The data folder is shared by the whole process, so the old value is kept and put back at the
  // end.
  std::string before = Assets::dataFolder();
  Assets::SetDataFolder(dir.string());
  ClearSkeletonAssets();

  auto hand = LoadSkeletonAsset("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand->Find("grab"), nullptr);
  // With the file gone, getting the same pointer again can only come from the cache.
  fs::remove(dir / "anim" / "hand.json");
  EXPECT_EQ(LoadSkeletonAsset("hand"), hand);  // kept, not read again
  EXPECT_EQ(LoadSkeletonAsset("broken"), nullptr);
  EXPECT_EQ(LoadSkeletonAsset("missing"), nullptr);

  // Otherwise "hand" would stay cached for later tests in this process after its folder is
  // deleted.
  ClearSkeletonAssets();
  Assets::SetDataFolder(before);
  fs::remove_all(dir);
}

TEST_F(SkeletonTest, LoopingAnimationWrapsAndShowsItsFirstPoseFirst) {
  Skeleton& sk = Make();
  GameObject* arm = sk.part("arm");
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(sk.part("palm"), nullptr);
  EXPECT_EQ(sk.part("palm")->parent(), arm);
  EXPECT_FLOAT_EQ(sk.part("palm")->transform().localPosition().y, -1);

  Frame::SetFixedStep(0.25);
  // Set during the frame's update, as behaviours do: that frame still shows
  // time 0, and each later frame moves on by a quarter second.
  Frame::SetPhase(FramePhase::UIEvents, [&] {
    // The callback runs on every step; the check starts the animation on the first one only.
    if (sk.animation().empty()) {
      EXPECT_TRUE(sk.SetAnimation(0, "swing", true));
    }
  });
  // Times 0, 0.25, 0.5, 0.75, 1.0 and 1.25 against keys of -30 at 0, 30 at 0.5 and -30 at 1.0. The
  // fifth step reaches the end, where wrapping to 0 gives -30 as well, and the sixth shows the
  // second round at 0.25.
  const float expected[] = {-30, 0, 30, 0, -30, 0};
  for (float e : expected) {
    Frame::Step();
    EXPECT_NEAR(arm->transform().localRotation(), e, 1e-3f);
  }
  // A looping animation does not count as complete, even after passing its end.
  EXPECT_FALSE(sk.complete());
  EXPECT_EQ(sk.animation(), "swing");
}

TEST_F(SkeletonTest, OneShotHoldsItsLastPoseAndReportsOnce) {
  Skeleton& sk = Make();
  std::vector<std::string> done;
  sk.onComplete = [&](int track, const std::string& name) { done.push_back(std::to_string(track) + ":" + name); };
  SpriteRenderer* palm = sk.partRenderer("palm");
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(palm->sprite()->key, "open");

  sk.SetAnimation(0, "grab", false);
  // 0.15 is past the "closed" key at 0.1 but short of the 0.2 duration, so the sprite has changed
  // and nothing is reported yet.
  sk.Advance(0.15f);
  EXPECT_EQ(palm->sprite()->key, "closed");  // sprites switch at their key
  EXPECT_TRUE(done.empty());
  // The total of 0.25 passes the end and reports; the further second shows that holding the last
  // pose does not report again.
  sk.Advance(0.1f);
  sk.Advance(1.0f);
  EXPECT_EQ(done, (std::vector<std::string>{"0:grab"}));
  EXPECT_TRUE(sk.complete());
  EXPECT_FLOAT_EQ(sk.part("palm")->transform().localScale().x, 0.5f);

  // Starting it again replays from the start and reports again; an unknown
  // name changes nothing.
  sk.SetAnimation(0, "grab", false);
  // No Advance has run since the restart, so SetAnimation itself must apply the pose at time 0.
  EXPECT_EQ(palm->sprite()->key, "open");
  EXPECT_FALSE(sk.SetAnimation(0, "wave", true));
  EXPECT_EQ(sk.animation(), "grab");
  sk.Advance(0.3f);
  EXPECT_EQ(done.size(), 2u);
}

TEST_F(SkeletonTest, HigherTracksOverrideOnlyTheChannelsTheyKey) {
  Skeleton& sk = Make();
  sk.SetAnimation(0, "swing", true);
  sk.SetAnimation(1, "grab", false);
  sk.Advance(0.2f);
  // At 0.2 the arm has gone 0.2 / 0.5 of the way from -30 to 30: -30 + 60 * 0.4 = -6.
  EXPECT_NEAR(sk.part("arm")->transform().localRotation(), -6, 1e-3f);  // track 0 still swings the arm
  EXPECT_FLOAT_EQ(sk.part("palm")->transform().localScale().x, 0.5f);   // track 1 owns the palm's scale
  // Clearing poses the skeleton again at once, without an Advance. "swing" has no keys for the
  // palm, so its scale falls back to 1.
  sk.ClearTrack(1);
  EXPECT_FLOAT_EQ(sk.part("palm")->transform().localScale().x, 1.0f);  // back to the rest pose
  EXPECT_EQ(sk.animation(1), "");
}

TEST_F(SkeletonTest, TintFlashesEveryPartAndReturns) {
  Skeleton& sk = Make();
  Color injure{1, 0.2f, 0.2f, 1};
  // Two yoyo loops of 0.1 s go to the flash colour and back, 0.2 s in all. Two steps of 0.05 s
  // land on the turning point, where green has gone from 1 to 0.2 and the tween is still running.
  DOTint(sk, injure, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  Frame::SetFixedStep(0.05);
  Frame::Step();
  Frame::Step();
  EXPECT_NEAR(sk.partRenderer("arm")->tint().g, 0.2f, 1e-3f);  // at the flash colour after 0.1 s
  EXPECT_NEAR(sk.partRenderer("palm")->tint().g, 0.2f, 1e-3f);
  EXPECT_TRUE(Tweens::IsTweening(&sk));

  // A new hit completes the running flash first, as the hand does.
  Tweens::Kill(&sk, true);
  EXPECT_EQ(sk.color(), Color::white());
  EXPECT_EQ(sk.partRenderer("palm")->tint(), Color::white());
}

TEST_F(SkeletonTest, MissingSpriteLeavesThePartBlank) {
  // Erased before the skeleton exists, so the lookup gives null whether keys are resolved at
  // creation or during play.
  sprites.erase("closed");
  Skeleton& sk = Make();
  sk.SetAnimation(0, "grab", false);
  sk.Advance(0.15f);
  // The renderer is switched off at the missing key, so the earlier "open" picture does not
  // linger.
  EXPECT_FALSE(sk.partRenderer("palm")->enabled());
  sk.SetAnimation(0, "grab", false);
  // Restarting returns to "open", which still exists, so the blank part has to come back by
  // itself.
  EXPECT_TRUE(sk.partRenderer("palm")->enabled());
}

}  // namespace
}  // namespace vt
