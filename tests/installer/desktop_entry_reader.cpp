#include "tests/installer/desktop_entry_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/support/run_program.h"

namespace varnok::testing {

std::optional<std::map<std::string, std::string>> ReadDesktopEntryFile(
    const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::map<std::string, std::string> keys;
  bool inGroup = false;
  bool sawGroup = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = line == "[Desktop Entry]";
      sawGroup = sawGroup || inGroup;
      continue;
    }
    if (!inGroup) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string value = line.substr(equals + 1);
    // Blanks after "=" are not part of the value.
    value.erase(0, value.find_first_not_of(' '));
    keys[key] = value;
  }
  if (!sawGroup) return std::nullopt;
  return keys;
}

std::optional<std::string> UnescapeString(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out.push_back(value[i]);
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case 's':
        out.push_back(' ');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::optional<std::vector<std::string>> SplitExec(const std::string& exec) {
  const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < exec.size()) {
    if (exec[i] == ' ') {
      ++i;
      continue;
    }
    std::string arg;
    if (exec[i] == '"') {
      ++i;
      bool closed = false;
      while (i < exec.size()) {
        const char c = exec[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i == exec.size()) return std::nullopt;
          const char next = exec[i++];
          if (std::string("\"`$\\").find(next) == std::string::npos) {
            return std::nullopt;
          }
          arg.push_back(next);
          continue;
        }
        if (c == '"' || c == '`' || c == '$') return std::nullopt;
        arg.push_back(c);
      }
      if (!closed) return std::nullopt;
      if (i < exec.size() && exec[i] != ' ') return std::nullopt;
    } else {
      while (i < exec.size() && exec[i] != ' ') {
        if (reserved.find(exec[i]) != std::string::npos) return std::nullopt;
        arg.push_back(exec[i++]);
      }
    }
    // Field codes are expanded after the quoting is undone.
    std::string expanded;
    for (std::size_t k = 0; k < arg.size(); ++k) {
      if (arg[k] != '%') {
        expanded.push_back(arg[k]);
        continue;
      }
      if (k + 1 == arg.size() || arg[k + 1] != '%') return std::nullopt;
      expanded.push_back('%');
      ++k;
    }
    args.push_back(expanded);
  }
  if (args.empty()) return std::nullopt;
  return args;
}

std::string ValidateDesktopFile(const std::filesystem::path& path) {
  const std::filesystem::path output = path.parent_path() / ".validate-output";
  const int status =
      RunProgram({"desktop-file-validate", path.string()}, output);
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(output);
  if (status == 0 && text.str().empty()) return {};
  return "exit status " + std::to_string(status) + ": " + text.str();
}

std::optional<std::string> LaunchThroughGio(const std::filesystem::path& path,
                                            const std::filesystem::path& log,
                                            std::string* why) {
  std::filesystem::remove(log);
  if (mkfifo(log.c_str(), 0600) != 0) {
    *why = "mkfifo failed";
    return std::nullopt;
  }
  // Open before the launch, so that the program's open for writing finds a
  // reader and the test waits for its words, not for a time.
  const int fd = open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const std::filesystem::path output = log.string() + ".gio";
  const int status = RunProgram({"gio", "launch", path.string()}, output);
  std::ifstream in(output);
  std::stringstream gio;
  gio << in.rdbuf();
  *why = "gio launch: exit status " + std::to_string(status) + ": " + gio.str();
  std::string text;
  bool ended = false;
  if (status == 0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Until a writer has come, poll reports nothing; a read of nothing after
    // it reported is the writer closing.
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      pollfd wait{.fd = fd, .events = POLLIN, .revents = 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (poll(&wait, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
      ended = n == 0;
    }
  }
  close(fd);
  std::filesystem::remove(log);
  std::filesystem::remove(output);
  if (!ended) return std::nullopt;
  return text;
}

}  // namespace varnok::testing
