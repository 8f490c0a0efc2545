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

namespace {

bool Save(QWidget* window, const QString& folder, const char* name) {
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowExposed(window)) return false;
  const QString path = folder + QLatin1Char('/') + QLatin1String(name);
  const bool saved = window->grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
  window->hide();
  return saved;
}

}  // namespace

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
    ok &= Save(&welcome, folder, "installer-welcome.png");
  }
  {
    varnok::installer::DestinationPage destination;
    destination.FolderField()->setText(QString::fromStdString(
        varnok::installer::DefaultInstallFolder().string()));
    ok &= Save(&destination, folder, "installer-destination.png");
  }
  {
    varnok::installer::InstallerAboutBox about;
    ok &= Save(&about, folder, "installer-about.png");
  }
  return ok ? 0 : 1;
}
