// The trash bin's actors list every picture their animations show, so the
// templates that build them load those pictures first (a missing one would
// leave a blank hand or mouse in play).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/skeleton_data.h"
#include "game/trash/hand.h"
#include "game/trash/mouse.h"

namespace {

std::set<std::string> SpritesOf(const std::string& file) {
  vt::SkeletonLoad load = vt::LoadSkeletonFile(std::string(VT_DATA_DIR) + "/anim/" + file);
  EXPECT_TRUE(load) << load.error;
  if (!load) return {};
  EXPECT_EQ(load.data->Validate(), "");
  std::set<std::string> keys;
  for (const auto& part : load.data->parts) {
    if (!part.sprite.empty()) keys.insert(part.sprite);
  }
  for (const auto& animation : load.data->animations) {
    for (const auto& track : animation.tracks) {
      for (const auto& key : track.sprite) keys.insert(key.value);
    }
  }
  return keys;
}

TEST(TrashActorArtTest, EveryPictureTheAnimationsShowIsDeclared) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> animations;
    const std::vector<std::string>& declared;
  };
  const Case cases[] = {
      {{"hand_back.json", "hand_front.json"}, {"idle", "grab"}, HandAssetKeys()},
      {{"mouse.json"}, {"idle", "walk"}, MouseAssetKeys()},
  };
  for (const Case& c : cases) {
    for (const std::string& file : c.files) {
      SCOPED_TRACE(file);
      for (const std::string& key : SpritesOf(file)) {
        EXPECT_NE(std::find(c.declared.begin(), c.declared.end(), key), c.declared.end()) << key;
      }
      vt::SkeletonLoad load = vt::LoadSkeletonFile(std::string(VT_DATA_DIR) + "/anim/" + file);
      ASSERT_TRUE(load);
      for (const std::string& name : c.animations) EXPECT_NE(load.data->Find(name), nullptr) << name;
    }
  }
}

}  // namespace
