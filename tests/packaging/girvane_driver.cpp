// A user at the keyboard of the installed calculator, for the package check
// (scripts/package-check.sh): loaded into DesktopVarnok as a Qt generic
// plugin (QT_QPA_GENERIC_PLUGINS=girvanedriver), it types a man's
// measurements into the program's own widgets, computes, saves the
// calculation, clears the page, opens the calculation again, checks the
// result line, opens Help, and closes the window. It prints each step; on
// any failure it prints why and ends the program with status 1.
// GIRVANE_DRIVER_STEPS=launch only waits for the window, names the program
// file and closes it; GIRVANE_DRIVER_SCREENSHOT=FILE.png grabs the screen
// once the calculation is open again.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr char kExpected[] = "17.00% Your BFP is OK";
constexpr int kStepMs = 20;
constexpr qint64 kDeadlineMs = 120000;

void Say(const QString& text) {
  std::printf("girvane driver: %s\n", qPrintable(text));
  std::fflush(stdout);
}

[[noreturn]] void Fail(const QString& why) {
  Say("FAILED: " + why);
  std::_Exit(1);
}

// The visible widget of type T in `top` whose accessible name or text is
// `name`; null when there is none.
template <typename T>
T* Find(QWidget* top, const QString& name) {
  if (top == nullptr) return nullptr;
  for (T* widget : top->findChildren<T*>()) {
    if (!widget->isVisible()) continue;
    if (widget->accessibleName() == name) return widget;
    if constexpr (std::is_base_of_v<QPushButton, T>) {
      if (widget->text() == name) return widget;
    }
  }
  return nullptr;
}

// Steps run one after the other, each when the event loop is idle again and
// each repeated until it reports that it is done; so the driver waits for
// the program's modal dialogs without timing anything.
class Driver : public QObject {
 public:
  Driver() {
    if (qEnvironmentVariable("GIRVANE_DRIVER_STEPS") == "launch") {
      steps_ = {[this] { return Started(); }, [this] { return Close(); }};
    } else {
      steps_ = FullSteps();
    }
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    timer_.start();
    clock_.start();
  }

 private:
  std::vector<std::function<bool()>> FullSteps() {
    return {
        [this] { return TypeMeasurements(); },
        [this] { return PressOnPage("&Compute"); },
        [this] { return ResultIs(kExpected); },
        [this] { return PressOnPage("&Save..."); },
        [this] { return Describe(); },
        [this] { return BackOnMainWindow(); },
        [this] { return ClearPage(); },
        [this] { return PressOnPage("O&pen..."); },
        [this] { return OpenFirstRow(); },
        [this] { return BackOnMainWindow(); },
        [this] { return ResultIs(kExpected); },
        [this] { return Screenshot(); },
        [this] { return OpenHelp(); },
        [this] { return HelpShown(); },
        [this] { return Close(); },
    };
  }

  void Step() {
    if (clock_.elapsed() > kDeadlineMs) {
      Fail(QString("step %1 did not finish").arg(next_ + 1));
    }
    // A message box is never part of the way: it tells of a failure.
    if (auto* box =
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Fail("the program says: " + box->text());
    }
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
    if (next_ == steps_.size()) timer_.stop();
  }

