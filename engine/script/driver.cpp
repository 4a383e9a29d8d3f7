// The scripted driver. See driver.h.
#include "engine/script/driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/inspect.h"
#include "engine/ui/lint.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace vt::script {
namespace {

constexpr std::string_view kAnyDepth = "**/";

std::string Point(Vec2 p) {
  return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
         std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

bool IsSelfOrBelow(const GameObject* node, const GameObject& root) {
  for (; node != nullptr; node = node->parent())
    if (node == &root) return true;
  return false;
}

std::string PathOf(const GameObject* obj) { return obj ? obj->path() : std::string("nothing"); }

bool Live(const GameObject& obj) { return obj.activeInHierarchy() && !obj.destroyed(); }

void ForEachObject(GameObject& obj, const std::function<void(GameObject&)>& fn) {
  fn(obj);
  for (GameObject* child : obj.children()) ForEachObject(*child, fn);
}

// Every object the rest of a "**/" path reaches from some object (or from a
// root), in tree order, each once.
std::vector<GameObject*> Matches(std::string_view rest) {
  std::vector<GameObject*> out;
  std::set<GameObject*> seen;
  auto add = [&](GameObject* o) {
    if (o != nullptr && !o->destroyed() && seen.insert(o).second) out.push_back(o);
  };
  add(World::Instance().FindByPath(rest));
  for (GameObject* root : World::Instance().roots())
    ForEachObject(*root, [&](GameObject& o) { add(o.Find(rest)); });
  return out;
}

bool IsUI(GameObject& obj) { return ui::ScreenRectOf(obj).has_value(); }

// Where a world object shows on screen, or why a person could not see it
// there: hidden, off screen, or under a UI element (the catcher below the
// panels, through which world taps go, does not count).
Result<Vec2> WorldPoint(GameObject& obj) {
  if (!Live(obj)) return Fail("inactive");
  Camera* camera = Camera::main();
  if (camera == nullptr) return Fail("not seen: there is no camera");
  Vec2 screen = camera->WorldToScreenPoint(obj.transform().position());
  if (!camera->pixelRect().contains(screen)) return Fail("off screen at " + Point(screen));
  if (GameObject* ui = ui::HitAt(screen); ui != nullptr) {
    Graphic* graphic = ui->GetComponent<Graphic>();
    if (graphic != nullptr && graphic->countsAsUI()) return Fail("under " + ui->path() + " at " + Point(screen));
  }
  return screen;
}

// Whether a person sees the object now; the error says why not.
Result<> Seen(GameObject& obj) {
  if (!IsUI(obj)) {
    Result<Vec2> at = WorldPoint(obj);
    if (!at) return at.error_only();
    return Ok();
  }
  ui::Visibility v = ui::VisibilityOf(obj);
  if (v == ui::Visibility::Visible) return Ok();
  return Fail(std::string(ui::VisibilityName(v)));
}

// A tester scrolls a list to reach an entry past its fold: an element inside
// a scroll view that lies outside the view is brought just inside it, as a
// thumb's scroll would, and the frame is laid out again. Elements already in
// view, or outside any scroll view, are left alone.
void ScrollIntoView(GameObject& obj) {
  for (GameObject* node = obj.parent(); node != nullptr; node = node->parent()) {
    ScrollRect* scroll = node->GetComponent<ScrollRect>();
    if (scroll == nullptr || !scroll->content) continue;
    GameObject& view = scroll->viewport ? scroll->viewport.get()->gameObject() : *node;
    std::optional<Rect> item = ui::ScreenRectOf(obj);
    std::optional<Rect> box = ui::ScreenRectOf(view);
    if (!item || !box) return;
    Vec2 move{0, 0};
    if (scroll->vertical) {
      if (item->y < box->y) move.y = box->y - item->y;
      else if (item->max().y > box->max().y) move.y = box->max().y - item->max().y;
    }
    if (scroll->horizontal) {
      if (item->x < box->x) move.x = box->x - item->x;
      else if (item->max().x > box->max().x) move.x = box->max().x - item->max().x;
    }
    if (move.x == 0 && move.y == 0) return;
    Vec2 delta = ui::ScreenToCanvas(item->min() + move) - ui::ScreenToCanvas(item->min());
    RectTransform& content = *scroll->content.get();
    content.setAnchoredPosition(content.anchoredPosition() + delta);
    scroll->StopMovement();
    Frame::Step();
    return;
  }
}

// Where to press so that the tap reaches the object: the UI element's
// centre, or a world object's position when its collider is what a tap there
// picks.
Result<Vec2> TapPoint(GameObject& obj) {
  if (!Live(obj)) return Fail("the object is hidden (inactive)");
  if (IsUI(obj)) {
    ScrollIntoView(obj);
    return ui::CheckTap(obj);
  }
  Result<Vec2> screen = WorldPoint(obj);
  if (!screen) return Fail("the object is " + screen.error());
  Collider* hit = Physics::OverlapPoint(obj.transform().position());
  if (hit == nullptr || !IsSelfOrBelow(&hit->gameObject(), obj))
    return Fail("the tap at " + Point(*screen) + " hits " + PathOf(hit ? &hit->gameObject() : nullptr) + " instead");
  return screen;
}

}  // namespace

Result<> CheckSeen(GameObject& obj) { return Seen(obj); }

Result<GameObject*> FindObject(std::string_view path) {
  if (!path.starts_with(kAnyDepth)) return World::Instance().FindByPath(path);
  std::vector<GameObject*> all = Matches(path.substr(kAnyDepth.size()));
  std::vector<GameObject*> active;
  std::copy_if(all.begin(), all.end(), std::back_inserter(active), [](GameObject* o) { return Live(*o); });
  if (active.size() == 1) return active[0];
  if (active.empty()) return all.empty() ? nullptr : all[0];
  std::string list;
  for (GameObject* o : active) list += (list.empty() ? "" : ", ") + o->path();
  return Fail(std::to_string(active.size()) + " active objects match: " + list);
}

struct Driver::LogLines {
  std::mutex mutex;
  std::vector<std::string> lines;
};

Driver::Driver(std::vector<Command> commands, DriverConfig config)
    : commands_(std::move(commands)), config_(std::move(config)), log_lines_(std::make_shared<LogLines>()) {
  std::shared_ptr<LogLines> lines = log_lines_;
  log_listener_ = log::add_listener([lines](log::Level, std::string_view channel, std::string_view message) {
    std::lock_guard<std::mutex> lock(lines->mutex);
    lines->lines.push_back(std::string(channel) + ": " + std::string(message));
  });
}

Driver::~Driver() { log::remove_listener(log_listener_); }

int Driver::Run() {
  for (const Command& c : commands_) {
    log::debug("script", std::to_string(c.line) + ": " + Describe(c));
    if (c.op == Op::Quit) return 0;
    if (!Execute(c)) return 1;
  }
  return 0;
}

bool Driver::Fail(const Command& c, const std::string& message) {
  failure_ = "line " + std::to_string(c.line) + ": " + Describe(c) + ": " + message;
  log::error("script", failure_);
  return false;
}

bool Driver::Execute(const Command& c) {
  switch (c.op) {
    case Op::Wait: Frame::StepSeconds(c.numbers[0]); return true;
    case Op::Frames: Frame::StepFrames(static_cast<int>(c.numbers[0])); return true;
    case Op::Tap: return Tap(c);
    case Op::TapIf: return TapIf(c);
    case Op::Hold: return Hold(c);
    case Op::TapAt: return Press(ui::CanvasToScreen({c.numbers[0], c.numbers[1]}));
    case Op::Drag: return Drag(c);
    case Op::KeyBack:
      Input::AddBackKey();
      Frame::Step();
      return true;
    case Op::ExpectText:
    case Op::ExpectVisible:
    case Op::ExpectHidden: return Expect(c);
    case Op::ExpectWidth:
    case Op::ExpectX:
    case Op::ExpectY: return ExpectMeasure(c);
    case Op::ExpectLog: return ExpectLog(c);
    case Op::ExpectLogCount: return ExpectLogCount(c);
    case Op::ExpectFile:
    case Op::ExpectNoFile: return ExpectFile(c);
    case Op::AdNext:
      if (config_.adNext) {
        config_.adNext(c.text);
      } else {
        log::warning("script", "ad next: this build has no ad provider; ignored");
      }
      return true;
    case Op::Shot: return Shot(c);
    case Op::Dump: return Dump(c);
    case Op::Lint: return Lint(c);
    case Op::Quit: return true;
  }
  return Fail(c, "unknown command");
}

Result<GameObject*> Driver::Target(const Command& c) {
  Result<GameObject*> found = FindObject(c.path);
  if (!found) return found;
  if (*found == nullptr) return vt::Fail("no object at that path");
  return found;
}

// A tap is a press in one frame and a release in the next, the way a finger
// does it; a hold keeps the finger down for its time. The frame after the
// release lets the handlers' effects show.
bool Driver::Press(Vec2 screen, double holdSeconds) {
  int frames = std::max(1, static_cast<int>(std::lround(holdSeconds / Frame::fixedStep())));
  Input::AddPointerEvent(screen, true);
  Frame::Step();
  if (frames > 1) Frame::StepFrames(frames - 1);
  Input::AddPointerEvent(screen, false);
  Frame::Step();
  return true;
}

// Where a person's finger went, in window pixels: a window test replays the
// same taps with xdotool at the same window size.
void Driver::LogTap(const std::string& path, Vec2 at) {
  log::info("script", "tap " + path + " at " + std::to_string(std::lround(at.x)) + " " +
                          std::to_string(std::lround(at.y)));
}

bool Driver::Tap(const Command& c) {
  Result<GameObject*> obj = Target(c);
  if (!obj) return Fail(c, obj.error());
  Result<Vec2> at = TapPoint(**obj);
  if (!at) return Fail(c, at.error());
  LogTap(c.path, *at);
  return Press(*at);
}

// For screens that may or may not come (a found bag's choice, a day banner):
// an element that is missing or not seen is passed over; one that is seen
// must take the tap like any other.
bool Driver::TapIf(const Command& c) {
  Result<GameObject*> obj = FindObject(c.path);
  if (!obj) return Fail(c, obj.error());
  if (*obj == nullptr) {
    log::info("script", std::to_string(c.line) + ": " + c.path + " is not there; going on");
    return true;
  }
  if (Result<> seen = Seen(**obj); !seen) {
    log::info("script", std::to_string(c.line) + ": " + c.path + " is " + seen.error() + "; going on");
    return true;
  }
  Result<Vec2> at = TapPoint(**obj);
  if (!at) return Fail(c, at.error());
  LogTap(c.path, *at);
  return Press(*at);
}

bool Driver::Hold(const Command& c) {
  Result<GameObject*> obj = Target(c);
  if (!obj) return Fail(c, obj.error());
  Result<Vec2> at = TapPoint(**obj);
  if (!at) return Fail(c, at.error());
  return Press(*at, c.numbers[0]);
}

bool Driver::Drag(const Command& c) {
  Vec2 from = ui::CanvasToScreen({c.numbers[0], c.numbers[1]});
  Vec2 to = ui::CanvasToScreen({c.numbers[2], c.numbers[3]});
  double seconds = std::max(0.0f, c.numbers[4]);
  int frames = std::max(1, static_cast<int>(std::lround(seconds / Frame::fixedStep())));
  Input::AddPointerEvent(from, true);
  Frame::Step();
  for (int i = 1; i <= frames; ++i) {
    Input::AddPointerMove(lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Frame::Step();
  }
  Input::AddPointerEvent(to, false);
  Frame::Step();
  return true;
}

// A path that names nothing fails every expectation, "hidden" included: a
// typo must not pass.
bool Driver::Expect(const Command& c) {
  Result<GameObject*> found = Target(c);
  if (!found) return Fail(c, found.error());
  GameObject& obj = **found;
  if (c.op == Op::ExpectHidden) {
    if (!Seen(obj)) return true;
    return Fail(c, "expected hidden, found visible");
  }
  if (c.op == Op::ExpectVisible) {
    Result<> seen = Seen(obj);
    if (seen) return true;
    return Fail(c, "expected visible, found " + seen.error());
  }
  std::optional<std::string> text = ui::LabelTextOf(obj);
  if (!text) return Fail(c, "expected text \"" + c.text + "\", but the object has no label");
  if (*text == c.text) return true;
  return Fail(c, "expected text \"" + c.text + "\", found \"" + *text + "\"");
}

// Canvas units, which layouts write in whole numbers or halves.
bool Driver::ExpectMeasure(const Command& c) {
  Result<GameObject*> found = Target(c);
  if (!found) return Fail(c, found.error());
  RectTransform* rt = (*found)->GetComponent<RectTransform>();
  const char* what = c.op == Op::ExpectWidth ? "width " : c.op == Op::ExpectX ? "x " : "y ";
  float value = 0;
  if (rt != nullptr) {
    value = c.op == Op::ExpectWidth ? rt->size().x
            : c.op == Op::ExpectX   ? rt->anchoredPosition().x
                                    : rt->anchoredPosition().y;
  } else if (c.op == Op::ExpectWidth) {
    return Fail(c, "the object is no UI element");
  } else {
    // A world object: its world position (a camera rig's is where it looks).
    Vec2 at = (*found)->transform().position();
    value = c.op == Op::ExpectX ? at.x : at.y;
  }
  if (std::fabs(value - c.numbers[0]) < 0.05f) return true;
  std::ostringstream expected_text, found_text;
  expected_text << c.numbers[0];
  found_text << value;
  return Fail(c, std::string("expected ") + what + expected_text.str() + ", found " + found_text.str());
}

bool Driver::ExpectLog(const Command& c) {
  std::string problem;
  {
    // Fail logs, and the log feeds these lines: it must run after the lock.
    std::lock_guard<std::mutex> lock(log_lines_->mutex);
    const std::vector<std::string>& lines = log_lines_->lines;
    for (size_t i = log_cursor_; i < lines.size(); ++i) {
      if (lines[i].find(c.text) == std::string::npos) continue;
      log_cursor_ = i + 1;
      return true;
    }
    std::string after = log_cursor_ > 0 ? "after \"" + lines[log_cursor_ - 1] + "\"" : "so far";
    bool earlier = false;
    for (size_t i = 0; i < log_cursor_; ++i) earlier = earlier || lines[i].find(c.text) != std::string::npos;
    // Logged only before the previous match: the order is wrong, not the text.
    problem = "no line logged " + after + " holds it" + (earlier ? " (an earlier line does: wrong order)" : "");
  }
  return Fail(c, problem);
}

// The driver's own lines (the commands it runs, when the log is verbose, and
// its failures) quote the text, so they are not counted.
bool Driver::ExpectLogCount(const Command& c) {
  size_t found = 0;
  {
    std::lock_guard<std::mutex> lock(log_lines_->mutex);
    for (const std::string& line : log_lines_->lines) {
      if (line.starts_with("script: ")) continue;
      found += line.find(c.text) != std::string::npos ? 1 : 0;
    }
  }
  const auto wanted = static_cast<size_t>(c.numbers[0]);
  if (found == wanted) return true;
  return Fail(c, "expected " + std::to_string(wanted) + " line(s) holding it, found " + std::to_string(found));
}

bool Driver::ExpectFile(const Command& c) {
  const std::string path = (std::filesystem::path(config_.saveFolder) / c.path).string();
  if (c.op == Op::ExpectNoFile) {
    std::error_code code;
    if (!std::filesystem::exists(path, code)) return true;
    return Fail(c, path + " is there");
  }
  Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return Fail(c, bytes.error());
  if (bytes->find(c.text) != std::string::npos) return true;
  return Fail(c, path + " does not hold it");
}

bool Driver::Lint(const Command& c) {
  std::vector<ui::LintFinding> findings = ui::Lint();
  if (findings.empty()) return true;
  return Fail(c, std::to_string(findings.size()) + " finding(s):" + ui::FormatFindings(findings));
}

namespace {

// The file a shot or dump writes, inside the shots folder (made on first
// use). A folder that cannot be made is a failed command, not an exception
// out of the driver.
Result<std::string> OutputPath(const std::string& folder, const std::string& name) {
  if (Result<> plain = CheckOutputName(name); !plain) return plain.error_only();
  std::error_code code;
  std::filesystem::create_directories(folder.empty() ? "." : folder, code);
  if (code) return Fail("cannot make the folder '" + folder + "': " + code.message());
  return (std::filesystem::path(folder.empty() ? "." : folder) / name).string();
}

}  // namespace

bool Driver::Shot(const Command& c) {
  Result<std::string> path = OutputPath(config_.shotsFolder, c.text + ".png");
  if (!path) return Fail(c, path.error());
  App::RenderNow();
  if (!Platform::Instance().SavePNG(*path)) return Fail(c, "could not write " + *path);
  log::info("script", "shot " + *path);
  // A screenshot is a screen somebody looks at: a missing text key on it
  // fails the scenario even where the script runs no full lint (a shot may
  // catch a panel mid-animation, when the fit and contrast checks would not
  // be fair).
  for (const ui::LintFinding& finding : ui::Lint()) {
    if (finding.kind == "error-text") return Fail(c, finding.message);
  }
  return true;
}

bool Driver::Dump(const Command& c) {
  Result<std::string> path = OutputPath(config_.shotsFolder, c.text);
  if (!path) return Fail(c, path.error());
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out << ui::DumpTree();
  if (!out) return Fail(c, "could not write " + *path);
  return true;
}

}  // namespace vt::script
