// One description per table, shared by the reader (game) and the exporter
// (tools/config_export): the table's name, its columns in stored order with
// their primitive and the record field each fills, and which manager holds
// the rows. Nothing else in the code lists columns, so the game and the
// exporter cannot drift apart.
//
// Include this only where tables are read or written (it is template-heavy
// compared with config_tables.h, which the rest of the game includes).
//
// Depends on game/config/config_tables.h, game/config/dynamic_packet.h,
// game/config/sheet_gen_common_func.h.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/config/config_tables.h"
#include "game/config/dynamic_packet.h"
#include "game/config/sheet_gen_common_func.h"

// How one column is stored: the primitives of the packet. List and map cells
// are stored as their cell text and parsed as they are read.
enum class CellKind { Int32, Float, String, ListInt, DictIntFloat };

std::string_view CellKindName(CellKind kind);

template <class R>
struct Column {
  std::string_view name;
  CellKind kind = CellKind::Int32;
  int32_t R::*i32 = nullptr;
  float R::*f32 = nullptr;
  std::string R::*str = nullptr;
  std::vector<int32_t> R::*list = nullptr;
  IntFloatDict R::*dict = nullptr;
};

template <class R>
constexpr Column<R> Col(std::string_view name, int32_t R::*member) {
  Column<R> c{name, CellKind::Int32};
  c.i32 = member;
  return c;
}
template <class R>
constexpr Column<R> Col(std::string_view name, float R::*member) {
  Column<R> c{name, CellKind::Float};
  c.f32 = member;
  return c;
}
template <class R>
constexpr Column<R> Col(std::string_view name, std::string R::*member) {
  Column<R> c{name, CellKind::String};
  c.str = member;
  return c;
}
template <class R>
constexpr Column<R> Col(std::string_view name, std::vector<int32_t> R::*member) {
  Column<R> c{name, CellKind::ListInt};
  c.list = member;
  return c;
}
template <class R>
constexpr Column<R> Col(std::string_view name, IntFloatDict R::*member) {
  Column<R> c{name, CellKind::DictIntFloat};
  c.dict = member;
  return c;
}

// The cell separators every list and map column uses.
inline constexpr char kListSeparator = ';';
inline constexpr char kEntrySeparator = '|';
inline constexpr char kKeyValueSeparator = ';';

// Reads one field of `record` from the packet.
template <class R>
void ReadField(DynamicPacket& packet, R& record, const Column<R>& column) {
  switch (column.kind) {
    case CellKind::Int32: record.*column.i32 = packet.PackReadInt32(); return;
    case CellKind::Float: record.*column.f32 = packet.PackReadFloat(); return;
    case CellKind::String: record.*column.str = packet.PackReadString(); return;
    case CellKind::ListInt:
      record.*column.list = SheetGenCommonFunc::GetListInt(packet.PackReadString(), kListSeparator);
      return;
    case CellKind::DictIntFloat:
      record.*column.dict =
          SheetGenCommonFunc::GetDictIntFloat(packet.PackReadString(), kEntrySeparator, kKeyValueSeparator);
      return;
  }
}

// ---------------------------------------------------------------------------
// The sixteen descriptions. `kKey` is the key column's field (absent for the
// capacity table, which keeps a list).

template <class R>
struct TableSchema;

#define VT_TABLE(Record, Mgr, KeyMember, ...)                                  \
  template <>                                                                \
  struct TableSchema<Record> {                                               \
    using RecordType = Record;                                               \
    using Manager = Mgr;                                                     \
    static constexpr std::string_view kName = #Record;                       \
    static constexpr auto kKey = KeyMember;                                  \
    static constexpr auto kColumns = std::to_array<Column<Record>>({__VA_ARGS__}); \
  };

VT_TABLE(BagItemCfg, BagItemCfgMgr, &BagItemCfg::ID,
         Col("ID", &BagItemCfg::ID), Col("name", &BagItemCfg::name), Col("desc", &BagItemCfg::desc),
         Col("type", &BagItemCfg::type), Col("sub_type", &BagItemCfg::sub_type),
         Col("rarity", &BagItemCfg::rarity), Col("price", &BagItemCfg::price),
         Col("effect", &BagItemCfg::effect), Col("asset_path", &BagItemCfg::asset_path))
