#include "cli/csv.h"

#include <poll.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

namespace varnok::cli {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// Characters that end an unquoted field, or may not be in one.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (const char c : {',', '\n', '\r', '"'}) {
    special[static_cast<unsigned char>(c)] = true;
  }
  return special;
}();

// All four are at most ',', below the digits, the letters and '.', so most
// bytes need one comparison.
inline bool IsSpecial(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ',' && kSpecial[byte];
}

// The special characters among 16 bytes, one bit each; an output or a
// plain record is scanned a block at a time.
#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;
unsigned SpecialBits(const char* block) {
  const __m128i bytes =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const __m128i hits =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')),
                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                   _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#else
constexpr std::size_t kBlock = 8;
unsigned SpecialBits(const char* block) {
  unsigned bits = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    bits |= static_cast<unsigned>(IsSpecial(block[i])) << i;
  }
  return bits;
}
#endif

// Characters that force a field into quotes.
bool NeedsQuotes(std::string_view text) {
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    if (SpecialBits(text.data() + i) != 0) return true;
  }
  for (; i < text.size(); ++i) {
    if (IsSpecial(text[i])) return true;
  }
  return false;
}

}  // namespace

bool CsvReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    // Only the record in progress moves, and each byte moves at most once
    // per fill it spans.
    work_ += size_ - begin_;
    std::memmove(buffer_.get(), buffer_.get() + begin_, size_ - begin_);
    size_ -= begin_;
    begin_ = 0;
  }
  if (capacity_ - size_ < kChunk) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + kChunk);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), buffer_.get(), size_);
    work_ += size_;
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  while (true) {
    const ssize_t n = read(fd_, buffer_.get() + size_, kChunk);
    if (n > 0) {
      size_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard input left non-blocking by another program: wait for it.
      pollfd ready{fd_, POLLIN, 0};
      poll(&ready, 1, -1);
      continue;
    }
    eof_ = true;
    if (n < 0) {
      readFailed_ = true;
      error_ = "cannot read the input: " + std::string(std::strerror(errno));
    }
    return false;
  }
}

bool CsvReader::Start() {
  started_ = true;
  // The first line, or as much of it as a chunk holds, to tell its encoding.
  while (!eof_ && size_ < kChunk &&
         (size_ == 0 || std::memchr(buffer_.get(), '\n', size_) == nullptr)) {
    if (!Fill() && readFailed_) return false;
  }
  const std::string_view head(buffer_.get(), size_);
  if (head.starts_with("\xEF\xBB\xBF")) {
    bom_ = true;
    begin_ = 3;
  }
  const std::string_view firstLine = head.substr(0, head.find('\n'));
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
      firstLine.find('\0') != std::string_view::npos) {
    error_ =
        "line 1: the input is UTF-16 text, which batch does not read; save "
        "it as UTF-8 and try again";
    return false;
  }
  return true;
}

std::string& CsvReader::Unescaped() {
  if (current_ < 0) {
    if (unescapedUsed_ == unescaped_.size()) unescaped_.emplace_back();
    unescaped_[unescapedUsed_].clear();
    current_ = static_cast<int>(unescapedUsed_++);
  }
  return unescaped_[static_cast<std::size_t>(current_)];
}

CsvReader::Parse CsvReader::NeedMore(std::size_t at) {
  work_ += at - pos_;
  pos_ = at;
  return Parse::kNeedMore;
}

CsvReader::Parse CsvReader::Fail(std::size_t line, const char* what) {
  error_ = "line " + std::to_string(line) + ": " + what;
  return Parse::kError;
}

CsvReader::Parse CsvReader::Finish(std::size_t end, std::size_t contentEnd,
                                   std::vector<std::string_view>& fields) {
  const char* const data = buffer_.get() + begin_;
  fields.clear();
  for (const Piece& piece : pieces_) {
    if (piece.unescaped >= 0) {
      fields.emplace_back(
          unescaped_[static_cast<std::size_t>(piece.unescaped)]);
    } else {
      fields.emplace_back(data + piece.offset, piece.length);
    }
  }
  verbatim_ = quoted_ ? std::string_view() : std::string_view(data, contentEnd);
  recordLine_ = nextLine_;
  nextLine_ += lines_;
  work_ += end - pos_;
  begin_ += end;
  state_ = State::kFieldStart;
  pos_ = 0;
  lines_ = 0;
  quoted_ = false;
  pieces_.clear();
  unescapedUsed_ = 0;
  return Parse::kRecord;
}

bool CsvReader::PlainRecord(std::vector<std::string_view>& fields) {
  const char* const data = buffer_.get() + begin_;
  const char* const end = buffer_.get() + size_;
  fields.clear();
  const char* field = data;
  const char* p = data;
  // Separators are taken here; the first other special character ends the
  // scan.
  for (; end - p >= static_cast<std::ptrdiff_t>(kBlock); p += kBlock) {
    unsigned bits = SpecialBits(p);
    for (; bits != 0; bits &= bits - 1) {
      const char* const at = p + std::countr_zero(bits);
      if (*at != ',') {
        p = at;
        goto found;
      }
      fields.emplace_back(field, static_cast<std::size_t>(at - field));
      field = at + 1;
    }
  }
  for (; p < end; ++p) {
    if (!IsSpecial(*p)) continue;
    if (*p != ',') goto found;
    fields.emplace_back(field, static_cast<std::size_t>(p - field));
    field = p + 1;
  }
found:
  if (p < end) {
    const char* const contentEnd = p;
    if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
    if (*p == '\n') {
      fields.emplace_back(field, static_cast<std::size_t>(contentEnd - field));
      verbatim_ =
          std::string_view(data, static_cast<std::size_t>(contentEnd - data));
      recordLine_ = nextLine_++;
      const auto length = static_cast<std::size_t>(p + 1 - data);
      work_ += length;
      begin_ += length;
      return true;
    }
  }
  // A quote, a lone carriage return or the end of the buffer: the parser
  // proper takes the record from its start.
  work_ += static_cast<std::size_t>(end - data);
  return false;
}

