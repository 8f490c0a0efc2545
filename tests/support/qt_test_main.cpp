// The one main of the widget tests: a QApplication on Qt's offscreen platform
// before any test runs. Test discovery runs this binary without the test
// environment, so the platform is chosen here; VARNOK_TEST_QPA=xcb runs the
// tests on an X server instead (for instance under xvfb-run).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* platform = std::getenv("VARNOK_TEST_QPA");
  qputenv("QT_QPA_PLATFORM", platform ? platform : "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // The title DesktopVarnok has as installed, whatever this binary is called.
  QApplication::setApplicationName(QStringLiteral("DesktopVarnok"));
  return RUN_ALL_TESTS();
}
