#include "cli/csv.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varnok::cli {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// Characters that force a field into quotes.
bool NeedsQuotes(std::string_view text) {
  for (char c : text) {
    if (c == ',' || c == '"' || c == '\n' || c == '\r') return true;
  }
  return false;
}

}  // namespace

bool CsvReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    buffer_.erase(0, begin_);
    begin_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  while (true) {
    const ssize_t n = read(fd_, buffer_.data() + old, kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      buffer_.resize(old);
      eof_ = true;
      return false;
    }
    buffer_.resize(old + static_cast<std::size_t>(n));
    return true;
  }
}

CsvReader::Parse CsvReader::TryParse(std::vector<std::string_view>& fields,
                                     std::string& error) {
  const char* const data = buffer_.data();
  const std::size_t size = buffer_.size();
  std::size_t i = begin_;
  std::size_t lines = 0;
  fields.clear();
  unescaped_.clear();
  bool quotedSeen = false;
  std::size_t contentEnd = 0;
  while (true) {
    if (i < size && data[i] == '"') {
      quotedSeen = true;
      const std::size_t openedAt = nextLine_ + lines;
      const std::size_t start = ++i;
      std::string* quoted = nullptr;
      while (true) {
        const void* hit = std::memchr(data + i, '"', size - i);
        if (hit == nullptr) {
          if (eof_) {
            error = "line " + std::to_string(openedAt) +
                    ": quoted field is never closed";
            return Parse::kError;
          }
          return Parse::kNeedMore;
        }
        const std::size_t q =
            static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        for (std::size_t k = i; k < q; ++k) lines += data[k] == '\n';
        if (q + 1 >= size && !eof_) return Parse::kNeedMore;
        if (q + 1 < size && data[q + 1] == '"') {
          if (quoted == nullptr) quoted = &unescaped_.emplace_back();
          quoted->append(data + i, q + 1 - i);
          i = q + 2;
          continue;
        }
        if (quoted == nullptr) {
          fields.emplace_back(data + start, q - start);
        } else {
          quoted->append(data + i, q - i);
          fields.emplace_back(*quoted);
        }
        i = q + 1;
        break;
      }
    } else {
      std::size_t j = i;
      while (j < size && data[j] != ',' && data[j] != '\n' && data[j] != '\r' &&
             data[j] != '"') {
        ++j;
      }
      if (j == size && !eof_) return Parse::kNeedMore;
      if (j < size && data[j] == '"') {
        error = "line " + std::to_string(nextLine_ + lines) +
                ": quote inside an unquoted field";
        return Parse::kError;
      }
      fields.emplace_back(data + i, j - i);
      i = j;
    }
    // After a field: a separator, a line end or the end of the input.
    contentEnd = i;
    if (i == size) {
      if (!eof_) return Parse::kNeedMore;
      break;
    }
    if (data[i] == ',') {
      ++i;
      continue;
    }
    if (data[i] == '\n') {
      ++i;
      ++lines;
      break;
    }
    if (data[i] == '\r') {
      if (i + 1 == size && !eof_) return Parse::kNeedMore;
      if (i + 1 < size && data[i + 1] == '\n') {
        i += 2;
        ++lines;
        break;
      }
      error = "line " + std::to_string(nextLine_ + lines) +
              ": carriage return without a line feed";
      return Parse::kError;
    }
    error = "line " + std::to_string(nextLine_ + lines) +
            ": unexpected character after a closing quote";
    return Parse::kError;
  }
  recordLine_ = nextLine_;
  nextLine_ += lines;
  verbatim_ = quotedSeen ? std::string_view()
                         : std::string_view(data + begin_, contentEnd - begin_);
  begin_ = i;
  return Parse::kRecord;
}

bool CsvReader::Next(std::vector<std::string_view>& fields,
                     std::string& error) {
  error.clear();
  while (true) {
    if (begin_ == buffer_.size() && !Fill()) return false;
    switch (TryParse(fields, error)) {
      case Parse::kRecord:
        // Blank lines separate nothing; skip them.
        if (fields.size() == 1 && fields[0].empty()) continue;
        return true;
      case Parse::kError:
        return false;
      case Parse::kNeedMore:
        if (!Fill()) {
          // End of input reached mid-record: parse what is there as final.
          if (TryParse(fields, error) == Parse::kRecord) {
            if (fields.size() == 1 && fields[0].empty()) return false;
            return true;
          }
          return false;
        }
        break;
    }
  }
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
