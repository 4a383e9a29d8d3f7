// The game-over panel (see ui_panel_game_over.h).
//
// Index:
//   [layout]     the "UIPanelGameOver" template
//   [behaviour]  the message, the buttons, the revive
#include "game/town/ui_panel_game_over.h"

#include <any>
#include <functional>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/button_effect.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

constexpr std::string_view kGameOverChannel = "town";

// The body's size with the revive offered; without it the body is shorter by
// the revive's slot, so the restart closes up under the message.
constexpr vt::Vec2 kGameOverBody{780, 1040};
// SetRevive takes this off the height when there is no offer: 1040 - 216 = 824. It has to cover
// what BuildRevive places: the 124-high button, the note's 10 gap and its 44 height make 178, and
// the other 38 is spacing. Change those sizes and this together.
constexpr float kReviveSlot = 216;

// The danger panel's colours, as the warning uses them: the message sits on a
// plain plate of the body's colour, so the check of the screen can measure
// the red on it.
const vt::Color kGameOverNight = vt::Color::hex(0x120d0d);
const vt::Color kGameOverTitle = vt::Color::hex(0xf2b84b);
// The base colour of the message and of the revive note; DeathText wraps the cause and the day in
// red inside it.
const vt::Color kGameOverPaper = vt::Color::hex(0xfbf3e4);

// Everything about the offer is a child of btn_revive, so SetRevive hides the marks, the reward
// caption and the note by switching off that one object. Awake finds the children by these names.
void BuildRevive(vt::GameObject& root) {
  vt::GameObject& revive = AddButton(root, {.name = "btn_revive", .sprite = "ui_button_primary",
                                            .pressedSprite = "ui_button_primary_pressed", .anchor = kTopCenter,
                                            .box = {620, 124}, .pos = {0, -650}})
                               .gameObject();
  // The two marks of how the revive is paid; the panel shows one.
  AddImage(revive, {.name = "ad_root", .sprite = "icon_ad", .type = vt::Image::Type::Simple, .raycast = false,
                    .preserveAspect = true, .anchor = kMidLeft, .box = {64, 64}, .pos = {30, 0}});
  // Same spot and size as ad_root, so the two would overlap if both were active; SetRevive
  // switches on at most one.
  AddImage(revive, {.name = "share_root", .sprite = "icon_share", .type = vt::Image::Type::Simple, .raycast = false,
                    .preserveAspect = true, .anchor = kMidLeft, .box = {64, 64}, .pos = {30, 0}});
  // The negative box is an inset: 620 - 136 leaves 484 wide, and the shift of 38 makes it 106 on
  // the left and 30 on the right. The mark ends at 30 + 64 = 94, so the caption clears it by 12.
  AddLabel(revive, {.name = "lbl_revive_reward", .size = 34, .color = dialog::OnPrimary(), .box = {-136, -8},
                    .pos = {38, 0}})
      .setRaycastTarget(false);
  // Under the button, so it goes with it once the revive is spent.
  dialog::AddTextLabel(revive, "ui.gameover.06", {.name = "lbl_revive_note", .size = 28, .color = kGameOverPaper,
                                                   .anchor = kBottomCenter, .pivot = {0.5f, 1}, .box = {620, 44},
                                                   .pos = {0, -10}})
      .setRaycastTarget(false);
  revive.AddComponent<ButtonEffect>();
}

