#include "settings/installation.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/xdg_folders.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using platform::Files;

constexpr char kHeader[] =
    "# What GirvaneInstaller installed. UnInstallGirvane removes these and "
    "nothing else.\n";
constexpr char kFileLine[] = "file ";
constexpr char kDesktopLine[] = "desktop-link ";
constexpr char kMenuLine[] = "menu-link ";
// Far more than any manifest the installer writes; a larger file is not one.
constexpr off_t kMostManifestBytes = 64 * 1024;
constexpr mode_t kManifestMode = 0644;

bool IsFolderFile(std::string_view name) {
  const auto is = [&](const char* known) { return name == known; };
  return std::any_of(std::begin(kInstalledFiles), std::end(kInstalledFiles),
                     is) ||
         std::any_of(std::begin(kRecordFiles), std::end(kRecordFiles), is) ||
         name == kIconFile;
}

// An absolute path whose file name is one of the links of `folder`.
bool IsLinkPath(const fs::path& path, LinkFolder folder) {
  if (!path.is_absolute()) return false;
  if (folder == LinkFolder::kPrograms &&
      path.parent_path().filename() != kProgramsSubfolder) {
    return false;
  }
  return std::any_of(std::begin(kShortcuts), std::end(kShortcuts),
                     [&](const Shortcut& shortcut) {
                       return shortcut.folder == folder &&
                              path.filename() ==
                                  std::string(shortcut.link) + kLinkExtension;
                     });
}

}  // namespace

Manifest ManifestFor(const std::vector<fs::path>& shortcutPaths) {
  Manifest manifest;
  manifest.files.assign(std::begin(kInstalledFiles), std::end(kInstalledFiles));
  manifest.files.push_back(kIconFile);
  manifest.files.insert(manifest.files.end(), std::begin(kRecordFiles),
                        std::end(kRecordFiles));
  for (std::size_t i = 0; i < shortcutPaths.size(); ++i) {
    (kShortcuts[i].folder == LinkFolder::kDesktop ? manifest.desktopLinks
                                                  : manifest.menuLinks)
        .push_back(shortcutPaths[i]);
  }
  return manifest;
}

std::string ManifestText(const Manifest& manifest) {
  std::string text = kHeader;
  for (const std::string& name : manifest.files) {
    text += kFileLine + name + "\n";
  }
  for (const fs::path& link : manifest.desktopLinks) {
    text += kDesktopLine + link.string() + "\n";
  }
  for (const fs::path& link : manifest.menuLinks) {
    text += kMenuLine + link.string() + "\n";
  }
  return text;
}

Manifest ParseManifest(std::string_view text) {
  // What follows `prefix` on `line`, when the line starts with it.
  const auto after = [](std::string_view line, std::string_view prefix) {
    return line.starts_with(prefix) ? std::optional(line.substr(prefix.size()))
                                    : std::nullopt;
  };
  Manifest manifest;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (const auto name = after(line, kFileLine); name && IsFolderFile(*name)) {
      manifest.files.emplace_back(*name);
    } else if (const auto desktop = after(line, kDesktopLine);
               desktop && IsLinkPath(*desktop, LinkFolder::kDesktop)) {
      manifest.desktopLinks.emplace_back(*desktop);
    } else if (const auto menu = after(line, kMenuLine);
               menu && IsLinkPath(*menu, LinkFolder::kPrograms)) {
      manifest.menuLinks.emplace_back(*menu);
    } else {
      manifest.ignored.emplace_back(line);
    }
  }
  return manifest;
}

ManifestState ReadManifest(std::string_view folder, Manifest* manifest,
                           std::string* error) {
  const std::string path = PathInFolder(folder, kManifestFile);
  // Non-blocking, so that a pipe in its place is refused, not waited on.
  const platform::FileHandle fd(
      Files().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0));
  struct stat info {};
  if (fd.get() < 0 || Files().FStat(fd.get(), &info) != 0) {
    if (errno == ENOENT) return ManifestState::kMissing;
    *error = platform::FileErrorText("read", path, errno);
    return ManifestState::kUnreadable;
  }
  if (!S_ISREG(info.st_mode) || info.st_size > kMostManifestBytes) {
    *error = "Cannot read " + path + ": " +
             (S_ISREG(info.st_mode) ? "it is too large to be a manifest"
                                    : "it is not a regular file");
    return ManifestState::kUnreadable;
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n =
        Files().PRead(fd.get(), text.data() + done, text.size() - done,
                      static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = platform::FileErrorText("read", path, errno);
      return ManifestState::kUnreadable;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  *manifest = ParseManifest(text);
  return ManifestState::kRead;
}

bool WriteManifest(std::string_view folder, const Manifest& manifest,
                   std::string* error) {
  return platform::WriteFileAtomically(PathInFolder(folder, kManifestFile),
                                       ManifestText(manifest), kManifestMode,
                                       error);
}

fs::path InstallationLockPath() { return platform::DataHome(); }

fs::path UserDataFolder() { return platform::DataHome() / "DesktopGirvane"; }

bool InstallationLock::Take(std::string* error) {
  const fs::path path = InstallationLockPath();
  if (!platform::MakeFolders(path, 0700, error)) return false;
  fd_.Reset(Files().Open(path.c_str(), O_RDONLY | O_DIRECTORY, 0));
  if (fd_.get() < 0) {
    *error = platform::FileErrorText("open", path, errno);
    return false;
  }
  if (Files().Lock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    *error = errno == EWOULDBLOCK
                 ? kLockBusyText
                 : platform::FileErrorText("lock", path, errno);
    fd_.Reset();
    return false;
  }
  return true;
}

}  // namespace varnok
