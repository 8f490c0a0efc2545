#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <new>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/hive_format.h"
#include "platform/xdg_folders.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

// A hive of this program is a few hundred bytes and an export of a whole
// HKEY_CURRENT_USER a few tens of MiB; anything larger is not read into
// memory.
constexpr off_t kLargestHive = 64 << 20;
// Times a write starts again because the links changed under it.
constexpr int kMostRetries = 10;
// New hives get the mode mkostemp has always given them.
constexpr mode_t kNewHiveMode = 0600;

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

struct HiveFile {
  enum class State { kMissing, kRead, kUnreadable, kSpecial };
  State state = State::kMissing;
  std::string text;
  std::string reason;  // why it cannot be read
  mode_t mode = kNewHiveMode;
};

HiveFile Unreadable(std::string reason) {
  return {HiveFile::State::kUnreadable, {}, std::move(reason)};
}

HiveFile Special() {
  return {HiveFile::State::kSpecial, {}, "it is not a regular file"};
}

HiveFile TooLarge() {
  return Unreadable("it is larger than " + std::to_string(kLargestHive >> 20) +
                    " MiB, more than a hive can be");
}

// Reads the whole hive file. Only a regular file is opened, and without
// blocking, so a pipe or a device in its place can hold no program up.
HiveFile ReadHiveFile(const fs::path& path) {
  struct stat info {};
  if (Files().Stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? HiveFile{} : Unreadable(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) return Special();
  const FileHandle handle(
      Files().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0));
  const int fd = handle.get();
  if (fd < 0) {
    return errno == ENOENT ? HiveFile{} : Unreadable(std::strerror(errno));
  }
  // Something else may have taken the name since.
  if (Files().FStat(fd, &info) != 0) return Unreadable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Special();
  if (info.st_size > kLargestHive) return TooLarge();
  HiveFile file{HiveFile::State::kRead, {}, {}, info.st_mode & 0777};
  // The file may grow while it is read: read to its end, within the limit.
  file.text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t done = 0;
  while (true) {
    if (done == file.text.size()) {
      if (done > static_cast<std::size_t>(kLargestHive)) return TooLarge();
      file.text.resize(done * 2);
    }
    const ssize_t n =
        Files().PRead(fd, file.text.data() + done, file.text.size() - done,
                      static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Unreadable(std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  file.text.resize(done);
  return file;
}

// The hive as readers see it: empty when it is missing, unreadable or not a
// hive.
Hive LoadForReading() {
  try {
    const HiveFile file = ReadHiveFile(HivePath());
    if (file.state != HiveFile::State::kRead) return {};
    auto hive = ParseHive(file.text);
    return hive ? std::move(*hive) : Hive{};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// How many leading names two key paths share, comparing without case.
std::size_t SharedNames(std::string_view a, std::string_view b) {
  std::size_t shared = 0;
  while (true) {
    const auto slashA = a.find('\\'), slashB = b.find('\\');
    if (!SameName(a.substr(0, slashA), b.substr(0, slashB))) return shared;
    ++shared;
    if (slashA == std::string_view::npos || slashB == std::string_view::npos) {
      return shared;
    }
    a.remove_prefix(slashA + 1);
    b.remove_prefix(slashB + 1);
  }
}

std::size_t NameCount(std::string_view path) {
  return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) +
         1;
}

HiveKey* FindKey(Hive& hive, std::string_view path) {
  for (HiveKey& key : hive.keys) {
    if (SameName(key.path, path)) return &key;
  }
  return nullptr;
}

// Keeps an unparsable hive under a second name no other backup has; the
// write that follows replaces the first, so a reader never finds no hive.
bool KeepAside(const fs::path& path, std::string* error) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 0; n < 1000; ++n) {
    fs::path backup = path;
    backup += ".corrupt-" + std::string(stamp) +
              (n == 0 ? "" : "-" + std::to_string(n));
    // A link refuses to overwrite, so an earlier backup is never lost.
    if (Files().Link(path.c_str(), backup.c_str()) == 0) return true;
    if (errno != EEXIST) break;
  }
  SetError(error, FileErrorText("move aside the unreadable", path, errno));
  return false;
}

// The exclusive lock on a folder, held until destruction.
class FolderLock {
 public:
  // errno on failure.
  int Take(const fs::path& folder) {
    fd_.Reset(Files().Open(folder.c_str(), O_RDONLY | O_DIRECTORY, 0));
    if (fd_.get() < 0) return errno;
    return Files().Lock(fd_.get(), LOCK_EX) == 0 ? 0 : errno;
  }

 private:
  FileHandle fd_;
};

// Runs `change` on the current hive under an exclusive lock on the folder
// of the file the hive's path names, and writes the result back there,
// unless `change` reports anything but kOk: then nothing is created,
// moved or written. Nothing when the links changed before the lock was
// taken, to be tried again.
std::optional<RegStatus> ModifyLocked(
    const std::function<RegStatus(Hive&)>& change, std::string* error) {
  const fs::path path = HivePath();
  fs::path target;
  int failed = 0;
  if (!FollowLinks(path, &target, &failed)) {
    SetError(error, FileErrorText("write", path, failed));
    return RegStatus::kIoError;
  }
  const fs::path folder = target.parent_path();
  struct stat info {};
  if (Files().Stat(folder.c_str(), &info) != 0 && errno == ENOENT) {
    // No hive at all: a change that would be refused creates no folder.
    Hive empty;
    if (const RegStatus status = change(empty); status != RegStatus::kOk) {
      return status;
    }
  }
  if (!MakeFolders(folder, 0700, error)) return RegStatus::kIoError;
  FolderLock lock;
  if (const int e = lock.Take(folder)) {
    SetError(error, FileErrorText("lock", folder, e));
    return RegStatus::kIoError;
  }
  // Links changed meanwhile: start again with the new target.
  fs::path locked;
  if (!FollowLinks(path, &locked, &failed)) {
    SetError(error, FileErrorText("write", path, failed));
    return RegStatus::kIoError;
  }
  if (locked != target) return std::nullopt;
  // Temporary files of writes killed before their rename.
  RemoveStaleTemporaries(folder, "." + target.filename().string() + ".");

  const HiveFile file = ReadHiveFile(target);
  if (file.state == HiveFile::State::kUnreadable) {
    SetError(error, "Cannot read " + target.string() + ": " + file.reason);
    return RegStatus::kIoError;
  }
  if (file.state == HiveFile::State::kSpecial) {
    // Never replaced: a pipe or a device there is the user's doing.
    SetError(error, "Cannot write " + target.string() + ": " + file.reason);
    return RegStatus::kIoError;
  }
  Hive hive;
  bool corrupt = false;
  if (file.state == HiveFile::State::kRead) {
    if (auto parsed = ParseHive(file.text)) {
      hive = std::move(*parsed);
    } else {
      corrupt = true;
    }
  }
  if (const RegStatus status = change(hive); status != RegStatus::kOk) {
    return status;
  }
  if (corrupt && !KeepAside(target, error)) return RegStatus::kIoError;
  if (hive.keys.empty()) {
    if (Files().Unlink(target.c_str()) != 0 && errno != ENOENT) {
      SetError(error, FileErrorText("delete", target, errno));
      return RegStatus::kIoError;
    }
    SyncFolder(folder);
    return RegStatus::kOk;
  }
  return WriteFileAtomically(target, SerializeHive(hive), file.mode, error)
             ? RegStatus::kOk
             : RegStatus::kIoError;
}

RegStatus Modify(const std::function<RegStatus(Hive&)>& change,
                 std::string* error) {
  try {
    for (int attempt = 0; attempt < kMostRetries; ++attempt) {
      if (const auto status = ModifyLocked(change, error)) return *status;
    }
    SetError(error, FileErrorText("write", HivePath(), ELOOP));
  } catch (const std::bad_alloc&) {
    SetError(error, FileErrorText("write", HivePath(), ENOMEM));
  }
  return RegStatus::kIoError;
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
        // One pass marks which of the key and its parents are there.
        std::vector<bool> present(parts->size() + 1);
        for (const HiveKey& k : hive.keys) {
          const std::size_t names = NameCount(k.path);
          if (names <= parts->size() && SharedNames(k.path, key) == names) {
            present[names] = true;
          }
        }
        for (std::size_t level = 1; level <= parts->size(); ++level) {
          if (present[level]) continue;
          const std::string_view first = (*parts)[0];
          const std::string_view last = (*parts)[level - 1];
          hive.keys.push_back(HiveKey{
              std::string(first.data(),
                          static_cast<std::size_t>(last.data() + last.size() -
                                                   first.data())),
              {}});
        }
        return RegStatus::kOk;
      },
      error);
}

