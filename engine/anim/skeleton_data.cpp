// Skeleton data: lookups, validation, key sampling and the JSON reader.
//
// Depends on: skeleton_data.h, engine/platform/files.h, engine/assets/assets.h
// (the data folder), engine/core/log.h, nlohmann-json.
#include "engine/anim/skeleton_data.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace vt {

// Looks up, checks, samples and reads the data that skeletons play from. ParseSkeletonJson walks
// the JSON through small readers that return a typed value or throw a ReadError with the field's
// path, then runs Validate and hands the data out only if no problem was found. LoadSkeletonAsset
// puts a cache by key in front of the file reading. The SampleKeys functions serve playback and
// rely on the time order that Validate checks, so data built in code has that guarantee only if
// its builder calls Validate too.
const PartTrack* AnimationDef::Track(std::string_view part) const {
  for (const PartTrack& t : tracks) {
    if (t.part == part) return &t;
  }
  return nullptr;
}

// The pointer leads into the animations vector, so it holds only while the data lives and that
// vector is unchanged. If names repeat, the first match wins.
const AnimationDef* SkeletonData::Find(std::string_view animation) const {
  for (const AnimationDef& a : animations) {
    if (a.name == animation) return &a;
  }
  return nullptr;
}

// Returns the first match, which Validate uses to detect repeated names; -1 also serves as the
// answer for an empty parent.
int SkeletonData::PartIndex(std::string_view part) const {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name == part) return static_cast<int>(i);
  }
  return -1;
}

namespace {

template <class V>
bool InOrder(const std::vector<AnimKey<V>>& keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    // Equal times pass: two keys at the same time make a sudden jump, since KeyBefore settles on
    // the later one.
    if (keys[i].time < keys[i - 1].time) return false;
  }
  return true;
}

// Index of the last key at or before t, or -1 before the first.
template <class V>
int KeyBefore(const std::vector<AnimKey<V>>& keys, float t) {
  int lo = -1;
  // Stops at the first key after t, so keys out of order would hide the ones behind it.
  for (size_t i = 0; i < keys.size() && keys[i].time <= t; ++i) lo = static_cast<int>(i);
  return lo;
}

template <class V>
V Interpolate(const std::vector<AnimKey<V>>& keys, float t) {
  if (keys.empty()) return V{};
  int i = KeyBefore(keys, t);
  // Before the first key its value is held, and the next line does the same with the last key, so
  // a single key gives a constant.
  if (i < 0) return keys.front().value;
  if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // For keys 1.1 at 0.1 and 1 at 0.2, t = 0.15 gives a fraction of 0.5 and so a value of about
  // 1.05.
  return lerp(a.value, b.value, (t - a.time) / span);
}

}  // namespace

Vec2 SampleKeys(const std::vector<AnimKey<Vec2>>& keys, float t) { return Interpolate(keys, t); }
float SampleKeys(const std::vector<AnimKey<float>>& keys, float t) { return Interpolate(keys, t); }
Color SampleKeys(const std::vector<AnimKey<Color>>& keys, float t) { return Interpolate(keys, t); }

const std::string& SampleKeys(const std::vector<AnimKey<std::string>>& keys, float t) {
  // The function returns a reference, so the answer for an empty list has to outlive the call.
  static const std::string kNone;
  if (keys.empty()) return kNone;
  int i = KeyBefore(keys, t);
  return keys[i < 0 ? 0 : i].value;
}

