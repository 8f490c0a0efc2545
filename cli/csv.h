// Streams CSV records (RFC 4180, with bare LF line ends accepted) from a file
// descriptor and writes them back out; knows nothing of what the columns mean.
#ifndef VARNOK_CLI_CSV_H_
#define VARNOK_CLI_CSV_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::cli {

class CsvReader {
 public:
  explicit CsvReader(int fd) : fd_(fd) {}

  // Reads the next record. Its fields stay valid until the next call.
  // Returns false at the end of the input, or on malformed input with
  // `error` set (it names the line).
  bool Next(std::vector<std::string_view>& fields, std::string& error);

  // The line the last record started on, counting from 1.
  std::size_t line() const { return recordLine_; }

  // The last record's text without its line end, when writing its fields
  // back out would give exactly that text (no field was quoted); else empty.
  std::string_view verbatim() const { return verbatim_; }

 private:
  bool Fill();
  // Parses one record from the buffer; false when the buffer ends first.
  enum class Parse { kRecord, kNeedMore, kError };
  Parse TryParse(std::vector<std::string_view>& fields, std::string& error);

  int fd_;
  std::string buffer_;
  std::size_t begin_ = 0;  // start of unparsed input in buffer_
  bool eof_ = false;
  std::size_t nextLine_ = 1;
  std::size_t recordLine_ = 0;
  std::string_view verbatim_;
  // Quoted fields with doubled quotes, unescaped; a deque so that adding one
  // never moves the others.
  std::deque<std::string> unescaped_;
};

class CsvWriter {
 public:
  explicit CsvWriter(int fd) : fd_(fd) { buffer_.reserve(kFlushAt + 4096); }
  ~CsvWriter() { Flush(); }
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  void Field(std::string_view text);  // quoted only when it must be
  // Fields already in CSV form, such as a reader's verbatim record.
  void Fields(std::string_view csv);
  void EndRecord();
  // False once a write has failed (a closed pipe, a full disk).
  bool Flush();
  bool ok() const { return ok_; }

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  int fd_;
  std::string buffer_;
  bool atRecordStart_ = true;
  bool ok_ = true;
};

}  // namespace varnok::cli

#endif  // VARNOK_CLI_CSV_H_
