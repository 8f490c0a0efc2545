#include "tests/installer/install_fixture.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>

#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/installer/desktop_entry_reader.h"
#include "tests/support/run_program.h"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kScript[] =
    "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$VARNOK_RUN_LOG\"\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

}  // namespace

InstallTest::InstallTest() : source_(account_.Root() / "bin") {
  fs::create_directory(source_);
  WriteSources();
}

void InstallTest::WriteSources(std::size_t padding) {
  for (const char* name : {"DesktopVarnok", "UnInstallGirvane"}) {
    std::string text = kScript;
    text += "# " + std::string(name) + "\n";
    text += std::string(padding, '#') + "\n";
    WriteWholeFile(source_ / name, text);
    fs::permissions(source_ / name, fs::perms(0755));
  }
  WriteWholeFile(source_ / "Girvane.chm",
                 "ITSF help of size " + std::to_string(padding));
  fs::permissions(source_ / "Girvane.chm", fs::perms(0644));
}

installer::InstallResult InstallTest::Install(const std::string& folder) {
  return installer::InstallProgram(
      {.folder = folder, .source = source_, .icon = kIconBytes},
      [this](installer::Severity severity, const std::string& text) {
        told_.emplace_back(severity, text);
      });
}

std::vector<ExpectedLink> InstallTest::ExpectedLinks(
    const std::string& folder) const {
  const std::string program = folder + "/DesktopVarnok";
  const std::string help = folder + "/Girvane.chm";
  const fs::path desktop = account_.Desktop();
  const fs::path menu = account_.MenuFolder();
  return {
      {desktop / "DesktopVarnok.desktop",
       "DesktopVarnok",
       "Desktop Girvane body fat calculator",
       {program},
       0755},
      {desktop / "Girvane.desktop",
       "Girvane",
       "Desktop Girvane help",
       {program, "--help-file", help},
       0755},
      {menu / "Girvane.desktop", "Girvane", "DesktopVarnok", {program}, 0644},
      {menu / "Girvane Help.desktop",
       "Girvane Help",
       "Girvane.chm",
       {program, "--help-file", help},
       0644},
      {menu / "UnInstall Girvane.desktop",
       "UnInstall Girvane",
       "UnInstallGirvane",
       {folder + "/UnInstallGirvane"},
       0644},
  };
}

void InstallTest::ExpectInstalledIn(const std::string& folder,
                                    const std::string& icon) {
  for (const char* name :
       {"DesktopVarnok", "Girvane.chm", "UnInstallGirvane"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadWholeFile(folder + "/" + name),
              ReadWholeFile(source_ / name));
    EXPECT_EQ(fs::status(folder + "/" + name).permissions(),
              fs::status(source_ / name).permissions());
  }
  EXPECT_EQ(ReadWholeFile(folder + "/Girvane.svg"), icon);
  EXPECT_EQ(LeftoverTemporaries(folder), std::vector<std::string>{});
  EXPECT_EQ(ReadWholeFile(folder + "/Girvane.manifest"),
            ExpectedManifest(folder));

  const fs::path log = account_.Root() / "run.log";
  setenv("VARNOK_RUN_LOG", log.c_str(), 1);
  for (const ExpectedLink& link : ExpectedLinks(folder)) {
    SCOPED_TRACE(link.path.string());
    EXPECT_EQ(ValidateDesktopFile(link.path), "");
    struct stat info {};
    ASSERT_EQ(stat(link.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, link.mode);
    const auto keys = ReadDesktopEntryFile(link.path);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->at("Type"), "Application");
    EXPECT_EQ(UnescapeString(keys->at("Name")), link.name);
    EXPECT_EQ(UnescapeString(keys->at("Comment")), link.comment);
    EXPECT_EQ(UnescapeString(keys->at("Path")), folder);
    EXPECT_EQ(UnescapeString(keys->at("Icon")), folder + "/Girvane.svg");
    const auto exec = UnescapeString(keys->at("Exec"));
    ASSERT_TRUE(exec);
    const auto command = SplitExec(*exec);
    ASSERT_TRUE(command);
    EXPECT_EQ(*command, link.command);
    // Started as a launcher starts it, the installed program sees exactly
    // the arguments the link names.
    fs::remove(log);
    EXPECT_EQ(RunProgram(*command, account_.Root() / "run.out", folder), 0);
    const auto logged = ReadWholeFile(log);
    ASSERT_TRUE(logged);
    EXPECT_EQ(Lines(*logged), *command);
    // And as a GLib-based desktop starts it.
    std::string why;
    const auto launched = LaunchThroughGio(link.path, log, &why);
    ASSERT_TRUE(launched) << why;
    EXPECT_EQ(Lines(*launched), *command);
  }
  unsetenv("VARNOK_RUN_LOG");
  EXPECT_EQ(StoredAppPath(), folder);
}

std::string InstallTest::ExpectedManifest(const std::string& folder) const {
  std::string text =
      "# What GirvaneInstaller installed. UnInstallGirvane removes these and "
      "nothing else.\n"
      "file DesktopVarnok\n"
      "file Girvane.chm\n"
      "file UnInstallGirvane\n"
      "file Girvane.svg\n"
      "file VuduzivAdirOrozadu.vid\n"
      "file VarnokFemaleRecords.rec\n";
  for (const ExpectedLink& link : ExpectedLinks(folder)) {
    text += (link.mode == 0755 ? "desktop-link " : "menu-link ") +
            link.path.string() + "\n";
  }
  return text;
}

std::optional<std::string> StoredAppPath() {
  std::array<std::uint8_t, 300> data{};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (platform::RegQueryValue(kProgramKey, "AppPath", data, &size, &type) !=
          platform::RegStatus::kOk ||
      size == 0 || type != platform::kRegSz) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(data.data()), size - 1);
}

}  // namespace varnok::testing
