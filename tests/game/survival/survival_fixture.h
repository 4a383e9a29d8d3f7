// Shared set-up for the survival and lobby tests: a temporary save folder, a
// fresh event bus and save manager, and small configuration tables filled
// directly so that each test shows the numbers it depends on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"

class SurvivalTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& folder() const { return folder_; }

  // A fresh run record for character 1 (not written).
  void NewRun();

  // ---- configuration rows for the test
  static void AddEffect(int32_t id, EffectType type);
  // The effect kinds of every attribute of the game's effect table:
  // Default for the attributes, Multi for 50..57, MaxLock for 21 and 22.
  static void AddStandardEffects();
  static void AddItem(int32_t id, BagItemType type, std::vector<std::pair<int32_t, float>> effects,
                      int32_t rarity = 0, int32_t price = 0, BagItemSubType sub_type = BagItemSubType::Default);
  static void AddWeek(int32_t index, std::vector<std::pair<int32_t, float>> effects, int32_t shard_reward = 0);
  static void AddCharacter(int32_t id, int32_t unlock_type, std::vector<int32_t> unock_param, int32_t bag_item_id = 0);
  static void AddLibraryRule(int32_t id, int32_t type, int32_t extra_id = 0);
  static void AddDrawRule(int32_t id, std::vector<int32_t> weights);
  static void SetCapacityPrices(std::vector<int32_t> prices);
  static void AddGlobalInt(const std::string& id, int32_t value);
  static void AddSpecialDesc(int32_t id, const std::string& key);
  // A row of the text table (the tests run in English).
  static void AddText(const std::string& key, const std::string& eng);

  // Records every post of the given events, in order, with their payloads.
  void Record(std::vector<GameEventType> types);
  std::vector<GameEventType> posted;
  std::vector<vt::Args> payloads;

 private:
  std::string folder_;
  vt::log::Level saved_log_level_ = vt::log::Level::Info;
};
