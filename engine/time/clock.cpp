// The game clock's state. One instance for the process; vt::Frame drives it.
//
// Depends on: clock.h, the standard library.
#include "engine/time/clock.h"

#include <set>
#include <string>

namespace vt {

namespace {

struct ClockState {
  double delta = 0;
  double unscaled_delta = 0;
  double time = 0;
  double unscaled_time = 0;
  uint64_t frames = 0;
  std::set<std::string, std::less<>> pause_reasons;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

float Clock::deltaTime() { return static_cast<float>(State().delta); }
float Clock::unscaledDeltaTime() { return static_cast<float>(State().unscaled_delta); }
double Clock::time() { return State().time; }
double Clock::unscaledTime() { return State().unscaled_time; }
uint64_t Clock::frameCount() { return State().frames; }
bool Clock::paused() { return !State().pause_reasons.empty(); }
bool Clock::pausedFor(std::string_view reason) { return State().pause_reasons.contains(reason); }
void Clock::Pause(std::string_view reason) { State().pause_reasons.emplace(reason); }

void Clock::Resume(std::string_view reason) {
  auto& reasons = State().pause_reasons;
  if (auto it = reasons.find(reason); it != reasons.end()) reasons.erase(it);
}

void Clock::BeginFrame(double dt) {
  ClockState& s = State();
  if (dt < 0) dt = 0;
  ++s.frames;
  s.unscaled_delta = dt;
  s.unscaled_time += dt;
  s.delta = paused() ? 0 : dt;
  s.time += s.delta;
}

void Clock::Reset() { State() = ClockState{}; }

}  // namespace vt
