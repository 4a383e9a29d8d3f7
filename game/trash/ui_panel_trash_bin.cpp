// The trash-bin panel's behaviour. See ui_panel_trash_bin.h; the template is
// in ui_panel_trash_bin_layout.cpp.
//
// Index:
//   [clock]      the clock's arithmetic
//   [opening]    Awake, OnShow, OnHide, the timers
//   [status]     status, bag markers, buff slots, the hourly effects
//   [fx]         floating texts
//   [handlers]   the seven bus handlers
#include "game/trash/ui_panel_trash_bin.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/const.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/buff_indicator.h"
#include "game/trash/damager_effect.h"
#include "game/trash/hand.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_view.h"

namespace {

// How far under a status label its floating number starts (canvas units).
constexpr float kBelowStatus = 110;

// Pads to two places, so 6 gives "06". The buffer has room for the longest int32_t with its sign.
std::string TwoDigits(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Gives 0 both for a missing argument and for one that is not exactly int32_t. The floating status
// numbers skip a 0, so such an event shows none.
int32_t BinIntArg(const vt::Args& args, size_t i) {
  if (i >= args.size()) return 0;
  if (const auto* v = std::any_cast<int32_t>(&args[i])) return *v;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// [clock]
// ---------------------------------------------------------------------------

int32_t UIPanelTrashBin::HoursPassed(int32_t d, int32_t seconds) {
  if (d <= 0) return 0;
  // A visit spans six clock hours however long it lasts. With d = 60 a second is worth 6 minutes,
  // so 25 seconds make 150 minutes and 2 full hours.
  const float min_per_dur = 60.0f / (static_cast<float>(d) / 6.0f);
  // nearbyint rounds halves to the even neighbour in the default mode.
  const auto m = static_cast<int32_t>(std::nearbyint(min_per_dur * static_cast<float>(seconds)));
  // Whole hours only, counted after the rounding: with d = 181, 30 seconds give 59.67 minutes,
  // which round to 60 and already count as an hour.
  return m / 60;
}

std::string UIPanelTrashBin::ClockText(int32_t time_hour, int32_t d, int32_t seconds) {
  // The closing time is written directly as six hours on, so rounding cannot leave it a minute
  // off: a visit from 20 ends at "02:00". The test also keeps a d of 0 away from the divisions
  // below.
  if (d <= 0 || seconds >= d) return TwoDigits((time_hour + 6) % 24) + ":00";
  const float min_per_dur = 60.0f / (static_cast<float>(d) / 6.0f);
  // The same rounding as in HoursPassed, so the hour on the clock changes on the tick that brings
  // the hourly effects. With d = 60 and a start at 8, 25 seconds read "10:30".
  const auto m = static_cast<int32_t>(std::nearbyint(min_per_dur * static_cast<float>(seconds)));
  const int32_t h = m / 60;
  // The hours wrap at midnight: a visit from 20:00 reads 23:48, then 0:06.
  return std::to_string((time_hour + h) % 24) + ":" + TwoDigits(m - 60 * h);
}

// ---------------------------------------------------------------------------
// [opening]
// ---------------------------------------------------------------------------

void UIPanelTrashBin::Awake() {
  lbl_left_sec = Bind<vt::Label>("tran_top/left/lbl_left_sec");
  lbl_time = Bind<vt::Label>("tran_top/clock/lbl_time");
  lbl_hp = Bind<vt::Label>("tran_top/hp/home/lbl_hp");
  lbl_satiety = Bind<vt::Label>("tran_top/satiety/home/lbl_satiety");
  // Emptied first, so that binding again does not append a second set.
  bag_indicators.clear();
  for (int i = 0; i < kBagMarkers; ++i) {
    vt::GameObject* marker = gameObject().Find("bag_indicators/" + std::to_string(i));
    if (!marker) NoteBindFailed();
    // Added even when the marker is missing, so an index in the list stays the number of its
    // marker. Readers check for null.
    bag_indicators.emplace_back(marker);
  }
  buffIndicators.clear();
  for (int i = 0; i < kBuffSlots; ++i) {
    vt::GameObject* slot = gameObject().Find("buffIndicators/" + std::to_string(i));
    BuffIndicator* buff = slot ? slot->GetComponent<BuffIndicator>() : nullptr;
    if (!buff) NoteBindFailed();
    // A failed slot keeps its place too, as with the markers.
    buffIndicators.emplace_back(buff);
  }
  clr_hp_ = kDamageHpColor;
  clr_rec_ = kRecoveryColor;
}

// args[0] is the length of the visit in seconds. All that belongs to one visit is reset here,
// because the same panel serves the next one.
void UIPanelTrashBin::OnShow(const vt::Args& args) {
  const int32_t d = BinIntArg(args, 0);
  const SaveDataManager& saves = SaveDataManager::Instance();
  time_hour_ = saves.data ? saves.data->time_hour : 6;
  left_sec = d;
  lbl_left_sec->setText(std::to_string(d));
  lbl_time->setText(std::to_string(time_hour_) + ":00");
  bag_cnt = 0;
  RefreshBagIndicators();
  // Comes before the refreshes below, which read health, satiety and the hand buffs from this
  // manager.
  TrashBinDataManager::Instance().SetStatus();
  RefreshStatusShow();
  RefreshBuffShow();
  // Must be set before StartTimers, which takes its duration from d_.
  d_ = d;
  min_per_dur_ = d > 0 ? 60.0f / (static_cast<float>(d) / 6.0f) : 0;
  last_h_past_ = 0;
  StartTimers();
  // The handlers are attached last, when bag_cnt and the labels they change already hold the
  // values of this visit.
  Subscribe(GameEventType::SummaryItemClaimed, [this](const vt::Args& a) { OnClaimPreserveItem(a); });
  Subscribe(GameEventType::BagCollected, [this](const vt::Args& a) { OnGetBag(a); });
  Subscribe(GameEventType::PickBreakBottle, [this](const vt::Args& a) { OnBreakBottlePicked(a); });
  Subscribe(GameEventType::CollidEnemy, [this](const vt::Args& a) { OnCollidEnemy(a); });
  Subscribe(GameEventType::MushromGet, [this](const vt::Args& a) { OnMushromGet(a); });
  Subscribe(GameEventType::HandBackEnd, [this](const vt::Args& a) { OnHandBackEnd(a); });
  Subscribe(GameEventType::BigHandActivate, [this](const vt::Args& a) { OnBigHandActivate(a); });
}

// Two timers run side by side, one for the countdown and one for the clock. The clock keeps no
// time of its own: OnClockTick works out the elapsed seconds from left_sec, which the first timer
// lowers.
void UIPanelTrashBin::StartTimers() {
  vt::GameObject* owner = &gameObject();
  counting_cor = vt::Timers::Periodic(
      1, d_,
      [this] {
        --left_sec;
        lbl_left_sec->setText(std::to_string(left_sec));
      },
      [this] { lbl_left_sec->setText("0"); }, owner);
  world_timer_cor = vt::Timers::Periodic(1, d_, [this] { OnClockTick(); }, [this] { OnClockEnd(); }, owner);
}

void UIPanelTrashBin::OnClockTick() {
  const int32_t seconds = d_ - left_sec;
  const int32_t h = HoursPassed(d_, seconds);
  // The hourly effects run when the hour count changes, not on every tick; last_h_past_ remembers
  // the count already handled.
  if (h != last_h_past_) {
    last_h_past_ = h;
    OnHourPass();
  }
  lbl_time->setText(ClockText(time_hour_, d_, seconds));
}

void UIPanelTrashBin::OnClockEnd() {
  // Passing d_ as the elapsed time selects the closing branch of ClockText, so a visit from 8 ends
  // on "14:00".
  lbl_time->setText(ClockText(time_hour_, d_, d_));
  OnHourPass();
}

// Stops the timers first, so no hour passes and no health is lost while the panel is hidden.
void UIPanelTrashBin::OnHide() {
  vt::Timers::Stop(counting_cor);
  vt::Timers::Stop(world_timer_cor);
  StopShakes();
  // Texts that ran out by themselves stay in the list as empty references until now, hence the
  // check.
  for (const vt::ObjectRef& ref : fx_) {
    if (vt::GameObject* fx = ref.get()) vt::GameObject::Destroy(*fx);
  }
  fx_.clear();
}

// ---------------------------------------------------------------------------
// [status]
// ---------------------------------------------------------------------------

void UIPanelTrashBin::StopShakes() {
  // Used by each status refresh as well as by OnHide, so it must also work when nothing shakes.
  shake_hp_.Kill(true);
  shake_satiety_.Kill(true);
  // Puts the label back to rest. The shake is relative, so starting a new one from wherever the
  // old one stopped would let the label wander off over many refreshes.
  if (lbl_hp) vt::ui::RectOf(lbl_hp->gameObject()).setAnchoredPosition({0, 0});
  if (lbl_satiety) vt::ui::RectOf(lbl_satiety->gameObject()).setAnchoredPosition({0, 0});
}

void UIPanelTrashBin::RefreshStatusShow() {
  const TrashBinDataManager& visit = TrashBinDataManager::Instance();
  const SaveDataManager& saves = SaveDataManager::Instance();
  const int32_t max_hp = saves.data ? saves.data->playerStatus.max_hp : 0;
  const int32_t max_satiety = saves.data ? saves.data->playerStatus.max_satiety : 0;
  auto low = [](int32_t v, int32_t max) {
    // A maximum of 0, as when there is no save, never counts as low; the test also avoids dividing
    // by it.
    return max > 0 && static_cast<float>(v) / static_cast<float>(max) < GameDataManager::stat_warning_rate;
  };
  // Below zero is shown as empty (the visit's last hour can overshoot).
  auto shown = [](int32_t v, bool red) {
    const std::string n = std::to_string(std::max(v, 0));
    return red ? Const::Colored(Const::UNI_RED, n) : n;
  };
  // Judged on the real value, not on the one shown, and used twice: for the red number and for the
  // shake.
  const bool hp_low = low(visit.cur_hp, max_hp);
  const bool satiety_low = low(visit.cur_satiety, max_satiety);
  lbl_hp->setText(shown(visit.cur_hp, hp_low) + "/" + std::to_string(max_hp));
  lbl_satiety->setText(shown(visit.cur_satiety, satiety_low) + "/" + std::to_string(max_satiety));
  // Ends the old shakes before new ones start, since this runs after every hit, hour and mushroom.
  StopShakes();
  auto shake = [](vt::Label& label) {
    // Swings between 0 and -2 units with no end of its own; only StopShakes ends it.
    return vt::DOAnchorPosX(vt::ui::RectOf(label.gameObject()), -2, 0.1f)
        .SetRelative()
        .SetEase(vt::Ease::InOutQuad)
        .SetLoops(-1, vt::LoopType::Yoyo);
  };
  if (hp_low) shake_hp_ = shake(*lbl_hp);
  if (satiety_low) shake_satiety_ = shake(*lbl_satiety);
}

void UIPanelTrashBin::RefreshBagIndicators() {
  for (size_t i = 0; i < bag_indicators.size(); ++i) {
    // The first bag_cnt markers are lit: a count of 2 lights 0 and 1. The index is made signed for
    // the comparison, so a count below zero lights none, and a count above the number of markers
    // lights them all.
    if (vt::GameObject* marker = bag_indicators[i].get()) marker->SetActive(static_cast<int32_t>(i) < bag_cnt);
  }
}

void UIPanelTrashBin::RefreshBuffShow() {
  // Switches every slot off first, so buffs that have left the queue do not stay on screen.
  for (const auto& slot : buffIndicators) {
    if (BuffIndicator* b = slot.get()) b->gameObject().SetActive(false);
  }
  size_t i = 0;
  // Takes the next free slot on each call, as i is shared by reference. A missing slot still uses
  // up its turn, and buffs beyond the last slot are not shown.
  auto fill = [this, &i](int32_t position, HandBuff buff) {
    if (i >= buffIndicators.size()) return;
    BuffIndicator* slot = buffIndicators[i++].get();
    if (!slot) return;
    slot->gameObject().SetActive(true);
    slot->SetData(position, buff);
  };
  const auto& queue = TrashBinDataManager::Instance().handBuffs;
  // The position passed on is the place in the queue, empty turns included, not the slot number. A
  // queue of None, BigHand with Multi, Multi fills three slots: BigHand at 1, Multi at 1, Multi at
  // 2.
  for (size_t pos = 0; pos < queue.size(); ++pos) {
    const HandBuff buff = queue[pos];
    if (buff == HandBuff::None) continue;
    if (HasFlag(buff, HandBuff::BigHand)) fill(static_cast<int32_t>(pos), HandBuff::BigHand);
    if (HasFlag(buff, HandBuff::Multi)) fill(static_cast<int32_t>(pos), HandBuff::Multi);
  }
}

// Applies one hour's losses to the visit and floats each as a number. The status is refreshed
// last, so it also shows what listeners to TrashsingHourPass may have changed.
void UIPanelTrashBin::OnHourPass() {
  TrashBinDataManager& visit = TrashBinDataManager::Instance();
  const GameDataManager& rules = GameDataManager::Instance();
  const int32_t a = rules.GetHealthInfectByTimePass(1);
  // Health is negated while satiety below goes in as it comes: an a of -2 is passed on as 2. The
  // floating number takes the same sign as the damage, so change both together.
  visit.DamageHP(-a, DeathReason::BadWeather);
  ShowDamageFxText(-a, true);
  const int32_t s = rules.GetSatietyLoseByTimePass(1);
  visit.DamageSatiety(s);
  ShowDamageFxText(s, false);
  EventManager::Instance().PostEvent(GameEventType::TrashsingHourPass);
  RefreshStatusShow();
}

// ---------------------------------------------------------------------------
// [fx]
// ---------------------------------------------------------------------------

DamagerEffect* UIPanelTrashBin::MakeFx(vt::Vec2 localPos) {
  // The template needs no assets of its own, so it is built at once.
  vt::GameObject* obj = vt::GameObject::Instantiate(DamagerEffect::kTemplate, &gameObject());
  // The callers test for null and then show nothing; the game values do not depend on the text.
  if (!obj) return nullptr;
  vt::ui::RectOf(*obj).setAnchoredPosition(localPos);
  vt::ObjectRef ref(obj);
  // Kept so that OnHide can remove texts that are still rising; the timer below holds its own copy
  // of the reference.
  fx_.push_back(ref);
  // Bound to the floating text itself: the panel's Hide removes the ones
  // still showing.
  vt::Timers::Delay(DamagerEffect::kLife, [ref] {
    if (vt::GameObject* o = ref.get()) vt::GameObject::Destroy(*o);
  }, obj);
  return obj->GetComponent<DamagerEffect>();
}

// Goes through screen coordinates, because the label and the floating text have different parents.
vt::Vec2 UIPanelTrashBin::LocalOf(vt::Label& label) {
  return vt::ui::ScreenToLocal(rectTransform(), vt::ui::ScreenPositionOf(vt::ui::RectOf(label.gameObject())));
}

vt::Vec2 UIPanelTrashBin::HandLocal() {
  TrashBinView* view = TrashBinView::Instance();
  Hand* hand = view ? view->hand() : nullptr;
  vt::Camera* cam = vt::Camera::main();
  if (!hand || !cam) return {0, 0};
  return vt::ui::ScreenToLocal(rectTransform(), cam->WorldToScreenPoint(hand->transform().position()));
}

// The status numbers sit at the very top of the screen: a number that rose
// from them would float out of sight, so it starts just under its label and
// rises into it.
vt::Vec2 UIPanelTrashBin::BelowStatus(bool isHp) {
  return LocalOf(isHp ? *lbl_hp : *lbl_satiety) + vt::Vec2{0, -kBelowStatus};
}

void UIPanelTrashBin::ShowDamageFxText(int32_t val, bool isHp) {
  // A rule that costs nothing this hour leaves no "0" floating under the label.
  if (val == 0) return;
  if (DamagerEffect* fx = MakeFx(BelowStatus(isHp))) fx->SetData(val, isHp);
}

void UIPanelTrashBin::ShowRecFxText(int32_t val, bool isHp) {
  if (val == 0) return;
  if (DamagerEffect* fx = MakeFx(BelowStatus(isHp))) fx->SetDataRec(val, isHp);
}

// Converts the world point once, when the text appears, so it does not follow the hand. Without a
// camera it starts at the panel's own origin.
void UIPanelTrashBin::ShowFxText(const std::string& text, vt::Color color, vt::Vec2 worldPos) {
  vt::Camera* cam = vt::Camera::main();
  const vt::Vec2 local = cam ? vt::ui::ScreenToLocal(rectTransform(), cam->WorldToScreenPoint(worldPos)) : vt::Vec2{};
  if (DamagerEffect* fx = MakeFx(local)) fx->SetText(text, color);
}

// ---------------------------------------------------------------------------
// [handlers]
// ---------------------------------------------------------------------------

void UIPanelTrashBin::OnClaimPreserveItem(const vt::Args&) {
  // Takes back one marker that OnGetBag lit; the count is for display and the bags themselves are
  // not kept here.
  --bag_cnt;
  RefreshBagIndicators();
}

void UIPanelTrashBin::OnGetBag(const vt::Args&) {
  ++bag_cnt;
  vt::log::info("trash", "a found bag: " + std::to_string(bag_cnt) + " this visit");
  RefreshBagIndicators();
}

// Only shows the loss: nothing here lowers the health, and RefreshStatusShow reads what the visit
// data holds at that moment. The number appears twice, under the health label and as a named line
// at the hand.
void UIPanelTrashBin::ShowHurt(int32_t v) {
  ShowDamageFxText(v, true);
  RefreshStatusShow();
  TrashBinView* view = TrashBinView::Instance();
  Hand* hand = view ? view->hand() : nullptr;
  // Without a hand the text falls back to the world origin.
  const vt::Vec2 at = hand ? hand->transform().position() : vt::Vec2{};
  ShowFxText(i18nDataManager::Instance().GetText("effect.name.01") + " -" + std::to_string(v), clr_hp_, at);
}

void UIPanelTrashBin::OnBreakBottlePicked(const vt::Args& args) {
  vt::log::info("trash", "hurt by a broken bottle: -" + std::to_string(BinIntArg(args, 0)));
  ShowHurt(BinIntArg(args, 0));
}

// The event's own argument is the enemy; the damage is asked again.
void UIPanelTrashBin::OnCollidEnemy(const vt::Args&) {
  const int32_t v = GameDataManager::Instance().GetEnemyDamage();
  vt::log::info("trash", "bitten by a mouse: -" + std::to_string(v));
  ShowHurt(v);
}

// The arguments are health first, then satiety. As with a hurt, the gains are only displayed here.
void UIPanelTrashBin::OnMushromGet(const vt::Args& args) {
  const int32_t h = BinIntArg(args, 0);
  const int32_t s = BinIntArg(args, 1);
  vt::log::info("trash", "a mushroom: +" + std::to_string(h) + " health, +" + std::to_string(s) + " satiety");
  ShowRecFxText(h, true);
  ShowRecFxText(s, false);
  RefreshStatusShow();
  TrashBinView* view = TrashBinView::Instance();
  Hand* hand = view ? view->hand() : nullptr;
  const vt::Vec2 at = hand ? hand->transform().position() : vt::Vec2{};
  // One text of two lines, so the two gains do not overlap at the hand. It names both even when
  // one is 0, while the numbers at the labels skip a 0.
  ShowFxText(i18nDataManager::Instance().GetText("effect.name.01") + " +" + std::to_string(h) + "\n" + i18nDataManager::Instance().GetText("effect.name.03") + " +" +
                 std::to_string(s),
             clr_rec_, at);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Heal);
}

// Reads the queue anew after each return of the hand; the panel keeps no copy that could fall
// behind.
void UIPanelTrashBin::OnHandBackEnd(const vt::Args&) { RefreshBuffShow(); }

// A notice only: it uses the colour of the health losses but changes no status and leaves the buff
// slots to OnHandBackEnd.
void UIPanelTrashBin::OnBigHandActivate(const vt::Args&) {
  vt::log::info("trash", "the big hand");
  TrashBinView* view = TrashBinView::Instance();
  Hand* hand = view ? view->hand() : nullptr;
  ShowFxText(i18nDataManager::Instance().GetText("ui.trashbin.tips.bighand"), clr_hp_, hand ? hand->transform().position() : vt::Vec2{});
}
