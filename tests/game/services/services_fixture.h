// The town services' screen: the dialogs' headless screen (shipped tables and
// texts, a fresh save folder), the services' templates, a fresh run for
// character 1, and a recorder of bus events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "tests/game/ui/dialog_fixture.h"

class ServicesTest : public DialogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A bag item row for the test, on top of the shipped table.
  static void AddItem(int32_t id, BagItemType type, int32_t price, std::vector<std::pair<int32_t, float>> effects = {});
  // The stored run record as the next start would read it ("" when none).
  std::string StoredRun() const;
  // Reads the records back from the save folder, as a restart does.
  void Restart();

  // Records every post of the given types, in order.
  void Record(const std::vector<GameEventType>& types);
  std::vector<GameEventType> posted;
  std::vector<vt::Args> payloads;

 private:
  std::vector<EventManager::Subscription> recording_;
};
