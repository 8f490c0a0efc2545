// Reads desktop entry files back as a launcher does, by the Desktop Entry
// rules, written apart from the installer's writer so that the tests catch
// its faults rather than repeat them; and hands them to the real validator
// and a real launcher.
#ifndef VARNOK_TESTS_INSTALLER_DESKTOP_ENTRY_READER_H_
#define VARNOK_TESTS_INSTALLER_DESKTOP_ENTRY_READER_H_

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnok::testing {

// The keys of the [Desktop Entry] group with their raw values; nothing when
// the file cannot be read or has no such group.
std::optional<std::map<std::string, std::string>> ReadDesktopEntryFile(
    const std::filesystem::path& path);

// A string value with its escapes (\s \n \t \r \\) undone; nothing for an
// escape the rules do not know.
std::optional<std::string> UnescapeString(const std::string& value);

// The program and arguments of an Exec value (already unescaped as a
// string): quoting undone, "%%" made "%"; nothing when the value breaks the
// quoting rules or holds a field code.
std::optional<std::vector<std::string>> SplitExec(const std::string& exec);

// desktop-file-validate's verdict: empty when the file passes without errors
// or warnings, else its output.
std::string ValidateDesktopFile(const std::filesystem::path& path);

// Launches the entry at `path` as GLib-based desktops do (`gio launch`) and
// returns what the program started wrote to the FIFO made at `log`, whose
// path it finds in $VARNOK_RUN_LOG; nothing, with gio's output in `why`, when
// the entry did not launch or its program wrote nothing within a minute.
std::optional<std::string> LaunchThroughGio(const std::filesystem::path& path,
                                            const std::filesystem::path& log,
                                            std::string* why);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_INSTALLER_DESKTOP_ENTRY_READER_H_