RegStatus RegDeleteKey(std::string_view key, std::string* error) {
  const auto parts = SplitKey(key);
  if (!parts) return RegStatus::kKeyNotFound;
  const std::size_t depth = parts->size();
  return Modify(
      [&](Hive& hive) {
        if (FindKey(hive, key) == nullptr) return RegStatus::kKeyNotFound;
        // One pass over the keys: the key and its subkeys go, and every
        // other key tells how many of the key's parents it lies below.
        std::size_t deepestHolding = 0;
        std::vector<bool> parentHasValues(depth);
        std::erase_if(hive.keys, [&](const HiveKey& k) {
          const std::size_t shared = SharedNames(k.path, key);
          if (shared == depth) return true;
          const std::size_t names = NameCount(k.path);
          if (shared == names) {
            parentHasValues[names] =
                parentHasValues[names] || !k.values.empty();
          } else {
            deepestHolding = std::max(deepestHolding, shared);
          }
          return false;
        });
        // Parents left with neither values nor subkeys go too, deepest
        // first.
        std::size_t keep = deepestHolding;
        for (std::size_t level = depth - 1; level > keep; --level) {
          if (parentHasValues[level]) keep = level;
        }
        std::erase_if(hive.keys, [&](const HiveKey& k) {
          const std::size_t names = NameCount(k.path);
          return names > keep && names < depth &&
                 SharedNames(k.path, key) == names;
        });
        return RegStatus::kOk;
      },
      error);
}

std::string HiveProblem() {
  const fs::path path = HivePath();
  std::string reason;
  try {
    const HiveFile file = ReadHiveFile(path);
    if (file.state == HiveFile::State::kMissing) return {};
    if (file.state != HiveFile::State::kRead) {
      reason = file.reason;
    } else if (ParseHive(file.text, &reason)) {
      return {};
    }
  } catch (const std::bad_alloc&) {
    reason = std::strerror(ENOMEM);
  }
  return "the settings file " + path.string() + " cannot be read: " + reason;
}

}  // namespace varnok::platform
