// The day banner. See ui_day_indicate.h.
//
// Index:
//   [layout]     the "UIDayIndicate" template
//   [behaviour]  dropping in, the marker, leaving, the shard flight
#include "game/town/ui_day_indicate.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/fx_shard_reward.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Builds the day banner as a hidden template and runs one showing of it as a chain of tweens and
// timers. OnShow places the banner, locks the tiles and starts two clocks: the drop, whose end
// calls OnDropped to move the marker and open today's tile, and the life timer, which calls Leave.
// Leave plays the way out and hides the panel when that ends. The flag leaving_ tells a finishing
// tween whether it may still act, so the order of setting it and ending old tweens matters.
constexpr float kTileStep = 118;
constexpr float kTilesTop = -214;
constexpr float kMarkerTop = -110;
const vt::Color kRibbonText = vt::Color::hex(0xfbf3e4);  // paper on the brick ribbon
// The ribbon a shade deeper than its picture, so the paper-white title on it
// reads well (above 4.5:1).
const vt::Color kRibbonTint{0.75f, 0.75f, 0.75f, 1};

// Centres the row on x 0: with seven tiles the middle index is 3, so tile 0 lies at (0 - 3) * 118
// = -354, tile 3 at 0 and tile 6 at 354.
float TileXFor(int idx) { return (static_cast<float>(idx) - (UIDayIndicate::kDays - 1) / 2.0f) * kTileStep; }

std::string TileName(int i) { return "item_day_" + std::to_string(i); }

// The marker hangs by its top edge at -110 and is 100 high, so it ends at -210, just above the
// -214 given to the tiles. Its x counts from the banner's centre, as TileXFor does.
void BuildMarker(vt::GameObject& banner) {
  vt::GameObject& marker = vt::ui::AddElement(banner, {.name = "rect_profile", .anchor = vt::ui::kTopCenter,
                                                       .pivot = {0.5f, 1}, .box = {88, 100}, .pos = {0, kMarkerTop}});
  vt::ui::AddImage(marker, {.name = "img_ring", .sprite = "ui_portrait_ring", .type = vt::Image::Type::Sliced,
                            .raycast = false, .anchor = vt::ui::kTopCenter, .box = {74, 74}});
  vt::ui::AddImage(marker, {.name = "img_profile_icon", .type = vt::Image::Type::Simple, .raycast = false,
                            .preserveAspect = true, .anchor = vt::ui::kTopCenter, .box = {58, 58}, .pos = {0, -8}});
  vt::ui::AddImage(marker, {.name = "img_pin", .sprite = "icon_day_marker", .type = vt::Image::Type::Simple,
                            .raycast = false, .preserveAspect = true, .anchor = vt::ui::kBottomCenter,
                            .box = {32, 32}});
}

vt::GameObject* BuildUIDayIndicate(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    vt::GameObject& obj = vt::ui::AddElement(host, {.name = UIDayIndicate::kTemplate});
    obj.AddComponent<vt::Canvas>();
    return obj;
  });
  // Hangs from the top edge: at anchored y 0 it sits just above the screen.
  vt::GameObject& banner = vt::ui::AddImage(panel, {.name = "root", .sprite = "ui_panel", .raycast = false,
                                                    .anchor = vt::ui::kTopCenter, .pivot = {0.5f, 0},
                                                    .box = {870, 400}})
                               .gameObject();
  banner.AddComponent<vt::CanvasGroup>().setBlocksRaycasts(false);
  vt::GameObject& ribbon = vt::ui::AddImage(banner, {.name = "img_ribbon", .sprite = "ui_banner", .color = kRibbonTint,
                                                     .raycast = false, .anchor = vt::ui::kTopCenter,
                                                     .box = {520, 100}, .pos = {0, -8}})
                               .gameObject();
  dialog::AddTextLabel(ribbon, "ui.dayindicate.01", {.name = "lbl_title", .size = 36, .color = kRibbonText,
                                                     .anchor = vt::ui::kCenter, .box = {360, 50}, .pos = {0, 5}});
  BuildMarker(banner);
  vt::GameObject& tiles = vt::ui::AddElement(banner, {.name = "itemDayIndicators"});
  for (int i = 0; i < UIDayIndicate::kDays; ++i) BuildItemDayIndicator(tiles, TileName(i), {TileXFor(i), kTilesTop});
  // Added after the children, so that the paths Awake binds are already in the tree.
  panel.AddComponent<UIDayIndicate>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIDayIndicateTemplate() {
  RegisterFXShardRewardTemplate();
  vt::Templates::Register(UIDayIndicate::kTemplate, BuildUIDayIndicate,
                          {FXShardReward::kTemplate, "ui_panel", "ui_banner", "ui_portrait_ring", "icon_day_marker",
                           "ui_day_tile", "ui_day_tile_locked", "icon_lock", "icon_shard"});
  // The manager is looked up when the banner is due, not here, so registration does not need one
  // to exist yet.
  DayIndicateDataManager::Instance().showDayIndicate = [] {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
      vt::log::warning("day", "the day banner is due, but there is no panel manager");
      return;
    }
    ui->ShowUI(UIPanelType::UIDayIndicate);
  };
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

