// Reads the local wall clock into the fields a saved calculation keeps; tests
// put a fixed clock in its place. Formatting the reading is left to callers.
#ifndef VARNOK_PLATFORM_CLOCK_H_
#define VARNOK_PLATFORM_CLOCK_H_

#include <cstdint>
#include <functional>

namespace varnok::platform {

// The layout of a stored save time: month 1 to 12, day of week 0 = Sunday,
// hour 0 to 23.
struct LocalTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t dayOfWeek = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The current local time, from the injected clock when one is set.
LocalTime ReadLocalClock();

using ClockSource = std::function<LocalTime()>;

// Makes ReadLocalClock answer from `source` (an empty one restores the real
// clock) and returns the source it replaces.
ClockSource SetClockForTesting(ClockSource source);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_CLOCK_H_
