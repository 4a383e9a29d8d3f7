// The town's HUD (see ui_panel_main.h). Its layout is ui_panel_main_layout.cpp.
//
// Index:
//   [binding]   the fields, by path from the panel's object
//   [opening]   SetData, hiding, the language
//   [refresh]   status, money, the settings button, the low-value marks
//   [shards]    the shard counter animation
//   [lending]   the money block lent to a panel on top
#include "game/town/ui_panel_main.h"

#include <any>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/core/game_types.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/main_info_panel.h"
#include "game/town/main_panel_texts.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kMainCard = "mainInfoPanel/panel/";
constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.45f;

void ShowMainPanel(UIPanelType type) {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    vt::log::error("ui", "UIPanelMain: no panel manager to open a panel with");
    return;
  }
  ui->ShowUI(type);
}

}  // namespace

// ---------------------------------------------------------------------------
// [binding]
// ---------------------------------------------------------------------------

void UIPanelMain::Awake() {
  const std::string card = kMainCard;
  btn_detail = Bind<vt::Button>(card + "btn_detail");
  mainInfoPanel = Bind<MainInfoPanel>("mainInfoPanel");
  btn_setting = Bind<vt::Button>("btn_setting");
  btn_bagpack = Bind<vt::Button>("btn_bagpack");
  lbl_time = Bind<vt::Label>(card + "img_time_plate/lbl_time");
  lbl_hp = Bind<vt::Label>(card + "btn_hp_root/lbl_hp");
  lbl_satiety = Bind<vt::Label>(card + "btn_satienty_root/lbl_satiety");
  img_weather = Bind<vt::Image>(card + "btn_weather_root/img_weather");
  lbl_money = Bind<vt::Label>("tran_money/img_plate/lbl_money");
  tran_money = Bind<vt::RectTransform>("tran_money");
  shard_root = Bind<vt::CanvasGroup>("shard_root");
  lbl_shard = Bind<vt::Label>("shard_root/img_plate/lbl_shard");
  img_hp_low = Bind<vt::RectTransform>(card + "btn_hp_root/img_hp_low");
  img_satiety_low = Bind<vt::RectTransform>(card + "btn_satienty_root/img_satiety_low");
}

void UIPanelMain::OnDestroy() {
  // The shard counter's delays are not bound to this object (see the header):
  // they end with it here.
  StopShardDelays();
  UIPanelBase::OnDestroy();
}

// ---------------------------------------------------------------------------
// [opening]
// ---------------------------------------------------------------------------

void UIPanelMain::OnShow(const vt::Args&) { SetData(); }

void UIPanelMain::SetData() {
  BindClick(*btn_bagpack, [] { ShowMainPanel(UIPanelType::UIPanelBag); });
  BindClick(*btn_setting, [] { ShowMainPanel(UIPanelType::UIPanelSetting); });
  BindClick(*btn_detail, [this] {
    if (mainInfoPanel->expanded) mainInfoPanel->Fold();
    else mainInfoPanel->Expand();
    SetDetailArrow();
    EventManager::Instance().PostEvent(GameEventType::TutorExitCheck, {TutorialProgress::ExpandAttr});
  });
  RefreshSettingButton();
  for (GameEventType type : {GameEventType::HourPass, GameEventType::Damaged, GameEventType::SatietyLose,
                             GameEventType::ItemUsed, GameEventType::GoodsGot, GameEventType::Heal}) {
    Subscribe(type, [this](const vt::Args&) { RefreshStatus(); });
  }
  Subscribe(GameEventType::MoneyChanged, [this](const vt::Args&) { RefreshMoney(); });
  Subscribe(GameEventType::WeekDayRewardShardShow, [this](const vt::Args&) { ShowShardReward(); });
  Subscribe(GameEventType::TutorialComplete, [this](const vt::Args&) { RefreshSettingButton(); });
  RefreshStatus();
  RefreshMoney();
  mainInfoPanel->SetData();
  SetDetailArrow();
  vt::GameObject& shards = shard_root->gameObject();
  vt::Tweens::Kill(&shards, true);
  shards.SetActive(false);
  lbl_shard->setText(std::to_string(DayShardRewardDataManager::Instance().showing_shard));
}

void UIPanelMain::OnHide() {
  mainInfoPanel->StopListening();
  mainInfoPanel->HideAttrTips();
}

void UIPanelMain::OnLanguageChanged() {
  RefreshStatus();
  mainInfoPanel->RefreshAttrItems();
  mainInfoPanel->HideAttrTips();
}

void UIPanelMain::SetDetailArrow() {
  vt::GameObject* arrow = btn_detail->gameObject().Find("img_arrow");
  auto* image = arrow ? arrow->GetComponent<vt::Image>() : nullptr;
  if (!image) return;
  vt::ui::LoadSprite(*image, mainInfoPanel->expanded ? "icon_arrow_up" : "icon_arrow_down");
}

// ---------------------------------------------------------------------------
// [refresh]
// ---------------------------------------------------------------------------

