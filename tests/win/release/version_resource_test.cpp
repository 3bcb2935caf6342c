// The version resource of each binary in the program folder, read as the shell's file
// properties read it, carries the build's version.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win_support/files.h"

namespace {

// The defaults stand for a failed read: found stays false and the numbers stay zero, so a test has
// to check found before the other fields mean anything.
struct VersionInfo {
  bool found = false;
  unsigned major = 0, minor = 0, patch = 0, build = 0;
  unsigned fileType = 0;
  std::string fileVersion, productVersion, originalName;
};

// An absent string gives an empty result, which then fails the caller's comparison. For block
// "040904b0" and name "FileVersion" the path queried is \StringFileInfo\040904b0\FileVersion.
std::string QueryText(const std::vector<char>& data, const std::string& block,
                      const char* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::string path = "\\StringFileInfo\\" + block + "\\" + name;
  if (!VerQueryValueA(data.data(), path.c_str(), &value, &length) || !value) return {};
  return std::string(static_cast<const char*>(value));
}

VersionInfo ReadVersion(const std::string& file) {
  VersionInfo info;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return info;
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data())) return info;
  // VerQueryValueA hands back a pointer into data, so fixed and translation are valid only while
  // that buffer lives.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
    return info;
  info.found = fixed->dwSignature == 0xFEEF04BD;
  info.major = HIWORD(fixed->dwFileVersionMS);
  info.minor = LOWORD(fixed->dwFileVersionMS);
  info.patch = HIWORD(fixed->dwFileVersionLS);
  info.build = LOWORD(fixed->dwFileVersionLS);
  info.fileType = fixed->dwFileType;
  // The string table named by the first translation entry, as the shell picks it.
  struct Translation { WORD language, codePage; }* translation = nullptr;
  // Four bytes are one language and code page pair; a shorter block has no first entry to read.
  if (VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                     reinterpret_cast<void**>(&translation), &length) && length >= 4) {
    char block[16];
    wsprintfA(block, "%04x%04x", translation->language, translation->codePage);
    info.fileVersion = QueryText(data, block, "FileVersion");
    info.productVersion = QueryText(data, block, "ProductVersion");
    info.originalName = QueryText(data, block, "OriginalFilename");
  }
  return info;
}

// Cuts off one leading part per step, then returns the text up to the next dot: for "1.2.3", part
// 1 leaves "2.3" and gives "2". Past the last part find returns npos, npos + 1 wraps to 0, and the
// last part comes back again.
std::string BuildVersion(unsigned part) {
  std::string text = VELKOR_EXPECTED_VERSION;
  for (unsigned i = 0; i < part; ++i) text = text.substr(text.find('.') + 1);
  return text.substr(0, text.find('.'));
}

TEST(VersionResource, EveryBinaryCarriesTheBuildVersion) {
  const struct { const char* name; unsigned type; } binaries[] = {
      {"velkor.exe", VFT_APP}, {"vlkhook.dll", VFT_DLL}, {"vlkIePlus.dll", VFT_DLL}};
  for (const auto& binary : binaries) {
    SCOPED_TRACE(binary.name);
    const VersionInfo info = ReadVersion(velkor::test::BuiltProgramFolder() + "\\" + binary.name);
    // Ends the whole test, so binaries later in the list go unchecked after a failed read.
    ASSERT_TRUE(info.found);
    EXPECT_EQ(std::to_string(info.major), BuildVersion(0));
    EXPECT_EQ(std::to_string(info.minor), BuildVersion(1));
    EXPECT_EQ(std::to_string(info.patch), BuildVersion(2));
    EXPECT_EQ(info.build, 0u);
    EXPECT_EQ(info.fileType, binary.type);
    EXPECT_EQ(info.fileVersion, VELKOR_EXPECTED_VERSION);
    EXPECT_EQ(info.productVersion, VELKOR_EXPECTED_VERSION);
    EXPECT_EQ(info.originalName, binary.name);
  }
}

TEST(VersionResource, InstallerCarriesTheBuildVersion) {
  // The installer is looked for in "packages" beside the program folder. The macro has to be a
  // string literal, since it is joined to its neighbours at compile time.
  const std::string setup = velkor::test::FolderOf(velkor::test::BuiltProgramFolder()) +
                            "\\packages\\velkor-setup-" VELKOR_EXPECTED_VERSION ".exe";
  const VersionInfo info = ReadVersion(setup);
  ASSERT_TRUE(info.found) << setup;
  EXPECT_EQ(std::to_string(info.major) + "." + std::to_string(info.minor) + "." +
                std::to_string(info.patch),
            VELKOR_EXPECTED_VERSION);
  EXPECT_EQ(info.productVersion, VELKOR_EXPECTED_VERSION);
}

}  // namespace
