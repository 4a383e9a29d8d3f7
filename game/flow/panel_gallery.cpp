// The panel gallery. See panel_gallery.h.
//
// Index:
//   [entries]    what each button opens: one line per panel
//   [layout]     the "PanelGallery" template
//   [loading]    OpenCor: the templates, the page, the hooks
//   [behaviour]  the buttons, the watch over what they open, the ad's readiness
#include "game/flow/panel_gallery.h"

#include <any>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/time/clock.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inspect.h"
#include "engine/ui/label.h"
#include "game/ads/house_ad_provider.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/flow/loading_panel.h"
#include "game/survival/config_tables.h"
#include "game/survival/save_data_manager.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/trash/summary_routines.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/popup_upper_tips.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr std::string_view kGalleryChannel = "gallery";
constexpr const char* kList = "tran_list/viewport/content";

PanelGallery* g_gallery = nullptr;

void GalleryLog(const std::string& message) { vt::log::info(kGalleryChannel, message); }

// ---------------------------------------------------------------------------
// [entries]
// ---------------------------------------------------------------------------

// Shows a panel of the panel table and answers its object.
vt::GameObject* ShowGalleryPanel(UIPanelType type, const vt::Args& args = vt::NoArgs()) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  ui->ShowUI(type, args);
  IUIPanel* panel = ui->GetUIPanelInstance(type);
  return panel ? &panel->rectTransform().gameObject() : nullptr;
}

vt::GameObject* OpenWarning() {
  std::function<void()> confirmed = [] { GalleryLog("confirmed"); };
  return ShowGalleryPanel(UIPanelType::UIPanelWarning,
                   {std::any(int32_t{1}), std::any(WarningDetectAction::Sleep), std::any(confirmed)});
}

// What the ad offer's "yes" does: a rewarded video, watched while it shows.
void AskForVideo() {
  SDKManager& sdk = SDKManager::Instance();
  const bool loaded = sdk.rewardVideoAd && sdk.rewardVideoAd->isReady();
  GalleryLog(std::string("asking for a rewarded video (") + (loaded ? "one is ready)" : "none is ready yet)"));
  sdk.ShowRewardAd([] { GalleryLog("reward"); });
  HouseAdProvider* house = sdk.houseAd();
  PanelGallery* page = PanelGallery::Instance();
  if (house && house->showing() && page) page->Watch("house ad", house->showing());
}

vt::GameObject* OpenAdOffer() {
  std::function<void()> ask = AskForVideo;
  return ShowGalleryPanel(UIPanelType::UIPanelAdEnsure, {std::any(ask)});
}

vt::GameObject* ShowNotice() {
  const CharacterCfg* first = CharacterCfgMgr::Instance().GetDataByid(1);
  return PopupUpperTips::Show(first ? first->icon : std::string(),
                              i18nDataManager::Instance().GetText("popup.tips.unlock.newchar"));
}

// A ten-draw's result without spending: the first ten equipment items of
// the bag item table.
vt::GameObject* OpenDrawResult() {
  std::vector<int32_t> ids;
  for (const auto& [id, item] : BagItemCfgMgr::Instance().Dict()) {
    if (ids.size() == 10) break;
    if (SurvivalCfg::Row(item).type == static_cast<int32_t>(BagItemType::LibraryItem)) ids.push_back(id);
  }
  return ShowGalleryPanel(UIPanelType::UIPanelShopRdEquipmentGet, {std::any(ids)});
}

