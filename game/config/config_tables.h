// The sixteen configuration tables: one record class (…Cfg) per table with one
// field per column, and one manager (…CfgMgr) per table that holds the rows
// after ConfigManager has read them and answers lookups for the rest of the
// process. The tables are listed in the order they are stored in Config.data.
//
// Every keyed manager keeps `mDict`, a map from the key column to the record
// that iterates in file order; a repeated key replaces the earlier record but
// keeps its position. The capacity table keeps every row, repeats included, in
// `mList`. Lookups return a pointer, nullptr when the key is absent.
//
// Index:
//   enumerations stored in the tables
//   records (in file order)
//   managers (in file order)
//
// Depends on game/config/ordered_map.h, game/config/sheet_gen_common_func.h
// (IntFloatDict); DynamicPacket is only named.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/ordered_map.h"
#include "game/config/sheet_gen_common_func.h"

class DynamicPacket;

// ---------------------------------------------------------------------------
// Enumerations stored in the tables (the others live in game/core/game_types.h)

enum class CharacterUnlockType : int32_t { Default = 0, AttrGoal = 1, Win1Rnd = 2 };
enum class LibraryItemRuleType : int32_t { None = 0, Default = 1, Unique = 2, Depending = 3 };

// ---------------------------------------------------------------------------
// Records, in file order

class BagItemCfg {
 public:
  int32_t ID = 0;
  std::string name;
  std::string desc;
  int32_t type = 0;
  int32_t sub_type = 0;
  int32_t rarity = 0;
  int32_t price = 0;
  IntFloatDict effect;
  std::string asset_path;
  bool operator==(const BagItemCfg&) const = default;
};

class BagItemSpecialDescCfg {
 public:
  int32_t ID = 0;
  std::string desc;
  bool operator==(const BagItemSpecialDescCfg&) const = default;
};

class BoardTipsCfg {
 public:
  int32_t ID = 0;
  std::string tips;
  bool operator==(const BoardTipsCfg&) const = default;
};

class CapacitiesCfg {
 public:
  int32_t ID = 0;
  int32_t price = 0;
  bool operator==(const CapacitiesCfg&) const = default;
};

class CharacterCfg {
 public:
  int32_t id = 0;
  std::string name;
  std::string desc;
  std::string attr_desc;
  std::vector<int32_t> attr_param;
  int32_t unlock_type = 0;
  std::vector<int32_t> unock_param;
  int32_t bag_item_id = 0;
  std::string icon;
  bool operator==(const CharacterCfg&) const = default;
};

class DeathReasonCfg {
 public:
  int32_t ID = 0;
  std::string name;
  bool operator==(const DeathReasonCfg&) const = default;
};

class EffectCfg {
 public:
  int32_t ID = 0;
  int32_t type = 0;
  std::string name;
  std::string desc;
  bool operator==(const EffectCfg&) const = default;
};

class GlobalCfg {
 public:
  std::string ID;
  int32_t int_val = 0;
  std::string string_val;
  float float_val = 0;
  bool operator==(const GlobalCfg&) const = default;
};

class HandBuffCfg {
 public:
  int32_t ID = 0;
  std::string asset_path;
  bool operator==(const HandBuffCfg&) const = default;
};

class i18nCfg {
 public:
  std::string ID;
  std::string zh_cn;
  std::string eng;
  bool operator==(const i18nCfg&) const = default;
};

class IARewardCfg {
 public:
  int32_t index = 0;
  int32_t type = 0;
  bool operator==(const IARewardCfg&) const = default;
};

class LibraryItemRuleCfg {
 public:
  int32_t ID = 0;
  int32_t type = 0;
  int32_t extra_id = 0;
  int32_t weight = 0;
  bool operator==(const LibraryItemRuleCfg&) const = default;
};

class ShopRdEquipmentRuleCfg {
 public:
  int32_t ID = 0;
  std::vector<int32_t> weights;
  bool operator==(const ShopRdEquipmentRuleCfg&) const = default;
};

class TrashItemCfg {
 public:
  int32_t ID = 0;
  std::string asset_path;
  int32_t base_cnt = 0;
  int32_t dynamic_cnt = 0;
  int32_t gen_percent = 0;
  std::vector<int32_t> base_weights;
  bool operator==(const TrashItemCfg&) const = default;
};

class UICfg {
 public:
  int32_t ID = 0;
  int32_t tag = 0;
  std::string asset_path;
  bool operator==(const UICfg&) const = default;
};

class WeekCfg {
 public:
  int32_t index = 0;
  std::string name;
  std::string weather_icon_asset;
  std::string weather_sfx;
  int32_t sfx_vol = 0;
  std::string weather_name;
  std::string weather_desc;
  IntFloatDict effect;
  std::string enemy_combol;
  int32_t shard_reward = 0;
  bool operator==(const WeekCfg&) const = default;
};

// ---------------------------------------------------------------------------
// Managers, in file order