VT_TABLE(BagItemSpecialDescCfg, BagItemSpecialDescCfgMgr, &BagItemSpecialDescCfg::ID,
         Col("ID", &BagItemSpecialDescCfg::ID), Col("desc", &BagItemSpecialDescCfg::desc))
VT_TABLE(BoardTipsCfg, BoardTipsCfgMgr, &BoardTipsCfg::ID,
         Col("ID", &BoardTipsCfg::ID), Col("tips", &BoardTipsCfg::tips))
VT_TABLE(CapacitiesCfg, CapacitiesCfgMgr, nullptr,
         Col("ID", &CapacitiesCfg::ID), Col("price", &CapacitiesCfg::price))
VT_TABLE(CharacterCfg, CharacterCfgMgr, &CharacterCfg::id,
         Col("id", &CharacterCfg::id), Col("name", &CharacterCfg::name), Col("desc", &CharacterCfg::desc),
         Col("attr_desc", &CharacterCfg::attr_desc), Col("attr_param", &CharacterCfg::attr_param),
         Col("unlock_type", &CharacterCfg::unlock_type), Col("unock_param", &CharacterCfg::unock_param),
         Col("bag_item_id", &CharacterCfg::bag_item_id), Col("icon", &CharacterCfg::icon))
VT_TABLE(DeathReasonCfg, DeathReasonCfgMgr, &DeathReasonCfg::ID,
         Col("ID", &DeathReasonCfg::ID), Col("name", &DeathReasonCfg::name))
VT_TABLE(EffectCfg, EffectCfgMgr, &EffectCfg::ID,
         Col("ID", &EffectCfg::ID), Col("type", &EffectCfg::type), Col("name", &EffectCfg::name),
         Col("desc", &EffectCfg::desc))
VT_TABLE(GlobalCfg, GlobalCfgMgr, &GlobalCfg::ID,
         Col("ID", &GlobalCfg::ID), Col("int_val", &GlobalCfg::int_val),
         Col("string_val", &GlobalCfg::string_val), Col("float_val", &GlobalCfg::float_val))
VT_TABLE(HandBuffCfg, HandBuffCfgMgr, &HandBuffCfg::ID,
         Col("ID", &HandBuffCfg::ID), Col("asset_path", &HandBuffCfg::asset_path))
VT_TABLE(i18nCfg, i18nCfgMgr, &i18nCfg::ID,
         Col("ID", &i18nCfg::ID), Col("zh_cn", &i18nCfg::zh_cn), Col("eng", &i18nCfg::eng))
VT_TABLE(IARewardCfg, IARewardCfgMgr, &IARewardCfg::index,
         Col("index", &IARewardCfg::index), Col("type", &IARewardCfg::type))
VT_TABLE(LibraryItemRuleCfg, LibraryItemRuleCfgMgr, &LibraryItemRuleCfg::ID,
         Col("ID", &LibraryItemRuleCfg::ID), Col("type", &LibraryItemRuleCfg::type),
         Col("extra_id", &LibraryItemRuleCfg::extra_id), Col("weight", &LibraryItemRuleCfg::weight))
VT_TABLE(ShopRdEquipmentRuleCfg, ShopRdEquipmentRuleCfgMgr, &ShopRdEquipmentRuleCfg::ID,
         Col("ID", &ShopRdEquipmentRuleCfg::ID), Col("weights", &ShopRdEquipmentRuleCfg::weights))
VT_TABLE(TrashItemCfg, TrashItemCfgMgr, &TrashItemCfg::ID,
         Col("ID", &TrashItemCfg::ID), Col("asset_path", &TrashItemCfg::asset_path),
         Col("base_cnt", &TrashItemCfg::base_cnt), Col("dynamic_cnt", &TrashItemCfg::dynamic_cnt),
         Col("gen_percent", &TrashItemCfg::gen_percent), Col("base_weights", &TrashItemCfg::base_weights))
VT_TABLE(UICfg, UICfgMgr, &UICfg::ID,
         Col("ID", &UICfg::ID), Col("tag", &UICfg::tag), Col("asset_path", &UICfg::asset_path))
