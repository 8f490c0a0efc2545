// Start-up benchmark hook: when the environment variable
// VARNOK_STARTUP_PROBE is set, the first paint of a top-level window prints
// "first-paint-ns <CLOCK_REALTIME nanoseconds> <width>x<height>" and ends the
// process at once. Without the variable it does nothing.
#ifndef VARNOK_PLATFORM_UI_STARTUP_PROBE_H_
#define VARNOK_PLATFORM_UI_STARTUP_PROBE_H_

namespace varnok::platform {

// Call after the QApplication exists.
void InstallStartupProbe();

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_STARTUP_PROBE_H_
