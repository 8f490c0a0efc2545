// Renders the help window on the built help file to PNG files for a person
// to look at: the start page, the standards, messages and one-site pages,
// and the Index tab filtered, beside the installer's messages.
// Usage: render_help OUTPUT_FOLDER.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "help/chm_file.h"
#include "help/help_window.h"
#include "tests/support/render_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  std::string error;
  auto file = varnok::help::ChmFile::Open(VARNOK_HELP_FILE, &error);
  if (!file) {
    std::fprintf(stderr, "%s: %s\n", VARNOK_HELP_FILE, error.c_str());
    return 1;
  }
  varnok::help::HelpWindow window(std::move(file),
                                  QStringLiteral(VARNOK_HELP_FILE));
  using varnok::testing::SaveWindowPng;
  bool ok = SaveWindowPng(&window, folder, "help-index.png");
  window.ShowTopic(QStringLiteral("standards.html"));
  ok &= SaveWindowPng(&window, folder, "help-standards.png");
  window.ShowTopic(QStringLiteral("messages.html"));
  ok &= SaveWindowPng(&window, folder, "help-messages.png");
  window.ShowTopic(QStringLiteral("one_site.html"));
  ok &= SaveWindowPng(&window, folder, "help-one-site.png");
  window.Tabs()->setCurrentIndex(1);
  window.IndexFilter()->setText(QStringLiteral("in"));
  window.ShowTopic(QStringLiteral("installing.html#messages"));
  ok &= SaveWindowPng(&window, folder, "help-index-tab.png");
  return ok ? 0 : 1;
}
