#include "installer/desktop_entry.h"

namespace varnok::installer {
namespace {

// The characters that oblige an Exec argument to be quoted.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

}  // namespace

std::string EscapeStringValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case ' ':
        out += i == 0 || i + 1 == value.size() ? "\\s" : " ";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string QuoteExecArgument(std::string_view argument) {
  const bool quoted = argument.empty() ||
                      argument.find_first_of(kReserved) != std::string::npos;
  std::string out;
  if (quoted) out.push_back('"');
  for (const char c : argument) {
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      out.push_back('\\');
    }
    out.push_back(c);
    if (c == '%') out.push_back('%');
  }
  if (quoted) out.push_back('"');
  return out;
}

std::string ExecValue(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& argument : command) {
    if (!line.empty()) line.push_back(' ');
    line += QuoteExecArgument(argument);
  }
  return EscapeStringValue(line);
}

std::string DesktopEntryText(const DesktopEntry& entry) {
  std::string text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  text += "Name=" + EscapeStringValue(entry.name) + "\n";
  text += "Comment=" + EscapeStringValue(entry.comment) + "\n";
  text += "Exec=" + ExecValue(entry.command) + "\n";
  text += "Path=" + EscapeStringValue(entry.workingFolder) + "\n";
  text += "Icon=" + EscapeStringValue(entry.icon) + "\n";
  text += "Terminal=false\n";
  return text;
}

}  // namespace varnok::installer
