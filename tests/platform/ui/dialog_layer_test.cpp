// The dialog layer: templates built into widgets, dialog units, tab order,
// radio groups, default button and Escape, show notifications, focus and
// selection, menus, icons, message boxes and the shell.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/control_classes.h"
#include "platform/ui/edit.h"
#include "platform/ui/icons.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/template_dialog.h"
#include "resources/shared_ids.h"
#include "tests/support/ui_test_support.h"

namespace varnok {
namespace {

using namespace platform;
using testing::ShowActive;
using testing::UiTest;

constexpr ControlTemplate kSampleControls[] = {
    {.id = 10,
     .kind = ControlKind::kEdit,
     .rect = {10, 10, 60, 14},
     .style = kBorder | kTabStop,
     .accessible_name = "First"},
    {.text = "Label:", .rect = {80, 12, 10, 8}, .buddy = 11},
    {.id = 11,
     .kind = ControlKind::kComboBox,
     .rect = {100, 10, 50, 40},
     .style = kTabStop},
    {.kind = ControlKind::kGroupBox, .text = "Group", .rect = {5, 30, 150, 60}},
    {.id = 20,
     .kind = ControlKind::kRadioButton,
     .text = "A",
     .rect = {10, 40, 40, 10},
     .style = kGroup | kTabStop},
    {.id = 21,
     .kind = ControlKind::kRadioButton,
     .text = "B",
     .rect = {10, 52, 40, 10}},
    {.id = 22,
     .kind = ControlKind::kRadioButton,
     .text = "C",
     .rect = {60, 40, 40, 10},
     .style = kGroup | kTabStop},
    {.id = 23,
     .kind = ControlKind::kRadioButton,
     .text = "D",
     .rect = {60, 52, 40, 10}},
    {.id = 30, .kind = ControlKind::kListBox, .rect = {10, 95, 100, 28}},
    {.id = 31,
     .kind = ControlKind::kListBox,
     .rect = {10, 125, 100, 28},
     .style = kNoIntegralHeight},
    {.id = 40,
     .kind = ControlKind::kPushButton,
     .text = "&Go",
     .rect = {120, 95, 40, 14},
     .style = kDefaultButton | kTabStop},
    {.id = 41,
     .kind = ControlKind::kPushButton,
     .text = "Other",
     .rect = {120, 112, 40, 14},
     .style = kTabStop},
    {.id = 42,
     .kind = ControlKind::kEdit,
     .rect = {120, 130, 40, 14},
     .style = kBorder | kTabStop | kReadOnly | kCentered | kHidden},
    {.id = 43,
     .kind = ControlKind::kPushButton,
     .text = "Off",
     .rect = {120, 146, 40, 14},
     .style = kTabStop | kDisabled},
    {.id = 44,
     .kind = ControlKind::kCheckBox,
     .text = "&Tick when this long text applies",
     .rect = {10, 158, 20, 10},
     .style = kTabStop},
};

constexpr DialogTemplate kSample = {
    .number = 9001,
    .caption = "Sample",
    .width = 170,
    .height = 170,
    .style = kPopup,
    .controls = kSampleControls,
};

constexpr DialogTemplate kSamplePage = {
    .number = 9002,
    .width = 170,
    .height = 170,
    .style = kChild,
    .controls = kSampleControls,
};

class CountingPage : public TemplateDialog {
 public:
  explicit CountingPage(QWidget* parent)
      : TemplateDialog(kSamplePage, parent) {}
  std::vector<bool> notifications;
  using TemplateDialog::SetEscapeConsumed;

