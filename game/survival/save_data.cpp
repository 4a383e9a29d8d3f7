// JSON form of the save records and the fresh values that need the rules.
//
// Reading walks the fields by name with a small checker that knows the path of
// the field it is on, so a damaged record is reported as "playerStatus.hp:
// expected a 32-bit integer" rather than as a parser exception.
#include "game/survival/save_data.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/survival/game_data_manager.h"

using nlohmann::json;

// Turns the run and profile records into JSON and back, and fills fresh health and satiety from
// the rules object. Writing builds the JSON directly from the members. Reading starts a
// FieldReader on the top object and hands nested objects to helpers with readers of their own, all
// sharing one error string. The first error therefore silences every later read, and FromJson
// turns it into a failed result at the end. Names must agree between the writing and reading
// halves, since unknown names are ignored on load.
SaveData::PlayerStatus::PlayerStatus()
    : hp(GameDataManager::Instance().GetInitialHP()),
      max_hp(GameDataManager::Instance().GetInitialHP()),
      satiety(GameDataManager::Instance().GetInitialSatiety()),
      max_satiety(GameDataManager::Instance().GetInitialSatiety()) {}

namespace {

// ---------------------------------------------------------------- writing

json MapToJson(const std::map<int32_t, int32_t>& map) {
  // JSON object keys are strings; the ids are written in decimal.
  json out = json::object();
  // KeyToInt32 is the reverse of this conversion.
  for (const auto& [key, value] : map) out[std::to_string(key)] = value;
  return out;
}

json StatusToJson(const SaveData::PlayerStatus& s) {
  // A member added here also needs a line in ReadStatus; otherwise it is saved but comes back with
  // its fresh value.
  return json{{"hp", s.hp},
              {"max_hp", s.max_hp},
              {"satiety", s.satiety},
              {"max_satiety", s.max_satiety},
              {"stamina", s.stamina},
              {"healing", s.healing},
              {"nutrient", s.nutrient},
              {"resistent", s.resistent},
              {"recycling", s.recycling},
              {"luck", s.luck},
              {"big_hand_percent", s.big_hand_percent},
              {"murshroom_rec", s.murshroom_rec},
              {"double_mushrom_rec", s.double_mushrom_rec},
              {"disable_hp_rec", s.disable_hp_rec},
              {"def", s.def},
              {"satiety_lose_per_h", s.satiety_lose_per_h},
              {"hp_max_lock", s.hp_max_lock},
              {"satiety_max_lock", s.satiety_max_lock},
              {"multi_max_hp", s.multi_max_hp},
              {"multi_max_satiety", s.multi_max_satiety},
              {"multi_stamina", s.multi_stamina},
              {"multi_healing", s.multi_healing},
              {"multi_nutrient", s.multi_nutrient},
              {"multi_resistent", s.multi_resistent},
              {"multi_luck", s.multi_luck},
              {"multi_def", s.multi_def}};
}

// ---------------------------------------------------------------- reading

// Reads the fields of one JSON object. The first problem found is kept and
// every later call does nothing, so a reader can be written as a flat list of
// fields and checked once at the end.
class FieldReader {
 public:
  // Keeps references to the JSON object and to the error text, so both must outlive the reader.
  // The path is the reader's own copy.
  FieldReader(const json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {
    // An error from an earlier reader is kept. For a non-object the error set here also makes Find
    // return early, so no field lookup is tried on it.
    if (error_.empty() && !object_.is_object()) error_ = Where("") + "expected an object";
  }

  bool ok() const { return error_.empty(); }
  // How many of the fields asked for were there (null ones too: the name is
  // the record's, only its value is not stored).
  int found() const { return found_; }

  void Int(const char* name, int32_t& out) {
    const json* value = Find(name);
    if (!value) return;
    // ToInt32 writes only on success, so a rejected number leaves the member as it was.
    if (!ToInt32(*value, out)) Fail(name, "expected a 32-bit integer");
  }

  void Bool(const char* name, bool& out) {
    const json* value = Find(name);
    if (!value) return;
    // Numbers are not accepted as flags: a stored 0 or 1 counts as a wrong type.
    if (!value->is_boolean()) return Fail(name, "expected true or false");
    out = value->get<bool>();
  }

  void String(const char* name, std::string& out) {
    const json* value = Find(name);
    if (!value) return;
    if (!value->is_string()) return Fail(name, "expected a text");
    out = value->get<std::string>();
  }

  void IntList(const char* name, std::vector<int32_t>& out) {
    const json* value = Find(name);
    if (!value) return;
    if (!value->is_array()) return Fail(name, "expected a list of integers");
    // Collected aside and moved over only when complete, so one bad item cannot leave the caller
    // with half a list.
    std::vector<int32_t> list;
    list.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
      int32_t item = 0;
      // For a bad third entry in "equiping" the message reads "equiping: item 2: expected a 32-bit
      // integer".
      if (!ToInt32((*value)[i], item)) return Fail(name, "item " + std::to_string(i) + ": expected a 32-bit integer");
      list.push_back(item);
    }
    out = std::move(list);
  }

