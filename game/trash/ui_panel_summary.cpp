// The found bag's keep-or-sell panel (see ui_panel_summary.h).
//
// Index:
//   [layout]     the "UIPanelSummary" template
//   [texts]      the attribute lines
//   [behaviour]  opening, keeping, selling, the routine
//   [effects]    the glow of a kept good, the coins of a sold one
#include "game/trash/ui_panel_summary.h"

#include <any>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_data_ref.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/summary_data_manager.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Paper-coloured lines on the night plate (ui_plate_night), the one dark the
// game's warning red of a loss reads on (4.6:1), as on the danger panel.
const vt::Color kSummaryPaper = vt::Color::hex(0xfbf3e4);
// Tints the fx_glow sprite in PlayKeepFx; no text is drawn in it, so it need not keep the contrast
// the paper colour is chosen for.
const vt::Color kSummarySunLight = vt::Color::hex(0xf7d27e);

// Builds the whole tree under the given parent. The element names form the paths that Awake binds,
// so renaming or re-nesting one here needs the same change there. The rows are stacked by hand
// from the top: the tile at 136 is 200 high and ends at 336, the name starts at 352, and so on
// down to the price row at 772. Making one row taller means moving those below it.
vt::GameObject* BuildUIPanelSummary(vt::GameObject* parent) {
  using namespace vt::ui;
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelSummary::kTemplate, .sprite = "ui_panel", .box = {780, 1080}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.summary.01", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                               .anchor = kTopCenter, .box = {640, 72}, .pos = {0, -44}});
  vt::GameObject& tile = AddImage(root, {.name = "img_item_bg", .sprite = "ui_item_bg", .raycast = false,
                                         .anchor = kTopCenter, .box = {200, 200}, .pos = {0, -136}})
                             .gameObject();
  // Has no sprite yet, because the picture depends on the good; OnShow loads it from the item's
  // asset_path.
  AddImage(tile, {.name = "img_item_icon", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .box = {-44, -44}});
  AddLabel(root, {.name = "lbl_name", .size = 40, .color = dialog::Ink(), .anchor = kTopCenter, .box = {680, 64},
                  .pos = {0, -352}});
  AddLabel(root, {.name = "lbl_desc", .size = 30, .color = dialog::Ink(), .wrap = true, .anchor = kTopCenter,
                  .box = {680, 120}, .pos = {0, -420}});
  vt::GameObject& plate = AddImage(root, {.name = "img_attrs_bg", .sprite = "ui_plate_night", .raycast = false,
                                          .anchor = kTopCenter, .box = {680, 200}, .pos = {0, -552}})
                              .gameObject();
  // Sits inside the plate, hence the longer path in Awake. Gains keep this paper colour; AttrsText
  // colours the losses itself.
  AddLabel(plate, {.name = "lbl_attrs", .size = 34, .color = kSummaryPaper, .box = {-32, -24}});
  vt::GameObject& row = AddElement(root, {.name = "tran_price", .anchor = kTopCenter, .box = {680, 72},
                                          .pos = {0, -772}});
  dialog::AddTextLabel(row, "ui.summary.04", {.name = "lbl_price_title", .size = 34, .color = dialog::Ink(),
                                              .halign = vt::HAlign::Right, .anchor = kMidLeft, .box = {330, 72},
                                              .pos = {0, 0}});
  // The row is packed from its left edge: the title takes 0 to 330, the coin 350 to 410 and the
  // price 420 to 670, just inside the 680 of the row.
  AddImage(row, {.name = "img_coin", .sprite = "icon_coin", .type = vt::Image::Type::Simple, .raycast = false,
                 .preserveAspect = true, .anchor = kMidLeft, .box = {60, 60}, .pos = {350, 0}});
  AddLabel(row, {.name = "lbl_price", .size = 40, .color = dialog::Ink(), .halign = vt::HAlign::Left,
                 .anchor = kMidLeft, .box = {250, 72}, .pos = {420, 0}});
  // The two buttons share the bottom edge: 330 wide and centred 180 to either side, they leave a
  // gap of 30 between them.
  dialog::AddTextButton(root, "ui.summary.03", {.name = "btn_recycle", .sprite = "ui_button_plain",
                                                .pressedSprite = "ui_button_plain_pressed", .textSize = 38,
                                                .textColor = dialog::Ink(), .anchor = kBottomCenter,
                                                .box = {330, 116}, .pos = {-180, 60}});
  dialog::AddTextButton(root, "ui.summary.02", {.name = "btn_get", .sprite = "ui_button_primary",
                                                .pressedSprite = "ui_button_primary_pressed", .textSize = 38,
                                                .textColor = dialog::OnPrimary(), .anchor = kBottomCenter,
                                                .box = {330, 116}, .pos = {180, 60}});
  // Added last, when every child that Awake looks up by path already exists.
  panel.AddComponent<UIPanelSummary>();
  // Left inactive, so a freshly built panel does not show before it is opened.
  panel.SetActive(false);
  return &panel;
}

}  // namespace

