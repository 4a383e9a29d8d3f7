// MainInfoAttrPages: the attribute rows spread over pages, one page shown at
// a time, with a previous and a next button. The previous button shows while
// there is a page before the current one, the next button while there is one
// after it; with one page neither shows.
//
// The pages are the children of "pages" in layout order; the buttons are
// "btn_prev" and "btn_next"; "img_page_plate/lbl_page" says which page is shown ("1/3").
//
// Depends on: engine/ui.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

class MainInfoAttrPages : public vt::Component {
 public:
  std::vector<vt::ObjectRef> pages;
  vt::ui::Ref<vt::Button> btn_next;
  vt::ui::Ref<vt::Button> btn_prev;
  vt::ui::Ref<vt::Label> lbl_page;
  int32_t page_idx = 0;

  void Awake() override;
  // Binds the buttons and shows page `page`.
  void SetData(int32_t page = 0);
  void Next() { ShowPage(page_idx + 1); }
  void Prev() { ShowPage(page_idx - 1); }
  int32_t pageCount() const { return static_cast<int32_t>(pages.size()); }

 private:
  // Shows page `page`, kept within the pages there are.
  void ShowPage(int32_t page);
};
