// Where a program installed system-wide (a Debian package, or any tree laid
// out by the build's install rules: programs in <prefix>/bin or
// <prefix>/libexec/desktop-girvane, data in <prefix>/share/desktop-girvane)
// finds its data, judged from where the program file lies; what a program
// does with it is its caller's.
#ifndef VARNOK_PLATFORM_PACKAGE_LAYOUT_H_
#define VARNOK_PLATFORM_PACKAGE_LAYOUT_H_

#include <filesystem>

namespace varnok::platform {

// The data folder of the installed tree that holds the program file
// `program`, when `program` lies in one of its program folders and the data
// folder is there; else empty (a build tree, a per-user installation).
std::filesystem::path PackageDataFolderOf(const std::filesystem::path& program);

// The same for the running program, its symbolic links resolved: empty when
// it does not run from an installed tree.
std::filesystem::path PackageDataFolder();

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_PACKAGE_LAYOUT_H_