  void IntMap(const char* name, std::map<int32_t, int32_t>& out) {
    const json* value = Find(name);
    if (!value) return;
    if (!value->is_object()) return Fail(name, "expected a map of id to count");
    // The stored map replaces the old one rather than merging into it. Different spellings of one
    // id, such as "01" and "1", land on the same entry, and the one visited last wins.
    std::map<int32_t, int32_t> map;
    for (const auto& [key, item] : value->items()) {
      int32_t id = 0;
      int32_t count = 0;
      if (!KeyToInt32(key, id)) return Fail(name, "key \"" + key + "\": expected a 32-bit integer id");
      if (!ToInt32(item, count)) return Fail(name, "\"" + key + "\": expected a 32-bit integer");
      map[id] = count;
    }
    out = std::move(map);
  }

  // The JSON of a nested object, or null when absent; the caller reads it with
  // its own FieldReader.
  const json* Object(const char* name) { return Find(name); }
  // Path "playerStatus" and name "hp" give "playerStatus.hp"; at the top level the name stands
  // alone.
  std::string PathOf(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

 private:
  // Absent and null fields both mean "not stored": the fresh value stays.
  const json* Find(const char* name) {
    // This check is what turns all reads after the first error into no-ops.
    if (!ok()) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    ++found_;
    if (it->is_null()) return nullptr;
    // Points into the JSON being read, so it is valid only while that JSON lives unchanged.
    return &*it;
  }

  static bool ToInt32(const json& value, int32_t& out) {
    // Unsigned values are tested first because the library also counts them as integers, and
    // reading a huge one as int64 could wrap into range. 2147483647 passes here and 2147483648 is
    // refused.
    if (value.is_number_unsigned()) {
      auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      out = static_cast<int32_t>(v);
      return true;
    }
    // A number stored as a float is refused even when it is whole, such as 3.0.
    if (!value.is_number_integer()) return false;
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }

  static bool KeyToInt32(const std::string& key, int32_t& out) {
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, out);
    // The whole key must be used up, so "12a" fails although 12 was parsed. A leading space or
    // plus sign fails too, and a number too large for int32 is reported through ec.
    return ec == std::errc() && ptr == end && !key.empty();
  }

  std::string Where(const char* name) const {
    // An empty name means the object itself. At the top level the path is empty as well, so the
    // message has no prefix.
    std::string where = name[0] ? PathOf(name) : path_;
    return where.empty() ? "" : where + ": ";
  }
  void Fail(const char* name, const std::string& what) {
    // Keeps the first problem, which is the one the caller reports.
    if (ok()) error_ = Where(name) + what;
  }

