#include "cli/csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "cli/outcome_columns.h"

namespace varnok::cli {
namespace {

// Feeds `text` through a pipe in pieces of `chunk` bytes, so records cross
// the reader's buffer boundaries at every possible place.
std::vector<std::vector<std::string>> ReadAll(const std::string& text,
                                              std::string& error,
                                              std::size_t chunk = 1 << 20,
                                              std::uint64_t* work = nullptr) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    for (std::size_t i = 0; i < text.size(); i += chunk) {
      const std::size_t n = std::min(chunk, text.size() - i);
      if (write(fds[1], text.data() + i, n) != static_cast<ssize_t>(n)) break;
    }
    close(fds[1]);
  });
  CsvReader reader(fds[0]);
  std::vector<std::vector<std::string>> records;
  std::vector<std::string_view> fields;
  while (reader.Next(fields, error)) {
    records.emplace_back(fields.begin(), fields.end());
  }
  writer.join();
  close(fds[0]);
  if (work != nullptr) *work = reader.work();
  return records;
}

TEST(Csv, ReadsQuotedFieldsAcrossBufferBoundaries) {
  const std::string text =
      "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
      "\"\"\"\",\"x\"\"\"\"y\"\"\",\"\"\"lead\"\n"
      "\"two\r\nlines\",,\"\"\n"
      "\n"
      "last,row,x";
  const std::vector<std::vector<std::string>> expected = {
      {"a", "b,c", "say \"hi\""},
      {"\"", "x\"\"y\"", "\"lead"},
      {"two\r\nlines", "", ""},
      {"last", "row", "x"}};
  for (std::size_t chunk : {1u, 2u, 3u, 7u, 1000u}) {
    SCOPED_TRACE(chunk);
    std::string error;
    EXPECT_EQ(ReadAll(text, error, chunk), expected);
    EXPECT_EQ(error, "");
  }
}

TEST(Csv, LongRecordsAndManyRows) {
  std::string text;
  const std::string big(200000, 'x');
  text += "\"" + big + "\"," + big + "\n";
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + ",y\n";
  std::string error;
  const auto records = ReadAll(text, error, 4096);
  ASSERT_EQ(records.size(), 5001u);
  EXPECT_EQ(records[0][0], big);
  EXPECT_EQ(records[0][1], big);
  EXPECT_EQ(records[5000][0], "4999");
}

TEST(Csv, LongQuotedFieldsAreReadInLinearTime) {
  // Each byte is looked at once however the reads cut the input: a field of
  // megabytes with doubled quotes all through it used to be parsed again
  // from its start after every read.
  std::string field;
  for (int i = 0; field.size() < (4 << 20); ++i) {
    field += "word \"" + std::to_string(i) + "\"\nand more, ";
  }
  std::string quoted;
  for (const char c : field) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  const std::string text = "a,b\n\"" + quoted + "\",x\nlast,row\n";
  for (std::size_t chunk : {4096u, 65536u}) {
    SCOPED_TRACE(chunk);
    std::string error;
    std::uint64_t work = 0;
    const auto records = ReadAll(text, error, chunk, &work);
    EXPECT_EQ(error, "");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1][0], field);
    EXPECT_EQ(records[2][1], "row");
    EXPECT_LE(work, 4 * text.size());
  }
}

TEST(Csv, ByteOrderMarkIsNoPartOfTheFirstField) {
  const struct {
    std::string text;
    std::vector<std::vector<std::string>> records;
  } cases[] = {
      {"\xEF\xBB\xBF\"sex\",age\nmale,30\n", {{"sex", "age"}, {"male", "30"}}},
      {"\xEF\xBB\xBFsex\n", {{"sex"}}},
      {"\xEF\xBB\xBF", {}},
      {"sex\xEF\xBB\xBF\n", {{"sex\xEF\xBB\xBF"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (std::size_t chunk : {1u, 2u, 1000u}) {
      std::string error;
      EXPECT_EQ(ReadAll(c.text, error, chunk), c.records);
      EXPECT_EQ(error, "");
    }
  }
}

TEST(Csv, WriterQuotesOnlyWhenItMust) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    CsvWriter writer(fds[1]);
    for (const char* field :
         {"plain", "a,b", "say \"hi\"", "two\nlines", "", " spaced "}) {
      writer.Field(field);
    }
    writer.EndRecord();
    EXPECT_TRUE(writer.Flush());
  }
  close(fds[1]);
  char buffer[256];
  const ssize_t n = read(fds[0], buffer, sizeof buffer);
  close(fds[0]);
  ASSERT_GE(n, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",, spaced \n");
}

// The estimate column's short path for whole numbers prints what printf's
// "%.17g" prints, at the edges of that path too.
TEST(OutcomeColumns, EstimatesPrintAsPrintfPrintsThem) {
  const double values[] = {-1,
                           21,
                           -31.820000000000007,
                           29.430000000000007,
                           0.0,
                           -0.0,
                           1e15 - 1,
                           1e15,
                           -1e15 + 1,
                           123456789012345.5,
                           1e300,
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::infinity(),
                           5e-324};
  for (const double value : values) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.17g", value);
    char text[32];
    char* end = FormatBfp(text, text + sizeof text, value);
    EXPECT_EQ(std::string(text, end), expected) << expected;
  }
}

}  // namespace
}  // namespace varnok::cli
