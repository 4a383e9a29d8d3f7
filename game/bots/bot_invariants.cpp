// The invariants of a bot step. See bot_invariants.h.
#include "game/bots/bot_invariants.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/scene/world.h"
#include "engine/ui/inspect.h"
#include "game/survival/save_data_manager.h"

namespace bots {
namespace {

// A dead run's record keeps the blow that killed it (the game ends a run
// when health or satiety drops below 0, and stores that value), so below 0
// is only broken while the run is alive.
std::string Within(const char* what, int32_t value, int32_t ceiling, bool dead) {
  // Only the lower bound is waived for a dead run; the ceiling below holds for it too, and a value
  // equal to the ceiling is fine.
  if (value < 0 && !dead) return std::string(what) + " " + std::to_string(value) + " below 0";
  if (value > ceiling)
    return std::string(what) + " " + std::to_string(value) + " above its ceiling " + std::to_string(ceiling);
  // An empty string means the value is in range; CheckStatus tests for that.
  return {};
}

// A record on disk that the game would refuse on its next start.
std::optional<std::string> CheckRecord(const std::string& folder, const char* key, bool run) {
  std::string path = (std::filesystem::path(folder) / (std::string(key) + ".json")).string();
  std::error_code code;
  // A record that does not exist breaks nothing. The error_code overload reports a failed lookup
  // as false instead of throwing.
  if (!std::filesystem::exists(path, code)) return std::nullopt;
  vt::Result<std::string> bytes = vt::ReadWholeFile(path);
  if (!bytes) return "record " + path + " cannot be read: " + bytes.error();
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next.
  nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
  if (json.is_discarded()) return "record " + path + " is not JSON";
  // Uses the parsers of SaveDataManager itself, so the check follows the record format without a
  // copy of its rules.
  if (run) {
    auto parsed = SaveDataManager::ParseRunRecord(json);
    if (!parsed) return "record " + path + " does not load: " + parsed.error();
  } else {
    auto parsed = SaveDataManager::ParseProfileRecord(json);
    if (!parsed) return "record " + path + " does not load: " + parsed.error();
  }
  return std::nullopt;
}

// Visits parents before children and skips inactive or destroyed objects with all below them. A
// false from fn prunes only that object's subtree; its siblings are still visited.
void Walk(vt::GameObject& obj, const std::function<bool(vt::GameObject&)>& fn) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  if (!fn(obj)) return;
  for (vt::GameObject* child : obj.children()) Walk(*child, fn);
}

}  // namespace

InvariantChecker::InvariantChecker(std::string saveFolder)
    : folder_(std::move(saveFolder)), errors_(std::make_shared<ErrorLines>()) {
  // The listener captures the shared lines rather than this, so they live as long as the callback
  // does, whatever becomes of the checker.
  std::shared_ptr<ErrorLines> errors = errors_;
  listener_ = vt::log::add_listener([errors](vt::log::Level level, std::string_view channel, std::string_view message) {
    if (level != vt::log::Level::Error || channel == "script") return;
    std::lock_guard<std::mutex> lock(errors->mutex);
    // Keeps the first error only and never clears it, so once one is logged every later Check
    // reports it.
    if (errors->first.empty()) errors->first = std::string(channel) + ": " + std::string(message);
  });
}

InvariantChecker::~InvariantChecker() { vt::log::remove_listener(listener_); }

std::optional<std::string> InvariantChecker::Check() {
  // These three are non-const members of one type and can share a list; CheckRecords is const and
  // CheckLabels static, so they are called apart. The log comes first, and the disk reads and
  // scene walk run only if the rest holds.
  for (auto part : {&InvariantChecker::CheckLog, &InvariantChecker::CheckStatus, &InvariantChecker::CheckClock})
    if (auto broken = (this->*part)()) return broken;
  if (auto broken = CheckRecords()) return broken;
  return CheckLabels();
}

std::optional<std::string> InvariantChecker::CheckStatus() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // Shards lie outside the run record, so they are checked even when no run exists.
  if (saves.globalSaveData.shards < 0) return "shards " + std::to_string(saves.globalSaveData.shards) + " below 0";
  if (!saves.data) return std::nullopt;
  const SaveData& run = *saves.data;
  const SaveData::PlayerStatus& s = run.playerStatus;
  if (run.money < 0) return "money " + std::to_string(run.money) + " below 0";
  for (const std::string& broken : {Within("hp", s.hp, s.max_hp, run.dead), Within("satiety", s.satiety, s.max_satiety, run.dead)})
    if (!broken.empty()) return broken;
  return std::nullopt;
}

// Turns day and hour into one growing count. Adding 18 makes 06:00 hour 0 of its day and 05:00
// hour 23: day 2 at 05:00 is 48 + 23 = 71, and day 3 at 06:00 is 72.
std::optional<std::string> InvariantChecker::CheckClock() {
  SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) return std::nullopt;
  // Days begin at 06:00: the small hours still belong to the day before.
  const int64_t hour = static_cast<int64_t>(saves.data->day_idx) * 24 + (saves.data->time_hour + 18) % 24;
  // A new run record starts its own clock.
  if (saves.runGeneration() != generation_) {
    generation_ = saves.runGeneration();
    last_hour_ = hour;
    return std::nullopt;
  }
  // An unchanged hour is fine. On a step back last_hour_ stays as it was, so the next call still
  // compares with the later hour.
  if (hour < last_hour_)
    return "the clock went back from hour " + std::to_string(last_hour_) + " to " + std::to_string(hour);
  last_hour_ = hour;
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckRecords() const {
  if (auto broken = CheckRecord(folder_, SaveDataManager::kRunKey, true)) return broken;
  return CheckRecord(folder_, SaveDataManager::kProfileKey, false);
}

std::optional<std::string> InvariantChecker::CheckLabels() {
  std::optional<std::string> found;
  for (vt::GameObject* root : vt::World::Instance().roots()) {
    Walk(*root, [&found](vt::GameObject& obj) {
      // After a hit the walk still reaches the remaining siblings; this makes each return at once
      // and keeps the first label found.
      if (found) return false;
      std::optional<std::string> text = vt::ui::LabelTextOf(obj);
      if (text && text->find("#ERROR#") != std::string::npos &&
          vt::ui::VisibilityOf(obj) == vt::ui::Visibility::Visible)
        found = "label " + obj.path() + " shows \"" + *text + "\"";
      return true;
    });
    if (found) break;
  }
  return found;
}

std::optional<std::string> InvariantChecker::CheckLog() {
  // The listener takes the same lock, so a line logged from another thread is not read half
  // written.
  std::lock_guard<std::mutex> lock(errors_->mutex);
  if (errors_->first.empty()) return std::nullopt;
  return "error logged: " + errors_->first;
}

}  // namespace bots
