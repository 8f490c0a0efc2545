// The per-user registry hive: keys holding typed values, kept in a text file in
// the .reg export format under the XDG config folder. Knows nothing of what the
// values mean; settings/ gives them their meaning.
#ifndef VARNOK_PLATFORM_REGISTRY_H_
#define VARNOK_PLATFORM_REGISTRY_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace varnok::platform {

// Value types, numbered as the .reg format numbers them.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

enum class RegStatus {
  kOk,
  kKeyNotFound,
  kValueNotFound,
  kMoreData,  // the value's data does not fit the caller's buffer
  kIoError,   // the hive could not be written; the error text says why
};

// $XDG_CONFIG_HOME/Girvane/HKEY_CURRENT_USER.reg, with ~/.config when the
// variable is unset or not absolute. Read afresh at every call.
std::filesystem::path HivePath();

// Keys are paths below HKEY_CURRENT_USER separated by backslashes, such as
// "Software\\Vendor\\Program"; key and value names compare without regard to
// ASCII case. Every call reads the file again: nothing is cached. A hive that
// cannot be read or parsed, or that is not a regular file, reads as empty;
// nothing but a regular file is ever opened, so no call can block on a pipe
// or a device.

[[nodiscard]] bool RegKeyExists(std::string_view key);

// Why the hive reads as empty although it is there ("the settings file
// <path> cannot be read: <reason>"), or empty text when it is missing or
// reads as it is.
std::string HiveProblem();

// Copies the value's data into `buffer` and sets *size to its length and
// *type to its type. When the data is longer than the buffer nothing is
// copied, *size is set to the length needed and kMoreData returned.
[[nodiscard]] RegStatus RegQueryValue(std::string_view key,
                                      std::string_view name,
                                      std::span<std::uint8_t> buffer,
                                      std::size_t* size, std::uint32_t* type);

// Writers replace the hive file atomically under an exclusive lock on its
// folder, so concurrent programs never lose each other's writes, and tidy
// away the temporary files of writes that were killed. A hive reached
// through symbolic links is replaced where the last link points, keeping its
// permission bits, and the links stay. An unparsable hive is first moved
// aside to a backup name; a special file in its place is never replaced. A
// write that is refused (kKeyNotFound) creates, moves and writes nothing. On
// kIoError, `error` (when given) names the file and the reason.
[[nodiscard]] RegStatus RegSetValue(std::string_view key, std::string_view name,
                                    std::uint32_t type,
                                    std::span<const std::uint8_t> data,
                                    std::string* error = nullptr);
// A REG_SZ value: the text and its terminating NUL.
[[nodiscard]] RegStatus RegSetString(std::string_view key,
                                     std::string_view name,
                                     std::string_view text,
                                     std::string* error = nullptr);
[[nodiscard]] RegStatus RegSetDword(std::string_view key, std::string_view name,
                                    std::uint32_t value,
                                    std::string* error = nullptr);
// Creates the key and any missing parents; an existing key is left as it is.
[[nodiscard]] RegStatus RegCreateKey(std::string_view key,
                                     std::string* error = nullptr);
// Deletes the key with its subkeys, then every parent left without values
// and subkeys; the file itself goes when the hive is left empty.
[[nodiscard]] RegStatus RegDeleteKey(std::string_view key,
                                     std::string* error = nullptr);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_REGISTRY_H_
