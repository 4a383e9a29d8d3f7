// One tile of the day banner. See item_day_indicator.h.
//
// Index:
//   [layout]     the tile's tree
//   [behaviour]  filling, locking and the unlock fade
#include "game/town/item_day_indicator.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/i18n_data_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {
// The height is the sum of the rows laid out below: the name takes the top 36, the square runs
// from 38 to 138, and the reward row from 138 to 172. Changing one row means moving those under
// it.
constexpr vt::Vec2 kTileSize{110, 172};
constexpr vt::Vec2 kSquare{96, 100};
}  // namespace

// The element names given here are the paths that Awake binds, so renaming or re-nesting one of
// them needs the same change there.
vt::GameObject& BuildItemDayIndicator(vt::GameObject& parent, const std::string& name, vt::Vec2 pos) {
  vt::GameObject& tile = vt::ui::AddElement(parent, {.name = name, .anchor = vt::ui::kTopCenter, .box = kTileSize,
                                                     .pos = pos});
  vt::ui::AddLabel(tile, {.name = "lbl_txt", .size = 26, .color = Const::UNI_BLACK, .anchor = vt::ui::kTopCenter,
                          .box = {kTileSize.x, 36}});
  vt::GameObject& square = vt::ui::AddImage(tile, {.name = "img_tile", .sprite = "ui_day_tile",
                                                   .type = vt::Image::Type::Simple, .raycast = false,
                                                   .anchor = vt::ui::kTopCenter, .box = kSquare, .pos = {0, -38}})
                               .gameObject();
  // No sprite is named because the weather icon depends on the day; SetData loads it.
  vt::ui::AddImage(square, {.name = "icon", .type = vt::Image::Type::Simple, .raycast = false,
                            .preserveAspect = true, .anchor = vt::ui::kCenter, .box = {64, 64}, .pos = {0, 2}});
  // The cover comes after the icon among the square's children, so it lies over the icon, and the
  // padlock is in turn a child of the cover.
  vt::GameObject& lock = vt::ui::AddImage(square, {.name = "img_lock", .sprite = "ui_day_tile_locked",
                                                   .type = vt::Image::Type::Simple, .raycast = false})
                             .gameObject();
  // With raycasts off for the group, the cover takes no taps, whether it is shown or fading.
  lock.AddComponent<vt::CanvasGroup>().setBlocksRaycasts(false);
  vt::ui::AddImage(lock, {.name = "img_padlock", .sprite = "icon_lock", .type = vt::Image::Type::Simple,
                          .raycast = false, .preserveAspect = true, .anchor = vt::ui::kCenter, .box = {48, 48}});
  vt::GameObject& reward = vt::ui::AddElement(tile, {.name = "root_reward", .anchor = vt::ui::kTopCenter,
                                                     .box = {kTileSize.x, 34}, .pos = {0, -138}});
  // The shard spans 4 to 36 across the row and the amount starts at 38 with a width of 70, which
  // ends at 108, just inside the tile's 110.
  vt::ui::AddImage(reward, {.name = "img_shard", .sprite = "icon_shard", .type = vt::Image::Type::Simple,
                            .raycast = false, .preserveAspect = true, .anchor = vt::ui::kMidLeft, .box = {32, 32},
                            .pos = {4, 0}});
  vt::ui::AddLabel(reward, {.name = "lbl_reward", .size = 24, .color = Const::UNI_BLACK,
                            .halign = vt::HAlign::Left, .anchor = vt::ui::kMidLeft, .box = {70, 34}, .pos = {38, 0}});
  // Added last, once the children exist, because Awake looks them up by path.
  tile.AddComponent<ItemDayIndicator>();
  return tile;
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void ItemDayIndicator::Awake() {
  vt::GameObject& self = gameObject();
  lbl_txt = vt::ui::Bind<vt::Label>(self, "lbl_txt");
  icon = vt::ui::Bind<vt::Image>(self, "img_tile/icon");
  img_lock = vt::ui::Bind<vt::CanvasGroup>(self, "img_tile/img_lock");
  root_reward = vt::ObjectRef(vt::ui::BindObject(self, "root_reward"));
  lbl_reward = vt::ui::Bind<vt::Label>(self, "root_reward/lbl_reward");
}

// Fills only the texts, the icon and the reward row. The lock is a separate state that the caller
// sets through SetLock or Unlock, in either order with this.
void ItemDayIndicator::SetData(int32_t idx) {
  const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(idx);
  vt::GameObject* reward = root_reward.get();
  if (!week) {
    vt::log::warning("day", "WeekCfg has no row for day index " + std::to_string(idx) + "; its tile stays empty");
    if (lbl_txt) lbl_txt->setText("");
    if (reward) reward->SetActive(false);
    return;
  }
  // text key from WeekCfg.name
  if (lbl_txt) lbl_txt->setText(i18nDataManager::Instance().GetText(week->name));
  // The flow caches every day's weather icon when the run's scene is built,
  // so this arrives at once there; elsewhere it arrives a frame later.
  if (icon) vt::ui::LoadSprite(*icon, week->weather_icon_asset, vt::Image::Type::Simple);
  // A reward of 0 or less hides the whole row, shard icon included; a reward of 5 shows it with
  // "+5". The label's old text may stay behind, unseen, while the row is hidden.
  const bool hasReward = week->shard_reward > 0;
  if (reward) reward->SetActive(hasReward);
  if (hasReward && lbl_reward) lbl_reward->setText("+" + std::to_string(week->shard_reward));
}

// Applies the state at once, without a fade. The flag is stored before the cover is looked up, so
// locked() answers correctly even for a tile that has no cover.
void ItemDayIndicator::SetLock(bool isLock) {
  locked_ = isLock;
  vt::CanvasGroup* cover = img_lock.get();
  if (!cover) return;
  // A fade still running would go on writing the opacity over the value set next, so it is stopped
  // first.
  vt::Tweens::Kill(&cover->gameObject());
  cover->setAlpha(isLock ? kLockedAlpha : 0.0f);
  cover->gameObject().SetActive(isLock);
}

// The tile still counts as locked during the fade: locked() turns false only when SetLock(false)
// runs at its end, 0.3 seconds later. Without a cover there is nothing to fade and the state
// changes at once.
void ItemDayIndicator::Unlock() {
  vt::CanvasGroup* cover = img_lock.get();
  if (!cover) {
    SetLock(false);
    return;
  }
  vt::Tweens::Kill(&cover->gameObject());
  // The fade starts from the cover's present opacity. Ending in SetLock also deactivates the
  // cover, which the fade alone would leave active at opacity 0.
  vt::DOFade(*cover, 0.0f, kUnlockSeconds).OnComplete([this] { SetLock(false); });
}