 protected:
  void OnShowWindow(bool shown) override { notifications.push_back(shown); }
};

TEST(MulDivTest, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(3, 7, 4), 5);    // 5.25
  EXPECT_EQ(MulDiv(2, 7, 4), 4);    // 3.5
  EXPECT_EQ(MulDiv(-2, 7, 4), -4);  // -3.5
  EXPECT_EQ(MulDiv(231, 13, 8), 375);
  EXPECT_EQ(MulDiv(0, 13, 8), 0);
}

class DialogLayerTest : public UiTest {};

TEST_F(DialogLayerTest, BaseUnitsComeFromTheDialogFont) {
  TemplateDialog dialog(kSample);
  const QFontMetrics metrics(dialog.font());
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ(dialog.BaseUnitX(), (letters / 26 + 1) / 2);
  EXPECT_EQ(dialog.BaseUnitY(), metrics.height());
  EXPECT_EQ(dialog.font().pointSize(), 8);
  EXPECT_EQ(dialog.font().family(), QApplication::font().family());
}

TEST_F(DialogLayerTest, SizesAndPositionsAreDialogUnits) {
  TemplateDialog dialog(kSample);
  const int bx = dialog.BaseUnitX();
  const int by = dialog.BaseUnitY();
  EXPECT_EQ(dialog.size(), QSize(MulDiv(170, bx, 4), MulDiv(170, by, 8)));
  EXPECT_EQ(dialog.Control(10)->geometry(),
            QRect(MulDiv(10, bx, 4), MulDiv(10, by, 8),
                  MulDiv(70, bx, 4) - MulDiv(10, bx, 4),
                  MulDiv(24, by, 8) - MulDiv(10, by, 8)));
  EXPECT_EQ(dialog.MapDialogRect({7, 7, 364, 246}),
            QRect(MulDiv(7, bx, 4), MulDiv(7, by, 8),
                  MulDiv(371, bx, 4) - MulDiv(7, bx, 4),
                  MulDiv(253, by, 8) - MulDiv(7, by, 8)));
  EXPECT_EQ(dialog.windowTitle(), "Sample");
}

TEST_F(DialogLayerTest, ControlsAreReachedByIdAsTheirKind) {
  TemplateDialog dialog(kSample);
  EXPECT_NE(dialog.ControlAs<Edit>(10), nullptr);
  EXPECT_NE(dialog.ControlAs<QComboBox>(11), nullptr);
  EXPECT_NE(dialog.ControlAs<QRadioButton>(20), nullptr);
  EXPECT_NE(dialog.ControlAs<QListWidget>(30), nullptr);
  EXPECT_NE(dialog.ControlAs<QPushButton>(40), nullptr);
  EXPECT_EQ(dialog.Control(999), nullptr);
  EXPECT_EQ(dialog.Controls().size(), std::size(kSampleControls));
}

TEST_F(DialogLayerTest, StylesApply) {
  TemplateDialog dialog(kSample);
  auto* readOnly = dialog.ControlAs<QLineEdit>(42);
  EXPECT_TRUE(readOnly->isReadOnly());
  EXPECT_TRUE(readOnly->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(readOnly->isHidden());
  EXPECT_FALSE(dialog.Control(43)->isEnabled());
  EXPECT_TRUE(dialog.ControlAs<QPushButton>(40)->isDefault());
  EXPECT_FALSE(dialog.ControlAs<QPushButton>(41)->isDefault());
  EXPECT_EQ(dialog.Control(30)->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(dialog.Control(10)->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(dialog.Controls()[1]->focusPolicy(), Qt::NoFocus);
}

TEST_F(DialogLayerTest, TemplateOrderIsTabOrder) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  dialog.Control(10)->setFocus();
  // Radio C is checked so that Tab enters its group at C, as Windows does
  // with the checked button of a group.
  dialog.ControlAs<QRadioButton>(22)->setChecked(true);
  const std::vector<QWidget*> expected = {
      dialog.Control(11), dialog.Control(20), dialog.Control(22),
      dialog.Control(40), dialog.Control(41)};
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

TEST_F(DialogLayerTest, RadioGroupsAreExclusiveWithinThemselvesOnly) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  auto* a = dialog.ControlAs<QRadioButton>(20);
  auto* b = dialog.ControlAs<QRadioButton>(21);
  auto* c = dialog.ControlAs<QRadioButton>(22);
  // Anywhere in the control's rectangle, as on Windows.
  QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(a->width() - 2, 2));
  QTest::mouseClick(c, Qt::LeftButton);
  EXPECT_TRUE(a->isChecked());
  EXPECT_TRUE(c->isChecked());
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(c->isChecked());
  EXPECT_EQ(a->group(), b->group());
  EXPECT_NE(a->group(), c->group());
}

TEST_F(DialogLayerTest, RadioButtonsReachScreenReadersAsRadioButtons) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  auto* a = dialog.ControlAs<QRadioButton>(20);
  auto* b = dialog.ControlAs<QRadioButton>(21);
  QTest::mouseClick(a, Qt::LeftButton);
  for (QRadioButton* radio : {a, b}) {
    SCOPED_TRACE(radio->text().toStdString());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(radio);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::RadioButton);
    EXPECT_TRUE(face->state().checkable);
    EXPECT_EQ(face->state().checked, radio == a);
  }
  // And they keep the groups' exclusivity, not their parent's.
  EXPECT_EQ(a->group(), b->group());
}

