// The start-up benchmark's yardstick: the least a Qt Widgets program does to
// show one empty dialog, with the same first-paint probe as DesktopVarnok.
// Options: --size WxH gives the dialog a size (by default Qt picks one);
// --text adds one line of text, which loads the font machinery that every
// window with text pays for.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstdio>
#include <cstring>

#include "platform/ui/startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  varnok::platform::InstallStartupProbe();
  QDialog dialog;
  for (int i = 1; i < argc; ++i) {
    int width = 0;
    int height = 0;
    if (std::strcmp(argv[i], "--text") == 0) {
      auto* label = new QLabel(QStringLiteral("Varnok"), &dialog);
      label->move(10, 10);
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
               std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
      dialog.setFixedSize(width, height);
    } else {
      std::fprintf(stderr, "usage: %s [--text] [--size WxH]\n", argv[0]);
      return 2;
    }
  }
  dialog.exec();
  return 0;
}
