// The CSV reader on any bytes, arriving in small pieces: it never reads out
// of bounds, does work in proportion to its input, and what it reads,
// written back by the CSV writer and read again, gives the same fields.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

struct Reading {
  Records records;
  std::string error;
  bool bom = false;
};

// Reads `text` handed over in pieces of `piece` bytes: a packet socket
// keeps each write a read of its own.
Reading Read(std::string_view text, std::size_t piece) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
    std::abort();
  }
  for (std::size_t at = 0; at < text.size(); at += piece) {
    const std::string_view part = text.substr(at, piece);
    if (write(fds[1], part.data(), part.size()) !=
        static_cast<ssize_t>(part.size())) {
      std::abort();
    }
  }
  close(fds[1]);
  Reading reading;
  varnok::cli::CsvReader reader(fds[0]);
  std::vector<std::string_view> fields;
  while (reader.Next(fields, reading.error)) {
    reading.records.emplace_back(fields.begin(), fields.end());
  }
  close(fds[0]);
  reading.bom = reader.bom();
  // Each byte is scanned at most twice, moved once, unescaped once, and
  // copied while the buffer grows.
  if (reader.work() > 6 * text.size() + 16) std::abort();
  return reading;
}

std::string Write(const Reading& reading) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  {
    varnok::cli::CsvWriter writer(fds[1]);
    // A mark at the start of the output is taken as one, so a first field
    // that begins with the mark's bytes (after skipped blank lines) needs
    // one before it too.
    const bool markFirst = !reading.records.empty() &&
                           reading.records[0][0].starts_with("\xEF\xBB\xBF");
    if (reading.bom || markFirst) writer.Raw("\xEF\xBB\xBF");
    for (const auto& record : reading.records) {
      for (const std::string& field : record) writer.Field(field);
      writer.EndRecord();
    }
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Inputs past a pipe's buffer would block the writing above.
  if (size > 16384) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A piece size of 1 to 16 bytes, at most 128 pieces: more would fill the
  // socket's buffer.
  const std::size_t piece =
      std::max<std::size_t>(1 + (size * 2654435761u >> 7) % 16, size / 128 + 1);
  const Reading first = Read(text, piece);
  const std::string written = Write(first);
  // Blank lines and quotes are dropped, so what a later line held may now
  // open the text: a UTF-16 mark or a NUL, which then reads as UTF-16, as it
  // should.
  const std::string_view head = std::string_view(written).substr(
      0, std::min(written.find('\n'), written.size()));
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
      head.find('\0') != std::string_view::npos) {
    return 0;
  }
  const Reading second = Read(written, piece);
  if (!second.error.empty() || second.records != first.records) std::abort();
  return 0;
}
