// The lobby panel's behaviour. See ui_panel_lobby.h; its template is in
// ui_panel_lobby_layout.cpp.
#include "game/lobby/ui_panel_lobby.h"

#include <string>

#include "engine/core/log.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/sdk_manager.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"
#include "game/lobby/menu_page_start.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/menu_page_setting.h"

void UIPanelLobby::Awake() {
  lbl_shards = Bind<vt::Label>("top/shards/lbl_shards");
  menuPageShop = Bind<MenuPageShop>("pages/pages_content/menuPageShop");
  menuPageEquipment = Bind<MenuPageEquipment>("pages/pages_content/menuPageEquipment");
  menuPageStart = Bind<MenuPageStart>("pages/pages_content/menuPageStart");
  menuPageSetting = Bind<MenuPageSetting>("pages/pages_content/menuPageSetting");
  pages_content = Bind<vt::RectTransform>("pages/pages_content");
  for (size_t i = 0; i < bottom_btns.size(); ++i)
    bottom_btns[i] = Bind<vt::Button>("bottom/bottom_btns/" + std::to_string(i));
  bottom_select_img = Bind<vt::RectTransform>("bottom/bottom_select_img");
  btn_sha1_test = Bind<vt::Button>("top/btn_sha1_test");
  lbl_sha1 = Bind<vt::Label>("top/lbl_sha1");
}

void UIPanelLobby::OnShow(const vt::Args&) { SetData(); }

void UIPanelLobby::SetData() {
  menuPageShop->Refresh();
  menuPageEquipment->SetData();
  menuPageStart->SetData();
  menuPageSetting->SetData();

  RefreshShards(vt::NoArgs());
  Subscribe(GameEventType::ShardsChanged, [this](const vt::Args& args) { RefreshShards(args); });

  pageIdx = kStartPage;
  RefreshPage(false, true);

  for (int i = 0; i < kPageCount; ++i) {
    BindClick(*bottom_btns[static_cast<size_t>(i)], [this, i] {
      pageIdx = i;
      RefreshPage(true, false);
    });
  }
  // A plain share: no share id, nothing granted.
  BindClick(*bottom_btns[kPageCount], [] { SDKManager::Instance().Share("", nullptr); });

  sha1_btn_click_cnt = 1;
  lbl_sha1->gameObject().SetActive(false);
  BindClick(*btn_sha1_test, [this] { OnSha1Click(); });
}

void UIPanelLobby::RefreshShards(const vt::Args&) {
  lbl_shards->setText(std::to_string(SaveDataManager::Instance().globalSaveData.shards));
}

void UIPanelLobby::RefreshPage(bool with_anim, bool delayHandle) {
  vt::Tweens::Kill(&pages_content->gameObject());
  vt::Tweens::Kill(&bottom_select_img->gameObject());
  if (with_anim) {
    vt::DOAnchorPosX(*pages_content, -page_width * static_cast<float>(pageIdx), kStripSeconds);
    vt::Transform* highlight = &bottom_select_img->gameObject().transform();
    vt::Tween::To([highlight] { return highlight->position().x; },
                  [highlight](float x) { highlight->setPosition({x, highlight->position().y}); }, HighlightTargetX(),
                  kHighlightSeconds)
        .SetTarget(&bottom_select_img->gameObject());
    return;
  }
  if (!delayHandle) {
    PlaceOnPage();
    return;
  }
  // On the first show the bottom buttons have not been laid out yet; one frame
  // later they stand where the highlight must go. The pages need no layout:
  // they move at once, so the first frame shows the right one.
  pages_content->setAnchoredX(-page_width * static_cast<float>(pageIdx));
  vt::Timers::Delay(0, [this] { PlaceOnPage(); }, &gameObject());
}

void UIPanelLobby::PlaceOnPage() {
  pages_content->setAnchoredX(-page_width * static_cast<float>(pageIdx));
  vt::Transform& highlight = bottom_select_img->gameObject().transform();
  highlight.setPosition({HighlightTargetX(), highlight.position().y});
}

float UIPanelLobby::HighlightTargetX() {
  return bottom_btns[static_cast<size_t>(pageIdx)]->gameObject().transform().position().x;
}

void UIPanelLobby::OnSha1Click() {
  ++sha1_btn_click_cnt;
  const bool show = sha1_btn_click_cnt % kSha1Every == 0;
  lbl_sha1->gameObject().SetActive(show);
  if (show) lbl_sha1->setText(SDKManager::Instance().GetSha1());
}

void UIPanelLobby::OnLanguageChanged() {
  // The fixed labels follow by themselves; what the pages wrote from the
  // records is written again in the new language.
  menuPageShop->Refresh();
  menuPageStart->RefreshSelect();
  menuPageStart->RefreshContinue();
}

void UIPanelLobby::OnHide() {
  // The bus handler of this opening is already released by the panel base.
  menuPageEquipment->Clear();
  menuPageStart->Clear();
}
