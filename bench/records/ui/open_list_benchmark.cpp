// How long the Open Saved Calculations dialog takes to come up over a record
// file of 0 or 100,000 records, and to delete a row of the large one (delete
// plus relisting). Goals: under 0.5 s more than the empty file to open,
// under 1 s to delete.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "bench/support/installation.h"
#include "records/ui/open_calculations_dialog.h"

namespace varnok {
namespace {

using bench::installation;

// From the command to a drawn dialog: listing, building and painting.
void BM_OpenList(benchmark::State& state) {
  installation->Fill(Sex::kMale, state.range(0));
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
  installation->Fill(Sex::kMale, 100000);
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
