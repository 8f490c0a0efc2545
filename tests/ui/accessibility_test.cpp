// What assistive technology reads on both pages and in the one-site dialog:
// field, list and button names, and the unit boxes labelled by their labels.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/ui_test_support.h"
#include "ui/female_page.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"
#include "ui/one_site_dialog.h"

namespace varnok {
namespace {

using testing::AccessibleName;

constexpr char kResultName[] = "Resultant Body Fat Percentage Value(%)";

// The label whose buddy is `widget`.
QLabel* LabelOf(QWidget* page, QWidget* widget) {
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (label->buddy() == widget) return label;
  }
  return nullptr;
}

// The names of the widgets that are the label of `widget` over the
// accessibility relations (AT-SPI's labelled-by).
QStringList LabelledBy(QWidget* widget) {
  QStringList names;
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
    names << other->text(QAccessible::Name);
  }
  return names;
}

class AccessibilityTest : public testing::UiTest {};

TEST_F(AccessibilityTest, MalePageNames) {
  QWidget host;
  MalePage page(&host);
  const std::pair<QWidget*, QString> names[] = {
      {page.AgeField(), "Age"},
      {page.AbdomenField(), "Abdomen"},
      {page.NeckField(), "Neck"},
      {page.WeightField(), "Weight"},
      {page.HeightField(), "Height"},
      {page.ResultField(), kResultName},
      {page.InstructionsList(), "Instructions"},
      {page.ComputeButton(), "Compute"},
      {page.SaveButton(), "Save..."},
      {page.OpenButton(), "Open..."},
      {page.ClearButton(), "Clear"},
      {page.GraphButton(), "Graph..."},
  };
  for (const auto& [widget, name] : names) {
    EXPECT_EQ(AccessibleName(widget), name);
  }
  QLabel* unit1 = LabelOf(&page, page.LengthUnitBox());
  QLabel* unit2 = LabelOf(&page, page.WeightUnitBox());
  ASSERT_NE(unit1, nullptr);
  ASSERT_NE(unit2, nullptr);
  EXPECT_EQ(unit1->text(), "Unit1:");
  EXPECT_EQ(unit2->text(), "Unit2:");
  EXPECT_TRUE(LabelledBy(page.LengthUnitBox()).contains("Unit1:"));
  EXPECT_TRUE(LabelledBy(page.WeightUnitBox()).contains("Unit2:"));
}

TEST_F(AccessibilityTest, FemalePageNames) {
  QWidget host;
  FemalePage page(&host);
  const std::pair<QWidget*, QString> names[] = {
      {page.AgeField(), "Age"},
      {page.HipsField(), "Hips"},
      {page.WeightField(), "Weight"},
      {page.ForeArmField(), "ForeArm"},
      {page.NeckField(), "Neck"},
      {page.HeightField(), "Height"},
      {page.WristField(), "Wrist"},
      {page.AbdomenField(), "Abdomen"},
      {page.ResultField(), kResultName},
      {page.InstructionsList(), "Instructions"},
      {page.ComputeButton(), "Compute"},
      {page.SaveButton(), "Save..."},
      {page.OpenButton(), "Open..."},
      {page.ClearButton(), "Clear"},
      {page.GraphButton(), "Graph..."},
  };
  for (const auto& [widget, name] : names) {
    EXPECT_EQ(AccessibleName(widget), name);
  }
  EXPECT_EQ(LabelOf(&page, page.LengthUnitBox())->text(), "Unit1:");
  EXPECT_EQ(LabelOf(&page, page.WeightUnitBox())->text(), "Unit2:");
  EXPECT_TRUE(LabelledBy(page.LengthUnitBox()).contains("Unit1:"));
  EXPECT_TRUE(LabelledBy(page.WeightUnitBox()).contains("Unit2:"));
}

// The one-site dialog's fields are named in the template; its unit boxes,
// sex buttons and exemption are named by their labels and texts.
TEST_F(AccessibilityTest, OneSiteDialogNames) {
  OneSiteDialog dialog(Sex::kMale);
  EXPECT_TRUE(LabelledBy(dialog.WeightUnitBox()).contains("Weight unit:"));
  EXPECT_TRUE(LabelledBy(dialog.LengthUnitBox()).contains("Length unit:"));
  EXPECT_TRUE(LabelledBy(dialog.AgeField()).contains("Age:"));
  EXPECT_TRUE(LabelledBy(dialog.ReadingField(2)).contains("Reading 3:"));
  for (QWidget* radio : {dialog.MaleButton(), dialog.FemaleButton()}) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(radio)->role(),
              QAccessible::RadioButton);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.ExemptBox())->role(),
            QAccessible::CheckBox);
  EXPECT_TRUE(AccessibleName(dialog.ExemptBox()).contains("540"));
  EXPECT_EQ(AccessibleName(dialog.ReadingField(0)), "Abdomen reading 1");
  EXPECT_EQ(AccessibleName(dialog.ResultField()), "Result");
}

}  // namespace
}  // namespace varnok