// Stops at the first problem. Parts are checked before animations, so the tracks are matched
// against part names already known to be unique.
std::string SkeletonData::Validate() const {
  for (size_t i = 0; i < parts.size(); ++i) {
    const PartDef& p = parts[i];
    std::string where = source + ": parts[" + std::to_string(i) + "]";
    if (p.name.empty()) return where + ".name: missing";
    // A second "arm" at index 2 is looked up as index 0, and the mismatch shows the repeat.
    if (PartIndex(p.name) != static_cast<int>(i)) return where + ".name: '" + p.name + "' is used twice";
    if (!p.parent.empty()) {
      // The index must be lower than the part's own, which rules out a part being its own parent
      // as well as longer cycles.
      int parent = PartIndex(p.parent);
      if (parent < 0 || parent >= static_cast<int>(i))
        return where + ".parent: '" + p.parent + "' is not a part defined before it";
    }
  }
  for (const AnimationDef& a : animations) {
    std::string where = source + ": animations." + a.name;
    // Written as a negation so that NaN, for which every comparison is false, is rejected too.
    if (!(a.duration >= 0)) return where + ".duration: must be 0 or more";
    for (const PartTrack& t : a.tracks) {
      std::string tw = where + ".parts." + t.part;
      if (PartIndex(t.part) < 0) return tw + ": no such part";
      if (!InOrder(t.position)) return tw + ".position: keys out of time order";
      if (!InOrder(t.rotation)) return tw + ".rotation: keys out of time order";
      if (!InOrder(t.scale)) return tw + ".scale: keys out of time order";
      if (!InOrder(t.sprite)) return tw + ".sprite: keys out of time order";
      if (!InOrder(t.color)) return tw + ".color: keys out of time order";
    }
  }
  return "";
}

// ---------------------------------------------------------------- JSON

namespace {

using nlohmann::json;

// Thrown inside the reader only, caught at its top; carries the field path.
struct ReadError {
  // Path from the top of the JSON, such as parts[1].scale[0]; the source name is put in front
  // where the error is caught.
  std::string field;
  std::string problem;
};

float Number(const json& j, const std::string& field) {
  if (!j.is_number()) throw ReadError{field, "expected a number"};
  return j.get<float>();
}

Vec2 Pair(const json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 2) throw ReadError{field, "expected [x, y]"};
  return {Number(j[0], field + "[0]"), Number(j[1], field + "[1]")};
}

std::string Text(const json& j, const std::string& field) {
  if (!j.is_string()) throw ReadError{field, "expected a string"};
  return j.get<std::string>();
}

// "#RRGGBB" or "#RRGGBBAA".
Color ColorValue(const json& j, const std::string& field) {
  std::string s = Text(j, field);
  bool ok = s.size() == 7 || s.size() == 9;
  // The length test comes first and short-circuits, so s[0] is read only from a string of 7 or 9
  // characters. With each digit checked here, stoi below cannot fail.
  ok = ok && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!ok) throw ReadError{field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
  // Two hex digits become 0 to 1: "80" is 128, giving about 0.502.
  auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
  return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

// Reads one channel's keys. width counts the values after the time, so width 2 expects three
// elements, as in [0.1, 1.1, 0.9]; value receives the whole key and reads from index 1.
template <class V, class F>
std::vector<AnimKey<V>> Keys(const json& j, const std::string& field, size_t width, F value) {
  if (!j.is_array()) throw ReadError{field, "expected a list of keys"};
  std::vector<AnimKey<V>> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string kf = field + "[" + std::to_string(i) + "]";
    const json& k = j[i];
    // Checked before value runs, because indexing a const JSON array past its end is undefined.
    if (!k.is_array() || k.size() != width + 1) throw ReadError{kf, "expected [time, " + std::to_string(width) + " value(s)]"};
    keys.push_back({Number(k[0], kf + "[0]"), value(k, kf)});
  }
  return keys;
}

PartDef ReadPart(const json& j, const std::string& field) {
  if (!j.is_object()) throw ReadError{field, "expected an object"};
  PartDef p;
  // A missing name becomes a JSON null, which Text rejects; an empty string gets through here and
  // is caught by Validate.
  p.name = Text(j.value("name", json()), field + ".name");
  if (j.contains("parent")) p.parent = Text(j["parent"], field + ".parent");
  if (j.contains("sprite")) p.sprite = Text(j["sprite"], field + ".sprite");
  if (j.contains("position")) p.position = Pair(j["position"], field + ".position");
  if (j.contains("rotation")) p.rotation = Number(j["rotation"], field + ".rotation");
  if (j.contains("scale")) p.scale = Pair(j["scale"], field + ".scale");
  if (j.contains("size")) p.size = Pair(j["size"], field + ".size");
  if (j.contains("color")) p.color = ColorValue(j["color"], field + ".color");
  if (j.contains("order")) {
    // A number written as 1.0 is refused too, since the JSON library stores it as floating point.
    if (!j["order"].is_number_integer()) throw ReadError{field + ".order", "expected a whole number"};
    p.order = j["order"].get<int>();
  }
  return p;
}

