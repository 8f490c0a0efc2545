// Where the two record files of saved calculations are, for the calculator
// and the command line alike: in the installation folder recorded in the
// settings, else, for a program that runs from a system-wide package, in the
// user's own data folder. Opening and writing them is record_file.h's.
#ifndef VARNOK_RECORDS_RECORD_LOCATION_H_
#define VARNOK_RECORDS_RECORD_LOCATION_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/types.h"
#include "settings/installation.h"

namespace varnok {

// "VuduzivAdirOrozadu.vid" or "VarnokFemaleRecords.rec".
std::string_view RecordFileName(Sex sex);

// The folder's permission bits when a save makes it: the user's alone.
inline constexpr unsigned kUserDataFolderMode = 0700;

struct RecordLocation {
  // The file; empty when there is none.
  std::filesystem::path path;
  // The file lies in UserDataFolder(), which the first save makes: until
  // then a missing folder means no calculations yet, not a fault.
  bool inUserData = false;
  // When there is no file because the settings file cannot be read, why
  // (InstallFolderProblem's text); empty when nothing is installed.
  std::string problem;
};

// Reads the settings once. A per-user installation recorded there wins, for
// its uninstaller removes the record files in its folder; a program of a
// package otherwise keeps them in UserDataFolder(). A settings file that
// cannot be read gives no file at all: the folder it may name is unknown.
RecordLocation LocateRecordFile(Sex sex);

// The same for a program that runs from a package or (false) not.
RecordLocation LocateRecordFile(Sex sex, bool fromPackage);

}  // namespace varnok

#endif  // VARNOK_RECORDS_RECORD_LOCATION_H_
