// How long the Graph window takes to come up, drawn, over a record file of
// 10 or 1,000,000 calculations. It reads only the newest seven, so the goal
// is the same time for both: at most 1.1 times the small file's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/support/installation.h"
#include "chart/chart_ctrl.h"
#include "chart/graph_dialog.h"
#include "platform/ui/message_box.h"

namespace varnok {
namespace {

bench::Installation* installation = nullptr;

// From the button to a painted window: reading, recomputing, building and
// drawing the chart.
void BM_OpenGraph(benchmark::State& state) {
  installation->Fill(Sex::kMale, state.range(0));
  for (auto _ : state) {
    GraphDialog dialog(kSexCodeMale);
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
  varnok::bench::Installation installation;
  varnok::installation = &installation;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
