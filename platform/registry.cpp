#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>

#include "platform/hive_format.h"
#include "platform/xdg_folders.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(const fs::path& path, const char* doing, int error) {
  return "Cannot " + std::string(doing) + " " + path.string() + ": " +
         std::strerror(error);
}

void SetError(std::string* out, std::string text) {
  if (out != nullptr) *out = std::move(text);
}

// Splits "A\\B\\C" into its names; nothing for an empty or malformed path.
std::optional<std::vector<std::string_view>> SplitKey(std::string_view key) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto slash = key.find('\\');
    const std::string_view part = key.substr(0, slash);
    if (part.empty()) return std::nullopt;
    parts.push_back(part);
    if (slash == std::string_view::npos) return parts;
    key.remove_prefix(slash + 1);
  }
}

// Reads the whole file; nothing when it is missing. `failed` is set when it
// exists but cannot be read.
std::optional<std::string> ReadFile(const fs::path& path, int* failed) {
  *failed = 0;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) *failed = errno;
    return std::nullopt;
  }
  std::string text;
  char chunk[8192];
  while (true) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      *failed = errno;
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

Hive LoadForReading() {
  int failed = 0;
  const auto text = ReadFile(HivePath(), &failed);
  if (!text) return {};
  auto hive = ParseHive(*text);
  return hive ? std::move(*hive) : Hive{};
}

HiveKey* FindKey(Hive& hive, std::string_view path) {
  for (HiveKey& key : hive.keys) {
    if (SameName(key.path, path)) return &key;
  }
  return nullptr;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// Replaces `path` with `text` so that a reader sees the old file or the new
// one, never a mixture.
bool ReplaceFile(const fs::path& path, std::string_view text,
                 std::string* error) {
  std::string temp =
      (path.parent_path() / ("." + path.filename().string() + ".XXXXXX"))
          .string();
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, ErrorText(path.parent_path(), "create a file in", errno));
    return false;
  }
  if (!WriteAll(fd, text) || fsync(fd) != 0) {
    const int e = errno;
    close(fd);
    unlink(temp.c_str());
    SetError(error, ErrorText(temp, "write", e));
    return false;
  }
  if (close(fd) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    SetError(error, ErrorText(temp, "write", e));
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    SetError(error, ErrorText(path, "replace", e));
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

// Moves an unparsable hive aside under a name no other backup has.
bool MoveAside(const fs::path& path, std::string* error) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 0; n < 1000; ++n) {
    fs::path backup = path;
    backup += ".corrupt-" + std::string(stamp) +
              (n == 0 ? "" : "-" + std::to_string(n));
    // link() refuses to overwrite, so an earlier backup is never lost.
    if (link(path.c_str(), backup.c_str()) == 0) {
      unlink(path.c_str());
      return true;
    }
    if (errno != EEXIST) {
      SetError(error, ErrorText(path, "move aside the unreadable", errno));
      return false;
    }
  }
  SetError(error, ErrorText(path, "move aside the unreadable", EEXIST));
  return false;
}

// Runs `change` on the current hive under an exclusive lock on the hive's
// folder and writes the result back, unless `change` reports anything but
// kOk.
RegStatus Modify(const std::function<RegStatus(Hive&)>& change,
                 std::string* error) {
  const fs::path path = HivePath();
  const fs::path folder = path.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    SetError(error, ErrorText(folder, "create", ec.value()));
    return RegStatus::kIoError;
  }
  const int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    SetError(error, ErrorText(folder, "lock", errno));
    if (lock >= 0) close(lock);
    return RegStatus::kIoError;
  }
  struct Unlock {
    int fd;
    ~Unlock() { close(fd); }
  } unlock{lock};

  int failed = 0;
  const auto text = ReadFile(path, &failed);
  if (failed != 0) {
    SetError(error, ErrorText(path, "read", failed));
    return RegStatus::kIoError;
  }
  Hive hive;
  if (text) {
    if (auto parsed = ParseHive(*text)) {
      hive = std::move(*parsed);
    } else if (!MoveAside(path, error)) {
      return RegStatus::kIoError;
    }
  }
  const RegStatus status = change(hive);
  if (status != RegStatus::kOk) return status;
  if (hive.keys.empty()) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
      SetError(error, ErrorText(path, "delete", errno));
      return RegStatus::kIoError;
    }
    SyncFolder(folder);
    return RegStatus::kOk;
  }
  return ReplaceFile(path, SerializeHive(hive), error) ? RegStatus::kOk
                                                       : RegStatus::kIoError;
}

}  // namespace

