// NumericEdit: what typing may insert, and what passes unfiltered.
#include "ui/numeric_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "engine/field_text.h"
#include "tests/support/ui_test_support.h"

namespace varnok {
namespace {

using testing::ShowActive;

struct TypingCase {
  const char* name;
  const char* typed;
  const char* shown;
};

// Typed key by key into an empty field.
const TypingCase kTypingCases[] = {
    {"digits", "0123456789", "0123456789"},
    {"decimal_point", "12.5", "12.5"},
    {"letters_rejected", "a1b2C", "12"},
    {"minus_rejected", "-5", "5"},
    {"comma_rejected", "1,5", "15"},
    {"blank_rejected", "1 2", "12"},
    {"plus_and_exponent_rejected", "+1e5", "15"},
    {"shifted_symbols_rejected", "!@#$%^&*()", ""},
    {"many_points_kept", "1.2.3", "1.2.3"},
};

class NumericEditTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NumericEditTypingTest, TypingPassesOnlyDigitsAndPoints) {
  NumericEdit edit;
  ShowActive(&edit);
  QTest::keyClicks(&edit, QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumericEditTypingTest, ::testing::ValuesIn(kTypingCases),
    [](const ::testing::TestParamInfo<TypingCase>& tested) {
      return std::string(tested.param.name);
    });

class NumericEditTest : public testing::UiTest {
 protected:
  void SetUp() override {
    layout_ = new QVBoxLayout(&window_);
    edit_ = new NumericEdit;
    next_ = new NumericEdit;
    layout_->addWidget(edit_);
    layout_->addWidget(next_);
    ShowActive(&window_);
    edit_->setFocus();
  }

  QWidget window_;
  QVBoxLayout* layout_ = nullptr;
  NumericEdit* edit_ = nullptr;
  NumericEdit* next_ = nullptr;
};

TEST_F(NumericEditTest, TypedTextWithManyPointsReadsAsItsLeadingNumber) {
  QTest::keyClicks(edit_, "1.2.3");
  EXPECT_EQ(ParseFieldText(edit_->text().toStdString()), 1.2);
}

TEST_F(NumericEditTest, NonAsciiLettersAreRejected) {
  QTest::sendKeyEvent(QTest::Click, edit_, Qt::Key_Eacute, QString(QChar(0xe9)),
                      Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Click, edit_, Qt::Key_unknown,
                      QString(QChar(0x0661)), Qt::NoModifier);  // Arabic 1
  QTest::keyClicks(edit_, "7");
  EXPECT_EQ(edit_->text(), "7");
}

TEST_F(NumericEditTest, ModifiersDoNotLetLettersThrough) {
  // Meta, and Ctrl+Alt (AltGr on many keyboards), come with real text; only
  // digits and the point may go in that way.
  const struct {
    const char* name;
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    bool refused;
  } cases[] = {
      {"meta letter", Qt::Key_A, "a", Qt::MetaModifier, true},
      {"ctrl alt letter", Qt::Key_A, "a", Qt::ControlModifier | Qt::AltModifier,
       true},
      {"altgr symbol", Qt::Key_At, "@", Qt::ControlModifier | Qt::AltModifier,
       true},
      {"ctrl letter with its text", Qt::Key_B, "b", Qt::ControlModifier, true},
      {"meta digit", Qt::Key_7, "7", Qt::MetaModifier, false},
      {"ctrl alt point", Qt::Key_Period, ".",
       Qt::ControlModifier | Qt::AltModifier, false},
      {"paste", Qt::Key_V, "v", Qt::ControlModifier, false},
      {"undo", Qt::Key_Z, "z", Qt::ControlModifier, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(NumericEdit::RefusesKey(
                  QKeyEvent(QEvent::KeyPress, c.key, c.modifiers, text)),
              c.refused);
    if (!c.refused) continue;
    edit_->clear();
    QTest::sendKeyEvent(QTest::Click, edit_, c.key, text, c.modifiers);
    EXPECT_EQ(edit_->text(), "");
  }
}

TEST_F(NumericEditTest, BackspaceDeletes) {
  QTest::keyClicks(edit_, "123");
  QTest::keyClick(edit_, Qt::Key_Backspace);
  EXPECT_EQ(edit_->text(), "12");
}

TEST_F(NumericEditTest, NavigationAndEditingKeysWork) {
  QTest::keyClicks(edit_, "1234");
  QTest::keyClick(edit_, Qt::Key_Home);
  EXPECT_EQ(edit_->cursorPosition(), 0);
  QTest::keyClick(edit_, Qt::Key_Delete);
  EXPECT_EQ(edit_->text(), "234");
  QTest::keyClick(edit_, Qt::Key_Right);
  QTest::keyClicks(edit_, "9");
  EXPECT_EQ(edit_->text(), "2934");
  QTest::keyClick(edit_, Qt::Key_End);
  QTest::keyClick(edit_, Qt::Key_Left);
  QTest::keyClick(edit_, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(edit_->selectedText(), "3");
}

TEST_F(NumericEditTest, KeypadDigitsType) {
  QTest::keyClick(edit_, Qt::Key_7, Qt::KeypadModifier);
  QTest::keyClick(edit_, Qt::Key_Period, Qt::KeypadModifier);
  EXPECT_EQ(edit_->text(), "7.");
}

TEST_F(NumericEditTest, ControlShortcutsEditTheField) {
  QTest::keyClicks(edit_, "42");
  QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit_->selectedText(), "42");
  QTest::keyClick(edit_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "42");
}

TEST_F(NumericEditTest, KeyboardPasteIsNotFiltered) {
  QApplication::clipboard()->setText("abc-1, 2");
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->text(), "abc-1, 2");
}

TEST_F(NumericEditTest, MenuPasteIsNotFiltered) {
  QApplication::clipboard()->setText("x-7");
  edit_->paste();  // what the context menu's Paste runs
  EXPECT_EQ(edit_->text(), "x-7");
}

TEST_F(NumericEditTest, ProgramSetTextIsNotFiltered) {
  edit_->setText("-1e3 x");
  EXPECT_EQ(edit_->text(), "-1e3 x");
}

TEST_F(NumericEditTest, TabMovesTheFocusOn) {
  QTest::keyClick(edit_, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), next_);
  EXPECT_TRUE(edit_->text().isEmpty());
}

TEST_F(NumericEditTest, EnterAndEscapeReachTheWindow) {
  // The field refuses no control key: Enter and Escape go on to the dialog.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QKeyEvent press(
        QEvent::KeyPress, key, Qt::NoModifier,
        key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
    EXPECT_FALSE(NumericEdit::RefusesKey(press));
  }
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_TRUE(NumericEdit::RefusesKey(space));
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
  EXPECT_FALSE(NumericEdit::RefusesKey(paste));
}

TEST_F(NumericEditTest, InputMethodCommitsAreFiltered) {
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("1a-2.5"));
  QApplication::sendEvent(edit_, &commit);
  EXPECT_EQ(edit_->text(), "12.5");

  QInputMethodEvent composing(QStringLiteral("x"), {});
  QApplication::sendEvent(edit_, &composing);
  EXPECT_EQ(edit_->text(), "12.5");
}

TEST_F(NumericEditTest, TextChangesAreReportedForTypingAndProgram) {
  QSignalSpy changes(edit_, &QLineEdit::textChanged);
  QTest::keyClicks(edit_, "a");
  EXPECT_EQ(changes.count(), 0);
  QTest::keyClicks(edit_, "1");
  edit_->setText(QString());
  EXPECT_EQ(changes.count(), 2);
}

}  // namespace
}  // namespace varnok
