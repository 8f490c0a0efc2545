// Freedesktop Desktop Entry files, the links of an installation: the text of
// an entry and the escaping and quoting rules of its values. Where the file
// goes and how it is written is the caller's.
#ifndef VARNOK_INSTALLER_DESKTOP_ENTRY_H_
#define VARNOK_INSTALLER_DESKTOP_ENTRY_H_

#include <string>
#include <string_view>
#include <vector>

namespace varnok::installer {

struct DesktopEntry {
  std::string name;
  std::string comment;
  // The program and its arguments, unquoted.
  std::vector<std::string> command;
  std::string workingFolder;
  std::string icon;
};

// A value of type string: backslash, newline, tab and carriage return as
// \\, \n, \t and \r, and a leading or trailing blank as \s so that readers
// keep it.
std::string EscapeStringValue(std::string_view value);

// One argument of Exec before the string escaping: in double quotes, with ",
// `, $ and \ preceded by a backslash, whenever it holds a reserved character
// or is empty; "%" doubled either way, so it is never a field code.
std::string QuoteExecArgument(std::string_view argument);

// The whole value of Exec: the quoted arguments joined by blanks, then
// escaped as a string value.
std::string ExecValue(const std::vector<std::string>& command);

// The file's text: one [Desktop Entry] group of an application.
std::string DesktopEntryText(const DesktopEntry& entry);

}  // namespace varnok::installer

#endif  // VARNOK_INSTALLER_DESKTOP_ENTRY_H_
