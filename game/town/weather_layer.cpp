// One day's weather overlay. See weather_layer.h.
//
// Index:
//   [Looks]      what each weather draws
//   [Layer]      building the particles, moving and wrapping them, flashes
#include "game/town/weather_layer.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/time/clock.h"
#include "engine/ui/panel.h"

namespace {

constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------- [Looks]

// The palette's colours (data/art/README.md), as the overlays use them.
constexpr vt::Color kWeatherInk = vt::Color::hex(0x3b2f2f);
constexpr vt::Color kWeatherPaper = vt::Color::hex(0xfbf3e4);
constexpr vt::Color kGlass = vt::Color::hex(0xdcecf1);
constexpr vt::Color kWeatherSunLight = vt::Color::hex(0xf7d27e);
constexpr vt::Color kDusk = vt::Color::hex(0x4a5d82);
constexpr vt::Color kDuskDeep = vt::Color::hex(0x34425e);
constexpr vt::Color kStoneLight = vt::Color::hex(0xcfc8bd);

constexpr const char* kRain = "fx_raindrop";
constexpr const char* kFlake = "fx_snowflake";
constexpr const char* kPuff = "fx_fog_puff";
constexpr const char* kSparkle = "fx_sparkle";
constexpr const char* kBird = "fx_bird";

// Velocities and jitter are in world units per second. Jitter is the spread to either side:
// drizzle falls at -7 with a jitter of 1, so each drop gets a speed between -8 and -6. Margin is
// how far outside the view a particle travels before it wraps, so large puffs need a large one to
// jump out of sight.
WeatherLook MakeLook(WeatherKind kind) {
  WeatherLook l;
  l.kind = kind;
  switch (kind) {
    case WeatherKind::None: break;
    case WeatherKind::Sunny:
      // A few birds gliding across and warm glints that come and go.
      l.particles[0] = {.sprite = kBird, .count = 4, .velocity = {1.1f, 0.08f}, .jitter = {0.3f, 0.08f},
                        .sway = 0.12f, .scaleMin = 0.8f, .scaleMax = 1.1f, .color = kWeatherInk, .flipWithVelocity = true};
      l.particles[1] = {.sprite = kSparkle, .count = 8, .velocity = {0, 0.05f}, .scaleMin = 0.6f, .scaleMax = 1,
                        .color = kWeatherSunLight.with_alpha(0.7f), .twinkle = 0.5f};
      break;
    case WeatherKind::Cloudy:
      // Cloud shadows sliding over the town and a light breeze.
      l.particles[0] = {.sprite = kPuff, .count = 9, .velocity = {0.35f, 0}, .jitter = {0.1f, 0.02f},
                        .scaleMin = 2.5f, .scaleMax = 3.5f, .color = kDuskDeep.with_alpha(0.24f), .margin = 5};
      // The stretch flattens the same puff into a streak. Scales of 0.8 to 1.2 become 0.56 to 0.84
      // wide but only about 0.05 to 0.07 high.
      l.particles[1] = {.sprite = kPuff, .count = 12, .velocity = {2.5f, 0}, .jitter = {0.6f, 0.05f},
                        .scaleMin = 0.8f, .scaleMax = 1.2f, .stretch = {0.7f, 0.06f},
                        .color = vt::Color::white().with_alpha(0.45f), .margin = 2};
      l.wash = kDusk.with_alpha(0.12f);
      break;
    case WeatherKind::Drizzle:
      l.particles[0] = {.sprite = kRain, .count = 110, .velocity = {-0.6f, -7}, .jitter = {0.1f, 1},
                        .scaleMin = 0.6f, .scaleMax = 0.9f, .color = kGlass.with_alpha(0.75f), .alongVelocity = true};
      l.wash = kDusk.with_alpha(0.10f);
      break;
    case WeatherKind::Windy:
      // Gusts as long thin streaks, and cloud shadows hurrying by.
      l.particles[0] = {.sprite = kPuff, .count = 30, .velocity = {6, -0.3f}, .jitter = {1.5f, 0.2f},
                        .sway = 0.1f, .scaleMin = 0.9f, .scaleMax = 1.4f, .stretch = {0.9f, 0.06f},
                        .color = vt::Color::white().with_alpha(0.6f), .margin = 2};
      l.particles[1] = {.sprite = kPuff, .count = 6, .velocity = {1.6f, 0}, .jitter = {0.3f, 0},
                        .scaleMin = 2.5f, .scaleMax = 3.2f, .color = kDusk.with_alpha(0.16f), .margin = 4.5f};
      break;
    case WeatherKind::Storm:
      l.particles[0] = {.sprite = kRain, .count = 220, .velocity = {-3.5f, -16}, .jitter = {0.5f, 2},
                        .scaleMin = 0.8f, .scaleMax = 1.1f, .color = kGlass.with_alpha(0.8f), .alongVelocity = true};
      l.particles[1] = {.sprite = kPuff, .count = 6, .velocity = {1, 0}, .jitter = {0.2f, 0},
                        .scaleMin = 3, .scaleMax = 4, .color = kDuskDeep.with_alpha(0.25f), .margin = 5.5f};
      l.wash = kDuskDeep.with_alpha(0.22f);
      // Rare enough to stay far below the three flashes a second that can
      // trouble a photosensitive player.
      l.flashGapMin = 3.5f;
      // A gap above zero is what makes Build create the flash object, and this is the one look
      // that sets it.
      l.flashGapMax = 8;
      break;
    case WeatherKind::Fog:
      l.particles[0] = {.sprite = kPuff, .count = 30, .velocity = {0.3f, 0}, .jitter = {0.15f, 0.03f},
                        .scaleMin = 2, .scaleMax = 3.5f, .color = kWeatherPaper.with_alpha(0.45f), .margin = 5};
      l.wash = kStoneLight.with_alpha(0.28f);
      break;
    case WeatherKind::Snow:
      l.particles[0] = {.sprite = kFlake, .count = 110, .velocity = {0, -1.3f}, .jitter = {0.3f, 0.4f},
                        .sway = 0.35f, .scaleMin = 0.45f, .scaleMax = 1.1f, .color = vt::Color::white().with_alpha(0.95f)};
      l.wash = kGlass.with_alpha(0.12f);
      break;
  }
  return l;
}

// Brings v into the range from lo up to lo + size by whole multiples of size, which must be
// positive. For v = -7, lo = -5 and size = 10 the remainder is -2, which becomes 8, and the result
// is 3.
float Wrap(float v, float lo, float size) {
  float r = std::fmod(v - lo, size);
  // std::fmod keeps the sign of its first argument, so a value below lo needs one more size added.
  if (r < 0) r += size;
  return lo + r;
}

}  // namespace