// The main panel over a picture of the town (the map is not made in the
// gallery). Without a stored run it shows a fresh one, kept in memory only.
vt::GameObject* OpenMain() {
  SaveDataManager& save = SaveDataManager::Instance();
  if (!save.data) {
    save.CreateNewRoundData(1);
    GalleryLog("no run is stored: the main panel shows a fresh one, not written");
  }
  // The picture is the page's last child: drawn over its buttons, below
  // every panel, and it takes the taps that would reach the page.
  if (PanelGallery* page = PanelGallery::Instance(); page && !page->gameObject().Find("img_town")) {
    vt::ui::AddImage(page->gameObject(), {.name = "img_town", .sprite = "map_bg", .type = vt::Image::Type::Simple,
                                          .anchor = vt::ui::kCenter, .box = {1800, 2250}});
  }
  return ShowGalleryPanel(UIPanelType::UIPanelMain);
}
// The town's bag, game over and win: the bag shows the run in the save
// folder (empty without one); game over names hunger as the cause.
vt::GameObject* OpenGameOver() { return ShowGalleryPanel(UIPanelType::UIPanelGameOver, {std::any(DeathReason::Starving)}); }
// The day banner for the loaded run's day, as the town's day check opens it
// (so the shards the profile holds beyond those shown take their flight).
vt::GameObject* OpenDayBanner() {
  DayIndicateDataManager& days = DayIndicateDataManager::Instance();
  days.needShow = true;
  days.CheckShow();
  UIManager* ui = UIManager::Instance();
  IUIPanel* panel = ui ? ui->GetUIPanelInstance(UIPanelType::UIDayIndicate) : nullptr;
  return panel ? &panel->rectTransform().gameObject() : nullptr;
}
// The visit summary's two panels, run by the routines a visit's end runs. The
// found bag holds the mouldy book (a gain and a loss); the totals are a mixed
// haul given out of order, so the sort shows.
vt::Routine LogRoutineEnd(vt::RoutineHandle routine, std::string name) {
  co_await routine;
  GalleryLog(name + " routine ended");
}
vt::GameObject* RunSummaryCor(vt::Routine routine, UIPanelType type, const char* name) {
  PanelGallery* page = PanelGallery::Instance();
  if (!page) return nullptr;
  vt::RoutineHandle started = vt::Routines::Start(std::move(routine), &page->gameObject());
  vt::Routines::Start(LogRoutineEnd(started, name), &page->gameObject());
  UIManager* ui = UIManager::Instance();
  IUIPanel* panel = ui ? ui->GetUIPanelInstance(type) : nullptr;
  return panel ? &panel->rectTransform().gameObject() : nullptr;
}
vt::GameObject* OpenSummary() {
  return RunSummaryCor(SummaryPreserveItemCor(208), UIPanelType::UIPanelSummary, "summary");
}
vt::GameObject* OpenSummaryTotal() {
  std::vector<std::pair<int32_t, int32_t>> haul = {{22, 4}, {1, 2},  {208, 1}, {12, 1}, {20, 3},
                                                   {27, 1}, {4, 2},  {28, 1},  {21, 2}};
  return RunSummaryCor(SummaryTotalGetCor(std::move(haul)), UIPanelType::UIPanelSummaryTotalGet, "summary_total");
}

// The town services work on the run record the gallery loaded with the
// profile: start it with a saved run (a scenario's "# save:" folder holding a
// SaveData.json). Without one they do not open, and say why.
vt::GameObject* ShowRunPanel(UIPanelType type) {
  if (!SaveDataManager::Instance().data) {
    vt::log::error(kGalleryChannel, "this panel needs a run record: start the gallery beside a saved run");
    return nullptr;
  }
  return ShowGalleryPanel(type);
}

