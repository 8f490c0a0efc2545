#include "records/record_location.h"

#include "platform/package_layout.h"
#include "settings/installation.h"
#include "settings/preferences.h"

namespace varnok {

std::string_view RecordFileName(Sex sex) {
  return kRecordFiles[sex == Sex::kMale ? 0 : 1];
}

RecordLocation LocateRecordFile(Sex sex) {
  return LocateRecordFile(sex, !platform::PackageDataFolder().empty());
}

RecordLocation LocateRecordFile(Sex sex, bool fromPackage) {
  RecordLocation location;
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (!folder.empty()) {
    location.path = folder + "/" + std::string(RecordFileName(sex));
    return location;
  }
  location.problem = InstallFolderProblem();
  if (!location.problem.empty()) return location;
  if (fromPackage) {
    location.path = UserDataFolder() / RecordFileName(sex);
    location.inUserData = true;
  }
  return location;
}

}  // namespace varnok