VT_TABLE(WeekCfg, WeekCfgMgr, &WeekCfg::index,
         Col("index", &WeekCfg::index), Col("name", &WeekCfg::name),
         Col("weather_icon_asset", &WeekCfg::weather_icon_asset), Col("weather_sfx", &WeekCfg::weather_sfx),
         Col("sfx_vol", &WeekCfg::sfx_vol), Col("weather_name", &WeekCfg::weather_name),
         Col("weather_desc", &WeekCfg::weather_desc), Col("effect", &WeekCfg::effect),
         Col("enemy_combol", &WeekCfg::enemy_combol), Col("shard_reward", &WeekCfg::shard_reward))

#undef VT_TABLE

// Calls f(TableSchema<R>{}) for every table, in the order they are stored.
template <class F>
void ForEachTable(F&& f) {
  f(TableSchema<BagItemCfg>{});
  f(TableSchema<BagItemSpecialDescCfg>{});
  f(TableSchema<BoardTipsCfg>{});
  f(TableSchema<CapacitiesCfg>{});
  f(TableSchema<CharacterCfg>{});
  f(TableSchema<DeathReasonCfg>{});
  f(TableSchema<EffectCfg>{});
  f(TableSchema<GlobalCfg>{});
  f(TableSchema<HandBuffCfg>{});
  f(TableSchema<i18nCfg>{});
  f(TableSchema<IARewardCfg>{});
  f(TableSchema<LibraryItemRuleCfg>{});
  f(TableSchema<ShopRdEquipmentRuleCfg>{});
  f(TableSchema<TrashItemCfg>{});
  f(TableSchema<UICfg>{});
  f(TableSchema<WeekCfg>{});
}

inline constexpr size_t kTableCount = 16;

// A failed table read: names the table, the row and the field.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key of a record as text, for messages.
template <class Schema>
std::string KeyText(const typename Schema::RecordType& record) {
  if constexpr (std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
    return {};
  } else if constexpr (std::is_same_v<std::decay_t<decltype(record.*Schema::kKey)>, std::string>) {
    return "\"" + record.*Schema::kKey + "\"";
  } else {
    return std::to_string(record.*Schema::kKey);
  }
}

// The least number of bytes one row can take (every field at least 4).
template <class Schema>
constexpr size_t MinRowBytes() {
  return Schema::kColumns.size() * 4;
}

// Reads the row count and the rows of one table, checking the count against
// the bytes left before reserving anything. Errors name the table, the row
// (from 1) and the field. The result is the manager's container.
template <class Schema>
auto ReadTableRows(DynamicPacket& packet) {
  using R = typename Schema::RecordType;
  const std::string table(Schema::kName);
  int32_t count = 0;
  try {
    count = packet.PackReadInt32();
  } catch (const PacketError& e) {
    throw ConfigError("table " + table + ": row count: " + e.what());
  }
  if (count < 0) throw ConfigError("table " + table + ": negative row count " + std::to_string(count));
  const size_t need = static_cast<size_t>(count) * MinRowBytes<Schema>();
  if (need > packet.Remaining()) {
    throw ConfigError("table " + table + ": " + std::to_string(count) + " rows need at least " +
                      std::to_string(need) + " bytes but only " + std::to_string(packet.Remaining()) +
                      " are left");
  }
  typename Schema::Manager::Container rows;
  rows.reserve(static_cast<size_t>(count));
  for (int32_t row = 0; row < count; ++row) {
    R record;
    for (const Column<R>& column : Schema::kColumns) {
      try {
        ReadField(packet, record, column);
      } catch (const std::exception& e) {
        std::string where = "table " + table + ", row " + std::to_string(row + 1) + " of " + std::to_string(count);
        if (column.name != Schema::kColumns[0].name) {
          const std::string key = KeyText<Schema>(record);
          if (!key.empty()) where += " (" + std::string(Schema::kColumns[0].name) + " " + key + ")";
        }
        throw ConfigError(where + ", field " + std::string(column.name) + ": " + e.what());
      }
    }
    if constexpr (std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
      rows.push_back(std::move(record));
    } else {
      auto key = record.*Schema::kKey;
      rows.insert_or_assign(key, std::move(record));
    }
  }
  return rows;
}
