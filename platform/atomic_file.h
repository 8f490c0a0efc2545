// Files written whole or not at all: the bytes go to a temporary file beside
// the target, are synced, get their permission bits and are renamed over the
// target, so a reader sees the old file or the new one, never a mixture.
// Every call goes through the file seam (files.h); what to write is the
// caller's.
#ifndef VARNOK_PLATFORM_ATOMIC_FILE_H_
#define VARNOK_PLATFORM_ATOMIC_FILE_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace varnok::platform {

// Replaces `path` with `data`, permission bits `mode`. On failure `path` is
// as it was, no temporary file stays behind and `error` names the file and
// the reason.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path,
                                       std::string_view data, mode_t mode,
                                       std::string* error);

// Writes `data` to the file `path` names, its bytes as given, whole or not
// at all, and returns 0 or the errno of what failed. A regular file, or one
// that a chain of links ends in, is replaced by a new one beside it with its
// permission bits (links stay links); a missing one is created with 0666
// less the umask. A pipe, a device or a terminal is written into, as a
// shell's ">" would do: never replaced. A folder is EISDIR.
[[nodiscard]] int WriteOutputFile(const std::string& path,
                                  std::string_view data);

// The file that `path` finally names, following symbolic links, so that a
// write replaces that file and every link stays a link. A name that does
// not exist yet is its own target. False with `error` set when the links
// cannot be read or go round.
bool FollowLinks(std::filesystem::path path, std::filesystem::path* target,
                 int* error);

// Replaces `to` with a copy of `from`, keeping the permission bits of `from`
// (the executable bit among them). A link at `to` is replaced, not followed.
[[nodiscard]] bool CopyFileAtomically(const std::filesystem::path& from,
                                      const std::filesystem::path& to,
                                      std::string* error);

// Creates `folder` and its missing parents with `mode`; true when it is a
// folder afterwards.
[[nodiscard]] bool MakeFolders(const std::filesystem::path& folder, mode_t mode,
                               std::string* error);

// Makes the names in `folder` durable (after a rename or an unlink); a
// failure changes nothing a reader sees and is not reported.
void SyncFolder(const std::filesystem::path& folder);

// Removes the files of `folder` named `prefix` and six letters or digits
// (what mkstemp makes of "XXXXXX"): temporary files of writes killed before
// their rename. Only the lock holder makes one, so under the lock every one
// left is stale.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            std::string_view prefix);

// The text of an error: "Cannot <doing> <path>: <strerror(error)>".
std::string FileErrorText(std::string_view doing,
                          const std::filesystem::path& path, int error);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_ATOMIC_FILE_H_
