// The engine's estimation and verdict calls as the calculator first named
// them: each reads the stored standard itself, at every call. Everything in
// the programs passes the standard it read once per user action instead;
// these stay for callers that want the stored one without reading it.
#ifndef VARNOK_SETTINGS_STORED_STANDARD_H_
#define VARNOK_SETTINGS_STORED_STANDARD_H_

#include <cstdint>
#include <span>

namespace varnok {

// Unit flags are unit box indexes: 1 converts from centimetres (kilograms),
// any other flag is taken as inches (pounds); only 0 gives the inch (pound)
// wording.
double EstimateMaleBfp(double height, double abdomen, double neck,
                       std::int16_t heightUnit, std::span<char> message);
double EstimateFemaleBfp(double height, double weight, double hips,
                         double forearm, double neck, double wrist,
                         std::int16_t heightUnit, std::int16_t weightUnit,
                         std::span<char> message, double abdomen);
void FormVerdict(double bfp, double age, double weight, std::int16_t weightUnit,
                 std::span<char> text, bool female);

}  // namespace varnok

#endif  // VARNOK_SETTINGS_STORED_STANDARD_H_