TEST_F(DialogLayerTest, CheckBoxesToggleAndGrowToTheirText) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  auto* check = dialog.ControlAs<QCheckBox>(44);
  ASSERT_NE(check, nullptr);
  EXPECT_GE(check->width(), check->sizeHint().width());
  EXPECT_EQ(check->focusPolicy(), Qt::StrongFocus);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::CheckBox);
  EXPECT_EQ(face->text(QAccessible::Name), "Tick when this long text applies");
  EXPECT_FALSE(check->isChecked());
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_TRUE(check->isChecked());
  QTest::keyClick(check, Qt::Key_Space);
  EXPECT_FALSE(check->isChecked());
  // Its mnemonic, from anywhere in the dialog.
  dialog.Control(10)->setFocus();
  QTest::keyClick(dialog.Control(10), Qt::Key_T, Qt::AltModifier);
  // A mnemonic clicks after a short animation.
  EXPECT_TRUE(QTest::qWaitFor([check] { return check->isChecked(); }));
}

TEST_F(DialogLayerTest, GroupBoxesLieBeneathAndLetClicksThrough) {
  TemplateDialog dialog(kSample);
  QWidget* box = dialog.Controls()[3];
  ASSERT_NE(qobject_cast<QGroupBox*>(box), nullptr);
  EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(dialog.children().indexOf(box) <
                dialog.children().indexOf(dialog.Control(20)),
            true);
}

TEST_F(DialogLayerTest, LabelsNameTheirBuddies) {
  TemplateDialog dialog(kSample);
  auto* label = qobject_cast<QLabel*>(dialog.Controls()[1]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), dialog.Control(11));
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(testing::AccessibleName(dialog.Control(10)), "First");
}

TEST_F(DialogLayerTest, LabelsGrowToTheirText) {
  TemplateDialog dialog(kSample);
  auto* label = qobject_cast<QLabel*>(dialog.Controls()[1]);
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("Label:"));
}

TEST_F(DialogLayerTest, ComboBoxIsAsHighAsItsFontNeeds) {
  TemplateDialog dialog(kSample);
  auto* combo = dialog.ControlAs<QComboBox>(11);
  EXPECT_EQ(combo->height(), combo->sizeHint().height());
}

TEST_F(DialogLayerTest, ListBoxShowsWholeLinesUnlessTold) {
  TemplateDialog dialog(kSample);
  auto* integral = dialog.ControlAs<QListWidget>(30);
  auto* exact = dialog.ControlAs<QListWidget>(31);
  integral->addItem("X");
  const int line = integral->sizeHintForRow(0);
  EXPECT_EQ((integral->height() - 2 * integral->frameWidth()) % line, 0);
  EXPECT_EQ(exact->height(), dialog.MapDialogRect({10, 125, 100, 28}).height());
}

