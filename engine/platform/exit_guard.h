// Leaving cleanly when the outside world ends the game: a request to stop
// (SIGTERM, SIGINT) and the display server going away under a running window.
//
// Private to engine/platform. The first stop signal asks the main loop to quit
// at the next frame, as closing the window does; a second one, or one that
// arrives while the loop is stuck, ends the process at once. A lost display
// connection cannot be recovered from: every later call into the window system
// would fail or spin, and tearing SDL down talks to that same dead connection,
// so the process logs one line and leaves at once without running destructors.
//
// Depends on: nothing outside the standard library and POSIX (dlfcn, signal).
#pragma once

namespace vt::exit_guard {

// Installs the stop-signal handlers (once per process; later calls do nothing).
void InstallStopSignals();
// True once a stop signal has arrived.
bool stopRequested();
// Makes a lost connection to the X server end the process at once. Does
// nothing when the window system is not X11 or libX11 is not loaded.
void LeaveAtOnceWhenDisplayIsLost();

}  // namespace vt::exit_guard
