// The game clock's state. One instance for the process; vt::Frame drives it.
//
// Depends on: clock.h, the standard library.
#include "engine/time/clock.h"

#include <set>
#include <string>

namespace vt {

namespace {

// Holds the process-wide time sums and pause reasons behind Clock's static methods. BeginFrame is
// where time advances: it stores the step raw and pause-adjusted, adds each to its own sum, and
// the getters return those values until the next call.
struct ClockState {
  double delta = 0;
  double unscaled_delta = 0;
  double time = 0;
  double unscaled_time = 0;
  uint64_t frames = 0;
  std::set<std::string, std::less<>> pause_reasons;
};

ClockState& clockState() {
  static ClockState state;
  return state;
}

}  // namespace

float Clock::deltaTime() { return static_cast<float>(clockState().delta); }
float Clock::unscaledDeltaTime() { return static_cast<float>(clockState().unscaled_delta); }
double Clock::time() { return clockState().time; }
double Clock::unscaledTime() { return clockState().unscaled_time; }
uint64_t Clock::frameCount() { return clockState().frames; }
bool Clock::paused() { return !clockState().pause_reasons.empty(); }
bool Clock::pausedFor(std::string_view reason) { return clockState().pause_reasons.contains(reason); }
void Clock::Pause(std::string_view reason) { clockState().pause_reasons.emplace(reason); }

void Clock::Resume(std::string_view reason) {
  auto& reasons = clockState().pause_reasons;
  if (auto it = reasons.find(reason); it != reasons.end()) reasons.erase(it);
}

void Clock::BeginFrame(double dt) {
  ClockState& s = clockState();
  // A negative step counts as 0, so neither sum runs backwards.
  if (dt < 0) dt = 0;
  ++s.frames;
  s.unscaled_delta = dt;
  s.unscaled_time += dt;
  // The pause is sampled once per frame: a Pause made later shows in paused() at once, but
  // deltaTime() keeps its value until the next BeginFrame.
  s.delta = paused() ? 0 : dt;
  s.time += s.delta;
}

void Clock::Reset() { clockState() = ClockState{}; }

}  // namespace vt