namespace {

int32_t RunDay() {
  const std::optional<SaveData>& run = SaveDataManager::Instance().data;
  return run ? run->day_idx : 0;
}

// Depth first, the object itself before its children; with repeated names the first match in that
// order wins.
vt::GameObject* FindNamed(vt::GameObject& obj, const std::string& name) {
  if (obj.name() == name) return &obj;
  for (vt::GameObject* child : obj.children()) {
    if (vt::GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void UIDayIndicate::Awake() {
  root = Bind<vt::RectTransform>("root");
  cg_root = Bind<vt::CanvasGroup>("root");
  rect_profile = Bind<vt::RectTransform>("root/rect_profile");
  img_profile_icon = Bind<vt::Image>("root/rect_profile/img_profile_icon");
  itemDayIndicators.clear();
  for (int i = 0; i < kDays; ++i) itemDayIndicators.push_back(Bind<ItemDayIndicator>("root/itemDayIndicators/" + TileName(i)));
}

float UIDayIndicate::TileX(int32_t idx) const {
  const int32_t count = static_cast<int32_t>(itemDayIndicators.size());
  // Must come before the clamp: with no tiles the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (count == 0) return 0;
  const int32_t i = std::clamp(idx, 0, count - 1);
  return itemDayIndicators[static_cast<size_t>(i)]->gameObject().GetComponent<vt::RectTransform>()->anchoredPosition().x;
}

void UIDayIndicate::OnShow(const vt::Args&) {
  const int32_t day = RunDay();
  // Ending an earlier drop or leave first: its end must not close this showing.
  leaving_ = false;
  // The slide and the fade work on the same object, so one call ends both. An earlier drop that
  // completes here may still call OnDropped; the tile and marker setup below then overwrites what
  // it did.
  vt::Tweens::Kill(&root->gameObject(), true);
  vt::Timers::Stop(life_);
  // With reduced motion the banner fades in where it stays, in the same time.
  const bool still = vt::ui::ReducedMotion();
  cg_root->setAlpha(0);
  // The pivot is the banner's bottom edge, so y 0 leaves its 400 units above the screen, and
  // kDropY (-425) brings its top to 25 below the screen's edge.
  root->setAnchoredPosition({0, still ? kDropY : 0});
  vt::Tween fade = vt::DOFade(*cg_root, 1, kMoveSeconds);
  vt::Tween last = still ? fade : vt::DOAnchorPosY(*root, kDropY, kMoveSeconds).SetEase(vt::Ease::OutBack);
  last.OnComplete([this, day] { OnDropped(day); });
  for (size_t i = 0; i < itemDayIndicators.size(); ++i) {
    ItemDayIndicator& tile = *itemDayIndicators[i];
    tile.SetData(static_cast<int32_t>(i));
    // Today's tile starts locked too, because OnDropped opens it in view: with day 3, tiles 0 to 2
    // are open and 3 to 6 locked.
    tile.SetLock(static_cast<int32_t>(i) >= day);
  }
  // The marker's slide runs on the marker's own object, so it is ended separately; left running,
  // it would pull the marker off its starting tile.
  vt::Tweens::Kill(&rect_profile->gameObject());
  // For day 3 this is tile 2 at -118, and OnDropped moves the marker on to tile 3 at 0. Day 0 has
  // no yesterday, so the marker starts on tile 0 and stays there.
  rect_profile->setAnchoredX(TileX(day > 0 ? day - 1 : 0));
  const std::optional<SaveData>& run = SaveDataManager::Instance().data;
  const CharacterCfg* character = CharacterCfgMgr::Instance().GetDataByid(run ? run->char_id : 1);
  if (character) vt::ui::LoadSprite(*img_profile_icon, character->icon, vt::Image::Type::Simple);
  shard_show_ = EventManager::Instance().Subscribe(GameEventType::WeekDayRewardShardShow, [this](const vt::Args&) {
    vt::Timers::Delay(kShardDelay, [this] { PlayShardFx(); }, &gameObject());
  });
  // Counted from the start of the drop: that takes 0.3 s of the 2 s, and the way out adds another
  // 0.3 s, so the banner is gone after about 2.3 s.
  life_ = vt::Timers::Delay(kLifeSeconds, [this] { Leave(); }, &gameObject());
  vt::log::info("day", "the day banner drops in for day index " + std::to_string(day));
}

void UIDayIndicate::OnDropped(int32_t day) {
  if (leaving_) return;
  if (day > 0 && vt::ui::ReducedMotion()) {
    rect_profile->setAnchoredX(TileX(day));
  } else if (day > 0) {
    vt::DOAnchorPosX(*rect_profile, TileX(day), kMoveSeconds);
  }
  // TileX clamps, but here the index is checked: a day of 7 leaves the marker on the last tile and
  // opens none.
  if (day >= 0 && day < static_cast<int32_t>(itemDayIndicators.size()))
    itemDayIndicators[static_cast<size_t>(day)]->Unlock();
}

void UIDayIndicate::Leave() {
  if (!shown() || leaving_) return;
  shard_show_.reset();
  // Ends a drop in progress before leaving_ is set, so its completion can still open today's tile;
  // the other way round OnDropped would return at once.
  vt::Tweens::Kill(&root->gameObject(), true);
  leaving_ = true;
  vt::Tween fade = vt::DOFade(*cg_root, 0, kMoveSeconds);
  vt::Tween last = vt::ui::ReducedMotion() ? fade : vt::DOAnchorPosY(*root, 0, kMoveSeconds).SetEase(vt::Ease::InBack);
  last.OnComplete([this] {
    // OnShow and OnHide clear the flag, so a leave overtaken by either does not hide the panel
    // again.
    if (leaving_) Hide();
  });
  vt::log::info("day", "the day banner leaves");
}

void UIDayIndicate::OnHide() {
  // Hide can come without Leave, so the subscription is ended here too, and the timer is stopped
  // so that it cannot cut a later showing short.
  shard_show_.reset();
  vt::Timers::Stop(life_);
  leaving_ = false;
}

std::optional<vt::Vec2> UIDayIndicate::ShardCounterPosition() {
  UIManager* ui = UIManager::Instance();
  IUIPanel* main = ui ? ui->GetUIPanelInstance(UIPanelType::UIPanelMain) : nullptr;
  if (!main) return std::nullopt;
  vt::GameObject* counter = FindNamed(main->rectTransform().gameObject(), "shard_root");
  if (!counter || !counter->activeInHierarchy()) return std::nullopt;
  return counter->transform().position();
}

void UIDayIndicate::PlayShardFx() {
  const int32_t day = RunDay();
  if (day < 0 || day >= static_cast<int32_t>(itemDayIndicators.size())) return;
  std::optional<vt::Vec2> end = ShardCounterPosition();
  UIManager* ui = UIManager::Instance();
  vt::RectTransform* fxRoot = ui ? ui->fx_root() : nullptr;
  if (!end || !fxRoot) {
    vt::log::info("day", "no shard counter on screen (UIPanelMain/shard_root): the shard flight is skipped");
    return;
  }
  vt::GameObject* fx = vt::GameObject::Instantiate(pfb_shard_reward_fx, &fxRoot->gameObject());
  FXShardReward* effect = fx ? fx->GetComponent<FXShardReward>() : nullptr;
  if (!effect) return;
  fx->transform().setLocalScale({1, 1});
  // Both ends are world positions, since the tile and the counter sit under different parents.
  const vt::Vec2 start = itemDayIndicators[static_cast<size_t>(day)]->icon->transform().position();
  effect->Play(start, *end);
  vt::log::info("day", "the day's shards fly to the shard counter");
}
