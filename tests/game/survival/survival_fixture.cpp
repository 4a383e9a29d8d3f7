// Shared set-up for the survival and lobby tests. See survival_fixture.h.
#include "tests/game/survival/survival_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "game/config/config_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/save_data_manager.h"

// Gives each test its own save folder and freshly initialised singletons, then undoes the
// process-wide changes in TearDown. The event bus is set up first and the configuration is reset
// before the managers are prepared, so rows a test needs are added after this returns. No run
// record is made here; a test calls NewRun for one, and Record to collect events.
void SurvivalTest::SetUp() {
  // A writable array, because mkdtemp replaces the X characters in place with the folder's unique
  // name.
  char name[] = "/tmp/vt_survival_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder_ = name;
  // Quiet for the test, and put back after it: tests that read warnings share the process.
  saved_log_level_ = vt::log::level();
  vt::log::set_level(vt::log::Level::Error);
  EventManager::Instance().Init();
  ConfigManager::ResetAll();
  i18nDataManager::Instance().Reset();
  i18nDataManager::Instance().SetLanguageOverride("en");
  SaveDataManager::Instance().Init(folder_);
  CharacterUnlockDataManager::Instance().SetData();
  CharacterUnlockDataManager::Instance().showUnlockNotice = nullptr;
  LobbyDataManager::Instance().Init();
}

void SurvivalTest::TearDown() {
  // Handlers made by Record capture this fixture, so the bus is initialised again before the
  // fixture is destroyed.
  EventManager::Instance().Init();
  std::filesystem::remove_all(folder_);
  vt::log::set_level(saved_log_level_);
}

void SurvivalTest::NewRun() { SaveDataManager::Instance().CreateNewRoundData(1); }

void SurvivalTest::Record(std::vector<GameEventType> types) {
  for (GameEventType type : types) {
    EventManager::Instance().RegisterEvent(
        type, EventManager::ActionParams(
                  [this, type](const vt::Args& args) {
                    // Both lists grow together, so payloads[i] belongs to posted[i].
                    posted.push_back(type);
                    payloads.push_back(args);
                  },
                  this, "record" + std::to_string(static_cast<int>(type))));
  }
}
