// UIPanelHospital: once per run, the doctor fills health to the maximum, for
// free and without spending time.
//
// Refresh: while hospital_used is false lbl_desc reads "ui.panel.hospital.03"
// and btn_proceed ("ui.panel.hospital.04") heals; once used, lbl_desc reads
// "ui.panel.hospital.05" and the button is hidden until the next run.
// The heal: hp = max_hp (set directly, so disable_hp_rec does not stop it),
// Heal is posted, hospital_used set, the run record written, and the panel
// closes. A second tap while it closes heals nothing.
//
// btn_mask (the background), btn_close and the back key close it.
//
// Depends on: game/ui/ui_panel_base.h, game/survival (records),
// game/core (bus, sound).
#pragma once

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class UIPanelHospital : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelHospital";

  vt::ui::Ref<vt::Button> btn_mask;
  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::Button> btn_proceed;
  vt::ui::Ref<vt::Label> lbl_btn_txt;
  vt::ui::Ref<vt::Label> lbl_desc;

  void Awake() override;
  void Refresh();

 protected:
  void OnShow(const vt::Args& args) override;
  void OnLanguageChanged() override { Refresh(); }

 private:
  void Proceed();
};

// Registers the "UIPanelHospital" template.
void RegisterUIPanelHospitalTemplate();
