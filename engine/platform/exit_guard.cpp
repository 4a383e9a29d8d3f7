// Stop signals and the lost display. See exit_guard.h.
//
// Depends on: exit_guard.h, POSIX (signal, dlfcn, unistd).
#include "engine/platform/exit_guard.h"

#include <atomic>
#include <csignal>
#include <cstring>

#if defined(__unix__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <unistd.h>
#define VT_HAS_POSIX_SIGNALS 1
#endif

namespace vt::exit_guard {
namespace {

std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read from a signal handler");

#ifdef VT_HAS_POSIX_SIGNALS
// Only async-signal-safe calls in here: an atomic store, write and _exit.
void on_stop_signal(int signal_number) {
  if (!g_stop.exchange(true)) return;
  const char line[] = "[warning] platform: second stop signal; leaving at once\n";
  (void)!write(STDERR_FILENO, line, sizeof line - 1);
  _exit(128 + signal_number);
}

// Xlib calls this when the connection to the server breaks. Its default
// handler calls exit(), whose static destructors shut SDL down against the
// dead connection and loop for ever; leaving with _exit skips all of that.
// Saves are written whole or not at all, so nothing is lost by skipping them.
struct XDisplay;
int on_lost_display(XDisplay*) {
  const char line[] = "[error] platform: the connection to the display was lost; leaving at once\n";
  (void)!write(STDERR_FILENO, line, sizeof line - 1);
  _exit(4);
}
#endif

}  // namespace

void InstallStopSignals() {
#ifdef VT_HAS_POSIX_SIGNALS
  static const bool installed = [] {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return true;
  }();
  (void)installed;
#endif
}

bool stopRequested() { return g_stop.load(); }

void LeaveAtOnceWhenDisplayIsLost() {
#ifdef VT_HAS_POSIX_SIGNALS
  // SDL opens libX11 itself, privately; RTLD_NOLOAD finds that copy without
  // loading one of our own, and answers nothing when X11 is not in use.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using Handler = int (*)(XDisplay*);
  using SetHandler = Handler (*)(Handler);
  auto set_handler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
  if (set_handler) set_handler(on_lost_display);
  dlclose(x11);  // drops only our reference; SDL's keeps the library loaded
#endif
}

}  // namespace vt::exit_guard