CsvReader::Parse CsvReader::Resume(bool atEnd,
                                   std::vector<std::string_view>& fields) {
  if (state_ == State::kFieldStart && pos_ == 0 && pieces_.empty() &&
      PlainRecord(fields)) {
    return Parse::kRecord;
  }
  const char* const data = buffer_.get() + begin_;
  const std::size_t size = size_ - begin_;
  std::size_t i = pos_;
  while (true) {
    switch (state_) {
      case State::kFieldStart:
        if (i == size) {
          if (!atEnd) return NeedMore(i);
          if (pieces_.empty() && i == 0) return Parse::kEnd;
          // A separator at the very end: one more, empty, field.
          pieces_.push_back({i, 0});
          return Finish(i, i, fields);
        }
        if (data[i] == '"') {
          quoted_ = true;
          quoteLine_ = nextLine_ + lines_;
          fieldStart_ = segment_ = ++i;
          current_ = -1;
          state_ = State::kQuoted;
          continue;
        }
        fieldStart_ = i;
        state_ = State::kUnquoted;
        [[fallthrough]];
      case State::kUnquoted:
        while (i < size && !IsSpecial(data[i])) ++i;
        if (i == size && !atEnd) return NeedMore(i);
        if (i < size && data[i] == '"') {
          return Fail(nextLine_ + lines_, "quote inside an unquoted field");
        }
        pieces_.push_back({fieldStart_, i - fieldStart_});
        state_ = State::kAfterField;
        continue;
      case State::kQuoted: {
        const void* hit = std::memchr(data + i, '"', size - i);
        const std::size_t quote =
            hit == nullptr ? size
                           : static_cast<std::size_t>(
                                 static_cast<const char*>(hit) - data);
        lines_ +=
            static_cast<std::size_t>(std::count(data + i, data + quote, '\n'));
        i = quote;
        if (hit == nullptr) {
          if (atEnd) return Fail(quoteLine_, "quoted field is never closed");
          return NeedMore(i);
        }
        ++i;
        state_ = State::kQuoteInQuoted;
        continue;
      }
      case State::kQuoteInQuoted:
        if (i == size && !atEnd) return NeedMore(i);
        if (i < size && data[i] == '"') {
          // A doubled quote stands for one: keep the first.
          Unescaped().append(data + segment_, i - segment_);
          segment_ = ++i;
          state_ = State::kQuoted;
          continue;
        }
        // The quote just passed closed the field.
        if (current_ >= 0) {
          Unescaped().append(data + segment_, i - 1 - segment_);
          pieces_.push_back({0, 0, current_});
        } else {
          pieces_.push_back({fieldStart_, i - 1 - fieldStart_});
        }
        state_ = State::kAfterField;
        continue;
      case State::kAfterField:
        if (i == size) {
          if (!atEnd) return NeedMore(i);
          return Finish(i, i, fields);
        }
        if (data[i] == ',') {
          ++i;
          state_ = State::kFieldStart;
          continue;
        }
        if (data[i] == '\n') {
          ++lines_;
          return Finish(i + 1, i, fields);
        }
        if (data[i] == '\r') {
          contentEnd_ = i++;
          state_ = State::kCarriageReturn;
          continue;
        }
        return Fail(nextLine_ + lines_,
                    "unexpected character after a closing quote");
      case State::kCarriageReturn:
        if (i == size && !atEnd) return NeedMore(i);
        if (i < size && data[i] == '\n') {
          ++lines_;
          return Finish(i + 1, contentEnd_, fields);
        }
        return Fail(nextLine_ + lines_, "carriage return without a line feed");
    }
  }
}

bool CsvReader::Next(std::vector<std::string_view>& fields,
                     std::string& error) {
  error.clear();
  if (error_.empty() && !started_) Start();
  while (error_.empty()) {
    switch (Resume(eof_, fields)) {
      case Parse::kRecord:
        // Blank lines separate nothing; skip them.
        if (fields.size() == 1 && fields[0].empty()) continue;
        return true;
      case Parse::kEnd:
        return false;
      case Parse::kError:
        break;
      case Parse::kNeedMore:
        Fill();
        break;
    }
  }
  error = error_;
  return false;
}

void CsvWriter::Field(std::string_view text) {
  if (!atRecordStart_) buffer_.push_back(',');
  atRecordStart_ = false;
  if (!NeedsQuotes(text)) {
    buffer_.append(text);
    return;
  }
  buffer_.push_back('"');
  for (char c : text) {
    if (c == '"') buffer_.push_back('"');
    buffer_.push_back(c);
  }
  buffer_.push_back('"');
}

void CsvWriter::Fields(std::string_view csv) {
  if (!atRecordStart_) buffer_.push_back(',');
  atRecordStart_ = false;
  buffer_.append(csv);
}

void CsvWriter::EndRecord() {
  buffer_.push_back('\n');
  atRecordStart_ = true;
  if (buffer_.size() >= kFlushAt) Flush();
}

bool CsvWriter::Flush() {
  std::string_view rest = buffer_;
  while (ok_ && !rest.empty()) {
    const ssize_t n = write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok_ = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  buffer_.clear();
  return ok_;
}

}  // namespace varnok::cli