std::string_view WeatherKindName(WeatherKind kind) {
  switch (kind) {
    case WeatherKind::None: return "none";
    case WeatherKind::Sunny: return "sunny";
    case WeatherKind::Cloudy: return "cloudy";
    case WeatherKind::Drizzle: return "drizzle";
    case WeatherKind::Windy: return "windy";
    case WeatherKind::Storm: return "storm";
    case WeatherKind::Fog: return "fog";
    case WeatherKind::Snow: return "snow";
  }
  return "none";
}

WeatherKind WeatherKindOfIcon(std::string_view icon) {
  static constexpr std::array<std::pair<std::string_view, WeatherKind>, 7> kIcons = {{
      {"weather_sunny", WeatherKind::Sunny},
      {"weather_cloudy", WeatherKind::Cloudy},
      {"weather_drizzle", WeatherKind::Drizzle},
      {"weather_windy", WeatherKind::Windy},
      {"weather_storm", WeatherKind::Storm},
      {"weather_fog", WeatherKind::Fog},
      {"weather_snow", WeatherKind::Snow},
  }};
  // The match is exact, and an unknown icon gives None, which KindForDay reports in the log.
  for (const auto& [key, kind] : kIcons)
    if (key == icon) return kind;
  return WeatherKind::None;
}

const WeatherLook& LookOf(WeatherKind kind) {
  // Built once on first use and then shared by all the layers, so the returned reference stays
  // valid. The kind's numeric value is the index: a new kind needs the array size and the loop
  // bound raised, as well as a case in MakeLook.
  static const std::array<WeatherLook, 8> kLooks = [] {
    std::array<WeatherLook, 8> looks;
    for (int k = 0; k < 8; ++k) looks[k] = MakeLook(static_cast<WeatherKind>(k));
    return looks;
  }();
  return kLooks[static_cast<size_t>(kind)];
}

// Keep this in step with the sprites used in MakeLook. The filter template takes both its needs
// and its early loads from this list.
std::vector<std::string_view> WeatherSpriteKeys() { return {kRain, kFlake, kPuff, kSparkle, kBird}; }

// ---------------------------------------------------------------- [Layer]

WeatherLayer::WeatherLayer(WeatherKind kind, uint32_t seed) : kind_(kind), rng_(seed * 2654435761u + 1u) {}

float WeatherLayer::Random01() {
  // A counter through a 32-bit mixing hash: small, evenly spread and entirely
  // this layer's own.
  rng_ += 0x9E3779B9u;
  // The unsigned arithmetic wraps around by definition, so overflow is harmless here.
  uint32_t z = rng_;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  // Keeps the top 24 bits, which a float holds exactly. The result can be 0 but never 1; using all
  // 32 bits could round up to 1.
  return static_cast<float>(z >> 8) / static_cast<float>(1u << 24);
}

