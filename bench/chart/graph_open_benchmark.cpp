// How long the Graph window takes to come up, drawn, over a record file of
// 10 or 1,000,000 calculations. It reads only the newest seven, so the goal
// is the same time for both: at most 1.1 times the small file's.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/support/installation.h"
#include "chart/graph_dialog.h"

namespace varnok {
namespace {

using bench::installation;

// From the button to a painted window: reading, recomputing, building and
// drawing the chart.
void BM_OpenGraph(benchmark::State& state) {
  installation->Fill(Sex::kMale, state.range(0));
  for (auto _ : state) {
    GraphDialog dialog(Sex::kMale);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
    QApplication::processEvents();
  }
  state.counters["records"] = static_cast<double>(state.range(0));
}
// Small and large interleaved, so that both see the same machine.
BENCHMARK(BM_OpenGraph)
    ->Arg(10)
    ->Arg(1000000)
    ->Arg(10)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(100);

}  // namespace
}  // namespace varnok