// The sprite list names what the panel needs while it runs, not only what the tree places: fx_glow
// has no element above and is used first by PlayKeepFx. A sprite added to the builder or to the
// effects belongs here too.
void RegisterUIPanelSummaryTemplate() {
  vt::Templates::Register(UIPanelSummary::kTemplate, BuildUIPanelSummary,
                          {"ui_panel", "ui_item_bg", "ui_plate_night", "icon_coin", "fx_glow", "ui_button_plain",
                           "ui_button_plain_pressed", "ui_button_primary", "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [texts]
// ---------------------------------------------------------------------------

std::string UIPanelSummary::AttrsText(const BagItemCfg& item) {
  const i18nDataManager& texts = i18nDataManager::Instance();
  std::string out;
  // A value of 2.7 gives the effect's name and " +2"; a value of -1.5 gives "-2" in red.
  for (const auto& [effect_id, value] : item.effect) {
    // An effect id the table lacks keeps its line, with an empty name before the number, so the
    // player still sees that something changes.
    const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
    // text key from EffectCfg.name
    std::string name = effect ? texts.GetText(effect->name) : std::string();
    // Flooring goes down for losses as well: -0.5 becomes -1 and reads as a loss, while 0.5
    // becomes 0 and is shown without a sign.
    const int32_t n = Rules32::FloorToInt(value);
    std::string line = name + " " + (n > 0 ? "+" : "") + std::to_string(n);
    // Colours the line before the newline is added, so the newline stays outside the coloured part
    // and Fill can find it as the last character.
    if (n < 0) line = Const::Colored(Const::UNI_RED, line);
    out += line + "\n";
  }
  return out;
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelSummary::Awake() {
  // The paths follow the nesting made in BuildUIPanelSummary, not a flat list of names.
  lbl_name = Bind<vt::Label>("tran_root/lbl_name");
  lbl_desc = Bind<vt::Label>("tran_root/lbl_desc");
  lbl_attrs = Bind<vt::Label>("tran_root/img_attrs_bg/lbl_attrs");
  lbl_price = Bind<vt::Label>("tran_root/tran_price/lbl_price");
  img_item_bg = Bind<vt::Image>("tran_root/img_item_bg");
  img_item_icon = Bind<vt::Image>("tran_root/img_item_bg/img_item_icon");
  btn_get = Bind<vt::Button>("tran_root/btn_get");
  btn_recycle = Bind<vt::Button>("tran_root/btn_recycle");
}

// Sets the state of one opening. clicked_ is cleared first, since the panel object is reused and a
// choice left from the last opening would block both buttons and end the wait in ShowCor.
void UIPanelSummary::OnShow(const vt::Args& args) {
  clicked_ = false;
  // The pointer form of any_cast gives null for another type instead of throwing. The match is
  // exact: an id passed as int64_t or size_t counts as missing.
  const auto* id = args.empty() ? nullptr : std::any_cast<int32_t>(&args[0]);
  if (!id) vt::log::error("summary", "UIPanelSummary: opened without a bag item id");
  // -1 stands for no good; Keep refuses it.
  item_id_ = id ? *id : -1;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(item_id_);
  // Checks id as well, so a missing argument is logged once and not a second time as an unknown
  // item.
  if (id && !item) vt::log::error("summary", "UIPanelSummary: no bag item " + std::to_string(item_id_));
  // Worked out once and held, so the price on the label and the money Sell pays are the same
  // number. An unknown item sells for 0.
  price_ = item ? GameDataManager::Instance().GetPreserveItemSellPrice(item->price) : 0;
  Fill();
  // Loaded here and not in Fill, because the picture does not change with the language.
  if (item) vt::ui::LoadSprite(*img_item_icon, item->asset_path, vt::Image::Type::Simple);
  BindClick(*btn_get, [this] { Keep(); });
  BindClick(*btn_recycle, [this] { Sell(); });
}

// Rewrites the texts only; item_id_, price_ and clicked_ stay as they are, so switching language
// during the choice does not alter the offer.
void UIPanelSummary::OnLanguageChanged() { Fill(); }

// Looks the item up again by id, so it can run at any time after OnShow. Without an item it still
// clears every text and resets the tint, leaving nothing of the previous good.
void UIPanelSummary::Fill() {
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(item_id_);
  const i18nDataManager& texts = i18nDataManager::Instance();
  const GameDataRef* look = GameDataRef::Instance();
  // The rarity tints the tile behind the icon; white leaves the sprite in its own colours.
  img_item_bg->setColor(look && item ? look->RarityColor(item->rarity) : vt::Color::white());
  // text key from BagItemCfg.name
  lbl_name->setText(item ? texts.GetText(item->name) : std::string());
  // text key from BagItemCfg.desc
  lbl_desc->setText(item && !item->desc.empty() ? texts.GetText(item->desc) : std::string());
  std::string attrs = item ? AttrsText(*item) : std::string();
  // The label centres its lines; a last empty line would push them up.
  if (!attrs.empty() && attrs.back() == '\n') attrs.pop_back();
  lbl_attrs->setText(attrs);
  lbl_price->setText(std::to_string(price_));
}

// Saves once, after the item and its effects are both in, so one write holds the two together.
// GoodsGot is posted after that, when its listeners find the finished state.
void UIPanelSummary::Keep() {
  // Without a good this returns before clicked_ is set, so the panel stays open; Sell still ends
  // such an opening and pays 0.
  if (clicked_ || item_id_ < 0) return;
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.AddItem(item_id_);
  saves.ApplyEffect(item_id_);
  SummaryDataManager::Instance().Add2TotalDataById(item_id_);
  saves.Save();
  EventManager::Instance().PostEvent(GameEventType::GoodsGot);
  // Ends the wait in ShowCor, which then hides the panel.
  clicked_ = true;
  vt::log::info("summary", "kept the good " + std::to_string(item_id_));
  PlayKeepFx();
}

// Pays the price fixed in OnShow. The good goes neither into the bag nor into the visit's totals.
void UIPanelSummary::Sell() {
  if (clicked_) return;
  SaveDataManager& saves = SaveDataManager::Instance();
  // AddMoney posts MoneyChanged itself: once is enough for the money counters.
  saves.AddMoney(price_);
  saves.Save();
  clicked_ = true;
  vt::log::info("summary", "sold the good " + std::to_string(item_id_) + " for " + std::to_string(price_));
  // The sale is already saved here, so a missing sound manager costs only the sound.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Coin);
  PlaySellFx();
}

// item_id is taken by value, so the coroutine keeps its own copy across the wait.
vt::Routine UIPanelSummary::ShowCor(int32_t item_id) {
  UIManager* ui = UIManager::Instance();
  if (!ui) co_return;
  // A bag whose draw found nothing to offer (or an id the table lacks) has
  // nothing to keep or sell: the visit goes on without an empty panel.
  if (!BagItemCfgMgr::Instance().GetDataByID(item_id)) {
    vt::log::warning("summary", "the found bag holds no bag item (id " + std::to_string(item_id) + "); skipped");
    co_return;
  }
  vt::Args args;
  // Stored as int32_t, the exact type OnShow asks for.
  args.emplace_back(item_id);
  ui->ShowUI(UIPanelType::UIPanelSummary, args);
  // A checked reference rather than a plain pointer, because the panel may be destroyed while the
  // routine is suspended. It is also empty when no such panel opened.
  vt::ComponentRef<UIPanelSummary> panel(dynamic_cast<UIPanelSummary*>(ui->GetUIPanelInstance(UIPanelType::UIPanelSummary)));
  // Ends in three cases: the panel is gone, it was hidden by something else, or the player has
  // chosen.
  co_await vt::WaitUntil([panel] {
    UIPanelSummary* p = panel.get();
    return !p || !p->shown() || p->clicked();
  });
  // Asks for the manager again: the pointer taken before the wait may no longer be valid after it.
  if (UIManager* live = UIManager::Instance()) live->HideUI(UIPanelType::UIPanelSummary);
}

// ---------------------------------------------------------------------------
// [effects]
// ---------------------------------------------------------------------------

namespace {

// Effects live under the panel manager's effect layer, so they outlast the
// panel that shrinks away beneath them; without one, under the panel.
vt::GameObject& FxParent(vt::GameObject& fallback) {
  // Either the manager or its effect layer may be absent; both cases fall back to the caller's
  // object.
  UIManager* ui = UIManager::Instance();
  vt::RectTransform* fx = ui ? ui->fx_root() : nullptr;
  return fx ? fx->gameObject() : fallback;
}

// A sprite on the effect layer centred on a point of another element.
vt::Image& FxImage(vt::GameObject& fallback, const char* sprite, vt::Vec2 world, vt::Vec2 box) {
  vt::GameObject& parent = FxParent(fallback);
  vt::Image& img = vt::ui::AddImage(parent, {.name = sprite, .sprite = sprite, .type = vt::Image::Type::Simple,
                                             .raycast = false, .preserveAspect = true, .anchor = vt::ui::kCenter,
                                             .box = box});
  // Placed by world position, because the source element has a different parent and its own
  // anchored position would mean another point on this layer.
  img.gameObject().transform().setPosition(world);
  return img;
}

// The timer holds a checked reference, so an object already removed with its layer is not
// destroyed a second time.
void DestroyAfter(vt::GameObject& obj, float seconds) {
  vt::ObjectRef ref(&obj);
  vt::Timers::Delay(
      seconds,
      [ref] {
        if (vt::GameObject* live = ref.get()) vt::GameObject::Destroy(*live);
      },
      &obj);
}

}  // namespace

// The 300 wide glow grows from half size to 1.4 times, from 150 to 420 units, and so passes well
// beyond the 200 wide tile.
void UIPanelSummary::PlayKeepFx() {
  // A warm glow swelling out of the good as it goes into the bag.
  vt::Image& glow = FxImage(gameObject(), "fx_glow", img_item_bg->transform().position(), {300, 300});
  glow.setColor(kSummarySunLight);
  vt::Transform& t = glow.gameObject().transform();
  t.setLocalScale({0.5f, 0.5f});
  vt::DOScale(t, 1.4f, 0.5f).SetEase(vt::Ease::OutCubic);
  // The fade starts slowly while the swelling starts fast, so the glow is still bright as it
  // spreads.
  vt::DOFade(glow, 0, 0.5f).SetEase(vt::Ease::InQuad).SetTarget(&glow.gameObject());
  // Slightly longer than the 0.5 s tweens, so the glow is fully faded before it goes.
  DestroyAfter(glow.gameObject(), 0.55f);
}

// Three coins fan out as they rise. For i = 0, 1, 2 the sideways shift is -50, 0 and 50 and the
// delay 0, 0.06 and 0.12 s.
void UIPanelSummary::PlaySellFx() {
  const vt::Vec2 from = lbl_price->transform().position();
  for (int i = 0; i < 3; ++i) {
    vt::Image& coin = FxImage(gameObject(), "icon_coin", from, {56, 56});
    vt::RectTransform& rt = vt::ui::RectOf(coin.gameObject());
    // Read after FxImage has placed the coin, so the rise is measured in the effect layer's own
    // coordinates.
    const vt::Vec2 start = rt.anchoredPosition();
    const float spread = static_cast<float>(i - 1) * 50.0f;
    const float delay = 0.06f * static_cast<float>(i);
    vt::DOAnchorPos(rt, {start.x + spread, start.y + 150.0f}, 0.5f).SetEase(vt::Ease::OutCubic).SetDelay(delay);
    vt::DOFade(coin, 0, 0.5f).SetEase(vt::Ease::InQuad).SetDelay(delay).SetTarget(&coin.gameObject());
    // The delay is added to the lifetime too: the last coin fades until 0.62 s and is removed at
    // 0.72 s.
    DestroyAfter(coin.gameObject(), 0.6f + delay);
  }
}
