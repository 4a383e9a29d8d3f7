// One attribute row (see attr_item.h).
#include "game/town/attr_item.h"

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/main_info_panel.h"

void AttrItem::Awake() { BindFields(); }

void AttrItem::BindFields() {
  if (lbl_name && lbl_val && btn) return;
  lbl_name = vt::ui::Bind<vt::Label>(gameObject(), "lbl_name");
  lbl_val = vt::ui::Bind<vt::Label>(gameObject(), "lbl_val");
  btn = vt::ui::Bind<vt::Button>(gameObject(), "btn");
}

void AttrItem::SetData(MainInfoPanel& owner) {
  mainInfoPanel_ = &owner;
  // A row on a page that has never been shown has not woken yet.
  BindFields();
  if (!lbl_name || !lbl_val || !btn) return;  // logged when bound
  cfg = EffectCfgMgr::Instance().GetDataByID(effect_id);
  if (!cfg) {
    // Told once per row: the rows are filled again on every refresh.
    if (!told_missing_) vt::log::warning("ui", gameObject().path() + ": no effect record " + std::to_string(effect_id));
    told_missing_ = true;
    lbl_name->setText("");
    lbl_val->setText("");
    return;
  }
  // text key from EffectCfg.name
  lbl_name->setText(i18nDataManager::Instance().GetText(cfg->name));
  lbl_val->setText(std::to_string(SaveDataManager::Instance().GetAttrVal(effect_id)));
  // The row lives as long as the panel that owns it: both are one template.
  btn->onClick.SetListener([this] {
    if (mainInfoPanel_) mainInfoPanel_->ShowAttrTips(*this);
  });
}
