// The attribute pages (see main_info_attr_pages.h).
#include "game/town/main_info_attr_pages.h"

#include <algorithm>

#include "engine/core/log.h"

void MainInfoAttrPages::Awake() {
  // Emptied first, so the list holds just the children found now. Without a holder it stays empty,
  // and ShowPage then hides both buttons and blanks the label.
  pages.clear();
  if (vt::GameObject* holder = gameObject().Find("pages")) {
    for (vt::GameObject* page : holder->children()) pages.emplace_back(page);
  } else {
    vt::log::error("ui", gameObject().path() + ": no \"pages\" below the attribute pages");
  }
  btn_next = vt::ui::Bind<vt::Button>(gameObject(), "btn_next");
  btn_prev = vt::ui::Bind<vt::Button>(gameObject(), "btn_prev");
  lbl_page = vt::ui::Bind<vt::Label>(gameObject(), "img_page_plate/lbl_page");
}

void MainInfoAttrPages::SetData(int32_t page) {
  if (btn_next) btn_next->onClick.SetListener([this] { Next(); });
  if (btn_prev) btn_prev->onClick.SetListener([this] { Prev(); });
  ShowPage(page);
}

void MainInfoAttrPages::ShowPage(int32_t page) {
  const int32_t count = pageCount();
  // An empty list is handled apart because std::clamp needs a lower bound no greater than the
  // upper, and count - 1 would be -1. With three pages, a request for page 3 gives 2.
  page_idx = count == 0 ? 0 : std::clamp(page, 0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    if (vt::GameObject* obj = pages[static_cast<size_t>(i)].get()) obj->SetActive(i == page_idx);
  }
  if (btn_prev) btn_prev->gameObject().SetActive(page_idx > 0);
  // The count is signed, so with no pages this compares 0 < -1 and hides the button.
  if (btn_next) btn_next->gameObject().SetActive(page_idx < count - 1);
  if (lbl_page) lbl_page->setText(count > 1 ? std::to_string(page_idx + 1) + "/" + std::to_string(count) : "");
}
