#include "tests/ui/flow_fixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "engine/compute.h"
#include "records/ui/girvane_message.h"
#include "settings/preferences.h"
#include "tests/support/ui_test_support.h"
#include "ui/focus_rules.h"

namespace varnok::testing {

TestPage::TestPage(Sex sex) : sex_(sex) {
  auto* layout = new QVBoxLayout(this);
  const std::vector<std::string> names =
      sex == Sex::kMale
          ? std::vector<std::string>{"age", "abdomen", "neck", "weight",
                                     "height"}
          : std::vector<std::string>{"age",    "abdomen", "neck",    "weight",
                                     "height", "hips",    "forearm", "wrist"};
  for (const std::string& name : names) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromStdString(name));
    layout->addWidget(field);
    fields_[name] = field;
  }
  lengthUnit_ = new QComboBox(this);
  lengthUnit_->addItems({"inch", "cm"});
  weightUnit_ = new QComboBox(this);
  weightUnit_->addItems({"lbs", "kg"});
  result_ = new QLineEdit(this);
  result_->setReadOnly(true);
  openButton_ = new QPushButton(QStringLiteral("O&pen..."), this);
  for (QWidget* w : std::initializer_list<QWidget*>{lengthUnit_, weightUnit_,
                                                    result_, openButton_}) {
    layout->addWidget(w);
  }
}

PageControls TestPage::Controls() {
  const auto field = [&](const char* name) -> QLineEdit* {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second;
  };
  return {.sex = sex_,
          .page = this,
          .age = field("age"),
          .height = field("height"),
          .weight = field("weight"),
          .abdomen = field("abdomen"),
          .neck = field("neck"),
          .hips = field("hips"),
          .forearm = field("forearm"),
          .wrist = field("wrist"),
          .result = result_,
          .lengthUnit = lengthUnit_,
          .weightUnit = weightUnit_,
          .openButton = openButton_,
          .compute = [this] { Compute(); }};
}

void TestPage::Fill(const std::map<std::string, QString>& texts) {
  for (const auto& [name, text] : texts) fields_.at(name)->setText(text);
}

void TestPage::Compute() {
  ++computeCount_;
  const auto text = [&](const char* name) {
    const auto found = fields_.find(name);
    return found == fields_.end() ? std::string()
                                  : found->second->text().toStdString();
  };
  const std::string age = text("age"), abdomen = text("abdomen"),
                    neck = text("neck"), weight = text("weight"),
                    height = text("height"), hips = text("hips"),
                    forearm = text("forearm"), wrist = text("wrist");
  const ComputeOutcome outcome = varnok::Compute(
      sex_,
      {.age = age,
       .height = height,
       .weight = weight,
       .abdomen = abdomen,
       .neck = neck,
       .hips = hips,
       .forearm = forearm,
       .wrist = wrist},
      {.length = LengthUnitOfIndex(lengthUnit_->currentIndex()),
       .weight = WeightUnitOfIndex(weightUnit_->currentIndex())},
      ReadStandard());
  if (outcome.accepted) {
    result_->setText(QString::fromUtf8(outcome.text));
    return;
  }
  ShowGirvaneMessage(this, QString::fromUtf8(outcome.text));
  // As the pages do: the field the rejection names, by the Compute table.
  using varnok::Field;
  static const std::map<Field, const char*> kNames = {
      {Field::kAge, "age"},         {Field::kHeight, "height"},
      {Field::kWeight, "weight"},   {Field::kAbdomen, "abdomen"},
      {Field::kNeck, "neck"},       {Field::kHips, "hips"},
      {Field::kForearm, "forearm"}, {Field::kWrist, "wrist"}};
  const Field focused = FocusTarget(kComputeFocus, outcome.field, sex_);
  if (const auto name = kNames.find(focused); name != kNames.end()) {
    fields_.at(name->second)->setFocus();
  }
}

void FlowTest::SetUp() {
  InstalledFolderTest::SetUp();
  previousSink_ = platform::SetMessageBoxSink(
      [this](const platform::MessageBoxRequest& request) {
        boxes_.push_back(request);
        return platform::MessageAnswer::kOk;
      });
  SetClock({{2024, 3, 4, 7, 14, 30, 15, 250}});
}

void FlowTest::TearDown() {
  platform::SetMessageBoxSink(std::move(previousSink_));
  platform::SetClockForTesting(nullptr);
  InstalledFolderTest::TearDown();
}

void FlowTest::SetClock(std::vector<platform::LocalTime> readings) {
  readings_.assign(readings.begin(), readings.end());
  platform::SetClockForTesting([this] {
    const platform::LocalTime now = readings_.front();
    if (readings_.size() > 1) readings_.pop_front();
    return now;
  });
}

std::vector<QString> FlowTest::Messages() const {
  std::vector<QString> texts;
  for (const auto& box : boxes_) {
    EXPECT_EQ(box.caption, QStringLiteral("Girvane"));
    EXPECT_EQ(box.icon, platform::MessageIcon::kExclamation);
    EXPECT_EQ(box.buttons, platform::MessageButtons::kOk);
    texts.push_back(box.text);
  }
  return texts;
}

std::vector<CalculationRecord> FlowTest::Stored(Sex sex) {
  std::vector<CalculationRecord> records;
  std::string error;
  EXPECT_TRUE(ReadRecordFile(FilePath(sex), &records, &error)) << error;
  return records;
}

void FlowTest::WithModalDialog(const std::function<void()>& start,
                               const std::function<void(QDialog*)>& drive) {
  RunModal(start, drive);
}

}  // namespace varnok::testing