// What every keyed manager shares: the map and its iteration.
template <class Key, class Record>
class KeyedCfgMgr {
 public:
  using KeyType = Key;
  using RecordType = Record;
  using Container = OrderedMap<Key, Record>;

  // Rows in file order (first occurrence of each key).
  const Container& Dict() const { return mDict; }
  void Clear() { mDict.clear(); }

  Container mDict;

 protected:
  const Record* Find(const Key& key) const { return mDict.Find(key); }
};

// Declares the parts every manager has: the instance and the table read.
#define VT_CFG_MANAGER_COMMON(Mgr)              \
 public:                                        \
  static Mgr& Instance();                       \
  void Deserialize(DynamicPacket& packet);      \
  static inline std::unique_ptr<Mgr> mInstance;

class BagItemCfgMgr : public KeyedCfgMgr<int32_t, BagItemCfg> {
  VT_CFG_MANAGER_COMMON(BagItemCfgMgr)
  const BagItemCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class BagItemSpecialDescCfgMgr : public KeyedCfgMgr<int32_t, BagItemSpecialDescCfg> {
  VT_CFG_MANAGER_COMMON(BagItemSpecialDescCfgMgr)
  const BagItemSpecialDescCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class BoardTipsCfgMgr : public KeyedCfgMgr<int32_t, BoardTipsCfg> {
  VT_CFG_MANAGER_COMMON(BoardTipsCfgMgr)
  const BoardTipsCfg* GetDataByID(int32_t id) const { return Find(id); }
};

// The capacity table has no key: row N (from 0) is the price of going from
// capacity level N + 1 to N + 2, and repeated ids are kept.
class CapacitiesCfgMgr {
  VT_CFG_MANAGER_COMMON(CapacitiesCfgMgr)
  using RecordType = CapacitiesCfg;
  using Container = std::vector<CapacitiesCfg>;
  const Container& List() const { return mList; }
  void Clear() { mList.clear(); }
  Container mList;
};

class CharacterCfgMgr : public KeyedCfgMgr<int32_t, CharacterCfg> {
  VT_CFG_MANAGER_COMMON(CharacterCfgMgr)
  const CharacterCfg* GetDataByid(int32_t id) const { return Find(id); }
};

class DeathReasonCfgMgr : public KeyedCfgMgr<int32_t, DeathReasonCfg> {
  VT_CFG_MANAGER_COMMON(DeathReasonCfgMgr)
  const DeathReasonCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class EffectCfgMgr : public KeyedCfgMgr<int32_t, EffectCfg> {
  VT_CFG_MANAGER_COMMON(EffectCfgMgr)
  const EffectCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class GlobalCfgMgr : public KeyedCfgMgr<std::string, GlobalCfg> {
  VT_CFG_MANAGER_COMMON(GlobalCfgMgr)
  const GlobalCfg* GetDataByID(const std::string& id) const { return Find(id); }
};

class HandBuffCfgMgr : public KeyedCfgMgr<int32_t, HandBuffCfg> {
  VT_CFG_MANAGER_COMMON(HandBuffCfgMgr)
  const HandBuffCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class i18nCfgMgr : public KeyedCfgMgr<std::string, i18nCfg> {
  VT_CFG_MANAGER_COMMON(i18nCfgMgr)
  const i18nCfg* GetDataByID(const std::string& id) const { return Find(id); }
};

class IARewardCfgMgr : public KeyedCfgMgr<int32_t, IARewardCfg> {
  VT_CFG_MANAGER_COMMON(IARewardCfgMgr)
  const IARewardCfg* GetDataByindex(int32_t index) const { return Find(index); }
};

class LibraryItemRuleCfgMgr : public KeyedCfgMgr<int32_t, LibraryItemRuleCfg> {
  VT_CFG_MANAGER_COMMON(LibraryItemRuleCfgMgr)
  const LibraryItemRuleCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class ShopRdEquipmentRuleCfgMgr : public KeyedCfgMgr<int32_t, ShopRdEquipmentRuleCfg> {
  VT_CFG_MANAGER_COMMON(ShopRdEquipmentRuleCfgMgr)
  const ShopRdEquipmentRuleCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class TrashItemCfgMgr : public KeyedCfgMgr<int32_t, TrashItemCfg> {
  VT_CFG_MANAGER_COMMON(TrashItemCfgMgr)
  const TrashItemCfg* GetDataByID(int32_t id) const { return Find(id); }
};

class UICfgMgr : public KeyedCfgMgr<int32_t, UICfg> {
  VT_CFG_MANAGER_COMMON(UICfgMgr)
  const UICfg* GetDataByID(int32_t id) const { return Find(id); }
};

class WeekCfgMgr : public KeyedCfgMgr<int32_t, WeekCfg> {
  VT_CFG_MANAGER_COMMON(WeekCfgMgr)
  const WeekCfg* GetDataByindex(int32_t index) const { return Find(index); }
};

#undef VT_CFG_MANAGER_COMMON