vt::GameObject* BuildUIPanelGameOver(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelGameOver::kTemplate, .sprite = "ui_panel_dark", .box = kGameOverBody});
  });
  // AddPanel supplies tran_root, which is used without a test. All the content hangs from it, and
  // Awake's paths start with the same name.
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.gameover.01", {.name = "lbl_title", .size = 52, .color = kGameOverTitle,
                                                .anchor = kTopCenter, .box = {640, 84}, .pos = {0, -40}});
  vt::GameObject& ring = AddImage(root, {.name = "img_profile_ring", .sprite = "ui_portrait_ring", .raycast = false,
                                         .anchor = kTopCenter, .box = {200, 200}, .pos = {0, -140}})
                             .gameObject();
  // Built without a sprite, because the portrait depends on the run and OnShow loads it. The inset
  // leaves 200 - 36 = 164, a rim of 18 on each side of the ring.
  AddImage(ring, {.name = "img_profile_icon", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .box = {-36, -36}});
  vt::GameObject& plate = AddImage(root, {.name = "img_desc_bg", .color = kGameOverNight, .raycast = false,
                                          .anchor = kTopCenter, .box = {680, 250}, .pos = {0, -370}})
                              .gameObject();
  AddLabel(plate, {.name = "lbl_desc", .size = 36, .color = kGameOverPaper, .wrap = true, .box = {-24, -24}});
  BuildRevive(root);
  // Anchored to the bottom edge while the message hangs from the top, so shortening the body by
  // the revive's slot is enough to bring this button up; nothing repositions it.
  dialog::AddTextButton(root, "ui.gameover.03", {.name = "btn_restart", .sprite = "ui_button_plain",
                                                 .pressedSprite = "ui_button_plain_pressed", .textSize = 36,
                                                 .textColor = dialog::Ink(), .anchor = kBottomCenter,
                                                 .box = {400, 112}, .pos = {0, 56}});
  // Added once the tree is complete, since Awake looks the children up by path.
  panel.AddComponent<UIPanelGameOver>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelGameOverTemplate() {
  // The list holds the sprites the builder names itself. The portrait is not among them, as it
  // comes from CharacterCfg when the panel is shown.
  vt::Templates::Register(UIPanelGameOver::kTemplate, BuildUIPanelGameOver,
                          {"ui_panel_dark", "ui_portrait_ring", "ui_button_primary", "ui_button_primary_pressed",
                           "ui_button_plain", "ui_button_plain_pressed", "icon_ad", "icon_share"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

namespace {

// Reads the first argument only. The pointer form of any_cast gives null on a type mismatch
// instead of throwing, and the match is exact: an int64_t or a string ends as None, just like an
// empty list.
DeathReason ReasonArg(const vt::Args& args) {
  if (args.empty()) return DeathReason::None;
  if (const auto* r = std::any_cast<DeathReason>(&args[0])) return *r;
  // The number is not range-checked here. DeathText copes with one that has no row by leaving the
  // cause's name empty.
  if (const auto* v = std::any_cast<int32_t>(&args[0])) return static_cast<DeathReason>(*v);
  return DeathReason::None;
}

std::string GameOverRed(const std::string& text) { return Const::Colored(Const::UNI_RED, text); }

}  // namespace

// Reads the run at the moment of the call, so calling it again with the same reason picks up a new
// day or language. Without a run it names day index 0, and a missing table row gives an empty name
// rather than stopping the message.
std::string UIPanelGameOver::DeathText(DeathReason reason) {
  const i18nDataManager& texts = i18nDataManager::Instance();
  const DeathReasonCfg* cause = DeathReasonCfgMgr::Instance().GetDataByID(static_cast<int32_t>(reason));
  const auto& run = SaveDataManager::Instance().data;
  const WeekCfg* day = WeekCfgMgr::Instance().GetDataByindex(run ? run->day_idx : 0);
  // text key from DeathReasonCfg.name
  const std::string causeName = cause ? texts.GetText(cause->name) : std::string();
  // text key from WeekCfg.name
  const std::string dayName = day ? texts.GetText(day->name) : std::string();
  // The order of the arguments is part of the text's contract: the cause first, then the day, in
  // every language.
  return texts.GetText("ui.gameover.02", {GameOverRed(causeName), GameOverRed(dayName)});
}

void UIPanelGameOver::Awake() {
  btn_restart = Bind<vt::Button>("tran_root/btn_restart");
  btn_revive = Bind<vt::Button>("tran_root/btn_revive");
  img_mask = Bind<vt::Image>("img_mask");
  tran_root = vt::ObjectRef(gameObject().Find("tran_root"));
  lbl_desc = Bind<vt::Label>("tran_root/img_desc_bg/lbl_desc");
  ad_root = vt::ObjectRef(gameObject().Find("tran_root/btn_revive/ad_root"));
  share_root = vt::ObjectRef(gameObject().Find("tran_root/btn_revive/share_root"));
  lbl_revive_reward = Bind<vt::Label>("tran_root/btn_revive/lbl_revive_reward");
  img_profile_icon = Bind<vt::Image>("tran_root/img_profile_ring/img_profile_icon");
  // These two come from Find rather than Bind, so a missing one has to be reported by hand.
  // SetRevive calls SetActive on both directly, while it tests tran_root before using it.
  if (!ad_root || !share_root) {
    vt::log::error(kGameOverChannel, "UIPanelGameOver: the marks of the revive's payment are missing from its template");
    NoteBindFailed();
  }
}

void UIPanelGameOver::OnShow(const vt::Args& args) {
  // Stored before anything else, because the DayPass handler and OnLanguageChanged compose the
  // message again long after args is gone.
  reason_ = ReasonArg(args);
  lbl_desc->setText(DeathText(reason_));
  // A sleep that starves the player ends the run before its clock turns the
  // day; the day named follows, so it matches the town's clock and what a
  // continued run will show.
  Subscribe(GameEventType::DayPass, [this](const vt::Args&) { lbl_desc->setText(DeathText(reason_)); });
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Lose);
  BindClick(*btn_restart, [this] {
    if (GameManager* flow = GameManager::Instance()) flow->GameRestart();
    Hide();
  });
  SetRevive();
  const auto& run = SaveDataManager::Instance().data;
  // With no run the portrait falls back to character 1; if the table lacks the id, the icon is
  // left as it was.
  const CharacterCfg* character = CharacterCfgMgr::Instance().GetDataByid(run ? run->char_id : 1);
  if (character) vt::ui::LoadSprite(*img_profile_icon, character->icon, vt::Image::Type::Simple);
}

// Both texts are set as finished strings with values filled in, so they are composed again from
// reason_ and the current run.
void UIPanelGameOver::OnLanguageChanged() {
  lbl_desc->setText(DeathText(reason_));
  SetRevive();
}

// Derives the whole offer from the run record, so it can be repeated at will. The button and the
// body's height are settled first; with no offer it stops there and leaves reward_way as it was.
void UIPanelGameOver::SetRevive() {
  const auto& run = SaveDataManager::Instance().data;
  const bool offered = run && !run->revived;
  btn_revive->gameObject().SetActive(offered);
  if (vt::GameObject* body = tran_root.get())
    vt::ui::RectOf(*body).setSizeDelta({kGameOverBody.x, offered ? kGameOverBody.y : kGameOverBody.y - kReviveSlot});
  if (!offered) return;
  lbl_revive_reward->setText(
      i18nDataManager::Instance().GetText("ui.gameover.05", {GameDataManager::Instance().GetReviveMoneyReward()}));
  const IARewardCfg* way = IARewardCfgMgr::Instance().GetDataByindex(IA_ID);
  // A missing row becomes None, which hides both marks and makes OnReviveClick do nothing, though
  // the button itself stays visible.
  reward_way = way ? static_cast<GetRewardWay>(way->type) : GetRewardWay::None;
  if (!way) vt::log::warning(kGameOverChannel, "UIPanelGameOver: IARewardCfg has no index " + std::to_string(IA_ID));
  ad_root.get()->SetActive(reward_way == GetRewardWay::RewardAd);
  share_root.get()->SetActive(reward_way == GetRewardWay::Share);
  BindClick(*btn_revive, [this] { OnReviveClick(); });
}

// Does not revive by itself: it hands Revive on as a callback, and the run changes only when that
// is called. For an ad there are two steps, as the confirming panel receives ask, and ask requests
// the video.
void UIPanelGameOver::OnReviveClick() {
  const std::string iaid = std::to_string(IA_ID);
  std::function<void()> revive = [this] { Revive(); };
  if (reward_way == GetRewardWay::RewardAd) {
    // Declared as std::function on purpose: std::any stores the exact type, so a bare lambda could
    // not be read back as std::function<void()>. It captures revive and iaid by value because it
    // outlives this call.
    std::function<void()> ask = [revive, iaid] {
      SDKManager::Instance().ShowRewardAd(revive);
      SDKManager::Instance().LogEvent({std::any(std::string("showreward. iaid:") + iaid)});
    };
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIPanelType::UIPanelAdEnsure, {std::any(ask)});
    return;
  }
  if (reward_way == GetRewardWay::Share) {
    SDKManager::Instance().Share("", revive);
    SDKManager::Instance().LogEvent({std::any(std::string("share. iaid:") + iaid)});
  }
}

// Changes the record first, then tells the listeners, then saves. Setting revived makes a second
// call return false and keeps SetRevive from offering again in this run.
bool UIPanelGameOver::Revive() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // A late or repeated reward must not hand out a second revive.
  if (!saves.data || saves.data->revived) {
    vt::log::warning(kGameOverChannel, "UIPanelGameOver: a revive's reward arrived with no run to revive; ignored");
    return false;
  }
  SaveData& run = *saves.data;
  run.revived = true;
  run.dead = false;
  // With disable_hp_rec set, health stays at whatever it was at death; satiety is filled either
  // way.
  if (!run.playerStatus.disable_hp_rec) run.playerStatus.hp = run.playerStatus.max_hp;
  run.playerStatus.satiety = run.playerStatus.max_satiety;
  // The same call that fills the button's caption, so the sum paid follows the sum promised.
  const int32_t money = GameDataManager::Instance().GetReviveMoneyReward();
  saves.AddMoney(money);
  EventManager& bus = EventManager::Instance();
  // Posted after the record is updated, since listeners read it back: UIPanelMain redraws its
  // status on Heal and its money on MoneyChanged.
  bus.PostEvent(GameEventType::Heal);
  bus.PostEvent(GameEventType::Revive);
  bus.PostEvent(GameEventType::MoneyChanged);
  saves.Save();
  vt::log::info(kGameOverChannel, "revived on day index " + std::to_string(run.day_idx) + " with " + std::to_string(money) +
                              " coins");
  Hide();
  DayIndicateDataManager::Instance().CheckShow();
  return true;
}