  const json& object_;
  std::string path_;
  std::string& error_;
  int found_ = 0;
};

// An object that holds none of a record's fields is not an older record (those
// miss some fields, never all): it is damage, and taking it as a fresh record
// would let the next write copy it over the good backup.
void RequireSomeField(const FieldReader& r, std::string& error) {
  // Only the two top-level records go through this check; an empty nested object such as
  // "playerStatus": {} is accepted and keeps its fresh values.
  if (error.empty() && r.found() == 0) error = "holds none of the record's fields";
}

void ReadStatus(const json& j, const std::string& path, SaveData::PlayerStatus& s, std::string& error) {
  // Shares the caller's error text, so a bad field in here also stops the fields the caller reads
  // afterwards.
  FieldReader r(j, path, error);
  r.Int("hp", s.hp);
  r.Int("max_hp", s.max_hp);
  r.Int("satiety", s.satiety);
  r.Int("max_satiety", s.max_satiety);
  r.Int("stamina", s.stamina);
  r.Int("healing", s.healing);
  r.Int("nutrient", s.nutrient);
  r.Int("resistent", s.resistent);
  r.Int("recycling", s.recycling);
  r.Int("luck", s.luck);
  r.Int("big_hand_percent", s.big_hand_percent);
  r.Int("murshroom_rec", s.murshroom_rec);
  r.Bool("double_mushrom_rec", s.double_mushrom_rec);
  r.Bool("disable_hp_rec", s.disable_hp_rec);
  r.Int("def", s.def);
  r.Int("satiety_lose_per_h", s.satiety_lose_per_h);
  r.Int("hp_max_lock", s.hp_max_lock);
  r.Int("satiety_max_lock", s.satiety_max_lock);
  r.Int("multi_max_hp", s.multi_max_hp);
  r.Int("multi_max_satiety", s.multi_max_satiety);
  r.Int("multi_stamina", s.multi_stamina);
  r.Int("multi_healing", s.multi_healing);
  r.Int("multi_nutrient", s.multi_nutrient);
  r.Int("multi_resistent", s.multi_resistent);
  r.Int("multi_luck", s.multi_luck);
  r.Int("multi_def", s.multi_def);
}

void ReadLibrary(const json& j, const std::string& path, std::vector<SaveData::LibraryItem>& out,
                 std::string& error) {
  if (!j.is_array()) {
    error = path + ": expected a list of offer slots";
    return;
  }
  std::vector<SaveData::LibraryItem> slots;
  // Stops at the first bad slot, since the list is dropped anyway once an error is set.
  for (size_t i = 0; i < j.size() && error.empty(); ++i) {
    SaveData::LibraryItem slot;
    // The index becomes part of the path, so a bad price in the third slot is reported as
    // "library_data[2].price".
    FieldReader r(j[i], path + "[" + std::to_string(i) + "]", error);
    r.Int("id", slot.id);
    r.Bool("locked", slot.locked);
    r.Int("price", slot.price);
    slots.push_back(slot);
  }
  // The caller's slots are replaced only when all stored slots were read.
  if (error.empty()) out = std::move(slots);
}

void ReadSettings(const json& j, const std::string& path, GlobalSaveData::SettingData& s, std::string& error) {
  FieldReader r(j, path, error);
  r.Bool("music", s.music);
  r.Bool("weather_sfx", s.weather_sfx);
  r.Bool("sfx", s.sfx);
  r.Bool("vibrate", s.vibrate);
  // Any text is accepted; whether it names a known language is not checked while reading.
  r.String("lang", s.lang);
  r.Bool("reduced_motion", s.reduced_motion);
}

}  // namespace

json ToJson(const SaveData& d) {
  // Starts as an explicit array, because a default json value is null: an empty list would then be
  // written as null and read back as "not stored".
  json library = json::array();
  for (const auto& slot : d.library_data) {
    library.push_back(json{{"id", slot.id}, {"locked", slot.locked}, {"price", slot.price}});
  }
  return json{{"bag_data", MapToJson(d.bag_data)},
              {"library_data", library},
              {"grocery_sold_out_item", d.grocery_sold_out_item},
              {"day_idx", d.day_idx},
              {"day_reward_claimed_idx", d.day_reward_claimed_idx},
              {"time_hour", d.time_hour},
              {"money", d.money},
              {"playerStatus", StatusToJson(d.playerStatus)},
              {"dead", d.dead},
              {"dead_reason", d.dead_reason},
              {"hospital_used", d.hospital_used},
              {"revived", d.revived},
              {"inn_used", d.inn_used},
              {"char_id", d.char_id}};
}

