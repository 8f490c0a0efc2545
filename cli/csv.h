// Streams CSV records (RFC 4180, with bare LF line ends accepted) from a file
// descriptor and writes them back out; knows nothing of what the columns mean.
#ifndef VARNOK_CLI_CSV_H_
#define VARNOK_CLI_CSV_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::cli {

class CsvReader {
 public:
  explicit CsvReader(int fd) : fd_(fd) {}

  // Reads the next record. Its fields stay valid until the next call.
  // Returns false at the end of the input, or with `error` set when the
  // input is malformed (it names the line), is UTF-16 text, or cannot be
  // read. A UTF-8 byte order mark at the start is skipped.
  bool Next(std::vector<std::string_view>& fields, std::string& error);

  // The line the last record started on, counting from 1.
  std::size_t line() const { return recordLine_; }

  // The last record's text without its line end, when writing its fields
  // back out would give exactly that text (no field was quoted); else empty.
  std::string_view verbatim() const { return verbatim_; }

  // True when the input began with a UTF-8 byte order mark.
  bool bom() const { return bom_; }

  // True when the error was a failed read rather than the input's content.
  bool readFailed() const { return readFailed_; }

  // Bytes looked at or moved so far. Each byte of input is parsed once,
  // however the input is cut into reads, so this stays within a small
  // multiple of the input's size.
  std::uint64_t work() const { return work_; }

 private:
  enum class Parse { kRecord, kNeedMore, kEnd, kError };
  enum class State {
    kFieldStart,
    kUnquoted,
    kQuoted,
    kQuoteInQuoted,  // just after a quote inside a quoted field
    kAfterField,
    kCarriageReturn,
  };
  // A field of the record being parsed: bytes of the buffer counted from
  // the record's start, or one of the unescaped texts.
  struct Piece {
    std::size_t offset = 0, length = 0;
    int unescaped = -1;
  };

  bool Fill();
  bool Start();
  // Parses on from where the last call stopped; `atEnd` when no more input
  // will come.
  Parse Resume(bool atEnd, std::vector<std::string_view>& fields);
  // Most records are one line of unquoted fields, read here in one pass;
  // false for any other, which the parser proper reads.
  bool PlainRecord(std::vector<std::string_view>& fields);
  Parse NeedMore(std::size_t at);
  Parse Fail(std::size_t line, const char* what);
  Parse Finish(std::size_t end, std::size_t contentEnd,
               std::vector<std::string_view>& fields);
  std::string& Unescaped();

  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::size_t begin_ = 0;  // start of the record being parsed
  bool eof_ = false;
  bool started_ = false;
  bool bom_ = false;
  bool readFailed_ = false;
  std::string error_;
  std::uint64_t work_ = 0;

  // The record in progress; `pos_` and the pieces count from `begin_`, so a
  // refill that moves the buffer leaves them right.
  State state_ = State::kFieldStart;
  std::size_t pos_ = 0;
  std::size_t fieldStart_ = 0;
  std::size_t segment_ = 0;  // start of the quoted text not yet unescaped
  std::size_t contentEnd_ = 0;
  std::size_t lines_ = 0;
  std::size_t quoteLine_ = 0;
  bool quoted_ = false;
  int current_ = -1;  // the unescaped text of the field being parsed
  std::vector<Piece> pieces_;
  // Quoted fields with doubled quotes, unescaped; reused from record to
  // record so their room is not allocated again.
  std::vector<std::string> unescaped_;
  std::size_t unescapedUsed_ = 0;

  std::size_t nextLine_ = 1;
  std::size_t recordLine_ = 0;
  std::string_view verbatim_;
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
  // Bytes as they are, such as a byte order mark.
  void Raw(std::string_view bytes) { buffer_.append(bytes); }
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
