#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/cli/run_varnok.h"
#include "tests/support/config_home.h"

namespace varnok {
namespace {

using testing::RunVarnok;
using testing::RunVarnokReading;

class VarnokTest : public ::testing::Test {
 protected:
  testing::ScopedConfigHome home_;
};

TEST_F(VarnokTest, ComputePrintsTheResultLine) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string out, err;
  } cases[] = {
      {{"compute", "--sex", "male", "--standard", "222", "--age", "30",
        "--weight", "180", "--height", "70", "--abdomen", "34.2", "--neck",
        "15.3"},
       0,
       "17.00% Your BFP is OK\n",
       ""},
      {{"compute", "--sex=male", "--standard=222", "--height-unit=cm",
        "--weight-unit=kg", "--age=45", "--weight=80", "--height=175",
        "--abdomen=92", "--neck=38"},
       0,
       "23.00% Your BFP is OK\n",
       ""},
      {{"compute", "--sex", "female", "--standard", "111", "--age", "19",
        "--weight", "150.6", "--hips", "38.3", "--height", "64.4", "--forearm",
        "10.1", "--neck", "13.2", "--wrist", "6.3"},
       0,
       "29.43% Overweight!   BFP must be less than 28%   Decrease your body "
       "fat by 2.15358 lbs.\n",
       ""},
      {{"compute", "--sex", "male", "--standard", "222", "--height", "59",
        "--abdomen", "36", "--neck", "16"},
       1,
       "",
       "Height must be in between 60 and 84 inches.\n"},
      {{"compute", "--sex", "male", "--standard", "222", "--height", "80",
        "--abdomen", "36", "--neck", "16"},
       1,
       "",
       "Inputs are Invalid\n"},
      {{"compute", "--sex", "female", "--standard", "222", "--neck", "4.9"},
       1,
       "",
       "Neck must be in between 5 and 15 inches.\n"},
      {{"compute", "--sex", "male", "--standard", "222", "--age", "",
        "--weight", "180", "--height", "70", "--abdomen", "34.2", "--neck",
        "15.3"},
       0,
       "17.00% Please specify correct age and press Compute again.\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const auto result = RunVarnok(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// The calculator's fields take digits and "." from the keyboard, nothing
// else; the command line takes what they can hold, no more.
TEST_F(VarnokTest, FieldTextsTheCalculatorCannotHoldAreRefused) {
  for (const std::string option :
       {"--age", "--height", "--weight", "--abdomen", "--neck", "--hips",
        "--forearm", "--wrist"}) {
    for (const std::string text :
         {"0x1p7", "1e2", "-5", "+5", " 150", "150 ", "nan", "inf", "1,5"}) {
      SCOPED_TRACE(option + " " + text);
      const auto result = RunVarnok({"compute", "--sex", "female", "--standard",
                                     "one-site", option, text});
      EXPECT_EQ(result.exitCode, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "varnok compute: " + option +
                                " must be digits and \".\" only, as the "
                                "calculator's field takes them, not \"" +
                                text + "\"\nTry 'varnok compute --help'.\n");
    }
  }
  // What the fields can hold is read as before: the leading number.
  const auto dotted =
      RunVarnok({"compute", "--sex", "male", "--standard", "222", "--age", "30",
                 "--weight", "180.", "--height", "70.0.1", "--abdomen", "34.2",
                 "--neck", "15.3"});
  EXPECT_EQ(dotted.exitCode, 0) << dotted.err;
  EXPECT_EQ(dotted.out, "17.00% Your BFP is OK\n");
}

TEST_F(VarnokTest, BatchMakesRowsWithUntypableTextsErrorRows) {
  const auto result = RunVarnok({"batch", "--standard", "222"},
                                "sex,age,weight,height,abdomen,neck,abdomen3\n"
                                "male,30,0x1p7,70,34.2,15.3,\n"
                                "male,30,180,70,34.2,15.3,\n"
                                "male,30,180,70,34.2,1.53e1,\n"
                                "male,30,180,70,34.2,15.3, 1\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "sex,age,weight,height,abdomen,neck,abdomen3,status,bfp,result\n"
            "male,30,0x1p7,70,34.2,15.3,,error,,\"weight must be digits and "
            "\"\".\"\" only, as the calculator's field takes them, not "
            "\"\"0x1p7\"\"\"\n"
            "male,30,180,70,34.2,15.3,,ok,17,17.00% Your BFP is OK\n"
            "male,30,180,70,34.2,1.53e1,,error,,\"neck must be digits and "
            "\"\".\"\" only, as the calculator's field takes them, not "
            "\"\"1.53e1\"\"\"\n"
            "male,30,180,70,34.2,15.3, 1,error,,\"abdomen3 must be digits and "
            "\"\".\"\" only, as the calculator's field takes them, not "
            "\"\" 1\"\"\"\n");
}

// A result that cannot be written is a failure, said on standard error.
TEST_F(VarnokTest, ResultsThatCannotBeWrittenExitTwoWithTheReason) {
  const std::vector<std::string> compute = {
      "compute", "--sex",     "male",     "--standard", "222",
      "--age",   "30",        "--weight", "180",        "--height",
      "70",      "--abdomen", "34.2",     "--neck",     "15.3"};
  const auto toFull = [] {
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    dup2(full, 1);
  };
  const auto toClosedPipe = [] {
    int fds[2];
    if (pipe(fds) != 0) _exit(126);
    close(fds[0]);
    dup2(fds[1], 1);
    signal(SIGPIPE, SIG_IGN);
  };
  const struct {
    std::vector<std::string> args;
    std::function<void()> prepare;
    const char* err;
  } cases[] = {
      {compute, toFull,
       "varnok compute: cannot write the results: No space left on device\n"},
      {compute, toClosedPipe,
       "varnok compute: cannot write the results: Broken pipe\n"},
      {{"compute", "--help"},
       toFull,
       "varnok compute: cannot write the results: No space left on device\n"},
      {{"--help"},
       toFull,
       "varnok: cannot write the results: No space left on device\n"},
      {{"export", "--help"},
       toFull,
       "varnok export: cannot write the results: No space left on device\n"},
      {{"batch", "--help"},
       toClosedPipe,
       "varnok batch: cannot write the results: Broken pipe\n"},
      {{"graph", "--help"},
       toFull,
       "varnok graph: cannot write the results: No space left on device\n"},
      {{"worksheet", "--help"},
       toFull,
       "varnok worksheet: cannot write the results: No space left on "
       "device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const auto result = RunVarnokReading(c.args, 0, c.prepare);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(VarnokTest, ComputeOneSite) {
  const std::vector<std::string> man = {
      "compute", "--sex", "male", "--age", "30", "--standard", "one-site"};
  const auto with = [](std::vector<std::string> args,
                       std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
  };
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string out, err;
  } cases[] = {
      // -26.97 - 0.12 x 185 + 1.99 x 34 = 18.49.
      {with(man, {"--weight", "185", "--abdomen", "34"}), 0,
       "18% Your BFP is OK\n", ""},
      // Readings 34, 34 and 34.5 average 34.17, read as 34; height and neck
      // are not read.
      {with(man, {"--weight", "185", "--abdomen", "34", "--abdomen", "34.4",
                  "--abdomen=34.9", "--height", "1", "--neck", "1"}),
       0, "18% Your BFP is OK\n", ""},
      // 34.57 rounds up to 35, over the 24 % of a man of 30.
      {with(man, {"--weight", "250", "--abdomen", "46"}), 0,
       "35% Overweight!   BFP must be less than 24%   Decrease your body fat "
       "by 27.5 lbs.\n",
       ""},
      {{"compute", "--sex", "female", "--standard", "2023", "--height-unit",
        "cm", "--weight-unit", "kg", "--age", "45", "--weight", "70.3",
        "--abdomen", "88.9", "--abdomen", "89.5", "--abdomen", "90.1"},
       0,
       "33% Your BFP is OK\n",
       ""},
      {with(man, {"--weight", "185", "--abdomen", "34", "--abdomen", "35.5"}),
       1, "",
       "Abdomen readings differ by more than 1 inch: take all three again.\n"},
      {with(man, {"--age", "16", "--weight", "185", "--abdomen", "34"}), 1, "",
       "Age must be in between 17 and 80 years.\n"},
      {with(man, {"--weight", "185", "--abdomen", "34", "--acft-exempt"}), 0,
       "Exempt: an ACFT score of 540 or more, with at least 80 points in each "
       "event, exempts from the body fat assessment.\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out + c.err);
    const auto result = RunVarnok(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(VarnokTest, ComputeWaistToHeight) {
  const auto whtr = [](std::initializer_list<std::string> more) {
    std::vector<std::string> args = {"compute", "--standard", "whtr"};
    args.insert(args.end(), more);
    return args;
  };
  const std::string limit70 =
      "Largest waist meeting the standard at 70.0 in: 38.0 in\n";
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string out, err;
  } cases[] = {
      // 38.5 / 70 is 0.550 exactly: not met.
      {whtr({"--height", "70", "--waist", "38.6", "--waist", "38.9", "--waist",
             "38.7"}),
       0, "0.550 Does not meet the standard\n" + limit70, ""},
      // The second team's result is the result of record: 38.167 / 70.
      {whtr({"--height", "70", "--waist", "38.6", "--waist", "38.9", "--waist",
             "38.7", "--confirm-waist", "38.1", "--confirm-waist", "38.4",
             "--confirm-waist", "38.9"}),
       0, "0.545 Meets the standard\n" + limit70, ""},
      // A quarter inch of height goes up: 69.75 is recorded as 70.
      {whtr({"--height", "69.75", "--waist", "38"}), 0,
       "0.542 Meets the standard\n" + limit70, ""},
      {whtr({"--height", "69.74", "--waist", "38"}), 0,
       "0.546 Meets the standard\n"
       "Largest waist meeting the standard at 69.5 in: 38.0 in\n",
       ""},
      {whtr({"--height-unit", "cm", "--height", "177.8", "--waist", "96.52"}),
       0,
       "0.542 Meets the standard\n"
       "Largest waist meeting the standard at 177.80 cm: 96.52 cm\n",
       ""},
      {whtr({"--height", "70", "--waist", "36", "--waist", "37.5"}), 1, "",
       "Waist readings differ by more than 1 inch: take all three again.\n"},
      {whtr({"--height", "70", "--waist", "36", "--confirm-waist", "36"}), 1,
       "", "Confirmation: Only a ratio of 0.550 or more is confirmed.\n"},
      {whtr({"--height", "70", "--waist", "38"}), 0,
       "0.542 Meets the standard\n" + limit70, ""},
      {whtr({"--height", "70"}), 2, "",
       "varnok compute: --waist is required under whtr\n"},
      {whtr({"--height", "70", "--waist", "38", "--age", "30"}), 2, "",
       "varnok compute: --age is not read under --standard whtr: give "
       "--height and --waist\n"},
      {{"compute", "--sex", "male", "--standard", "222", "--waist", "38"},
       2,
       "",
       "varnok compute: --waist and --confirm-waist count only under "
       "--standard whtr\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out + c.err);
    const auto result = RunVarnok(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    if (c.exitCode == 2) {
      EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    } else {
      EXPECT_EQ(result.err, c.err);
    }
  }
}

TEST_F(VarnokTest, BatchWaistToHeightRows) {
  // A waist column adds the whtr column; whtr rows need no sex and read the
  // abdomen columns where the waist columns are empty.
  const auto result = RunVarnok(
      {"batch"},
      "sex,standard,height,waist,waist2,waist3,abdomen,neck,age,weight\n"
      ",whtr,70,38.6,38.9,38.7,,,,\n"
      ",WHTR,70,,,,38,,,\n"
      "male,222,70,,,,36,16,25,180\n"
      ",whtr,70,36,37.5,,,,,\n"
      ",whtr,abc,38,,,,,,\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "sex,standard,height,waist,waist2,waist3,abdomen,neck,age,weight,"
            "status,bfp,result,whtr\n"
            ",whtr,70,38.6,38.9,38.7,,,,,ok,,0.550 Does not meet the "
            "standard,0.550\n"
            ",WHTR,70,,,,38,,,,ok,,0.542 Meets the standard,0.542\n"
            "male,222,70,,,,36,16,25,180,ok,19,19.00% Your BFP is OK,\n"
            ",whtr,70,36,37.5,,,,,,error,,Waist readings differ by more than "
            "1 inch: take all three again.,\n"
            ",whtr,abc,38,,,,,,,error,,\"height must be digits and \"\".\"\" "
            "only, as the calculator's field takes them, not \"\"abc\"\"\",\n");
  // --standard whtr alone adds the column too, and needs no sex column.
  const auto plain =
      RunVarnok({"batch", "--standard", "whtr"}, "height,abdomen\n70,38\n");
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out,
            "height,abdomen,status,bfp,result,whtr\n"
            "70,38,ok,,0.542 Meets the standard,0.542\n");
}

TEST_F(VarnokTest, BatchMixesOneSiteRowsWithTheClassicStandards) {
  const auto result = RunVarnok(
      {"batch"},
      "sex,standard,age,weight,height,abdomen,neck,abdomen2,abdomen3\n"
      "male,one-site,30,185,,34,,34.4,34.9\n"
      "male,222,25,180,70,36,16,99,99\n"
      "male,One-Site,30,185,,34,,36,\n"
      "female,2023,45,150,,35,,,\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "sex,standard,age,weight,height,abdomen,neck,abdomen2,abdomen3,"
            "status,bfp,result\n"
            "male,one-site,30,185,,34,,34.4,34.9,ok,18,18% Your BFP is OK\n"
            "male,222,25,180,70,36,16,99,99,ok,19,19.00% Your BFP is OK\n"
            "male,One-Site,30,185,,34,,36,,error,-1,Abdomen readings differ "
            "by more than 1 inch: take all three again.\n"
            "female,2023,45,150,,35,,,,ok,33,33% Your BFP is OK\n");
}

TEST_F(VarnokTest, ComputeUsesTheStoredStandardByDefault) {
  const std::vector<std::string> args = {
      "compute",  "--sex", "male",      "--age", "25",     "--weight", "180",
      "--height", "70",    "--abdomen", "36",    "--neck", "16"};
  EXPECT_EQ(RunVarnok(args).out, "19.00% Your BFP is OK\n");
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(WriteStandardPreference(333), 1);
  EXPECT_EQ(RunVarnok(args).out, "19.65% Your BFP is OK\n");
}

TEST_F(VarnokTest, BatchComputesEveryRowAndKeepsTheOthers) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(WriteStandardPreference(111), 1);
  const std::string input =
      "name,Sex,age,weight,height,abdomen,neck,hips,forearm,wrist,standard,"
      "height_unit,weight_unit\r\n"
      "\"Doe, J\",male,25,180,70,36,16,,,,222,,\r\n"
      "Roe,female,19,150.6,64.4,,13.2,38.3,10.1,6.3,,inch,lbs\r\n"
      "\"Multi\nline\",MALE,45,80,175,92,38,,,,222,1,1\r\n"
      "X,female,30,150,64,31,13,38,,,222,cm,0\r\n"
      "Y,robot,30,150,64,31,13,38,,,,,\r\n"
      "Z,male,30,150,64,31,13,38,,,444,,\r\n"
      "W,male,30,150,64,31,13,38,,,,feet,\r\n"
      "V,male,30,150,70,36,16,,,,,,stone\r\n"
      "\r\n"
      "U,male,30,180,80,36,16,,,,222,,\r\n"
      "T,male,30,180,84,20,15,,,,,,";
  const auto result = RunVarnok({"batch"}, input);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(
      result.out,
      "name,Sex,age,weight,height,abdomen,neck,hips,forearm,wrist,standard,"
      "height_unit,weight_unit,status,bfp,result\n"
      "\"Doe, J\",male,25,180,70,36,16,,,,222,,,ok,19,19.00% Your BFP is OK\n"
      "Roe,female,19,150.6,64.4,,13.2,38.3,10.1,6.3,,inch,lbs,ok,"
      "29.430000000000007,29.43% Overweight!   BFP must be less than 28%   "
      "Decrease your body fat by 2.15358 lbs.\n"
      "\"Multi\nline\",MALE,45,80,175,92,38,,,,222,1,1,ok,23,"
      "23.00% Your BFP is OK\n"
      "X,female,30,150,64,31,13,38,,,222,cm,0,error,-1,"
      "Hips must be in between 76.20 and 134.62 cm.\n"
      "Y,robot,30,150,64,31,13,38,,,,,,error,,"
      "\"Unknown sex \"\"robot\"\": use male or female\"\n"
      "Z,male,30,150,64,31,13,38,,,444,,,error,,"
      "\"Unknown standard \"\"444\"\": use whtr, one-site, 111, 222 or 333\"\n"
      "W,male,30,150,64,31,13,38,,,,feet,,error,,"
      "\"Unknown height unit \"\"feet\"\": use inch or cm\"\n"
      "V,male,30,150,70,36,16,,,,,,stone,error,,"
      "\"Unknown weight unit \"\"stone\"\": use lbs or kg\"\n"
      "U,male,30,180,80,36,16,,,,222,,,error,-1,Inputs are Invalid\n"
      "T,male,30,180,84,20,15,,,,,,,error,-31.820000000000007,"
      "Inputs are Invalid\n");
}

TEST_F(VarnokTest, BatchStandardOptionAndMissingColumns) {
  const auto result =
      RunVarnok({"batch", "--standard", "333"},
                "sex,abdomen,neck,height\nmale,36,16,70\nfemale,31,13,64\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "sex,abdomen,neck,height,status,bfp,result\n"
            "male,36,16,70,ok,19.650000000000006,19.65% Please specify "
            "correct age and press Compute again.\n"
            "female,31,13,64,error,-1,"
            "Weight must be in between 90 and 270 lbs.\n");
}

TEST_F(VarnokTest, BadUsageExitsTwoWithAClearMessage) {
  const struct {
    std::vector<std::string> args;
    std::string input, errorHas;
  } cases[] = {
      {{}, "", "Usage: varnok COMMAND"},
      {{"frobnicate"}, "", "unknown command \"frobnicate\""},
      {{"compute", "--sex", "male", "--colour", "red"},
       "",
       "unknown option \"--colour\""},
      {{"compute", "--sex", "male", "--height"},
       "",
       "option \"--height\" needs a value"},
      {{"compute", "--age", "30"}, "", "--sex is required"},
      {{"compute", "--sex", "horse"}, "", "--sex must be male or female"},
      {{"compute", "--sex", "male", "--standard", "444"},
       "",
       "--standard must be whtr, one-site, 111, 222 or 333"},
      {{"compute", "--sex", "male", "--standard", "222", "--abdomen", "34",
        "--abdomen", "35"},
       "",
       "--abdomen is given once except under --standard one-site"},
      {{"compute", "--sex", "male", "--acft-exempt"},
       "",
       "--acft-exempt counts only under --standard one-site"},
      {{"compute", "--sex", "male", "--standard", "one-site",
        "--acft-exempt=yes"},
       "",
       "option \"--acft-exempt\" takes no value"},
      {{"compute", "--sex", "male", "--standard", "one-site", "--abdomen", "1",
        "--abdomen", "2", "--abdomen", "3", "--abdomen", "4"},
       "",
       "--abdomen is given at most 3 times"},
      {{"compute", "--sex", "male", "--height-unit", "feet"},
       "",
       "--height-unit must be inch or cm"},
      {{"compute", "--sex", "male", "stray"}, "", "unexpected argument"},
      {{"batch", "--standard"}, "", "needs a value"},
      {{"batch", "--standard", "5"},
       "",
       "--standard must be whtr, one-site, 111, 222 or 333"},
      {{"batch", "--sex", "male"}, "", "unknown option \"--sex\""},
      {{"batch"}, "", "no header row"},
      {{"batch"}, "age,height\n30,70\n", "line 1: the header has no \"sex\""},
      {{"batch"},
       "sex,age\nmale,\"30\n",
       "line 2: quoted field is never "
       "closed"},
      {{"batch"}, "sex,age\nmale,3\"0\n", "line 2: quote inside an unquoted"},
      {{"batch"}, "sex,age\nmale,\"30\"x\n", "line 2: unexpected character"},
      {{"batch"},
       "sex,age\nmale,30\nfemale\n",
       "line 3: 1 fields where the "
       "header has 2"},
      {{"batch"}, "sex,age\nmale,30\rfemale,20\n", "line 2: carriage return"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errorHas);
    const auto result = RunVarnok(c.args, c.input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.errorHas), std::string::npos) << result.err;
  }
}

TEST_F(VarnokTest, HelpForEachCommand) {
  for (const char* command : {"--help", "compute", "batch"}) {
    SCOPED_TRACE(command);
    const auto result = command[0] == '-' ? RunVarnok({command})
                                          : RunVarnok({command, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("Usage: varnok"), std::string::npos);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(VarnokTest, BatchReadsAByteOrderMarkBeforeAnyHeader) {
  // Spreadsheets save UTF-8 with a byte order mark; the results keep it.
  const std::string bom = "\xEF\xBB\xBF";
  for (const std::string header : {"\"sex\",age", "sex,age", "\"age\",sex"}) {
    SCOPED_TRACE(header);
    const bool sexFirst = header.find("sex") < header.find("age");
    const auto result =
        RunVarnok({"batch", "--standard", "222"},
                  bom + header + "\n" + (sexFirst ? "male,30\n" : "30,male\n"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string expected = bom + (sexFirst ? "sex,age" : "age,sex") +
                                 ",status,bfp,result\n" +
                                 (sexFirst ? "male,30," : "30,male,");
    EXPECT_TRUE(result.out.starts_with(expected)) << result.out;
  }
}

TEST_F(VarnokTest, BatchSaysUtf16InputIsUtf16) {
  const auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string out;
    for (const char c : text) {
      out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
  };
  const std::string roster = "sex,age\nmale,30\n";
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"little-endian with its mark", "\xFF\xFE" + utf16(roster, false)},
      {"big-endian with its mark", "\xFE\xFF" + utf16(roster, true)},
      {"little-endian without a mark", utf16(roster, false)},
      {"big-endian without a mark", utf16(roster, true)},
      {"quoted header", "\xFF\xFE" + utf16("\"sex\"\nmale\n", false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = RunVarnok({"batch"}, c.input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(
        "varnok batch: line 1: the input is UTF-16 text, which batch does not "
        "read; save it as UTF-8 and try again\n"))
        << result.err;
  }
}

TEST_F(VarnokTest, BatchReportsInputThatCannotBeRead) {
  // A folder as standard input fails at the first read; a terminal whose
  // other side has gone fails after the rows it held. Neither is the end of
  // the input.
  const auto dir = testing::MakeTempDir("varnok-stdin");
  const int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  auto result = RunVarnokReading({"batch"}, folder);
  close(folder);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "varnok batch: cannot read the input: Is a directory\n");

  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw;
  ASSERT_EQ(tcgetattr(slave, &raw), 0);
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
  const std::string roster = "sex,standard,age\nmale,222,30\n";
  ASSERT_EQ(write(slave, roster.data(), roster.size()),
            static_cast<ssize_t>(roster.size()));
  close(slave);
  result = RunVarnokReading({"batch"}, master);
  close(master);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(
      result.out.starts_with("sex,standard,age,status,bfp,result\n"
                             "male,222,30,"))
      << result.out;
  EXPECT_EQ(result.err,
            "varnok batch: cannot read the input: Input/output error\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace varnok