PartTrack ReadTrack(const std::string& part, const json& j, const std::string& field) {
  if (!j.is_object()) throw ReadError{field, "expected an object"};
  PartTrack t;
  t.part = part;
  auto vec = [](const json& k, const std::string& kf) { return Vec2{Number(k[1], kf + "[1]"), Number(k[2], kf + "[2]")}; };
  if (j.contains("position")) t.position = Keys<Vec2>(j["position"], field + ".position", 2, vec);
  if (j.contains("scale")) t.scale = Keys<Vec2>(j["scale"], field + ".scale", 2, vec);
  if (j.contains("rotation"))
    t.rotation = Keys<float>(j["rotation"], field + ".rotation", 1,
                             [](const json& k, const std::string& kf) { return Number(k[1], kf + "[1]"); });
  if (j.contains("sprite"))
    t.sprite = Keys<std::string>(j["sprite"], field + ".sprite", 1,
                                 [](const json& k, const std::string& kf) { return Text(k[1], kf + "[1]"); });
  if (j.contains("color"))
    t.color = Keys<Color>(j["color"], field + ".color", 1,
                          [](const json& k, const std::string& kf) { return ColorValue(k[1], kf + "[1]"); });
  return t;
}

}  // namespace

SkeletonLoad ParseSkeletonJson(std::string_view text, const std::string& source) {
  SkeletonLoad out;
  // With exceptions off, bad syntax yields a discarded value, so the catch below has to deal only
  // with ReadError.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    out.error = source + ": not valid JSON";
    return out;
  }
  auto data = std::make_shared<SkeletonData>();
  data->source = source;
  try {
    if (!root.is_object()) throw ReadError{"(top)", "expected an object"};
    // value() returns a copy, which the const reference keeps alive to the end of the block. A
    // missing list counts as empty, so a skeleton without parts is accepted.
    const json& parts = root.value("parts", json::array());
    if (!parts.is_array()) throw ReadError{"parts", "expected a list"};
    for (size_t i = 0; i < parts.size(); ++i) data->parts.push_back(ReadPart(parts[i], "parts[" + std::to_string(i) + "]"));
    const json& anims = root.value("animations", json::object());
    if (!anims.is_object()) throw ReadError{"animations", "expected an object of named animations"};
    for (const auto& [name, a] : anims.items()) {
      std::string field = "animations." + name;
      if (!a.is_object()) throw ReadError{field, "expected an object"};
      AnimationDef def;
      def.name = name;
      // Unlike the parts, the duration is required: a missing one turns into null and fails in
      // Number.
      def.duration = Number(a.value("duration", json()), field + ".duration");
      const json& tracks = a.value("parts", json::object());
      if (!tracks.is_object()) throw ReadError{field + ".parts", "expected an object of part names"};
      for (const auto& [part, t] : tracks.items()) def.tracks.push_back(ReadTrack(part, t, field + ".parts." + part));
      data->animations.push_back(std::move(def));
    }
  } catch (const ReadError& e) {
    out.error = source + ": " + e.field + ": " + e.problem;
    return out;
  }
  out.error = data->Validate();
  // Data is set only when the error is empty, so callers can test either one.
  if (out.error.empty()) out.data = std::move(data);
  return out;
}

SkeletonLoad LoadSkeletonFile(const std::string& path) {
  // Through the packaged-data reader: inside an Android package the data
  // folder is not a real folder.
  Result<std::string> text = ReadWholeFile(path);
  if (!text) return {nullptr, text.error()};
  return ParseSkeletonJson(*text, path);
}

namespace {
// Failures are kept too (as nullptr), so a broken file is reported once.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& skeletonCache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>;
  return *cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view key) {
  auto& cache = skeletonCache();
  // The map's std::less<> lets it search by string_view without building a string. A null entry is
  // returned as well, so a failed key is not read again until the cache is cleared.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  SkeletonLoad load = LoadSkeletonFile(Assets::dataFolder() + "/anim/" + std::string(key) + ".json");
  if (!load) vt::log::error("anim", load.error);
  cache.emplace(std::string(key), load.data);
  return load.data;
}

// Skeletons already using the data keep it through their own shared pointers; only later loads
// read the files again.
void ClearSkeletonAssets() { skeletonCache().clear(); }

}  // namespace vt