json ToJson(const GlobalSaveData& g) {
  const auto& s = g.settingData;
  return json{{"hospital_unlock", g.hospital_unlock},
              {"tutorial_complete", g.tutorial_complete},
              {"tutorial_step", static_cast<int32_t>(g.tutorial_step)},
              {"last_daily_rw_claimed_day", g.last_daily_rw_claimed_day},
              {"capacity_lv", g.capacity_lv},
              {"equipments", MapToJson(g.equipments)},
              {"shards", g.shards},
              {"equiping", g.equiping},
              {"characters_unlock", g.characters_unlock},
              {"settingData", json{{"music", s.music},
                                   {"weather_sfx", s.weather_sfx},
                                   {"sfx", s.sfx},
                                   {"vibrate", s.vibrate},
                                   {"lang", s.lang},
                                   {"reduced_motion", s.reduced_motion}}}};
}

vt::Result<> FromJson(const json& j, SaveData& d) {
  std::string error;
  // Exceptions from the JSON library or from a failed allocation become an ordinary failed result,
  // as the header promises.
  try {
    FieldReader r(j, "", error);
    r.IntMap("bag_data", d.bag_data);
    // A missing or null list skips the helper and keeps the slots the record already has.
    if (const json* library = r.Object("library_data")) ReadLibrary(*library, "library_data", d.library_data, error);
    r.IntList("grocery_sold_out_item", d.grocery_sold_out_item);
    r.Int("day_idx", d.day_idx);
    r.Int("day_reward_claimed_idx", d.day_reward_claimed_idx);
    r.Int("time_hour", d.time_hour);
    r.Int("money", d.money);
    if (const json* status = r.Object("playerStatus")) ReadStatus(*status, "playerStatus", d.playerStatus, error);
    r.Bool("dead", d.dead);
    r.Int("dead_reason", d.dead_reason);
    r.Bool("hospital_used", d.hospital_used);
    r.Bool("revived", d.revived);
    r.Bool("inn_used", d.inn_used);
    r.Int("char_id", d.char_id);
    // Has to follow the reads, since it looks at how many names they found. Nested records count
    // once, by their own name, however many fields they hold.
    RequireSomeField(r, error);
  } catch (const std::exception& e) {
    // A field error found before the exception names the place more exactly, so it is kept.
    if (error.empty()) error = std::string("unreadable: ") + e.what();
  }
  if (!error.empty()) return vt::Fail(error);
  return vt::Ok();
}

vt::Result<> FromJson(const json& j, GlobalSaveData& g) {
  std::string error;
  try {
    FieldReader r(j, "", error);
    r.Bool("hospital_unlock", g.hospital_unlock);
    r.Bool("tutorial_complete", g.tutorial_complete);
    // Starts from the record's current step, so a missing or null field writes the same step back.
    int32_t step = static_cast<int32_t>(g.tutorial_step);
    r.Int("tutorial_step", step);
    g.tutorial_step = static_cast<TutorialProgress>(step);
    r.Int("last_daily_rw_claimed_day", g.last_daily_rw_claimed_day);
    r.Int("capacity_lv", g.capacity_lv);
    r.IntMap("equipments", g.equipments);
    r.Int("shards", g.shards);
    r.IntList("equiping", g.equiping);
    // A fresh profile already holds character 1. A stored list replaces that default completely,
    // even when it is empty; only a missing or null one keeps it.
    r.IntList("characters_unlock", g.characters_unlock);
    if (const json* settings = r.Object("settingData")) ReadSettings(*settings, "settingData", g.settingData, error);
    RequireSomeField(r, error);
  } catch (const std::exception& e) {
    if (error.empty()) error = std::string("unreadable: ") + e.what();
  }
  if (!error.empty()) return vt::Fail(error);
  return vt::Ok();
}
