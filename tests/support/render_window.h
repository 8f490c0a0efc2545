// Saves a window to PNG as a person would see it, for the tools that render
// the programs' windows for a visual check. Choosing the windows is theirs.
#ifndef VARNOK_TESTS_SUPPORT_RENDER_WINDOW_H_
#define VARNOK_TESTS_SUPPORT_RENDER_WINDOW_H_

#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace varnok::testing {

// Shows `window`, writes it to FOLDER/NAME, says so on standard output and
// hides it again; false when it could not be shown or written.
inline bool SaveWindowPng(QWidget* window, const QString& folder,
                          const char* name) {
  window->show();
  window->activateWindow();
  const QString path = folder + QLatin1Char('/') + QLatin1String(name);
  const bool saved =
      QTest::qWaitForWindowExposed(window) && window->grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
  window->hide();
  return saved;
}

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_RENDER_WINDOW_H_