TEST_F(DialogLayerTest, EnterClicksTheDefaultButtonWhenEnabled) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  auto* go = dialog.ControlAs<QPushButton>(40);
  QSignalSpy clicks(go, &QPushButton::clicked);
  dialog.Control(10)->setFocus();
  QTest::keyClick(dialog.Control(10), Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 1);
  go->setEnabled(false);
  QTest::keyClick(dialog.Control(10), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogLayerTest, EscapeClosesAModalDialog) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  dialog.Control(10)->setFocus();
  QTest::keyClick(dialog.Control(10), Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogLayerTest, ChildPageIsAPlainHiddenChild) {
  QWidget host;
  host.resize(600, 600);
  CountingPage page(&host);
  EXPECT_FALSE(page.isWindow());
  EXPECT_TRUE(page.isHidden());
  ShowActive(&host);
  EXPECT_FALSE(page.isVisible());
}

TEST_F(DialogLayerTest, ShowWindowNotifiesOnlyWhenVisibilityChanges) {
  QWidget host;
  CountingPage page(&host);
  page.ShowWindow(true);
  page.ShowWindow(true);
  page.ShowWindow(false);
  page.ShowWindow(false);
  page.ShowWindow(true);
  EXPECT_EQ(page.notifications, (std::vector<bool>{true, false, true}));
}

