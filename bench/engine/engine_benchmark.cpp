// Throughput of the engine's calls. The goal is 20 million estimates per
// second on one core for the computation itself; reading the
// stored standard opens the hive file, and is measured separately to show
// that cost.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/compute.h"
#include "engine/estimate.h"
#include "engine/standards.h"
#include "engine/verdict.h"
#include "platform/registry.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

struct Male {
  double height, abdomen, neck;
};
constexpr std::array<Male, 8> kMen = {{{70, 34.2, 15.3},
                                       {69.6, 37.3, 15.9},
                                       {72.1, 40.4, 16.6},
                                       {66, 31, 14},
                                       {75.3, 38.8, 17.2},
                                       {64.4, 30.3, 13.9},
                                       {78.9, 44.1, 18.3},
                                       {61.2, 29.7, 13.1}}};

struct Female {
  double height, weight, hips, forearm, neck, wrist, abdomen;
};
constexpr std::array<Female, 4> kWomen = {
    {{64.4, 150.6, 38.3, 10.1, 13.2, 6.3, 30.8},
     {61, 120, 35, 9, 12.5, 5.8, 28},
     {68.2, 180.4, 42.1, 11, 14, 6.9, 35.5},
     {70.5, 201, 45, 11.4, 14.6, 7.1, 37.2}}};

void BM_EstimateMale(benchmark::State& state) {
  const Standard standard = StandardOrDefault(static_cast<int>(state.range(0)));
  char message[kMessageCapacity];
  std::size_t i = 0;
  for (auto _ : state) {
    const Male& m = kMen[i++ % kMen.size()];
    benchmark::DoNotOptimize(EstimateMaleBfp(
        standard, m.height, m.abdomen, m.neck, LengthUnit::kInch, message));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EstimateMale)->Arg(222)->Arg(111);

void BM_EstimateFemale(benchmark::State& state) {
  const Standard standard = StandardOrDefault(static_cast<int>(state.range(0)));
  char message[kMessageCapacity];
  std::size_t i = 0;
  for (auto _ : state) {
    const Female& f = kWomen[i++ % kWomen.size()];
    benchmark::DoNotOptimize(EstimateFemaleBfp(
        standard, f.height, f.weight, f.hips, f.forearm, f.neck, f.wrist,
        LengthUnit::kInch, WeightUnit::kPound, message, f.abdomen));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EstimateFemale)->Arg(222)->Arg(111);

void BM_FormVerdict(benchmark::State& state) {
  char text[kVerdictCapacity];
  double bfp = 20;
  for (auto _ : state) {
    bfp = bfp > 40 ? 20 : bfp + 0.37;
    FormVerdict(Standard::k2006, bfp, 45, 180, WeightUnit::kPound, text,
                Sex::kMale);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormVerdict);

// What a page's Compute does: parse five field texts, estimate, verdict, and
// format the result line.
void BM_ComputeMaleFromTexts(benchmark::State& state) {
  const MeasurementTexts fields{.age = "45",
                                .height = "69.6",
                                .weight = "180",
                                .abdomen = "37.3",
                                .neck = "15.9"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(Compute(Sex::kMale, fields, {}, Standard::k1987));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeMaleFromTexts);

// An estimate under the stored standard, read from a hive in a private
// folder at every call, as a page reads it once per user action.
void BM_EstimateMaleReadingTheHive(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / "varnok-benchmark-config";
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  if (platform::RegCreateKey(kProgramKey) != platform::RegStatus::kOk ||
      WriteStandardPreference(222) != 1) {
    state.SkipWithError("cannot write the benchmark's hive");
    return;
  }
  char message[kMessageCapacity];
  for (auto _ : state) {
    benchmark::DoNotOptimize(EstimateMaleBfp(ReadStandard(), 70, 34.2, 15.3,
                                             LengthUnit::kInch, message));
  }
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EstimateMaleReadingTheHive);

}  // namespace
}  // namespace varnok
