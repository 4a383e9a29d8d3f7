// The small trash bin of the hand and mouse tests. See trash_actor_fixture.h.
#include "tests/game/trash/trash_actor_fixture.h"

#include "engine/anim/skeleton.h"
#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_item.h"

namespace {

// Resets the engine's shared state around each test and builds a small bin inside it. SetUp clears
// the world, clock, input and frame phases, then installs its own phases, data folder and sprite
// source, and last starts a run, loads the visit's data and creates the root object. The Add
// helpers hang tagged objects with colliders under that root, so they need SetUp to have finished.
// TearDown clears the engine again and puts the data folder back before the base fixture ends.
void ResetEngine() {
  vt::World::Reset();
  vt::Clock::Reset();
  vt::Input::Reset();
  vt::Frame::ClearPhases();
  vt::Frame::SetFixedStep(1.0 / 60.0);
  vt::Frame::SetMaxStep(0.25);
}

}  // namespace

void TrashActorTest::SetUp() {
  SurvivalTest::SetUp();
  ResetEngine();
  // ResetEngine has just cleared the phases, so both are set after it; without the second, no
  // physics step would run in the frame to find contacts.
  vt::Frame::SetPhase(vt::FramePhase::PlatformEvents, [] { vt::Input::NewFrame(); });
  vt::Frame::SetPhase(vt::FramePhase::Contacts, [] { vt::Physics::Step(); });
  // The old folder is read before it is replaced, so that TearDown can restore it.
  data_folder_ = vt::Assets::dataFolder();
  vt::Assets::SetDataFolder(VT_DATA_DIR);
  vt::ClearSkeletonAssets();
  // Answers each request with a sprite that holds nothing but its key, so a test can tell which
  // picture is showing by its key.
  vt::Skeleton::SetSpriteSource([](std::string_view key) {
    auto sprite = std::make_shared<vt::Sprite>();
    sprite->key = std::string(key);
    return sprite;
  });
  NewRun();
  auto& status = SaveDataManager::Instance().data->playerStatus;
  status.hp = status.max_hp;
  status.def = 0;
  SaveDataManager::Instance().data->day_idx = 2;  // a mouse bites for 4 without defence
  AddGlobalInt("hand_swing_angle", 0);  // straight down unless a test swings it
  GlobalCfg sweep;
  sweep.ID = "hand_swing_duration";
  sweep.float_val = 1.2f;
  GlobalCfgMgr::Instance().mDict[sweep.ID] = sweep;
  auto& data = TrashBinDataManager::Instance();
  data.ResetCollectedItemsData();
  // PresetBuff and SetStatus take their values from the run record, so they come after NewRun and
  // the status edits above.
  data.PresetBuff();
  data.SetStatus();
  root_ = &vt::GameObject::Create("TrashBinView");
}

void TrashActorTest::TearDown() {
  ResetEngine();
  vt::Skeleton::SetSpriteSource(nullptr);
  vt::Assets::SetDataFolder(data_folder_);
  vt::ClearSkeletonAssets();
  SurvivalTest::TearDown();
}

void TrashActorTest::Frame(int n) { vt::Frame::StepFrames(n); }
void TrashActorTest::Seconds(double s) { vt::Frame::StepSeconds(s); }

void TrashActorTest::Tap() {
  vt::Input::AddPointerEvent({10, 10}, true);
  vt::Input::AddPointerEvent({10, 10}, false);
}

TrashBinItem& TrashActorTest::AddItem(vt::Vec2 at, int32_t id, float radius) {
  auto& obj = vt::GameObject::Create("item" + std::to_string(id), root_);
  obj.setTag(std::string(Const::TAG_TRASH_ITEM));
  obj.transform().setPosition(at);
  obj.AddComponent<vt::CircleCollider>(radius);
  auto& item = obj.AddComponent<TrashBinItem>();
  item.id = id;
  return item;
}

vt::GameObject& TrashActorTest::AddWall(vt::Vec2 at, vt::Vec2 size) {
  auto& obj = vt::GameObject::Create("wall", root_);
  obj.setTag(std::string(Const::TAG_TRASH_BIN));
  obj.transform().setPosition(at);
  obj.AddComponent<vt::BoxCollider>(size);
  return obj;
}

CountingEnemy& TrashActorTest::AddEnemy(vt::Vec2 at, float radius) {
  auto& obj = vt::GameObject::Create("mouse", root_);
  obj.setTag(std::string(Const::TAG_ENEMY));
  obj.transform().setPosition(at);
  obj.AddComponent<vt::CircleCollider>(radius);
  return obj.AddComponent<CountingEnemy>();
}
