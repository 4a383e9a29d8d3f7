// The trash-bin panel: its clock (labels and the six hourly effects, each at
// its second), the low-status shake, the bag markers and the buff slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/buff_indicator.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_view.h"
#include "game/trash/ui_panel_trash_bin.h"
#include "tests/game/trash/trash_fixture.h"

namespace {

// Checks the trash-bin panel through what a player would see: label texts, active flags and
// positions. The clock's arithmetic is tested first through static functions without a scene; the
// other tests set the run record, open a visit with StartVisit, and then step frames or post
// events. The record must be filled before StartVisit, since the visit takes its length and
// starting values from it. Later changes go to the visit's data singleton and show once the panel
// refreshes or receives an event.
SaveData& BinRun() { return *SaveDataManager::Instance().data; }

std::string LabelText(UIPanelTrashBin& panel, const char* path) {
  vt::GameObject* obj = panel.gameObject().Find(path);
  vt::Label* label = obj ? obj->GetComponent<vt::Label>() : nullptr;
  // A missing object or label yields a text naming the path, so the comparison fails readably
  // instead of dereferencing null.
  return label ? label->text() : "<missing " + std::string(path) + ">";
}

}  // namespace

TEST(UIPanelTrashBinClock, LabelsOfATwentySecondVisit) {
  struct Case {
    int32_t time_hour;
    int32_t seconds;
    const char* text;
  };
  // Six hours are spread over the visit, so one second of 20 is 18 minutes: 4 s make 72 minutes,
  // 6:00 to 7:12. From 20:00, 14 s make 252 minutes, which wraps to 0:12. At the last second the
  // hour has two digits, as in 02:00.
  const Case cases[] = {
      {6, 1, "6:18"},   {6, 3, "6:54"},   {6, 4, "7:12"},   {6, 10, "9:00"},  {6, 19, "11:42"},
      {6, 20, "12:00"}, {18, 1, "18:18"}, {18, 17, "23:06"}, {18, 19, "23:42"}, {18, 20, "00:00"},
      // Past midnight the hours wrap.
      {20, 14, "0:12"}, {20, 20, "02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time_hour) + " +" + std::to_string(c.seconds));
    EXPECT_EQ(UIPanelTrashBin::ClockText(c.time_hour, 20, c.seconds), c.text);
  }
  // The hour changes at 4, 7, 10, 14 and 17 s of 20; a 60 s visit every 10 s.
  std::vector<int32_t> changes20, changes60;
  // Collects the seconds at which the whole-hour count steps up: 3 s are 54 minutes and still hour
  // 0, 4 s are 72 and hour 1. The loop stops before the last second, so the sixth hour is not in
  // the list.
  for (int32_t k = 1; k < 20; ++k)
    if (UIPanelTrashBin::HoursPassed(20, k) != UIPanelTrashBin::HoursPassed(20, k - 1)) changes20.push_back(k);
  for (int32_t k = 1; k < 60; ++k)
    if (UIPanelTrashBin::HoursPassed(60, k) != UIPanelTrashBin::HoursPassed(60, k - 1)) changes60.push_back(k);
  EXPECT_EQ(changes20, (std::vector<int32_t>{4, 7, 10, 14, 17}));
  EXPECT_EQ(changes60, (std::vector<int32_t>{10, 20, 30, 40, 50}));
}

TEST_F(TrashSceneTest, ClockAndCountdownRunTheirSecondsAndTheHourlyCosts) {
  // Without stamina the visit lasts 20 seconds, which the table below relies on.
  BinRun().playerStatus.stamina = 0;
  BinRun().time_hour = 6;
  BinRun().playerStatus.satiety = 90;
  Record({GameEventType::TrashsingHourPass});
  UIPanelTrashBin& panel = StartVisit();
  const int32_t per_hour = GameDataManager::Instance().GetSatietyLoseByTimePass(1);
  EXPECT_EQ(LabelText(panel, "tran_top/left/lbl_left_sec"), "20");
  EXPECT_EQ(LabelText(panel, "tran_top/clock/lbl_time"), "6:00");
  struct Second {
    int k;
    const char* left;
    const char* time;
    int hours;  // hourly effects applied so far
  };
  const Second seconds[] = {{1, "19", "6:18", 0}, {3, "17", "6:54", 0},  {4, "16", "7:12", 1},
                            {7, "13", "8:06", 2}, {17, "3", "11:06", 5}, {19, "1", "11:42", 5},
                            {20, "0", "12:00", 6}};
  int frames = 0;
  for (const Second& s : seconds) {
    SCOPED_TRACE(s.k);
    // Three frames past the second (its tick runs in the second's own frame).
    const int target = s.k * 60 + 3;
    // Targets count from the start of the visit, so only the difference is stepped: 63 frames for
    // second 1, then 120 more to reach 183 for second 3.
    Frames(target - frames);
    frames = target;
    EXPECT_EQ(LabelText(panel, "tran_top/left/lbl_left_sec"), s.left);
    EXPECT_EQ(LabelText(panel, "tran_top/clock/lbl_time"), s.time);
    EXPECT_EQ(CountPosted(GameEventType::TrashsingHourPass), s.hours);
    // Satiety is compared while the visit is still running; at 7 s two hours have passed, which
    // leaves 90 - 2 * per_hour.
    if (s.k < 20) {
      EXPECT_EQ(TrashBinDataManager::Instance().cur_satiety, 90 - s.hours * per_hour);
    }
  }
}

TEST_F(TrashSceneTest, LowHealthShakesUntilARefreshLiftsIt) {
  BinRun().playerStatus.stamina = 0;
  BinRun().playerStatus.max_hp = 25;
  BinRun().playerStatus.hp = 8;  // 8/25 is below a third
  UIPanelTrashBin& panel = StartVisit();
  vt::GameObject& hp = *panel.gameObject().Find("tran_top/hp/home/lbl_hp");
  EXPECT_EQ(hp.GetComponent<vt::Label>()->text(), "<color=#F41C1C>8</color>/25");
  // Three frames give the shake time to move the label off its home position.
  Seconds(0.05);
  EXPECT_NE(vt::ui::RectOf(hp).anchoredPosition().x, 0.0f) << "shaking";
  // 9/25 is 0.36, just above a third. Writing the field posts no event, so the panel must be
  // refreshed by hand.
  TrashBinDataManager::Instance().cur_hp = 9;
  panel.RefreshStatusShow();
  EXPECT_EQ(hp.GetComponent<vt::Label>()->text(), "9/25");
  // Stepping on before the check shows that the shake has stopped, not merely that the label was
  // put back once.
  Seconds(0.05);
  EXPECT_EQ(vt::ui::RectOf(hp).anchoredPosition().x, 0.0f) << "still, back home";
}

TEST_F(TrashSceneTest, BagMarkersAndBuffSlotsFollowTheirCounts) {
  BinRun().playerStatus.stamina = 0;
  UIPanelTrashBin& panel = StartVisit();
  // Reads the object's own flag, whatever its parents' state; the path must exist in the panel.
  auto active = [&panel](const std::string& path) { return panel.gameObject().Find(path)->activeSelf(); };
  EventManager::Instance().PostEvent(GameEventType::BagCollected);
  EventManager::Instance().PostEvent(GameEventType::BagCollected);
  EXPECT_TRUE(active("bag_indicators/0"));
  EXPECT_TRUE(active("bag_indicators/1"));
  EXPECT_FALSE(active("bag_indicators/2"));
  // One claim lowers the count from 2 to 1, so the marker with index 1 goes out and index 0 is
  // still due.
  EventManager::Instance().PostEvent(GameEventType::SummaryItemClaimed);
  EXPECT_FALSE(active("bag_indicators/1"));

  // Queue positions 0 and 2 carry buffs; each flag takes its own slot, in
  // queue order, so the both-flags buff at position 2 fills slots 1 and 2.
  TrashBinDataManager::Instance().handBuffs = {HandBuff::BigHand, HandBuff::None, HandBuff::MultiBigHand};
  // Assigning the queue does not redraw the slots; this event makes the panel read it again.
  EventManager::Instance().PostEvent(GameEventType::HandBackEnd);
  struct Slot {
    const char* path;
    bool shown;
    bool covered;
    const char* count;
  };
  // Each count is the buff's queue position. Position 0 is next, so slot 0 has no cover and reads
  // 0; the empty position 1 takes no slot; both flags at position 2 show a cover with 2.
  const Slot slots[] = {{"buffIndicators/0", true, false, "0"},
                        {"buffIndicators/1", true, true, "2"},
                        {"buffIndicators/2", true, true, "2"}};
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.path);
    EXPECT_EQ(active(s.path), s.shown);
    EXPECT_EQ(active(std::string(s.path) + "/cover_root"), s.covered);
    // The label can be read under a hidden cover too, which is how slot 0 is checked.
    EXPECT_EQ(LabelText(panel, (std::string(s.path) + "/cover_root/lbl_cnt").c_str()), s.count);
  }
  // With no flags left in the queue, even the first slot must be hidden again after the event.
  TrashBinDataManager::Instance().handBuffs = {HandBuff::None, HandBuff::None, HandBuff::None};
  EventManager::Instance().PostEvent(GameEventType::HandBackEnd);
  EXPECT_FALSE(active("buffIndicators/0"));
}