// Later panels add their line here, in the order their buttons stand.
constexpr PanelGallery::Entry kEntries[] = {
    {"setting", "ui.gallery.setting", [] { return ShowGalleryPanel(UIPanelType::UIPanelSetting); }},
    {"warning", "ui.gallery.warning", OpenWarning},
    {"ad_ensure", "ui.gallery.adensure", OpenAdOffer},
    {"notice", "ui.gallery.notice", ShowNotice},
    {"shop_rd", "ui.gallery.shoprd", OpenDrawResult},
    {"main", "ui.gallery.main", OpenMain},
    // The bag, game over and win.
    {"bag", "ui.gallery.bag", [] { return ShowGalleryPanel(UIPanelType::UIPanelBag); }},
    {"gameover", "ui.gallery.gameover", OpenGameOver},
    {"win", "ui.gallery.win", [] { return ShowGalleryPanel(UIPanelType::UIPanelWin); }},
    // The bench and the board act on the loaded run record; the banner shows its day.
    {"chair", "ui.gallery.chair", [] { return ShowGalleryPanel(UIPanelType::UIPanelChair); }},
    {"board", "ui.gallery.board", [] { return ShowGalleryPanel(UIPanelType::UIPanelBoard); }},
    {"day", "ui.gallery.day", OpenDayBanner},
    // The visit summary.
    {"summary", "ui.gallery.summary", OpenSummary},
    {"summary_total", "ui.gallery.summarytotal", OpenSummaryTotal},
    // Town services.
    {"recycling", "ui.gallery.recycling", [] { return ShowRunPanel(UIPanelType::UIPanelRecycling); }},
    {"grocery", "ui.gallery.grocery", [] { return ShowRunPanel(UIPanelType::UIPanelGrocery); }},
    {"hospital", "ui.gallery.hospital", [] { return ShowRunPanel(UIPanelType::UIPanelHospital); }},
    {"inn", "ui.gallery.inn", [] { return ShowRunPanel(UIPanelType::UIPanelInn); }},
    // The library book shop.
    {"library", "ui.gallery.library", [] { return ShowRunPanel(UIPanelType::UIPanelLibrary); }},
};

std::string ButtonName(const PanelGallery::Entry& entry) { return std::string("btn_") + entry.name; }

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

// The paper of the lobby's pages.
const vt::Color kPaper = vt::Color::hex(0xfbf3e4);

vt::GameObject* BuildPanelGallery(vt::GameObject* parent) {
  vt::GameObject& page = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddImage(host, {.name = PanelGallery::kTemplate, .color = kPaper}).gameObject();
  });
  // A layer of its own below every panel: the first panel shown gets order 0.
  page.AddComponent<vt::Canvas>().setSortingOrder(-1);
  dialog::AddTextLabel(page, "ui.gallery.title", {.name = "lbl_title", .size = 52, .color = dialog::Ink(),
                                                  .anchor = vt::ui::kTopCenter, .box = {820, 84}, .pos = {0, -60}});
  dialog::AddTextLabel(page, "ui.gallery.desc", {.name = "lbl_desc", .size = 30, .color = dialog::Ink(), .wrap = true,
                                                 .anchor = vt::ui::kTopCenter, .box = {780, 120}, .pos = {0, -156}});
  vt::ui::AddImage(page, {.name = "img_divider", .sprite = "ui_divider", .raycast = false,
                          .anchor = vt::ui::kTopCenter, .box = {780, 12}, .pos = {0, -294}});
  vt::GameObject& list = vt::ui::AddScrollList(page, {.name = "tran_list", .spacing = 28, .inset = 16,
                                                      .box = {-120, -420}, .pos = {0, -130}});
  for (const PanelGallery::Entry& entry : kEntries) {
    dialog::AddTextButton(list, entry.textKey, {.name = ButtonName(entry), .sprite = "ui_button_primary",
                                                .pressedSprite = "ui_button_primary_pressed", .textSize = 38,
                                                .textColor = dialog::OnPrimary(), .anchor = vt::ui::kTopLeft,
                                                .box = {0, 120}});
  }
  page.AddComponent<PanelGallery>();
  page.SetActive(false);
  return &page;
}

// The buttons below root, by path from root, in window pixels.
void LogButtons(const std::string& prefix, vt::GameObject& root) {
  const std::string base = root.path() + "/";
  std::function<void(vt::GameObject&)> visit = [&](vt::GameObject& obj) {
    if (!obj.activeInHierarchy() || obj.destroyed()) return;
    std::optional<vt::Rect> rect = obj.GetComponent<vt::Button>() ? vt::ui::ScreenRectOf(obj) : std::nullopt;
    if (rect) {
      auto px = [](float v) { return std::to_string(std::lround(v)); };
      std::string path = obj.path().substr(obj.path().starts_with(base) ? base.size() : 0);
      GalleryLog(prefix + ": " + path + " at " + px(rect->x) + " " + px(rect->y) + " " + px(rect->w) + " " + px(rect->h));
    }
    for (vt::GameObject* child : obj.children()) visit(*child);
  };
  visit(root);
}