  QDialog* Main() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->inherits("varnok::MainDialog")) {
        return static_cast<QDialog*>(top);
      }
    }
    return nullptr;
  }

  QLineEdit* Field(const char* name) {
    return Find<QLineEdit>(Main(), QString::fromLatin1(name));
  }

  bool TypeMeasurements() {
    const char* const kFields[][2] = {{"Age", "45"},
                                      {"Weight", "180"},
                                      {"Height", "70"},
                                      {"Abdomen", "34.2"},
                                      {"Neck", "15.3"}};
    for (const auto& field : kFields) {
      if (Field(field[0]) == nullptr) return false;
    }
    for (const auto& field : kFields) {
      QLineEdit* edit = Field(field[0]);
      edit->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(edit, QString::fromLatin1(field[1]));
    }
    Say("typed the measurements of a man");
    return true;
  }

  bool PressOnPage(const char* text) {
    QPushButton* button = Find<QPushButton>(Main(), QString::fromLatin1(text));
    if (button == nullptr || !button->isEnabled()) return false;
    Say(QString("pressed %1").arg(QString(text).remove('&')));
    // The button's own slot may run a modal dialog: press it from a fresh
    // turn of the loop, so this step ends first.
    QTimer::singleShot(0, button, [button] { button->click(); });
    return true;
  }

  bool ResultIs(const QString& expected) {
    QLineEdit* result = Field("Resultant Body Fat Percentage Value(%)");
    if (result == nullptr) return false;
    if (result->text() != expected) {
      Fail("the result line is \"" + result->text() + "\", not \"" + expected +
           "\"");
    }
    Say("the result line is " + expected);
    return true;
  }

  bool Describe() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->windowTitle() != "Save Calculation") {
      return false;
    }
    // A multi-line edit of its own class: any widget of that name.
    QWidget* description = Find<QWidget>(dialog, "Description");
    QPushButton* ok = Find<QPushButton>(dialog, "OK");
    if (description == nullptr || ok == nullptr) {
      Fail("the Save Calculation dialog has no description or OK");
    }
    description->setFocus(Qt::TabFocusReason);
    // The keys go where the focus went: the edit, or the part of it that
    // takes the typing.
    QWidget* typing = QApplication::focusWidget();
    if (typing == nullptr ||
        (typing != description && !description->isAncestorOf(typing))) {
      typing = description;
    }
    QTest::keyClicks(typing, "package check");
    Say("described the calculation and pressed OK");
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    return true;
  }

  bool BackOnMainWindow() {
    QWidget* main = Main();
    return main != nullptr && QApplication::activeModalWidget() == main;
  }

  bool ClearPage() {
    for (const char* name : {"Age", "Weight", "Height", "Abdomen", "Neck"}) {
      Field(name)->clear();
    }
    Say("cleared the page");
    return true;
  }

  bool OpenFirstRow() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr ||
        dialog->windowTitle() != "Open Saved Calculations") {
      return false;
    }
    auto* list = Find<QAbstractItemView>(dialog, "Saved calculations");
    QPushButton* open = Find<QPushButton>(dialog, "Open");
    if (list == nullptr || open == nullptr) {
      Fail("the Open Saved Calculations dialog has no list or Open");
    }
    // The newest row is the one just saved.
    const int rows = list->model()->rowCount();
    if (rows < 1) Fail("the list shows no calculation");
    const QModelIndex newest = list->model()->index(rows - 1, 0);
    list->scrollTo(newest);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(newest).center());
    Say(QString("chose the newest of %1 saved calculations and pressed Open")
            .arg(rows));
    QTimer::singleShot(0, open, [open] { open->click(); });
    return true;
  }

  bool OpenHelp() {
    QMenuBar* bar = Main() ? Main()->findChild<QMenuBar*>() : nullptr;
    if (bar == nullptr) return false;
    for (QAction* action : bar->findChildren<QAction*>()) {
      if (action->text() == "Help") {
        Say("chose Options > Help");
        QTimer::singleShot(0, action, [action] { action->trigger(); });
        return true;
      }
    }
    Fail("the Options menu has no Help");
  }

  bool HelpShown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (QWidget* window : top->findChildren<QWidget*>()) {
        if (window->isVisible() &&
            window->inherits("varnok::help::HelpWindow")) {
          Say("the help window shows " + window->windowTitle());
          window->close();
          return true;
        }
      }
    }
    return false;
  }

  bool Started() {
    if (Main() == nullptr) return false;
    Say("the window of " + QApplication::applicationFilePath() + " is open");
    return true;
  }

  bool Screenshot() {
    const QString file = qEnvironmentVariable("GIRVANE_DRIVER_SCREENSHOT");
    if (file.isEmpty()) return true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !screen->grabWindow(0).save(file)) {
      Fail("cannot grab the screen into " + file);
    }
    Say("grabbed the screen into " + file);
    return true;
  }

  bool Close() {
    Say("closing the calculator");
    Main()->reject();
    return true;
  }

  std::vector<std::function<bool()>> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
  QElapsedTimer clock_;
};

class DriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE
                    "girvane_driver.json")

 public:
  QObject* create(const QString&, const QString&) override {
    return new Driver;
  }
};

}  // namespace

#include "girvane_driver.moc"
