#include "tests/installer/desktop_entry_reader.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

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
  if (status == 0 && text.str().find("error:") == std::string::npos) {
    return {};
  }
  return "exit status " + std::to_string(status) + ": " + text.str();
}

int RunProgram(const std::vector<std::string>& argv,
               const std::filesystem::path& output,
               const std::filesystem::path& workingFolder,
               const std::filesystem::path& errors) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errorFd =
        errors.empty()
            ? fd
            : open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || errorFd < 0) _exit(125);
    dup2(fd, 1);
    dup2(errorFd, 2);
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace varnok::testing