bool Live(const vt::ObjectRef& ref) {
  vt::GameObject* obj = ref.get();
  return obj && !obj->destroyed() && obj->activeInHierarchy();
}

}  // namespace

void RegisterPanelGalleryTemplate() {
  vt::Templates::Register(PanelGallery::kTemplate, BuildPanelGallery,
                          {"ui_divider", "ui_button_primary", "ui_button_primary_pressed", "map_bg"});
}

std::span<const PanelGallery::Entry> PanelGallery::Entries() { return kEntries; }

PanelGallery* PanelGallery::Instance() { return g_gallery; }

// ---------------------------------------------------------------------------
// [loading]
// ---------------------------------------------------------------------------

vt::Routine PanelGallery::OpenCor() {
  GalleryLog("loading the lobby's and the run's panels");
  co_await UIManager::LoadUIPanelsWithTag(UITag::Lobby);
  co_await UIManager::LoadUIPanelsWithTag(UITag::InGame);
  // A run's loading caches the notice; the gallery has no run.
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(PopupUpperTips::kTemplate);
  std::shared_ptr<ObjectTemplate> tpl;
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(
      kTemplate, [&tpl](std::shared_ptr<ObjectTemplate> t) { tpl = std::move(t); });
  UIManager* ui = UIManager::Instance();
  vt::GameObject* page = tpl && ui ? tpl->Instantiate(&ui->gameObject()) : nullptr;
  if (LoadingPanel* loading = LoadingPanel::Instance()) loading->Complete();
  if (!page) {
    vt::log::error(kGalleryChannel, "the gallery page could not be made (no panel manager, or its template is missing)");
    co_return;
  }
  // There is no lobby to go back to: the settings panel's way out only closes it.
  UIHooks::returnToMenu = [] {
    GalleryLog("no lobby in the gallery: the settings panel closes instead");
    if (UIManager* manager = UIManager::Instance()) manager->HideUI(UIPanelType::UIPanelSetting);
  };
  vt::ObjectRef shown(page);
  page->SetActive(true);
  page->GetComponent<PanelGallery>()->Show(vt::NoArgs());
  // Ready once it has been laid out and drawn.
  co_await vt::NextFrame();
  vt::GameObject* live = shown.get();
  if (!live) co_return;
  GalleryLog("ready");
  LogButtons("page", *live);
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void PanelGallery::Awake() {
  g_gallery = this;
  buttons_.clear();
  for (const Entry& entry : kEntries)
    buttons_.push_back(Bind<vt::Button>(std::string(kList) + "/" + ButtonName(entry)));
}

void PanelGallery::OnDestroy() {
  if (g_gallery == this) g_gallery = nullptr;
  UIPanelBase::OnDestroy();
}

void PanelGallery::OnShow(const vt::Args&) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const Entry& entry = kEntries[i];
    BindClick(*buttons_[i], [this, &entry] {
      vt::GameObject* opened = entry.open();
      if (!opened) {
        vt::log::error(kGalleryChannel, std::string(entry.name) + " did not open");
        return;
      }
      Watch(entry.name, opened);
    });
  }
}

void PanelGallery::Update() {
  const std::shared_ptr<RewardVideoAd>& ad = SDKManager::Instance().rewardVideoAd;
  const bool ready = ad && ad->isReady();
  if (ready && !ad_ready_) GalleryLog("a rewarded video is ready");
  ad_ready_ = ready;
}

void PanelGallery::Watch(std::string name, vt::GameObject* object) {
  vt::Routines::Start(WatchCor(std::move(name), vt::ObjectRef(object)), &gameObject());
}

vt::Routine PanelGallery::WatchCor(std::string name, vt::ObjectRef object) {
  GalleryLog(name + " opened");
  // Something closed at once (a video steered to close) is reported closed
  // without waiting for it to settle.
  const double settled = vt::Clock::time() + kSettleSeconds;
  co_await vt::WaitUntil([object, settled] { return !Live(object) || vt::Clock::time() >= settled; });
  if (Live(object)) {
    GalleryLog(name + " settled");
    LogButtons(name, *object.get());
  }
  co_await vt::WaitUntil([object] { return !Live(object); });
  GalleryLog(name + " closed");
}
