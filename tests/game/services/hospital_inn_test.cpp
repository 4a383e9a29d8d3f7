// The hospital and the inn: each heals once per run, whatever the player's
// recovery flags say; the inn's night happens in its order (health, the
// satiety of six hours, Heal, six hours on the clock), closes with the record
// written unless it wins the run, and a starving night still finishes.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/core/event_manager.h"
#include "game/services/ui_panel_hospital.h"
#include "game/services/ui_panel_inn.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using E = GameEventType;

class HospitalInnTest : public ServicesTest {
 protected:
  SaveData& Run() { return *SaveDataManager::Instance().data; }
  void Hurt(int32_t hp, int32_t satiety, int32_t day, int32_t hour) {
    SaveData& run = Run();
    run.playerStatus.hp = hp;
    run.playerStatus.max_hp = 25;
    run.playerStatus.satiety = satiety;
    run.playerStatus.max_satiety = 40;
    run.playerStatus.disable_hp_rec = true;  // no recovery: the two heals set health all the same
    run.day_idx = day;
    run.time_hour = hour;
    run.money = 7;
  }
};

TEST_F(HospitalInnTest, TheHospitalHealsOncePerRunForFreeAndThenOnlySaysSo) {
  Hurt(3, 30, 2, 20);
  Record({E::Heal, E::HourPass});
  UIPanelHospital& hospital = Open<UIPanelHospital>(UIPanelHospital::kTemplate);
  EXPECT_EQ(hospital.lbl_desc->text(), "The doctor will patch you up once, for free: full health.");
  Tap(hospital.gameObject(), "tran_root/btn_proceed");
  hospital.btn_proceed->Press();  // a second tap while it closes
  Seconds(0.3);
  EXPECT_FALSE(hospital.gameObject().activeSelf());
  EXPECT_EQ(posted, std::vector<E>{E::Heal});
  EXPECT_EQ(Run().playerStatus.hp, 25);
  EXPECT_TRUE(Run().hospital_used);
  EXPECT_EQ(Run().time_hour, 20);
  EXPECT_EQ(Run().money, 7);
  EXPECT_NE(StoredRun().find("\"hospital_used\": true"), std::string::npos);

  Restart();
  hospital.Show({});
  Seconds(0.5);
  EXPECT_EQ(hospital.lbl_desc->text(), "Doctor: “You've had your free visit. Do try not to get hurt again.”");
  EXPECT_FALSE(hospital.btn_proceed->gameObject().activeSelf());
  hospital.Hide();
  Seconds(0.3);

  SaveDataManager::Instance().CreateNewRoundData(1);
  hospital.Show({});
  Seconds(0.5);
  EXPECT_TRUE(hospital.btn_proceed->gameObject().activeSelf()) << "a new run may see the doctor again";
}

TEST_F(HospitalInnTest, TheInnsNightHappensInItsOrderAndEndsAsTheRunStands) {
  struct Case {
    const char* what;
    int32_t satiety, day, hour;
    std::vector<E> posted;
    int32_t satietyAfter, dayAfter, hourAfter;
    bool closes;  // closed, record written; else Win, left to the win handling
  };
  const Case cases[] = {
      {"an evening", 30, 2, 20, {E::SatietyLose, E::Heal, E::HourPass}, 18, 2, 2, true},
      {"past dawn", 30, 2, 2, {E::SatietyLose, E::Heal, E::HourPass, E::DayPass}, 18, 3, 8, true},
      {"starving", 5, 2, 20, {E::SatietyLose, E::GameOver, E::Heal, E::HourPass}, -7, 2, 2, true},
      {"the last night", 30, 6, 2, {E::SatietyLose, E::Heal, E::HourPass, E::DayPass, E::Win}, 18, 7, 8, false},
  };
  Record({E::SatietyLose, E::GameOver, E::Heal, E::HourPass, E::DayPass, E::Win});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveDataManager::Instance().CreateNewRoundData(1);
    SaveDataManager::Instance().Save();
    Hurt(3, c.satiety, c.day, c.hour);
    UIPanelInn& inn = Open<UIPanelInn>(UIPanelInn::kTemplate);
    EXPECT_TRUE(inn.btn_sleep->gameObject().activeSelf());
    posted.clear();
    const uint64_t run = SaveDataManager::Instance().runGeneration();
    UIPanelInn::Rest(run, &inn);
    UIPanelInn::Rest(run, &inn);  // the same reward reported twice
    Seconds(0.3);
    EXPECT_EQ(posted, c.posted);
    EXPECT_TRUE(Run().inn_used);
    EXPECT_EQ(Run().playerStatus.hp, 25);
    EXPECT_EQ(Run().playerStatus.satiety, c.satietyAfter);
    EXPECT_EQ(Run().day_idx, c.dayAfter);
    EXPECT_EQ(Run().time_hour, c.hourAfter);
    EXPECT_EQ(inn.gameObject().activeSelf(), !c.closes);
    EXPECT_EQ(StoredRun().find("\"inn_used\": true") != std::string::npos, c.closes);
    inn.Hide();
    Seconds(0.3);
    inn.Show({});
    Seconds(0.5);
    EXPECT_EQ(inn.lbl_desc->text(), "Innkeeper: “Just the one night, I'm afraid. The room's been let.”");
    EXPECT_FALSE(inn.btn_sleep->gameObject().activeSelf());
    inn.Hide();
    Seconds(0.3);
  }
}

TEST_F(HospitalInnTest, ANightEarnedForAnEndedRunChangesNothing) {
  const uint64_t before = SaveDataManager::Instance().runGeneration();
  SaveDataManager::Instance().CreateNewRoundData(1);
  const SaveData fresh = Run();
  UIPanelInn::Rest(before);
  EXPECT_EQ(Run(), fresh);
}

}  // namespace
