// What a skeleton is made of: its parts (a tree of pictures with a rest pose)
// and its named animations (keyframed part transforms, sprites and colours).
// Shared, read-only data; many Skeleton components can use one.
//
// It can be built in code or read from a JSON file:
//
//   { "parts": [
//       { "name": "arm", "sprite": "hand_arm", "position": [0, 0], "order": 0 },
//       { "name": "palm", "parent": "arm", "sprite": "hand_open", "position": [0, -1.2],
//         "rotation": 0, "scale": [1, 1], "order": 1 } ],
//     "animations": {
//       "grab": { "duration": 0.2, "parts": {
//         "palm": { "sprite": [[0, "hand_closed"]],
//                   "scale": [[0, 1, 1], [0.1, 1.1, 0.9], [0.2, 1, 1]],
//                   "rotation": [[0, 0], [0.2, -8]],
//                   "position": [[0, 0, -1.2]],
//                   "color": [[0, "#FFFFFF"], [0.2, "#FFFFFF80"]] } } } } }
//
// Keys: [time, value...] in seconds, in increasing time. Transforms and
// colours are interpolated linearly between keys and hold their end values
// outside them; sprites switch at their key's time. A part with no key for a
// channel keeps its rest value. Parts may also give "size" [w, h] and "color"
// for a plain rectangle without a sprite.
//
// Depends on: engine/core/math.h (nlohmann-json and engine/platform/files.h
// in the .cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vt {

template <class V>
struct AnimKey {
  float time = 0;
  V value{};
};

struct PartDef {
  std::string name;
  std::string parent;  // empty: directly under the skeleton
  std::string sprite;  // asset key; empty: a plain rectangle of `size`
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  int order = 0;  // added to the skeleton's sorting order
  Vec2 size{1, 1};
  Color color = Color::white();
};

struct PartTrack {
  std::string part;
  std::vector<AnimKey<Vec2>> position;
  std::vector<AnimKey<float>> rotation;
  std::vector<AnimKey<Vec2>> scale;
  std::vector<AnimKey<std::string>> sprite;
  std::vector<AnimKey<Color>> color;
};

struct AnimationDef {
  std::string name;
  float duration = 0;
  std::vector<PartTrack> tracks;
  const PartTrack* Track(std::string_view part) const;
};

struct SkeletonData {
  std::string source;  // file name or builder name, for messages
  std::vector<PartDef> parts;
  std::vector<AnimationDef> animations;

  const AnimationDef* Find(std::string_view animation) const;
  int PartIndex(std::string_view part) const;
  // Checks the parts and keys (names unique, parents defined before their
  // children, keys in time order, tracks naming real parts). Empty when fine,
  // else a message naming the source and the field.
  std::string Validate() const;
};

struct SkeletonLoad {
  std::shared_ptr<SkeletonData> data;  // nullptr on failure
  std::string error;                   // "<file>: <field>: <problem>"
  explicit operator bool() const { return data != nullptr; }
};

// Parses the JSON form above; source names the file in messages.
SkeletonLoad ParseSkeletonJson(std::string_view text, const std::string& source);
// Reads a packaged file (works inside an Android package too).
SkeletonLoad LoadSkeletonFile(const std::string& path);

// The skeleton data under an asset key: <data folder>/anim/<key>.json, read
// once and kept for the process (the files are a few kilobytes, so this reads
// synchronously). nullptr for a missing or broken file, logged once with the
// message naming the file and the field.
std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view key);
// Forgets the kept data (tests, a new data folder).
void ClearSkeletonAssets();

// Interpolated value of a channel at time t (the keys must be in time order).
Vec2 SampleKeys(const std::vector<AnimKey<Vec2>>& keys, float t);
float SampleKeys(const std::vector<AnimKey<float>>& keys, float t);
Color SampleKeys(const std::vector<AnimKey<Color>>& keys, float t);
// The sprite of the last key at or before t (the first key before it starts).
const std::string& SampleKeys(const std::vector<AnimKey<std::string>>& keys, float t);

}  // namespace vt
