// The start-up benchmark's yardstick: the least a Qt Widgets program does to
// show one empty dialog, with the same first-paint probe as DesktopVarnok.
#include <QApplication>
#include <QDialog>

#include "platform/ui/startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  varnok::platform::InstallStartupProbe();
  QDialog dialog;
  dialog.exec();
  return 0;
}
