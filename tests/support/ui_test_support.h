// Helpers shared by the widget tests: recorders that stand in for message
// boxes, the shell, the print dialog and the file chooser, a fixture with a
// private configuration folder, and small conveniences for events, preferences
// and accessibility.
#ifndef VARNOK_TESTS_SUPPORT_UI_TEST_SUPPORT_H_
#define VARNOK_TESTS_SUPPORT_UI_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/ui/file_chooser.h"
#include "platform/ui/message_box.h"
#include "tests/support/config_home.h"

class QComboBox;
class QDialog;
class QListWidget;
class QWidget;

QT_BEGIN_NAMESPACE
// Readable QString failures in gtest.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace varnok::testing {

// Records every message box instead of showing it and answers `answer`.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(
      platform::MessageAnswer answer = platform::MessageAnswer::kOk);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  const std::vector<platform::MessageBoxRequest>& boxes() const {
    return boxes_;
  }
  void Clear() { boxes_.clear(); }

 private:
  std::vector<platform::MessageBoxRequest> boxes_;
  platform::MessageBoxSink previous_;
};

// Records every path handed to the shell instead of opening it.
class ShellRecorder {
 public:
  ShellRecorder();
  ~ShellRecorder();
  ShellRecorder(const ShellRecorder&) = delete;
  ShellRecorder& operator=(const ShellRecorder&) = delete;

  const QStringList& paths() const { return paths_; }

 private:
  QStringList paths_;
};

// Answers the help opener's question for the desktop's application for a
// type (xdg-mime) with `answer`, and records the types asked about.
class DefaultApplicationAnswer {
 public:
  explicit DefaultApplicationAnswer(QString answer);
  ~DefaultApplicationAnswer();
  DefaultApplicationAnswer(const DefaultApplicationAnswer&) = delete;
  DefaultApplicationAnswer& operator=(const DefaultApplicationAnswer&) = delete;

  const QStringList& asked() const { return asked_; }

 private:
  QStringList asked_;
};

// Answers the print dialog for the user: prints to the PDF file `pdfPath`,
// or cancels when it is empty; records what each dialog was asked to print,
// with the printer's page layout as the program set it up.
class PrintDialogAnswer {
 public:
  struct Asked {
    QWidget* owner = nullptr;
    int pageCount = 0;
    QPageLayout layout;
    QString documentName;
  };
  explicit PrintDialogAnswer(QString pdfPath);
  ~PrintDialogAnswer();
  PrintDialogAnswer(const PrintDialogAnswer&) = delete;
  PrintDialogAnswer& operator=(const PrintDialogAnswer&) = delete;

  const std::vector<Asked>& asked() const { return asked_; }

 private:
  std::vector<Asked> asked_;
};

// Answers the file chooser with `path`, or cancels without one; records the
// requests.
class SaveFileAnswer {
 public:
  explicit SaveFileAnswer(std::optional<QString> path);
  ~SaveFileAnswer();
  SaveFileAnswer(const SaveFileAnswer&) = delete;
  SaveFileAnswer& operator=(const SaveFileAnswer&) = delete;

  const std::vector<platform::SaveFileRequest>& asked() const { return asked_; }

 private:
  std::vector<platform::SaveFileRequest> asked_;
};

// Every widget test: its own configuration folder (no preferences stored,
// no program key), message boxes and the shell recorded.
class UiTest : public ::testing::Test {
 protected:
  // Creates the program key, as the installer does; without it every
  // preference write fails.
  static void InstallProgramKey();
  // Stores a preference value as the store writes it (a 4-byte DWORD).
  // Negative numbers are stored as their 32-bit two's complement.
  static void StoreDword(const char* name, long long value);
  // Reads a stored value's first four bytes; -1 when it is missing.
  static long long StoredDword(const char* name);
  // Picks entry `index` of a two-entry unit box with the arrow keys, as a
  // keyboard user does.
  static void ChooseUnit(QComboBox* box, int index);

  ScopedConfigHome home_;
  MessageBoxRecorder boxes_;
  ShellRecorder shell_;
};

// Shows the window and waits until it is the active window, so that key
// events and focus behave as on a desktop.
void ShowActive(QWidget* window);

// The accessible name that assistive technology reads.
QString AccessibleName(QWidget* widget);

// Runs `start`, which opens a modal dialog, and `drive` on that dialog once
// it is shown and active; `drive` must end it. A dialog still open after a
// while is rejected and the test fails, as does one that never opened.
void RunModal(const std::function<void()>& start,
              const std::function<void(QDialog*)>& drive);

// The lines of a list box, in order.
QStringList Lines(const QListWidget* list);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_UI_TEST_SUPPORT_H_
