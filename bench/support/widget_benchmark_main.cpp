// The main of the widget benchmarks: a QApplication on the offscreen
// platform, message boxes that end the run instead of waiting for a click,
// one private installation for the whole run, then every benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/support/installation.h"
#include "platform/ui/message_box.h"

namespace varnok::bench {

Installation* installation = nullptr;

}  // namespace varnok::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  varnok::platform::SetMessageBoxSink(
      [](const varnok::platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "%s\n", box.text.toStdString().c_str());
        std::exit(1);
        return varnok::platform::MessageAnswer::kOk;
      });
  varnok::bench::Installation installation;
  varnok::bench::installation = &installation;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
