// One character portrait of the start page. See profile_character_item.h.
//
// Index:
//   [behaviour]  filling the card, selection and its animation
//   [layout]     the card
#include "game/lobby/profile_character_item.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/core/sound_manager.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/menu_page_start.h"

namespace {
// Fills a portrait card from a character id and passes taps on to the page that owns it. Awake
// binds the parts that the builder made, and SetData then stores the row, lock state and page that
// a later tap relies on. A tap and both selection animations work on the same transform scale, so
// each change first stops the tween before it.
constexpr std::string_view kProfileChannel = "lobby";
}  // namespace

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void ProfileCharacterItem::Awake() {
  // These paths repeat the names given in BuildProfileCharacterItem, so a rename has to be made in
  // both places.
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "btn/img_icon");
  btn = vt::ui::Bind<vt::Button>(gameObject(), "btn");
  lock_root = vt::ui::BindObject(gameObject(), "btn/lock_root");
  img_selected = vt::ui::BindObject(gameObject(), "btn/img_selected");
}

void ProfileCharacterItem::SetData(int32_t id, MenuPageStart& menuPageStart) {
  // The page is kept as an object reference and its component looked up at each tap; if either is
  // gone, OnTap skips the page but still animates.
  m_menuPageStart = &menuPageStart.gameObject();
  locked_ = !CharacterUnlockDataManager::Instance().IsUnlocked(id);
  if (vt::GameObject* mark = lock_root.get()) mark->SetActive(locked_);

  const CharacterCfg* row = CharacterCfgMgr::Instance().GetDataByid(id);
  if (!row) {
    // The page has more portraits than the table has characters: show an
    // empty locked card rather than somebody else.
    vt::log::warning(kProfileChannel, "no character row " + std::to_string(id) + " for portrait " + gameObject().name());
    // Resetting the whole row drops what an earlier SetData left, while cfg().id still gives the
    // id asked for.
    cfg_ = CharacterCfg{};
    cfg_.id = id;
  } else {
    cfg_ = *row;
  }
  if (img_icon) {
    if (!cfg_.icon.empty()) vt::ui::LoadSprite(*img_icon, cfg_.icon);
    // Locked characters show as a silhouette.
    img_icon->setColor(locked_ ? vt::Color::black() : vt::Color::white());
  }
  if (btn) btn->onClick.SetListener([this] { OnTap(); });

  // The tween must stop before the scale is set: a card refilled while growing would otherwise
  // carry on to 1.1 with its ring hidden.
  vt::Tweens::Kill(gameObject().transform());
  gameObject().transform().setLocalScale({1, 1});
  if (vt::GameObject* ring = img_selected.get()) ring->SetActive(false);
}

void ProfileCharacterItem::OnTap() {
  vt::GameObject* page = m_menuPageStart.get();
  if (MenuPageStart* owner = page ? page->GetComponent<MenuPageStart>() : nullptr) owner->OnSelectChar(*this);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Click);
  // Coming last, this leaves the tapped card grown and ringed even if the page's handler has just
  // unselected it.
  SelectAnim();
}

void ProfileCharacterItem::SelectAnim() {
  ScaleTo(kSelectedScale);
  if (vt::GameObject* ring = img_selected.get()) ring->SetActive(true);
}

void ProfileCharacterItem::UnSelectAnim() {
  ScaleTo(1);
  if (vt::GameObject* ring = img_selected.get()) ring->SetActive(false);
}

void ProfileCharacterItem::ScaleTo(float scale) {
  vt::Tweens::Kill(gameObject().transform());
  vt::DOScale(gameObject().transform(), scale, kScaleSeconds);
}

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

vt::GameObject& BuildProfileCharacterItem(vt::GameObject& parent, const std::string& name) {
  // The centre pivot spreads the growth evenly: at 1.1 the card measures 215.6 × 264, reaching 9.8
  // units further at each side and 12 above and below.
  vt::GameObject& item = vt::ui::AddElement(parent, {.name = name, .anchor = vt::ui::kTopLeft, .pivot = {0.5f, 0.5f}, .box = {196, 240}});
  vt::Button& card = vt::ui::AddButton(item, {.name = "btn", .sprite = "ui_portrait_card", .anchor = vt::ui::kStretch});
  vt::GameObject& c = card.gameObject();
  vt::ui::AddImage(c, {.name = "img_icon", .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true,
                       .anchor = vt::ui::kCenter, .box = {176, 176}, .pos = {0, 8}});
  vt::ui::AddImage(c, {.name = "img_selected", .sprite = "ui_portrait_ring", .raycast = false, .anchor = vt::ui::kStretch,
                       .box = {8, 8}});
  vt::ui::AddImage(c, {.name = "lock_root", .sprite = "icon_lock", .type = vt::Image::Type::Simple, .raycast = false,
                       .anchor = vt::ui::kBottomRight, .box = {72, 72}, .pos = {-6, 6}});
  // Added once the children exist, so the paths bound in Awake can be found.
  item.AddComponent<ProfileCharacterItem>();
  return item;
}
