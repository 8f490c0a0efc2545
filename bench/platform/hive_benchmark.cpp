// Reading the hive. The goal is a 40,000-key hive (about 2 MB) parsed in
// under 50 ms; parsing must be linear, so the 40,000-key hive may take about
// 100 times as long as the 400-key one measured beside it, and a key of
// 40,000 values about as long as 40,000 keys. Scanning the same bytes for
// line ends is the floor any reader of the text pays. The query runs the
// whole call a program makes: read the file, parse it, find one value.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/hive_format.h"
#include "platform/registry.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

// `keys` keys below Software\Vendor, each with a number and a text.
std::string ManyKeys(long long keys) {
  Hive hive;
  for (long long k = 0; k < keys; ++k) {
    char name[48];
    std::snprintf(name, sizeof name, "Software\\Vendor\\Key%06lld", k);
    hive.keys.push_back(
        {name,
         {{"Number", 4, {1, 0, 0, 0}}, {"Text", 1, {'/', 'o', 'p', 't', 0}}}});
  }
  return SerializeHive(hive);
}

// One key with `values` numbers.
std::string ManyValues(long long values) {
  HiveKey key{"Software\\Vendor\\Program", {}};
  for (long long v = 0; v < values; ++v) {
    key.values.push_back({"Value" + std::to_string(v), 4, {1, 0, 0, 0}});
  }
  Hive hive;
  hive.keys.push_back(std::move(key));
  return SerializeHive(hive);
}

void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto hive = ParseHive(text);
    if (!hive) state.SkipWithError("not a hive");
    benchmark::DoNotOptimize(hive);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<long long>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ParseKeys(benchmark::State& state) {
  Parse(state, ManyKeys(state.range(0)));
}
BENCHMARK(BM_ParseKeys)->Arg(400)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ParseValues(benchmark::State& state) {
  Parse(state, ManyValues(state.range(0)));
}
BENCHMARK(BM_ParseValues)->Arg(400)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_CountLines(benchmark::State& state) {
  const std::string text = ManyKeys(state.range(0));
  for (auto _ : state) {
    std::size_t lines = 0;
    for (const char* at = text.data();
         const void* found = std::memchr(
             at, '\n',
             static_cast<std::size_t>(text.data() + text.size() - at));
         at = static_cast<const char*>(found) + 1) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<long long>(text.size()));
}
BENCHMARK(BM_CountLines)->Arg(40000)->Unit(benchmark::kMillisecond);

// A private configuration folder for the run, removed when it ends.
class ConfigHome {
 public:
  ConfigHome() {
    std::string pattern =
        (fs::temp_directory_path() / "varnok-hive-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
  }
  ~ConfigHome() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path path_;
};

void BM_QueryValue(benchmark::State& state) {
  static ConfigHome home;
  fs::create_directories(HivePath().parent_path());
  std::ofstream(HivePath(), std::ios::binary) << ManyKeys(state.range(0));
  for (auto _ : state) {
    std::uint8_t data[260];
    std::size_t size = 0;
    std::uint32_t type = 0;
    if (RegQueryValue("Software\\Vendor\\Key000000", "Text", data, &size,
                      &type) != RegStatus::kOk) {
      state.SkipWithError("value not found");
    }
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_QueryValue)->Arg(400)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok::platform
