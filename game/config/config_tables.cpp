// The managers' instances and their table reads, all driven by the shared
// table descriptions in table_schema.h.
#include "game/config/config_tables.h"

#include "game/config/table_schema.h"

std::string_view CellKindName(CellKind kind) {
  switch (kind) {
    case CellKind::Int32: return "int32";
    case CellKind::Float: return "float";
    case CellKind::String: return "string";
    case CellKind::ListInt: return "list-of-int cell";
    case CellKind::DictIntFloat: return "map-int-float cell";
  }
  return "unknown";
}

// Each manager is created on first access and lives for the process; the
// tests empty them through ConfigManager::ResetAll rather than deleting them,
// so references taken earlier stay valid.
#define VT_CFG_MANAGER_DEFINE(Mgr, Record, Field)              \
  Mgr& Mgr::Instance() {                                       \
    if (!mInstance) mInstance.reset(new Mgr());                \
    return *mInstance;                                         \
  }                                                            \
  void Mgr::Deserialize(DynamicPacket& packet) {               \
    Field = ReadTableRows<TableSchema<Record>>(packet);        \
  }

VT_CFG_MANAGER_DEFINE(BagItemCfgMgr, BagItemCfg, mDict)
VT_CFG_MANAGER_DEFINE(BagItemSpecialDescCfgMgr, BagItemSpecialDescCfg, mDict)
VT_CFG_MANAGER_DEFINE(BoardTipsCfgMgr, BoardTipsCfg, mDict)
VT_CFG_MANAGER_DEFINE(CapacitiesCfgMgr, CapacitiesCfg, mList)
VT_CFG_MANAGER_DEFINE(CharacterCfgMgr, CharacterCfg, mDict)
VT_CFG_MANAGER_DEFINE(DeathReasonCfgMgr, DeathReasonCfg, mDict)
VT_CFG_MANAGER_DEFINE(EffectCfgMgr, EffectCfg, mDict)
VT_CFG_MANAGER_DEFINE(GlobalCfgMgr, GlobalCfg, mDict)
VT_CFG_MANAGER_DEFINE(HandBuffCfgMgr, HandBuffCfg, mDict)
VT_CFG_MANAGER_DEFINE(i18nCfgMgr, i18nCfg, mDict)
VT_CFG_MANAGER_DEFINE(IARewardCfgMgr, IARewardCfg, mDict)
VT_CFG_MANAGER_DEFINE(LibraryItemRuleCfgMgr, LibraryItemRuleCfg, mDict)
VT_CFG_MANAGER_DEFINE(ShopRdEquipmentRuleCfgMgr, ShopRdEquipmentRuleCfg, mDict)
VT_CFG_MANAGER_DEFINE(TrashItemCfgMgr, TrashItemCfg, mDict)
VT_CFG_MANAGER_DEFINE(UICfgMgr, UICfg, mDict)
VT_CFG_MANAGER_DEFINE(WeekCfgMgr, WeekCfg, mDict)

#undef VT_CFG_MANAGER_DEFINE
