#include "tests/support/ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPrinter>
#include <QTest>
#include <array>

#include "platform/registry.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/shell.h"
#include "settings/preferences.h"
#include "tests/support/modal_script.h"

namespace varnok::testing {

MessageBoxRecorder::MessageBoxRecorder(platform::MessageAnswer answer) {
  previous_ = platform::SetMessageBoxSink(
      [this, answer](const platform::MessageBoxRequest& request) {
        boxes_.push_back(request);
        return answer;
      });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  platform::SetMessageBoxSink(std::move(previous_));
}

ShellRecorder::ShellRecorder() {
  platform::SetShellOpenSink([this](const QString& path) {
    paths_.push_back(path);
    return true;
  });
}

ShellRecorder::~ShellRecorder() { platform::SetShellOpenSink({}); }

DefaultApplicationAnswer::DefaultApplicationAnswer(QString answer) {
  platform::SetDefaultApplicationSink(
      [this, answer = std::move(answer)](const QString& type) {
        asked_.push_back(type);
        return answer;
      });
}

DefaultApplicationAnswer::~DefaultApplicationAnswer() {
  platform::SetDefaultApplicationSink({});
}

PrintDialogAnswer::PrintDialogAnswer(QString pdfPath) {
  platform::SetPrintDialogSink(
      [this, pdfPath = std::move(pdfPath)](
          const platform::PrintDialogRequest& request) {
        asked_.push_back({request.owner, request.pageCount,
                          request.printer->pageLayout(),
                          request.printer->docName()});
        if (pdfPath.isEmpty()) return false;
        request.printer->setOutputFormat(QPrinter::PdfFormat);
        request.printer->setOutputFileName(pdfPath);
        return true;
      });
}

PrintDialogAnswer::~PrintDialogAnswer() { platform::SetPrintDialogSink({}); }

SaveFileAnswer::SaveFileAnswer(std::optional<QString> path) {
  platform::SetSaveFileSink(
      [this, path = std::move(path)](const platform::SaveFileRequest& request) {
        asked_.push_back(request);
        return path;
      });
}

SaveFileAnswer::~SaveFileAnswer() { platform::SetSaveFileSink({}); }

void UiTest::InstallProgramKey() {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
}

void UiTest::StoreDword(const char* name, long long value) {
  InstallProgramKey();
  ASSERT_EQ(platform::RegSetDword(kProgramKey, name,
                                  static_cast<std::uint32_t>(value)),
            platform::RegStatus::kOk);
}

long long UiTest::StoredDword(const char* name) {
  std::array<std::uint8_t, 260> data{};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (platform::RegQueryValue(kProgramKey, name, data, &size, &type) !=
          platform::RegStatus::kOk ||
      size < 4) {
    return -1;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(data[0]) |
                                   static_cast<std::uint32_t>(data[1]) << 8 |
                                   static_cast<std::uint32_t>(data[2]) << 16 |
                                   static_cast<std::uint32_t>(data[3]) << 24);
}

void ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void UiTest::ChooseUnit(QComboBox* box, int index) {
  box->setFocus();
  QTest::keyClick(box, index == 0 ? Qt::Key_Up : Qt::Key_Down);
  ASSERT_EQ(box->currentIndex(), index);
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

void RunModal(const std::function<void()>& start,
              const std::function<void(QDialog*)>& drive) {
  ModalScript script;
  script.Then<QDialog>([&](QDialog* dialog) {
    // Act as a person would: once the dialog is the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    // What the activation itself set off (the focus) has happened too.
    QApplication::processEvents();
    drive(dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->reject();
    }
  });
  start();
  EXPECT_TRUE(script.Done()) << "no dialog opened";
}

}  // namespace varnok::testing