TEST_F(DialogLayerTest, PageWithEscapeFilterIgnoresEscapeAndKeepsEnter) {
  QWidget host;
  host.resize(600, 600);
  CountingPage page(&host);
  page.SetEscapeConsumed(true);
  page.ShowWindow(true);
  ShowActive(&host);
  QSignalSpy clicks(page.ControlAs<QPushButton>(40), &QPushButton::clicked);
  page.Control(10)->setFocus();
  QTest::keyClick(page.Control(10), Qt::Key_Escape);
  EXPECT_TRUE(page.isVisible());
  QTest::keyClick(page.Control(10), Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(DialogLayerTest, FocusDialogRestoresTheLastFocusedControl) {
  QWidget host;
  host.resize(600, 600);
  CountingPage page(&host);
  page.ShowWindow(true);
  ShowActive(&host);
  page.FocusDialog();
  EXPECT_EQ(QApplication::focusWidget(), page.Control(10));
  page.Control(41)->setFocus();
  host.setFocus();
  page.FocusDialog();
  EXPECT_EQ(QApplication::focusWidget(), page.Control(41));
}

TEST_F(DialogLayerTest, EditReportsFocusAndSelectsLikeEmSetSel) {
  TemplateDialog dialog(kSample);
  ShowActive(&dialog);
  auto* edit = dialog.ControlAs<Edit>(10);
  QSignalSpy gained(edit, &Edit::focusGained);
  edit->setText("123456");
  dialog.Control(41)->setFocus();
  edit->setFocus();
  EXPECT_EQ(gained.count(), 1);
  SetEditSelection(edit, 100, 0);
  EXPECT_EQ(edit->selectedText(), "123456");
  EXPECT_EQ(edit->cursorPosition(), 0);
  SetEditSelection(edit, 1, 3);
  EXPECT_EQ(edit->selectedText(), "23");
  EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(DialogLayerTest, MenuBarSitsAboveTheClientArea) {
  TemplateDialog dialog(kSample);
  const QSize client = dialog.size();
  const QPoint editAt = dialog.Control(10)->pos();
  auto* bar = new QMenuBar;
  auto* menu = new QMenu(QStringLiteral("Menu"), bar);
  QAction* item = AppendMenuItem(menu, QStringLiteral("&Item"), 32000);
  bar->addMenu(menu);
  dialog.SetMenuBar(bar);
  EXPECT_EQ(dialog.size(),
            QSize(client.width(), client.height() + bar->height()));
  EXPECT_EQ(dialog.Control(10)->pos(), editAt + QPoint(0, bar->height()));
  EXPECT_EQ(CommandIdOf(item), 32000);
  EXPECT_EQ(item->text(), "&Item");
  EXPECT_EQ(CommandIdOf(nullptr), 0);
}

TEST_F(DialogLayerTest, TabControlReportsPressesAfterSelecting) {
  TabControl tabs;
  tabs.resize(400, 300);
  tabs.InsertItem(0, QStringLiteral("One"));
  tabs.InsertItem(1, QStringLiteral("Two"));
  ShowActive(&tabs);
  int selectedAtPress = -1;
  QObject::connect(&tabs, &TabControl::leftButtonPressed,
                   [&] { selectedAtPress = tabs.CurSel(); });
  QTest::mousePress(tabs.Strip(), Qt::LeftButton, {},
                    tabs.Strip()->tabRect(1).center());
  EXPECT_EQ(selectedAtPress, 1);
  EXPECT_EQ(tabs.CurFocus(), 1);
  EXPECT_EQ(tabs.ItemRect(0).topLeft(),
            tabs.Strip()->tabRect(0).topLeft() + tabs.Strip()->pos());
}

TEST_F(DialogLayerTest, TabControlIgnoresTheWheel) {
  TabControl tabs;
  tabs.resize(400, 300);
  tabs.InsertItem(0, QStringLiteral("One"));
  tabs.InsertItem(1, QStringLiteral("Two"));
  ShowActive(&tabs);
  QWheelEvent wheel(
      tabs.Strip()->tabRect(0).center(),
      tabs.Strip()->mapToGlobal(tabs.Strip()->tabRect(0).center()), QPoint(),
      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(tabs.Strip(), &wheel);
  EXPECT_EQ(tabs.CurSel(), 0);
}

TEST_F(DialogLayerTest, CustomControlsComeFromTheirRegisteredClass) {
  static constexpr ControlTemplate kControls[] = {
      {.id = 5,
       .kind = ControlKind::kCustom,
       .text = "Title",
       .rect = {5, 5, 50, 50},
       .style = kTabStop,
       .class_name = "VarnokTestClass"},
  };
  static constexpr DialogTemplate kCustomTemplate = {
      .number = 9003, .width = 60, .height = 60, .controls = kControls};
  EXPECT_TRUE(RegisterControlClass("VarnokTestClass", [](QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName("custom");
    return w;
  }));
  EXPECT_FALSE(RegisterControlClass("VarnokTestClass",
                                    [](QWidget* p) { return new QWidget(p); }));
  TemplateDialog dialog(kCustomTemplate);
  ASSERT_NE(dialog.Control(5), nullptr);
  EXPECT_EQ(dialog.Control(5)->objectName(), "custom");
  EXPECT_EQ(dialog.Control(5)->windowTitle(), "Title");
}

TEST_F(DialogLayerTest, IconsComeFromTheEmbeddedArtwork) {
  for (int number : {resources::kIconProgram, resources::kIconWindow}) {
    SCOPED_TRACE(number);
    const QIcon icon = LoadIconResource(number);
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(32).toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_NE(image.pixelColor(16, 16).alpha(), 0);
  }
  EXPECT_TRUE(LoadIconResource(4242).isNull());
}

TEST_F(DialogLayerTest, MessageBoxesGoToTheSink) {
  QWidget owner;
  const MessageAnswer answer =
      ShowMessageBox(&owner, QStringLiteral("Text"), QStringLiteral("Caption"),
                     MessageIcon::kExclamation, MessageButtons::kOk);
  EXPECT_EQ(answer, MessageAnswer::kOk);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  const MessageBoxRequest& box = boxes_.boxes()[0];
  EXPECT_EQ(box.owner, &owner);
  EXPECT_EQ(box.text, "Text");
  EXPECT_EQ(box.caption, "Caption");
  EXPECT_EQ(box.icon, MessageIcon::kExclamation);
  EXPECT_EQ(box.buttons, MessageButtons::kOk);
}

TEST_F(DialogLayerTest, ScriptedAnswersAreReturned) {
  testing::MessageBoxRecorder no(MessageAnswer::kNo);
  EXPECT_EQ(ShowMessageBox(nullptr, "Q", "C", MessageIcon::kQuestion,
                           MessageButtons::kYesNo),
            MessageAnswer::kNo);
  EXPECT_EQ(no.boxes().size(), 1u);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(DialogLayerTest, ShellOpenGoesToTheSink) {
  EXPECT_TRUE(ShellOpen(QStringLiteral("/x/Girvane.chm")));
  EXPECT_EQ(shell_.paths(), QStringList{"/x/Girvane.chm"});
}

}  // namespace
}  // namespace varnok
