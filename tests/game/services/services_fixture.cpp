// The town services' screen (see services_fixture.h).
#include "tests/game/services/services_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/config/config_tables.h"
#include "game/services/service_templates.h"
#include "game/survival/save_data_manager.h"

// Prepares a run on the headless screen and lets a test look at its stored form: StoredRun reads
// the file as text, while Restart loads it back into the save manager. Recorded events go into two
// parallel lists, so posted[i] belongs to payloads[i].
void ServicesTest::SetUp() {
  DialogTest::SetUp();
  // A fatal failure in the base SetUp only returns from that call, so it is checked here before
  // going on.
  if (HasFatalFailure()) return;
  RegisterServiceTemplates();
  SaveDataManager::Instance().CreateNewRoundData(1);
}

void ServicesTest::TearDown() {
  recording_.clear();
  DialogTest::TearDown();
}

void ServicesTest::AddItem(int32_t id, BagItemType type, int32_t price, std::vector<std::pair<int32_t, float>> effects) {
  BagItemCfg item;
  item.ID = id;
  item.name = "item.name.20";
  item.desc = "item.desc.20";
  item.type = static_cast<int32_t>(type);
  item.sub_type = 1;
  item.price = price;
  item.asset_path = "item_cardboard";
  for (const auto& [effect, value] : effects) item.effect[effect] = value;
  BagItemCfgMgr::Instance().mDict.insert_or_assign(id, item);
}

std::string ServicesTest::StoredRun() const {
  const std::string folder = SaveDataManager::Instance().store().folder();
  std::ifstream in(std::filesystem::path(folder) / (std::string(SaveDataManager::kRunKey) + ".json"));
  // A missing file leaves the stream failed, so both iterators compare equal and the result is
  // empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ServicesTest::Restart() {
  SaveDataManager& saves = SaveDataManager::Instance();
  const std::string folder = saves.store().folder();
  // Emptied first, so a record found afterwards came from Init and not from memory.
  saves.data.reset();
  saves.Init(folder);
}

void ServicesTest::Record(const std::vector<GameEventType>& types) {
  for (GameEventType type : types) {
    recording_.push_back(EventManager::Instance().Subscribe(type, [this, type](const vt::Args& args) {
      posted.push_back(type);
      payloads.push_back(args);
    }));
  }
}
