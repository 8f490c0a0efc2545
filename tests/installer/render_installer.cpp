// Renders the installer's windows to PNG files for a person to look at: the
// welcome page, the destination page and the About box. Usage:
// render_installer OUTPUT_FOLDER. Touches no installation.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

#include "installer/destination_page.h"
#include "installer/install_program.h"
#include "installer/installer_about_box.h"
#include "installer/welcome_page.h"
#include "tests/support/render_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("GirvaneInstaller"));
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  bool ok = true;
  {
    varnok::installer::WelcomePage welcome;
    ok &= varnok::testing::SaveWindowPng(&welcome, folder,
                                         "installer-welcome.png");
  }
  {
    varnok::installer::DestinationPage destination;
    destination.FolderField()->setText(QString::fromStdString(
        varnok::installer::DefaultInstallFolder().string()));
    ok &= varnok::testing::SaveWindowPng(&destination, folder,
                                         "installer-destination.png");
  }
  {
    varnok::installer::InstallerAboutBox about;
    ok &= varnok::testing::SaveWindowPng(&about, folder, "installer-about.png");
  }
  return ok ? 0 : 1;
}