fs::path HivePath() {
  return ConfigHome() / "Girvane" / "HKEY_CURRENT_USER.reg";
}

bool RegKeyExists(std::string_view key) {
  if (!SplitKey(key)) return false;
  Hive hive = LoadForReading();
  return FindKey(hive, key) != nullptr;
}

RegStatus RegQueryValue(std::string_view key, std::string_view name,
                        std::span<std::uint8_t> buffer, std::size_t* size,
                        std::uint32_t* type) {
  if (!SplitKey(key)) return RegStatus::kKeyNotFound;
  Hive hive = LoadForReading();
  const HiveKey* found = FindKey(hive, key);
  if (found == nullptr) return RegStatus::kKeyNotFound;
  for (const HiveValue& value : found->values) {
    if (!SameName(value.name, name)) continue;
    if (size != nullptr) *size = value.data.size();
    if (type != nullptr) *type = value.type;
    if (value.data.size() > buffer.size()) return RegStatus::kMoreData;
    std::copy(value.data.begin(), value.data.end(), buffer.begin());
    return RegStatus::kOk;
  }
  return RegStatus::kValueNotFound;
}

RegStatus RegSetValue(std::string_view key, std::string_view name,
                      std::uint32_t type, std::span<const std::uint8_t> data,
                      std::string* error) {
  if (!SplitKey(key)) return RegStatus::kKeyNotFound;
  return Modify(
      [&](Hive& hive) {
        HiveKey* found = FindKey(hive, key);
        if (found == nullptr) return RegStatus::kKeyNotFound;
        for (HiveValue& value : found->values) {
          if (SameName(value.name, name)) {
            value.type = type;
            value.data.assign(data.begin(), data.end());
            return RegStatus::kOk;
          }
        }
        found->values.push_back(
            HiveValue{std::string(name), type, {data.begin(), data.end()}});
        return RegStatus::kOk;
      },
      error);
}

RegStatus RegSetString(std::string_view key, std::string_view name,
                       std::string_view text, std::string* error) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return RegSetValue(key, name, kRegSz, data, error);
}

RegStatus RegSetDword(std::string_view key, std::string_view name,
                      std::uint32_t value, std::string* error) {
  const std::uint8_t data[4] = {static_cast<std::uint8_t>(value),
                                static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value >> 16),
                                static_cast<std::uint8_t>(value >> 24)};
  return RegSetValue(key, name, kRegDword, data, error);
}

RegStatus RegCreateKey(std::string_view key, std::string* error) {
  const auto parts = SplitKey(key);
  if (!parts) {
    SetError(error, "Invalid registry key name: " + std::string(key));
    return RegStatus::kKeyNotFound;
  }
  return Modify(
      [&](Hive& hive) {
        std::string path;
        for (std::string_view part : *parts) {
          if (!path.empty()) path += '\\';
          path += part;
          if (FindKey(hive, path) == nullptr) {
            hive.keys.push_back(HiveKey{path, {}});
          }
        }
        return RegStatus::kOk;
      },
      error);
}

RegStatus RegDeleteKey(std::string_view key, std::string* error) {
  if (!SplitKey(key)) return RegStatus::kKeyNotFound;
  return Modify(
      [&](Hive& hive) {
        if (FindKey(hive, key) == nullptr) return RegStatus::kKeyNotFound;
        const auto isWithin = [](std::string_view path, std::string_view root) {
          return SameName(path, root) ||
                 (path.size() > root.size() && path[root.size()] == '\\' &&
                  SameName(path.substr(0, root.size()), root));
        };
        std::erase_if(hive.keys,
                      [&](const HiveKey& k) { return isWithin(k.path, key); });
        // Parents left with neither values nor subkeys go too.
        std::string_view parent = key;
        while (true) {
          const auto slash = parent.rfind('\\');
          if (slash == std::string_view::npos) break;
          parent = parent.substr(0, slash);
          HiveKey* found = FindKey(hive, parent);
          if (found == nullptr) continue;
          if (!found->values.empty()) break;
          bool hasChild = false;
          for (const HiveKey& k : hive.keys) {
            if (&k != found && isWithin(k.path, parent)) hasChild = true;
          }
          if (hasChild) break;
          std::erase_if(hive.keys, [&](const HiveKey& k) {
            return SameName(k.path, parent);
          });
        }
        return RegStatus::kOk;
      },
      error);
}

}  // namespace varnok::platform
