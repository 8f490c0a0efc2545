#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace varnok::platform {
namespace {

ClockSource& Injected() {
  static ClockSource source;
  return source;
}

LocalTime RealClock() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  const std::time_t seconds =
      std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch)
          .count() %
      1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalTime time;
  time.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  time.month = static_cast<std::uint16_t>(local.tm_mon + 1);
  time.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  time.day = static_cast<std::uint16_t>(local.tm_mday);
  time.hour = static_cast<std::uint16_t>(local.tm_hour);
  time.minute = static_cast<std::uint16_t>(local.tm_min);
  // A leap second reads as the last ordinary one, so keys stay well formed.
  time.second =
      static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  time.milliseconds = static_cast<std::uint16_t>(millis < 0 ? 0 : millis);
  return time;
}

}  // namespace

LocalTime ReadLocalClock() {
  const ClockSource& source = Injected();
  return source ? source() : RealClock();
}

ClockSource SetClockForTesting(ClockSource source) {
  return std::exchange(Injected(), std::move(source));
}

}  // namespace varnok::platform