float WeatherLayer::flashAlpha() const {
  // A negative age means no flash is running.
  if (flash_age_ < 0) return 0;
  const float f = flash_age_ / kFlashSeconds;
  // A bright flicker, a short dark gap, a weaker second flicker.
  const float first = std::max(0.0f, 1 - f / 0.25f);
  // Rises from 0.4 of the duration, peaks at 0.6 with 70% strength and is gone by 0.8. Between
  // 0.25 and 0.4 both parts are zero, which makes the dark gap.
  const float second = 0.7f * std::max(0.0f, 1 - std::fabs(f - 0.6f) / 0.2f);
  return kFlashAlpha * std::max(first, second);
}

void WeatherLayer::Build() {
  // OnEnable calls this each time the layer is shown. The particles are created the first time and
  // kept after that.
  if (built_) return;
  built_ = true;
  const WeatherLook& look = LookOf(kind_);
  if (look.wash.a > 0) {
    vt::GameObject& wash = vt::GameObject::Create("wash", &gameObject());
    vt::SpriteRenderer& r = wash.AddComponent<vt::SpriteRenderer>();
    // Larger than the 10.8 by 19.2 fallback view used in Update, so the wash reaches well past its
    // edges.
    r.setSize({40, 46});
    r.setColor(look.wash);
    // Drawing order from back to front: the wash, particle group 0, group 1, then the flash on
    // top.
    r.sortingOrder = kSortingOrder - 10;
  }
  for (int which = 0; which < 2; ++which) AddParticles(look.particles[which], which);
  if (look.flashGapMax > 0) {
    vt::GameObject& flash = vt::GameObject::Create("flash", &gameObject());
    vt::SpriteRenderer& r = flash.AddComponent<vt::SpriteRenderer>();
    r.setSize({40, 46});
    r.setColor(vt::Color::white().with_alpha(0));
    r.sortingOrder = kSortingOrder + 50;
    // Stays empty for looks without flashes, and StepFlash uses that to return early.
    flash_ = &r;
    // The first flash also waits for a random gap, so a storm doesn't open with one.
    next_flash_ = RandomRange(look.flashGapMin, look.flashGapMax);
  }
}

void WeatherLayer::AddParticles(const ParticleLook& look, int which) {
  // A look may use only one of its two particle slots. The unused slot gets no group object and no
  // particles.
  if (!look.sprite || look.count <= 0) return;
  vt::GameObject& group = vt::GameObject::Create(std::string("particles_") + std::to_string(which), &gameObject());
  groups_[which] = vt::ObjectRef(&group);
  for (int i = 0; i < look.count; ++i) {
    vt::GameObject& obj = vt::GameObject::Create(std::to_string(i), &group);
    vt::SpriteRenderer& r = obj.AddComponent<vt::SpriteRenderer>();
    r.sortingOrder = kSortingOrder + which;
    Particle p;
    p.renderer = &r;
    p.vel = {look.velocity.x + RandomRange(-look.jitter.x, look.jitter.x),
             look.velocity.y + RandomRange(-look.jitter.y, look.jitter.y)};
    // A random phase keeps the particles from swaying and twinkling in unison.
    p.phase = RandomRange(0, 2 * kPi);
    p.alpha = look.color.a;
    p.swayAmp = look.sway;
    p.twinkle = look.twinkle;
    p.margin = look.margin;
    // Scatter() spreads them over the real view on the first frame.
    p.pos = {0, 0};
    // One factor serves both axes, so size varies without changing the proportions that stretch
    // sets.
    const float s = RandomRange(look.scaleMin, look.scaleMax);
    // A negative x scale mirrors the sprite, so a particle moving left faces the other way.
    obj.transform().setLocalScale({s * look.stretch.x * (look.flipWithVelocity && p.vel.x < 0 ? -1.0f : 1.0f),
                                   s * look.stretch.y});
    // The angle is zero for a particle falling straight down. Storm rain at (-3.5, -16) is turned
    // by about -12 degrees. It is set once, because a particle's velocity never changes.
    if (look.alongVelocity) obj.transform().setLocalRotation(std::atan2(p.vel.x, -p.vel.y) * 180 / kPi);
    obj.transform().setPosition(p.pos);
    r.setColor(look.color);
    particles_.push_back(p);
    // kind_of_ runs parallel to particles_, so both must grow together. SetSprite and Move use it
    // to tell which group a particle belongs to.
    kind_of_.push_back(which);
  }
  // The template loaded the sprites before building; the callback covers a
  // layer built without them (a test world) as soon as they arrive.
  if (auto sprite = vt::Assets::GetSprite(look.sprite)) SetSprite(which, sprite);
  // The callback may run after the layer is gone, so it holds a checked reference instead of a
  // bare pointer. A failed load that delivers null leaves the current sprite alone.
  vt::Assets::LoadSprite(look.sprite, [self = vt::ComponentRef<WeatherLayer>(this), which](std::shared_ptr<vt::Sprite> s) {
    if (WeatherLayer* layer = self.get(); layer && s) layer->SetSprite(which, s);
  });
}

