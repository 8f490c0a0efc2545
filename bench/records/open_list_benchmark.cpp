// How long the Open Saved Calculations dialog takes to come up over a record
// file of 0 or 100,000 records, and to delete a row of the large one (delete
// plus relisting). Goals: under 0.5 s more than the empty file to open,
// under 1 s to delete.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry.h"
#include "platform/ui/message_box.h"
#include "records/open_calculations_dialog.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

// A private hive and installation folder for the whole run.
class Installation {
 public:
  Installation() {
    std::string pattern =
        (fs::temp_directory_path() / "varnok-bench.XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    fs::create_directories(root_ / "install");
    if (platform::RegCreateKey(kProgramKey) != platform::RegStatus::kOk ||
        platform::RegSetString(kProgramKey, "AppPath",
                               (root_ / "install").string()) !=
            platform::RegStatus::kOk) {
      std::fprintf(stderr, "cannot set up the hive\n");
      std::exit(1);
    }
  }
  ~Installation() { fs::remove_all(root_); }

  // Writes a male record file of `count` records.
  void Fill(int count) {
    std::ofstream out(RecordFilePath(Sex::kMale), std::ios::binary);
    for (int n = 0; n < count; ++n) {
      CalculationRecord record;
      record.savedAt = {2024,
                        1,
                        1,
                        1,
                        static_cast<std::uint16_t>(n / 3600 % 24),
                        static_cast<std::uint16_t>(n / 60 % 60),
                        static_cast<std::uint16_t>(n % 60),
                        0};
      SetRecordKey(record, "r" + std::to_string(n));
      record.abdomen = 35;
      record.neck = 15;
      record.height = 70;
      record.age = 30;
      record.weight = 180;
      SetRecordDescription(record, "calculation number " + std::to_string(n));
      const RecordBytes bytes = SerializeRecord(record);
      out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
  }

 private:
  fs::path root_;
};

Installation* installation = nullptr;

// From the command to a drawn dialog: listing, building and painting.
void BM_OpenList(benchmark::State& state) {
  installation->Fill(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OpenCalculationsDialog dialog(Sex::kMale);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
    QApplication::processEvents();
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenList)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// A click on Delete with a row of the middle selected: the crash-safe
// rewrite of the file (synced) and the new list, drawn.
void BM_DeleteRow(benchmark::State& state) {
  installation->Fill(100000);
  OpenCalculationsDialog dialog(Sex::kMale);
  dialog.show();
  QApplication::processEvents();
  for (auto _ : state) {
    dialog.List()->selectRow(dialog.RowCount() / 2);
    dialog.DeleteButton()->setEnabled(true);
    dialog.DeleteButton()->click();
    benchmark::DoNotOptimize(dialog.grab());
  }
  state.counters["rows_left"] = dialog.RowCount();
}
BENCHMARK(BM_DeleteRow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A failure would otherwise wait for a click on its box.
  varnok::platform::SetMessageBoxSink(
      [](const varnok::platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "%s\n", box.text.toStdString().c_str());
        std::exit(1);
        return varnok::platform::MessageAnswer::kOk;
      });
  varnok::Installation installation;
  varnok::installation = &installation;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
