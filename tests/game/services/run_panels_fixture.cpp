// See run_panels_fixture.h.
#include "tests/game/services/run_panels_fixture.h"

#include "engine/app/app.h"
#include "engine/scene/templates.h"
#include "engine/time/frame.h"
#include "engine/time/routines.h"
#include "game/services/ui_panel_board.h"
#include "game/services/ui_panel_chair.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/ui_day_indicate.h"

// Builds the dialog screen, puts the panel manager and its in-game panels on top, and resets the
// shared managers afterwards. Templates are registered before the two loading routines run, and
// each routine is stepped to its end within a bound of 120, past which the test fails.
void RunPanelsTest::RunToEnd(vt::Routine routine) { ASSERT_TRUE(::RunToEnd(std::move(routine), 120)); }

void RunPanelsTest::SetUp() {
  DialogTest::SetUp();
  RegisterUIManagerTemplate();
  RegisterUIDayIndicateTemplate();
  RegisterUIPanelChairTemplate();
  RegisterUIPanelBoardTemplate();
  RegisterExtraTemplates();
  RunToEnd(UIManager::InitAsync());
  RunToEnd(UIManager::LoadUIPanelsWithTag(UITag::InGame));
  ASSERT_NE(UIManager::Instance(), nullptr);
}

void RunPanelsTest::TearDown() {
  // The handlers capture this fixture, so their subscriptions are dropped while it is still whole.
  recorders_.clear();
  // These managers are singletons that outlive the test, so state left here would show up in the
  // next one.
  DayIndicateDataManager::Instance().Clear();
  DayIndicateDataManager::Instance().needShow = false;
  DayIndicateDataManager::Instance().showDayIndicate = nullptr;
  DayShardRewardDataManager::Instance().showing_shard = 0;
  DialogTest::TearDown();
}

SaveData& RunPanelsTest::NewRun() {
  SaveDataManager::Instance().CreateNewRoundData(1);
  return *SaveDataManager::Instance().data;
}

void RunPanelsTest::Record(std::vector<GameEventType> types) {
  for (GameEventType type : types) {
    recorders_.push_back(EventManager::Instance().Subscribe(type, [this, type](const vt::Args& args) {
      posted.push_back(type);
      payloads.push_back(args);
    }));
  }
}