void UIPanelMain::RefreshStatus() {
  SaveDataManager& save = SaveDataManager::Instance();
  if (!save.data) {
    vt::log::warning("ui", "UIPanelMain: no run to show");
    return;
  }
  const SaveData& run = *save.data;
  const SaveData::PlayerStatus& s = run.playerStatus;
  const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(run.day_idx);
  lbl_time->setText(MainPanelText::TimeText(week, run.time_hour));
  lbl_hp->setText(MainPanelText::StatusText(s.hp, s.max_hp));
  lbl_satiety->setText(MainPanelText::StatusText(s.satiety, s.max_satiety));
  MarkLow(*img_hp_low, MainPanelText::IsLow(s.hp, s.max_hp));
  MarkLow(*img_satiety_low, MainPanelText::IsLow(s.satiety, s.max_satiety));
  if (week) vt::ui::LoadSprite(*img_weather, week->weather_icon_asset);
}

void UIPanelMain::RefreshMoney() {
  SaveDataManager& save = SaveDataManager::Instance();
  lbl_money->setText(std::to_string(save.data ? save.data->money : 0));
}

void UIPanelMain::RefreshSettingButton() {
  const bool visible = SaveDataManager::Instance().globalSaveData.tutorial_complete && !lent_;
  btn_setting->gameObject().SetActive(visible);
}

void UIPanelMain::MarkLow(vt::RectTransform& mark, bool low) {
  vt::GameObject& obj = mark.gameObject();
  const bool pulsing = vt::Tweens::IsTweening(&obj);
  obj.SetActive(low);
  if (!low || vt::ui::ReducedMotion()) {
    vt::Tweens::Kill(&obj, false);
    obj.transform().setLocalScale({1, 1});
    return;
  }
  if (pulsing) return;
  vt::DOScale(obj.transform(), kPulseScale, kPulseSeconds).SetEase(vt::Ease::InOutQuad).SetLoops(-1, vt::LoopType::Yoyo);
}

// ---------------------------------------------------------------------------
// [shards]
// ---------------------------------------------------------------------------

void UIPanelMain::StopShardDelays() {
  vt::Timers::Stop(shard_punch_);
  vt::Timers::Stop(shard_out_);
  shard_punch_ = {};
  shard_out_ = {};
}

void UIPanelMain::ShowShardReward() {
  vt::GameObject& shards = shard_root->gameObject();
  shards.SetActive(true);
  vt::Tweens::Kill(&shards, false);
  shards.transform().setLocalScale({1, 1});
  shard_root->setAlpha(0);
  vt::DOFade(*shard_root, 1, kShardInSeconds);
  // A second announcement while one plays starts the count again.
  StopShardDelays();
  // Unbound on purpose: a delay bound to this object would be dropped when
  // the panel is deactivated on entering a bin. OnDestroy stops them.
  shard_punch_ = vt::Timers::Delay(kShardPunchDelay, [this] {
    shard_punch_ = {};
    vt::GameObject& root = shard_root->gameObject();
    // A player who asked for less motion sees the number change without the spring.
    if (!vt::ui::ReducedMotion())
      vt::DOPunchScale(root.transform(), {0.2f, 0.2f}, kShardPunchSeconds, kShardPunchSwings, 1);
    lbl_shard->setText(std::to_string(DayShardRewardDataManager::Instance().showing_shard));
    shard_out_ = vt::Timers::Delay(kShardOutDelay, [this] {
      shard_out_ = {};
      vt::ObjectRef root(&shard_root->gameObject());
      vt::DOFade(*shard_root, 0, kShardOutSeconds).OnComplete([root] {
        if (vt::GameObject* obj = root.get()) obj->SetActive(false);
      });
    });
  });
}

// ---------------------------------------------------------------------------
// [lending]
// ---------------------------------------------------------------------------

void UIPanelMain::ShowLayoutOverPanel() {
  vt::Canvas* canvas = gameObject().GetComponent<vt::Canvas>();
  // Lent twice without a return, the first order is the one to restore.
  if (!lent_ && canvas) origin_sorting_order = canvas->sortingOrder();
  if (canvas) canvas->setSortingOrder(kLentSortingOrder);
  lent_ = true;
  tran_money->setAnchors({1, 1}, {1, 1});
  tran_money->setAnchoredPosition(kMoneyLentPos);
  RefreshSettingButton();
  // The status card stays over the borrowing panel on purpose: the player
  // weighs an offer against their attributes (the first run's guide has them
  // open the attributes while the book shop is up). Panels that borrow the
  // money leave the top-left corner and the bag button's corner free.
  mainInfoPanel->HideAttrTips();
}

void UIPanelMain::CancelOverLayout() {
  if (vt::Canvas* canvas = gameObject().GetComponent<vt::Canvas>(); canvas && lent_)
    canvas->setSortingOrder(origin_sorting_order);
  lent_ = false;
  tran_money->setAnchors({0, 1}, {0, 1});
  tran_money->setAnchoredPosition(kMoneyPos);
  RefreshSettingButton();
}