void WeatherLayer::SetSprite(int which, const std::shared_ptr<vt::Sprite>& sprite) {
  for (size_t i = 0; i < particles_.size(); ++i) {
    if (kind_of_[i] != which) continue;
    if (vt::SpriteRenderer* r = particles_[i].renderer.get()) r->setSprite(sprite);
  }
}

void WeatherLayer::OnEnable() {
  Build();
  // A layer hidden in the middle of a flash would otherwise come back still lit. The countdown to
  // the next flash is kept.
  flash_age_ = -1;
  if (vt::SpriteRenderer* r = flash_.get()) r->setOpacity(0);
}

void WeatherLayer::Update() {
  const float dt = vt::Clock::deltaTime();
  time_ += dt;
  vt::Camera* cam = vt::Camera::main();
  // Without a main camera a fixed view centred on the origin is used, so the particles still move.
  const vt::Rect view = cam ? cam->viewRect() : vt::Rect{-5.4f, -9.6f, 10.8f, 19.2f};
  // First drawn, or the screen changed shape: spread them over this view.
  if (std::fabs(view.w - scattered_for_.x) > 0.05f * view.w || std::fabs(view.h - scattered_for_.y) > 0.05f * view.h)
    Scatter(view);
  Move(dt, view);
  StepFlash(dt);
}

// Evenly over the view and its margin.
void WeatherLayer::Scatter(const vt::Rect& view) {
  // Remembered so that Update scatters again only when the width or height differs by more than
  // 5%. For a view 10.8 wide that is a change of more than 0.54. A camera that only pans doesn't
  // trigger it.
  scattered_for_ = {view.w, view.h};
  for (Particle& p : particles_)
    p.pos = {RandomRange(view.x - p.margin, view.x + view.w + p.margin),
             RandomRange(view.y - p.margin, view.y + view.h + p.margin)};
}

void WeatherLayer::Move(float dt, const vt::Rect& view) {
  // Particles are placed in their group's frame, which only moves with the
  // layer (never rotated or scaled): one subtraction instead of a walk up
  // the parents for each of them.
  vt::Vec2 origin[2];
  // An unused slot has no group, but no particle refers to it either, so its origin is never read.
  for (int g = 0; g < 2; ++g)
    if (vt::GameObject* group = groups_[g].get()) origin[g] = group->transform().position();
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    vt::SpriteRenderer* r = p.renderer.get();
    if (!r) continue;
    const float m = p.margin;
    // Positions are kept in world space and wrapped around the current view. When the camera pans,
    // particles left behind on one side reappear on the other, however far it moved.
    p.pos = {Wrap(p.pos.x + p.vel.x * dt, view.x - m, view.w + 2 * m),
             Wrap(p.pos.y + p.vel.y * dt, view.y - m, view.h + 2 * m)};
    vt::Vec2 at = p.pos;
    // Sway is added to a copy. Storing it in p.pos would add it up frame after frame and make the
    // particle drift.
    if (p.swayAmp > 0) at.x += p.swayAmp * std::sin(time_ * 1.3f + p.phase);
    r->transform().setLocalPosition(at - origin[kind_of_[i]]);
    // The factor swings between 0.10 and 1.00, so a twinkling particle never vanishes completely.
    // For the sunny glints, an alpha of 0.7 gives 0.07 to 0.7, and a rate of 0.5 makes one cycle
    // last two seconds.
    if (p.twinkle > 0) r->setOpacity(p.alpha * (0.55f + 0.45f * std::sin(time_ * 2 * kPi * p.twinkle + p.phase)));
  }
}

void WeatherLayer::StepFlash(float dt) {
  vt::SpriteRenderer* r = flash_.get();
  if (!r) return;
  if (flash_age_ >= 0) {
    flash_age_ += dt;
    // Back to idle. The gap counts down only between flashes, so it runs from the end of one flash
    // to the start of the next.
    if (flash_age_ >= kFlashSeconds) flash_age_ = -1;
  } else if (!vt::ui::ReducedMotion()) {
    // With reduced motion on, the countdown pauses and no new flash starts. One already running
    // still plays to its end through the branch above.
    next_flash_ -= dt;
    if (next_flash_ <= 0) {
      const WeatherLook& look = LookOf(kind_);
      flash_age_ = 0;
      ++flashes_;
      // Drawn afresh for each flash, so the storm doesn't fall into a regular beat.
      next_flash_ = RandomRange(look.flashGapMin, look.flashGapMax);
    }
  }
  // Written on every frame, so the overlay returns to zero as soon as the flash ends.
  r->setOpacity(flashAlpha());
}
