// WeatherLayer: one day's weather overlay, drawn in code over the town:
// up to two kinds of particles (rain, snow, fog puffs, wind streaks, birds,
// glints), an optional colour wash over the whole map and, for the storm,
// lightning flashes.
//
// Particles live in world space and wrap around the camera's view (with a
// margin), so dragging the map never makes them jump and a handful of sprites
// fill any screen shape. Each layer updates only while active (the weather
// filter activates the current day's one), and draws from its own random
// sequence seeded by the day, so the weather never disturbs the game's shared
// random numbers and a scripted run repeats to the pixel. With reduced motion
// on, the storm keeps its rain but does not flash.
//
// Depends on: engine/scene, engine/render/sprite_renderer.h, engine/camera.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

enum class WeatherKind { None, Sunny, Cloudy, Drizzle, Windy, Storm, Fog, Snow };

// "storm", "fog", ... for logs and object names.
std::string_view WeatherKindName(WeatherKind kind);
// The overlay for a weather icon key of the week table (weather_storm → Storm);
// None for a key with no overlay.
WeatherKind WeatherKindOfIcon(std::string_view icon);

struct ParticleLook {
  const char* sprite = nullptr;  // nullptr: no particles of this kind
  int count = 0;
  vt::Vec2 velocity;             // world units per second
  vt::Vec2 jitter;               // ± random part of the velocity
  float sway = 0;                // side-to-side amplitude (world units)
  float scaleMin = 1, scaleMax = 1;
  vt::Vec2 stretch{1, 1};        // extra scale on x and y (a streak from a puff)
  vt::Color color = vt::Color::white();
  float twinkle = 0;             // opacity pulses per second; 0: steady
  bool alongVelocity = false;    // turn the sprite to its fall line (slanted rain)
  bool flipWithVelocity = false; // mirror when moving left (birds)
  // How far past the view a particle may drift before it wraps round: at
  // least half the largest particle, so none pops in or out in sight.
  float margin = 1;
};

struct WeatherLook {
  WeatherKind kind = WeatherKind::None;
  ParticleLook particles[2];
  vt::Color wash = vt::Color::clear();   // laid over the whole map
  float flashGapMin = 0, flashGapMax = 0; // seconds between flashes; 0: none
};

// The look of each kind (None: nothing at all).
const WeatherLook& LookOf(WeatherKind kind);
// Every sprite key any look uses (the weather filter's template needs).
std::vector<std::string_view> WeatherSpriteKeys();

class WeatherLayer : public vt::Component {
 public:
  static constexpr int kSortingOrder = 900;
  // Seconds one flash lasts (a double flicker) and its brightest opacity.
  static constexpr float kFlashSeconds = 0.4f;
  static constexpr float kFlashAlpha = 0.45f;

  WeatherLayer(WeatherKind kind, uint32_t seed);

  WeatherKind kind() const { return kind_; }
  // Particles drawn (tests, the benchmark).
  size_t particleCount() const { return particles_.size(); }
  // Opacity of the lightning now (0 between flashes).
  float flashAlpha() const;
  // Lightning flashes begun since this layer was made.
  int flashes() const { return flashes_; }

  // Builds the particles and the wash under this layer's object. Done when
  // the layer is first shown: a run sees one or two of its eight overlays,
  // and every object built costs a little on each frame even while hidden.
  void Build();
  bool built() const { return built_; }

  void OnEnable() override;
  void Update() override;

 private:
  struct Particle {
    vt::ComponentRef<vt::SpriteRenderer> renderer;
    vt::Vec2 pos, vel;
    float phase = 0;
    float alpha = 1;
    float swayAmp = 0;
    float twinkle = 0;
    float margin = 1;
  };
  float Random01();
  float RandomRange(float a, float b) { return a + (b - a) * Random01(); }
  void AddParticles(const ParticleLook& look, int which);
  void SetSprite(int which, const std::shared_ptr<vt::Sprite>& sprite);
  void Move(float dt, const vt::Rect& view);
  void Scatter(const vt::Rect& view);
  void StepFlash(float dt);

  WeatherKind kind_;
  uint32_t rng_;
  std::vector<Particle> particles_;
  std::vector<int> kind_of_;  // which look (0 or 1) each particle uses
  vt::ObjectRef groups_[2];   // the parents of the two kinds' particles
  vt::ComponentRef<vt::SpriteRenderer> flash_;
  float time_ = 0;
  float next_flash_ = 0;
  float flash_age_ = -1;  // seconds into the current flash; negative: none
  int flashes_ = 0;
  bool built_ = false;
  vt::Vec2 scattered_for_;  // the view size the particles were spread over
};
